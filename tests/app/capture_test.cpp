// Pictures in and out of the window other than by files: the clipboard both ways with undo,
// the colour count, and printing to a PDF that poppler's tools read back.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "app/bitmap_image.h"
#include "app/logic/capture_commands.h"
#include "app/logic/colour_count.h"
#include "app/logic/sane_scan.h"
#include "app/main_window.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// A bitmap of one colour, for tests where only the printed area matters.
TBitmap32 Filled(int width, int height, TPixel colour) {
    TBitmap32 bitmap(width, height);
    bitmap.Fill(colour);
    return bitmap;
}

// A missing label stops the whole test run instead of comparing against an empty string.
QString Label(QWidget& form, const char* name) {
    auto* label = form.findChild<QLabel*>(name);
    if (!label) qFatal("no label %s", name);
    return label->text();
}

// Converts to ARGB32 first so the raw 32-bit values compare directly with TPixel. Any difference
// in size or in a single pixel gives false.
bool SamePixels(const TBitmap32& a, const QImage& image) {
    const QImage b = image.convertToFormat(QImage::Format_ARGB32);
    if (a.Width() != b.width() || a.Height() != b.height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != TPixel(b.pixel(x, y))) return false;
    return true;
}

// The PDF renderer may be a step off in a channel.
bool Near(const QColor& found, const QColor& expected) {
    // The tolerance is 2 in each colour channel, and alpha is not compared.
    return std::abs(found.red() - expected.red()) <= 2 &&
           std::abs(found.green() - expected.green()) <= 2 &&
           std::abs(found.blue() - expected.blue()) <= 2;
}

TBitmap32 Gradient(int width, int height) {
    TBitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.ScanLine(y)[x] = 0xFF000000u | TPixel(x * 40) << 16 | TPixel(y * 30) << 8 | 7;
    return bitmap;
}

}  // namespace

class CaptureTest : public QObject {
    Q_OBJECT

  private slots:
    void ColourCountIgnoresAlpha() {
        const struct {
            std::vector<TPixel> pixels;
            std::size_t colours;
        } cases[] = {
            {{0x00102030, 0x80102030, 0xFF102030}, 1},
            {{0x00000000, 0xFF000000, 0x00FFFFFF, 0x12345678, 0xFF345678}, 3},
        };
        for (const auto& c : cases) {
            TBitmap32 bitmap(int(c.pixels.size()), 1);
            std::copy(c.pixels.begin(), c.pixels.end(), bitmap.Bits());
            QCOMPARE(CountColours(bitmap), c.colours);
        }
        // Every colour once: the first and the last entry of the table count too.
        TBitmap32 all(4096, 4096);
        // 4096 x 4096 is 2^24 pixels, so i runs over every 24-bit value exactly once. The alpha of
        // 5A is set so the count must ignore it.
        for (std::size_t i = 0; i < all.PixelCount(); ++i) all.Bits()[i] = TPixel(i) | 0x5A000000u;
        QCOMPARE(CountColours(all), std::size_t(1) << 24);
    }

    void PrintRectangleFillsInsideTheMarginsAndCentres() {
        const struct {
            int width, height, pageWidth, pageHeight;
            QRect expected;
        } cases[] = {
            // A small picture is enlarged until the limiting side has 100 dots on each side.
            {100, 50, 6600, 4800, QRect(100, 800, 6400, 3200)},
            {50, 100, 4800, 6600, QRect(800, 100, 3200, 6400)},
            // Rounded to the nearest dot, the offsets rounded down.
            {3, 1, 1201, 1201, QRect(100, 433, 1001, 334)},
            {10, 10, 200, 1000, QRect()},  // no room inside the margins
        };
        for (const auto& c : cases)
            QCOMPARE(PrintRectangle(c.width, c.height, c.pageWidth, c.pageHeight), c.expected);
        // A picture wider than tall prints in landscape, and a square does not.
        QVERIFY(PrintsInLandscape(100, 50));
        QVERIFY(!PrintsInLandscape(50, 50));
    }

