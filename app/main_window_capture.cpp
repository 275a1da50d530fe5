// The main window's ways of getting a picture in and out other than files: the clipboard,
// printing, the desktop screenshot, and the colour count.
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <cstring>
#include <optional>

#include "app/bitmap_image.h"
#include "app/logic/capture_commands.h"
#include "app/logic/colour_count.h"
#include "app/main_window.h"

namespace {

// After hiding, the window manager needs a moment before the window is off the screen.
constexpr int kUnmapWaitMs = 250;

// Converts any QImage format to ARGB32 first, so each row is 32-bit pixels of exactly width*4
// bytes. It then copies row by row, so it never assumes the rows of either buffer are contiguous.
// For example, a 3x2 picture copies 12 bytes into each of its 2 scan lines.
TBitmap32 BitmapOfImage(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TBitmap32 bitmap(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y)
        std::memcpy(bitmap.ScanLine(y), argb.constScanLine(y), std::size_t(argb.width()) * 4);
    return bitmap;
}

}  // namespace

// Builds the menu items from a table of menu, object name, caption and member function. "Desktop
// Screenshot" and the colour count each appear twice, once in each menu, and both copies call the
// same member. The object names are what findChild looks items up by further down.
void MainWindow::BuildCaptureTools() {
    const struct {
        QMenu* menu;
        const char* objectName;
        const char* caption;
        void (MainWindow::*click)();
    } items[] = {
        {mainMenu_, "DesktopScreenshotItem", "Desktop Screenshot", &MainWindow::DesktopScreenshot},
        {mainMenu_, "WebsiteScreenshotItem", "Website Screenshot", &MainWindow::WebsiteScreenshot},
        {mainMenu_, "YoutubeScreenshotItem", "Youtube Screenshot", &MainWindow::VideoScreenshot},
        {mainMenu_, "ScanImageItem", "Scan Image", &MainWindow::ScanImage},
        {mainMenu_, "PrintImageItem", "Print Image", &MainWindow::PrintImage},
        {mainMenu_, "CopyToClipboardItem", "Copy to Clipboard", &MainWindow::CopyToClipboard},
        {mainMenu_, "PasteFromClipboardItem", "Paste from Clipboard",
         &MainWindow::PasteFromClipboard},
        {mainMenu_, "CreateScreenSaverItem", "Create Screen Saver", &MainWindow::CreateScreenSaver},
        {mainMenu_, "CountUsedColorsItem", "Count used colors", &MainWindow::ShowColourCount},
        {viewMenu_, "ViewMenuDesktopScreenshotItem", "Desktop Screenshot",
         &MainWindow::DesktopScreenshot},
        {viewMenu_, "CountColorsUsedItem", "Count colors used", &MainWindow::ShowColourCount},
    };
    // Each action is created by, and belongs to, the menu it is added to; the pointer-to-member
    // from the table becomes the triggered slot.
    for (const auto& item : items) {
        QAction* action = item.menu->addAction(item.caption);
        action->setObjectName(item.objectName);
        connect(action, &QAction::triggered, this, item.click);
    }
    // Without the program's web site there is nothing to ask for a video's thumbnail nor a
    // screen-saver program.
    connect(mainMenu_, &QMenu::aboutToShow, this, [this] {
        // Runs each time the main menu is about to open, so enablement follows the current server
        // setting and picture. The names looked up must match the table above.
        findChild<QAction*>("YoutubeScreenshotItem")->setEnabled(!settings_.server.isEmpty());
        findChild<QAction*>("CreateScreenSaverItem")
            ->setEnabled(pipeline_.HasPicture() && !settings_.server.isEmpty());
    });
    // These shortcuts are parented to the main window, so they live as long as it does.
    new QShortcut(QKeySequence("Ctrl+C"), this, [this] { CopyToClipboard(); });
    new QShortcut(QKeySequence("Ctrl+V"), this, [this] { PasteFromClipboard(); });
    new QShortcut(QKeySequence("Ctrl+P"), this, [this] { PrintImage(); });
}

// Does nothing without a picture. QImage::copy() hands the clipboard an image with its own pixel
// buffer, detached from whatever WrapBitmap returned.
void MainWindow::CopyToClipboard() {
    if (!pipeline_.HasPicture()) return;
    effects_.WaitForEffect();
    QApplication::clipboard()->setImage(WrapBitmap(pipeline_.Bitmap()).copy());
}

// A clipboard without an image gives a null QImage. PastePicture then receives an empty optional
// rather than a converted bitmap, and what happens on "nothing to paste" is left to it.
void MainWindow::PasteFromClipboard() {
    const QImage image = QApplication::clipboard()->image();
    std::optional<TBitmap32> picture;
    if (!image.isNull()) picture = BitmapOfImage(image);
    PastePicture(pipeline_, effects_, std::move(picture));
}

// Waits on effects_ before counting, so the count is taken on the bitmap the pipeline holds after
// that call. Its only caller here checks HasPicture first.
std::size_t MainWindow::ColourCount() {
    effects_.WaitForEffect();
    return CountColours(pipeline_.Bitmap());
}

void MainWindow::ShowColourCount() {
    if (!pipeline_.HasPicture()) return;
    QMessageBox::information(this, "Kez's Viewer",
                             "Number of colors: " + QString::number(ColourCount()));
}

// Cancelling the print dialog prints nothing. The bool returned by PrintPicture is not checked
// here.
void MainWindow::PrintImage() {
    if (!pipeline_.HasPicture()) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintPicture(printer);
}

// Returns false without a picture or when the painter cannot start on the printer; otherwise it
// returns what painter.end() reports.
bool MainWindow::PrintPicture(QPrinter& printer) {
    if (!pipeline_.HasPicture()) return false;
    effects_.WaitForEffect();
    const TBitmap32& picture = pipeline_.Bitmap();
    // The orientation decides the page's size, so it is set before the size is read.
    printer.setPageOrientation(PrintsInLandscape(picture.Width(), picture.Height())
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    printer.setDocName("Kez's Editor Desktop");
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The target is computed from the picture size and the page size in printer device pixels,
    // which are high resolution here. An empty target still ends the job, with nothing drawn.
    const QRect target = PrintRectangle(picture.Width(), picture.Height(),
                                        painter.device()->width(), painter.device()->height());
    // The picture is scaled to the target rectangle, so smooth filtering is turned on before
    // drawing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!target.isEmpty()) painter.drawImage(target, WrapBitmap(picture));
    return painter.end();
}

// Clears undo before the capture, so the undo history is gone even when the capture then fails.
// The window is hidden so it does not appear in the shot.
void MainWindow::DesktopScreenshot() {
    effects_.WaitForEffect();
    effects_.ClearUndo();
    QScreen* screen = QGuiApplication::primaryScreen();
    hide();
    QEventLoop unmapped;
    QTimer::singleShot(kUnmapWaitMs, &unmapped, &QEventLoop::quit);
    // The local event loop keeps processing events during the wait, so the hide can take effect
    // before the grab; without it the window would still be on screen.
    unmapped.exec();
    QPixmap shot;
    if (screen) {
        const QRect area = screen->geometry();
        shot = screen->grabWindow(0, 0, 0, area.width(), area.height());
    }
    // The window is shown again before any warning, so the message box has a visible parent.
    show();
    if (shot.isNull()) {
        QMessageBox::warning(this, "Kez's Viewer", "Could not capture the screen");
        return;
    }
    // QPixmap is converted to QImage and then to ARGB32 by BitmapOfImage before it reaches the
    // pipeline.
    ShowScreenshot(pipeline_, effects_, BitmapOfImage(shot.toImage()));
}
