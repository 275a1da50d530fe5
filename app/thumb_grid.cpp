/*
 * Draws a grid of folder entries straight onto the viewport, cell by cell, each with a thumbnail
 * or a drawn icon and an elided caption. Cells are square, the column count follows the viewport
 * width, and only vertical scrolling exists; GridColumns, ColRowToIndex and IndexToColRow map
 * between points and entry indexes. Decoded thumbnails are cached by index: ListChanged drops the
 * whole cache and the selection, while EntryChanged drops one entry. Clicks, double-clicks and the
 * Delete pop-up are passed on as signals carrying the entry index.
 */
#include "app/thumb_grid.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "app/logic/folder_files.h"
#include "readers/common/jpeg_decoder.h"

namespace {

// The icons of folder entries and of files without thumbnail, drawn to fit `box`.
void DrawIcon(QPainter& painter, const QRect& box, bool folder, const QColor& colour) {
    // The icon is three quarters of the box's shorter side, centred in it: an 80 by 60 box gives a
    // 45-pixel icon.
    const int size = std::min(box.width(), box.height()) * 3 / 4;
    const QRectF icon(box.center().x() - size / 2.0, box.center().y() - size / 2.0, size, size);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    // A folder is drawn as an outline with a tab along its top left.
    if (folder) {
        QPainterPath path;
        path.moveTo(icon.left(), icon.bottom());
        path.lineTo(icon.left(), icon.top() + size * 0.15);
        path.lineTo(icon.left() + size * 0.4, icon.top() + size * 0.15);
        path.lineTo(icon.left() + size * 0.5, icon.top() + size * 0.3);
        path.lineTo(icon.right(), icon.top() + size * 0.3);
        path.lineTo(icon.right(), icon.bottom());
        path.closeSubpath();
        painter.drawPath(path);
        return;
    }
    // A file is drawn as a page with its top-right corner cut off.
    const qreal fold = size * 0.25;
    QPainterPath path;
    path.moveTo(icon.left() + size * 0.15, icon.top());
    path.lineTo(icon.right() - size * 0.15 - fold, icon.top());
    path.lineTo(icon.right() - size * 0.15, icon.top() + fold);
    path.lineTo(icon.right() - size * 0.15, icon.bottom());
    path.lineTo(icon.left() + size * 0.15, icon.bottom());
    path.closeSubpath();
    painter.drawPath(path);
}

}  // namespace

ThumbnailGrid::ThumbnailGrid(const FolderFiles& files, QWidget* parent)
    : QAbstractScrollArea(parent), files_(files) {
    setObjectName("ThumbnailGrid");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Arrow steps move a quarter of a cell.
    verticalScrollBar()->setSingleStep(kGridCellSize / 4);
    // paintEvent fills the background itself.
    viewport()->setAutoFillBackground(false);
}

int ThumbnailGrid::Columns() const {
    return GridColumns(viewport()->width());
}

int ThumbnailGrid::EntryAt(const QPoint& point) const {
    // Points to the right of the last column belong to no entry, and y is shifted by the scroll
    // position.
    if (point.x() < 0 || point.x() >= Columns() * kGridCellSize) return -1;
    const GridCell cell{point.x() / kGridCellSize,
                        (point.y() + verticalScrollBar()->value()) / kGridCellSize};
    return ColRowToIndex(cell, Columns(), files_.Count());
}

void ThumbnailGrid::SelectEntry(int index) {
    selected_ = index;
    // Scrolls as little as needed: a row above the top is brought to the top, and one below the
    // bottom is brought to the bottom edge. An index of -1 clears the selection without scrolling.
    if (index >= 0) {
        const int top = IndexToColRow(index, Columns()).row * kGridCellSize;
        QScrollBar* bar = verticalScrollBar();
        if (top < bar->value()) bar->setValue(top);
        if (top + kGridCellSize > bar->value() + viewport()->height())
            bar->setValue(top + kGridCellSize - viewport()->height());
    }
    viewport()->update();
}

std::pair<int, int> ThumbnailGrid::VisibleEntries() const {
    const int columns = Columns();
    const int firstRow = verticalScrollBar()->value() / kGridCellSize;
    const int lastRow = (verticalScrollBar()->value() + viewport()->height()) / kGridCellSize;
    // Rows that are only partly in view count. With 4 columns, rows 0 to 2 in view and 10 files,
    // the result is {0, 9}; with no files the end is -1.
    return {firstRow * columns, std::min(files_.Count(), (lastRow + 1) * columns) - 1};
}