    void CopyThenPasteOverAPictureCanBeUndone() {
        MainWindow form({});
        const TBitmap32 first = Gradient(5, 4);
        form.Pipeline().ShowCapturedPicture(first.Clone(), true);
        form.CopyToClipboard();
        QVERIFY(SamePixels(first, QApplication::clipboard()->image()));

        TempDir dir;
        const std::string png = dir.File("shown.png");
        // ImageMagick's convert makes a 3 x 2 blue PNG for the paste to replace.
        QCOMPARE(RunProgram({"convert", "-size", "3x2", "xc:blue", png}), 0);
        QVERIFY(form.Pipeline().OpenImage(QString::fromStdString(png), true));
        // A freshly opened file is unmodified, so the flag must come from the paste.
        QVERIFY(!form.Pipeline().Modified());
        form.PasteFromClipboard();
        QVERIFY(SamePixels(form.Pipeline().Bitmap(), WrapBitmap(first)));
        // A paste over a shown picture keeps its name and format.
        QCOMPARE(form.Pipeline().CurrentFile(), QString::fromStdString(png));
        QCOMPARE(Label(form, "FormatLabel"), QString("PNG Image"));
        QCOMPARE(Label(form, "ResolutionLabel").section(',', 0, 0), QString("5x4"));
        QVERIFY(form.Pipeline().Modified());
        // Undo brings back the 3 x 2 blue picture, which is 0xFF0000FF as ARGB.
        form.Undo();
        QCOMPARE(form.Pipeline().Bitmap().Width(), 3);
        QCOMPARE(form.Pipeline().Bitmap().Pixel(0, 0), TPixel(0xFF0000FF));
    }

    void PasteWithAnEmptyClipboardOnlyStoresTheUndoCopy() {
        MainWindow form({});
        form.Pipeline().ShowCapturedPicture(Gradient(4, 3), true);
        form.Pipeline().SetModified(false);
        // With nothing on the clipboard no picture is put, yet the shown one is still stored for
        // undo and the modified flag stays off.
        QApplication::clipboard()->clear();
        form.PasteFromClipboard();
        QVERIFY(form.Effects().CanUndo());
        // The undo copy must match the shown picture, checked here at its far corner.
        QCOMPARE(form.Effects().UndoCopy().Pixel(3, 2), form.Pipeline().Bitmap().Pixel(3, 2));
        QVERIFY(!form.Pipeline().Modified());
    }

    void PasteWithoutAPictureMakesANewBmpPicture() {
        MainWindow form({});
        QImage image(6, 2, QImage::Format_ARGB32);
        image.fill(QColor(10, 200, 30));
        // With no picture shown, the paste makes a new one. It is modified, has no undo, is named
        // by the program's directory alone and is labelled as BMP.
        QApplication::clipboard()->setImage(image);
        form.PasteFromClipboard();
        QVERIFY(form.Pipeline().HasPicture() && form.Pipeline().Modified());
        QVERIFY(!form.Effects().CanUndo());
        QCOMPARE(form.Pipeline().CurrentFile(), QCoreApplication::applicationDirPath() + "/");
        QCOMPARE(Label(form, "FormatLabel"), QString("BMP Image"));
        QCOMPARE(Label(form, "StatusCaption"), QString());
        // QColor(10, 200, 30) is 0A C8 1E, stored opaque.
        QCOMPARE(form.Pipeline().Bitmap().Pixel(5, 1), TPixel(0xFF0AC81E));
    }

    // The capture items are in the menus; the ones that need the program's web site are
    // offered only when it is set.
    void MenuItemsAndTheirConditions() {
        MainWindow form({});
        for (const char* name :
             {"DesktopScreenshotItem", "WebsiteScreenshotItem", "YoutubeScreenshotItem",
              "ScanImageItem", "PrintImageItem", "CopyToClipboardItem", "PasteFromClipboardItem",
              "CreateScreenSaverItem", "CountUsedColorsItem", "ViewMenuDesktopScreenshotItem",
              "CountColorsUsedItem"})
            QVERIFY2(form.findChild<QAction*>(name), name);
        // Emitting aboutToShow runs the menu's update of which items are enabled.
        emit form.MainMenu()->aboutToShow();
        QVERIFY(!form.findChild<QAction*>("CreateScreenSaverItem")->isEnabled());
        // The YouTube item is enabled exactly when a server is set in the settings.
        QCOMPARE(form.findChild<QAction*>("YoutubeScreenshotItem")->isEnabled(),
                 !form.Settings().server.isEmpty());
    }

