// ThumbnailGrid: the grid of thumbnails beside the view, one 120 x 120 cell per entry of the folder
// list: folder and file icons, thumbnails, the names under them. It shows what the list holds and
// reports the user's clicks; the window decides what they do.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <unordered_map>

class FolderFiles;

class ThumbnailGrid : public QAbstractScrollArea {
    Q_OBJECT

  public:
    ThumbnailGrid(const FolderFiles& files, QWidget* parent = nullptr);

    int Columns() const;
    // The entry under a point of the viewport, or -1.
    int EntryAt(const QPoint& point) const;
    // Marks entry `index` as the selected cell and scrolls it into view.
    void SelectEntry(int index);
    int SelectedEntry() const { return selected_; }
    // The range of entries on screen (first, last), for making their thumbnails first.
    std::pair<int, int> VisibleEntries() const;
    // The theme's colours: background and names, and the selected cell.
    void SetColours(const QColor& background, const QColor& text, const QColor& selected,
                    const QColor& selectedText);
    // Call after the list was rebuilt or an entry changed.
    void ListChanged();
    void EntryChanged(int index);

  signals:
    void CellSelected(int index);
    void CellDoubleClicked(int index);
    void DeleteRequested(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // One row a notch, down or up.
    void wheelEvent(QWheelEvent* event) override;

  private:
    void DrawCell(QPainter& painter, int index, const QRect& cell);
    const QImage& Thumbnail(int index);
    void UpdateScrollBar();

    const FolderFiles& files_;
    int selected_ = -1;
    std::unordered_map<int, QImage> decoded_;  // thumbnails decoded for drawing
    QColor background_{20, 20, 20};
    QColor text_{220, 220, 220};
    QColor selectedFill_{70, 70, 70};
    QColor selectedText_{220, 220, 220};
};