void ThumbnailGrid::ListChanged() {
    decoded_.clear();
    // The new list starts unselected and scrolled to the top.
    selected_ = -1;
    UpdateScrollBar();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void ThumbnailGrid::EntryChanged(int index) {
    // The next paint decodes this entry again.
    decoded_.erase(index);
    viewport()->update();
}

void ThumbnailGrid::UpdateScrollBar() {
    const int height = GridRows(files_.Count(), Columns()) * kGridCellSize;
    // The range is the content height minus the viewport height, and 0 when the content fits.
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void ThumbnailGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

// Decodes an entry's JPEG thumbnail once and keeps the result by index. A missing or undecodable
// thumbnail is cached as a null image, so it is not retried until the entry or the list changes.
const QImage& ThumbnailGrid::Thumbnail(int index) {
    auto found = decoded_.find(index);
    if (found != decoded_.end()) return found->second;
    QImage image;
    const auto& jpeg = files_.Entry(index).thumbnail;
    TQBitmap raster;
    if (!jpeg.empty() && DecodeJpeg(jpeg.data(), jpeg.size(), raster))
        image = QImage(reinterpret_cast<const uchar*>(raster.Bits()), raster.Width(),
                       raster.Height(), qsizetype(raster.Width()) * 4, QImage::Format_ARGB32)
                    .copy();
    return decoded_.emplace(index, std::move(image)).first->second;
}

void ThumbnailGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), background_);
    const int columns = Columns();
    const int top = verticalScrollBar()->value();
    // Only rows touching the dirty rectangle are drawn.
    const int firstRow = (event->rect().top() + top) / kGridCellSize;
    const int lastRow = (event->rect().bottom() + top) / kGridCellSize;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = 0; column < columns; ++column) {
            const QRect cell(column * kGridCellSize, row * kGridCellSize - top, kGridCellSize,
                             kGridCellSize);
            DrawCell(painter, ColRowToIndex({column, row}, columns, files_.Count()), cell);
        }
}

void ThumbnailGrid::DrawCell(QPainter& painter, int index, const QRect& cell) {
    // Cells past the last entry are left as plain background.
    if (index < 0) return;
    const bool selected = index == selected_;
    if (selected) {
        painter.fillRect(cell, selectedFill_);
        // Some themes fill the selected cell with the grid's own colour: a frame shows it.
        painter.setPen(QPen(selectedText_, 1, Qt::DotLine));
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
    }
    const FolderEntry& entry = files_.Entry(index);
    // Leaves a 10-pixel margin, plus 30 pixels at the bottom for the caption.
    const QRect iconBox = cell.adjusted(10, 10, -10, -30);
    // A null thumbnail falls back to the icon, and the second Thumbnail call is served from the
    // cache.
    if (entry.state == kThumbPresent && !Thumbnail(index).isNull())
        painter.drawImage(cell.topLeft() + QPoint(10, 10), Thumbnail(index));
    else
        DrawIcon(painter, iconBox, entry.state == kThumbFolder, selected ? selectedText_ : text_);
    QFont font = painter.font();
    font.setPointSize(11);
    painter.setFont(font);
    painter.setPen(selected ? selectedText_ : text_);
    // The caption band sits 100 pixels below the cell's top and is elided at the right.
    const QRect band(cell.left() + 10, cell.top() + 100, cell.width() - 20, 20);
    painter.drawText(
        band, Qt::AlignCenter | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(files_.Caption(index), Qt::ElideRight, band.width()));
}

void ThumbnailGrid::mousePressEvent(QMouseEvent* event) {
    // Only the left button selects.
    if (event->button() != Qt::LeftButton) return;
    const int index = EntryAt(event->position().toPoint());
    if (index < 0) return;  // a cell past the last entry cannot be selected
    SelectEntry(index);
    emit CellSelected(index);
}

void ThumbnailGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const int index = EntryAt(event->position().toPoint());
    if (index >= 0) emit CellDoubleClicked(index);
}

void ThumbnailGrid::contextMenuEvent(QContextMenuEvent* event) {
    const int index = EntryAt(event->pos());
    QMenu menu(this);
    menu.setObjectName("GridMenu");
    QAction* remove = menu.addAction("Delete");
    remove->setObjectName("DeleteItem");
    // Delete is offered everywhere but enabled only over an entry.
    remove->setEnabled(index >= 0);
    if (menu.exec(event->globalPos()) == remove) emit DeleteRequested(index);
}

void ThumbnailGrid::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    QScrollBar* bar = verticalScrollBar();
    // The wheel moves by whole rows and snaps to a row boundary. With 100-pixel cells, a value of
    // 250 turned down gives row 3, so the value becomes 300.
    const int row = bar->value() / kGridCellSize + (delta < 0 ? 1 : -1);
    bar->setValue(std::clamp(row, 0, bar->maximum() / kGridCellSize + 1) * kGridCellSize);
    event->accept();
}

// Sets the grid's colours, including the selected cell's fill and text, and repaints with them at
// once.
void ThumbnailGrid::SetColours(const QColor& background, const QColor& text, const QColor& selected,
                               const QColor& selectedText) {
    background_ = background;
    text_ = text;
    selectedFill_ = selected;
    selectedText_ = selectedText;
    viewport()->update();
}
