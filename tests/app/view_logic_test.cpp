// The view's window-free rules: shortening a file name to a width, the selection frame's
// hit test and drags, and the pixel under the pointer.
#include <QTest>

#include "app/logic/pixel_info.h"
#include "app/logic/selection_frame.h"
#include "app/logic/short_file_name.h"

class ViewLogicTest : public QObject {
    Q_OBJECT

  private slots:
    void ShortenFileNameKeepsTheExtension() {
        // Every character is 10 pixels wide.
        const auto width = [](const QString& text) { return int(text.size()) * 10; };
        const struct {
            const char* name;
            int room;
            const char* expected;
        } cases[] = {
            {"abcdefghij.png", 140, "abcdefghij.png"},  // fits exactly
            {"abcdefghij.png", 139, "abcdef....png"},   // one pixel short: four characters go
            {"abcdefghij.png", 100, "abc....png"},
            {"abcdefghij.png", 80, "a....png"},
            {"abcdefghij.png", 79, "?"},            // not even one character of the base fits
            {"abcdefghij", 70, "abcd..."},          // no extension
            {"archive.tar.gz", 100, "arch....gz"},  // the last dot starts the extension
            {".hidden", 60, "?"},
        };
        for (const auto& c : cases)
            QCOMPARE(ShortenFileName(c.name, width, c.room), QString(c.expected));
    }

    void FrameHitTestFindsHandlesFirst() {
        SelectionFrame frame;
        QCOMPARE(frame.HitTest(QPointF(5, 5), 1), SelectionFrame::Part::None);  // hidden
        frame.Show(30, 1.0, QSizeF(100, 100), [](QPointF p) { return p; });
        QCOMPARE(frame.Rect(), QRectF(35, 35, 30, 30));
        using Part = SelectionFrame::Part;
        const struct {
            double x, y;
            Part part;
        } cases[] = {
            {35, 35, Part::TopLeft},     {65.5, 35, Part::TopRight}, {34, 65, Part::BottomLeft},
            {65, 66, Part::BottomRight}, {35, 50, Part::Left},       {65, 50, Part::Right},
            {50, 35, Part::Top},         {50, 65, Part::Bottom},     {45, 45, Part::Inside},
            {35, 44, Part::Inside},      {20, 50, Part::None},       {50, 67, Part::None}};
        for (const auto& c : cases) QCOMPARE(frame.HitTest(QPointF(c.x, c.y), 1.0), c.part);
        // Showing again while shown changes nothing.
        frame.Show(10, 2.0, QSizeF(10, 10), [](QPointF p) { return p; });
        QCOMPARE(frame.Rect(), QRectF(35, 35, 30, 30));
    }

    void FrameDragsMoveResizeAndTurnOver() {
        SelectionFrame frame;
        // At 200 % the 30 screen pixels are 15 picture pixels.
        frame.Show(30, 2.0, QSizeF(100, 60), [](QPointF p) { return p / 2.0; });
        QCOMPARE(frame.Rect(), QRectF(17.5, 7.5, 15, 15));
        using Part = SelectionFrame::Part;
        frame.BeginDrag(Part::BottomRight, QPointF(32.5, 22.5));
        frame.DragTo(QPointF(40, 30));
        QCOMPARE(frame.Rect(), QRectF(17.5, 7.5, 22.5, 22.5));
        frame.EndDrag();
        // The left side dragged past the right one turns the frame over.
        frame.BeginDrag(Part::Left, QPointF(17.5, 15));
        frame.DragTo(QPointF(50, 15));
        QCOMPARE(frame.Rect(), QRectF(40, 7.5, 10, 22.5));
        frame.EndDrag();
        frame.DragTo(QPointF(0, 0));  // no drag under way
        QCOMPARE(frame.Rect(), QRectF(40, 7.5, 10, 22.5));
        // A frame reaching past the picture's corner keeps its negative corner.
        frame.BeginDrag(Part::Inside, QPointF(45, 10));
        frame.DragTo(QPointF(4.4, 2.1));
        QCOMPARE(frame.CropRect(), QRect(-1, 0, 10, 23));
        frame.Hide();
        QVERIFY(!frame.Visible() && !frame.Dragging());
    }

    void PixelUnderThePointer() {
        const struct {
            double x, y;
            bool on;
        } cases[] = {{0, 0, true},      {9.99, 7.99, true}, {10, 0, false},  {0, 8, false},
                     {-0.01, 3, false}, {3, -0.5, false},   {5.5, 2.5, true}};
        for (const auto& c : cases) {
            const auto pixel = PixelAt(QPointF(c.x, c.y), 10, 8);
            QCOMPARE(pixel.has_value(), c.on);
            if (pixel) QCOMPARE(pixel->x, int(c.x));
        }
        QVERIFY(!PixelAt(QPointF(qQNaN(), 1), 10, 8));
        const PixelInfoTexts texts = DescribePixel(7, 0, PackARGB(1, 2, 255, 0));
        QCOMPARE(texts.position, QString("X: 7, Y: 0"));
        QCOMPARE(texts.rgb, QString("RGB: 1, 2, 255"));
        QCOMPARE(texts.html, QString("HTML: #0102FF"));
        QCOMPARE(RgbClipboardText(texts.rgb), QString("1, 2, 255"));
        QCOMPARE(HtmlClipboardText(texts.html), QString("#0102FF"));
    }
};

QTEST_MAIN(ViewLogicTest)
#include "view_logic_test.moc"