    // The test scanner through the window: its dialogs answered with their defaults. The scan
    // replaces the picture but keeps its file name and format; undo is gone.
    void ScanKeepsTheFileName() {
        TempDir configuration;
        // A dll.conf naming only the test backend limits SANE to its test device. The test is
        // skipped where that device is not found.
        configuration.Write("dll.conf", std::string("test\n"));
        qputenv("SANE_CONFIG_DIR", QByteArray::fromStdString(configuration.Path()));
        if (SaneScanner().Devices().empty()) QSKIP("SANE finds no test scanner");
        TempDir dir;
        const std::string png = dir.File("shown.png");
        QCOMPARE(RunProgram({"convert", "-size", "3x2", "xc:blue", png}), 0);
        MainWindow form({});
        QVERIFY(form.Pipeline().OpenImage(QString::fromStdString(png), true));
        // An undo copy is stored first so the test can see that the scan removes it.
        form.Effects().StoreUndo(form.Pipeline().Bitmap());
        QTimer answer;
        // Every 20 ms the timer accepts whatever modal dialog is open, passing over the progress
        // dialog.
        connect(&answer, &QTimer::timeout, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && !qobject_cast<QProgressDialog*>(dialog)) dialog->accept();
        });
        answer.start(20);
        form.ScanImage();
        answer.stop();
        QCOMPARE(form.Pipeline().Bitmap().Pixel(0, 0), TPixel(0xFF000000));  // solid black
        QVERIFY(form.Pipeline().Modified());
        QVERIFY(!form.Effects().CanUndo());
        QCOMPARE(form.Pipeline().CurrentFile(), QString::fromStdString(png));
        QCOMPARE(Label(form, "FormatLabel"), QString("PNG Image"));
    }

    // 100 x 50 printed: landscape, as wide as the page less 100 dots a side, centred.
    void PrintToPdf() {
        TempDir dir;
        const QString pdf = QString::fromStdString(dir.File("print.pdf"));
        MainWindow form({});
        form.Pipeline().ShowCapturedPicture(Filled(100, 50, 0xFFFF0000), true);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // With zero page margins, the program's own 100-dot margin is the only inset, as checked
        // below.
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QVERIFY(form.PrintPicture(printer));

        const std::string infoFile = dir.File("info.txt");
        QCOMPARE(RunProgram({"pdfinfo", pdf.toStdString()}, infoFile), 0);
        QFile infoText(QString::fromStdString(infoFile));
        QVERIFY(infoText.open(QIODevice::ReadOnly));
        const QString info = QString::fromUtf8(infoText.readAll());
        const QRegularExpressionMatch size =
            QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(info);
        QVERIFY(size.hasMatch());
        // Width above height in pdfinfo's page size shows that the page was turned to landscape.
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());

        const int dpi = 60;
        const QString prefix = QString::fromStdString(dir.File("page"));
        QCOMPARE(RunProgram({"pdftoppm", "-r", std::to_string(dpi), "-singlefile",
                             pdf.toStdString(), prefix.toStdString()}),
                 0);
        const QImage page(prefix + ".ppm");
        QVERIFY(!page.isNull());
        // Printer dots map to rendered pixels by this ratio. A resolution of 1200, for example,
        // would give 20 dots a pixel.
        const double dotsPerPixel = double(printer.resolution()) / dpi;
        const QRect printed = PrintRectangle(100, 50, printer.width(), printer.height());
        QCOMPARE(printed.left(), 100);
        const auto at = [&](double x, double y) {
            return page.pixelColor(int(x / dotsPerPixel), int(y / dotsPerPixel));
        };
        // Points 3 rendered pixels inside each edge's midpoint must be red and points 3 outside
        // must be white, so the picture fills exactly the rectangle from PrintRectangle.
        const double inset = 3 * dotsPerPixel;
        const double midX = printed.center().x(), midY = printed.center().y();
        for (const QPointF inside :
             {QPointF(printed.left() + inset, midY), QPointF(printed.right() - inset, midY),
              QPointF(midX, printed.top() + inset), QPointF(midX, printed.bottom() - inset)})
            QVERIFY(Near(at(inside.x(), inside.y()), Qt::red));
        for (const QPointF outside :
             {QPointF(printed.left() - inset, midY), QPointF(printed.right() + inset, midY),
              QPointF(midX, printed.top() - inset), QPointF(midX, printed.bottom() + inset)})
            QVERIFY(Near(at(outside.x(), outside.y()), Qt::white));
    }
};

// QTEST_MAIN supplies main and the QApplication that the clipboard and windows need.
QTEST_MAIN(CaptureTest)
#include "capture_test.moc"
