// Resize, Resize Canvas, Replace Pixel and Resize Selector in the main window: the boxes and
// their unit, the aspect lock, sizes refused before anything changes, the anchor grid, colours
// replaced with undo and Modified, and the selection frame sized from its rounded corner.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "app/image_view.h"
#include "app/logic/effects_menu_items.h"
#include "app/main_window.h"
#include "core/resampler.h"
#include "ops/colour/replace_pixel.h"
#include "ops/effect_table.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"
#include "tools/tool_windows.h"

namespace {

// Width and height are compared before std::equal, so it reads from b only as many pixels as a
// has, and only once the two sizes match.
bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + a.PixelCount(), b.Bits());
}

// The main window with its tool windows, showing a plasma picture of the given size.
struct ResizeFixture {
    // Declared before form, so the folder outlives the window, which is destroyed first.
    TempDir dir;
    MainWindow form{{}};

    // Writes a plasma picture of width x height into the fixture's folder and opens it the way a
    // user would.
    explicit ResizeFixture(int width = 64, int height = 48) {
        CreateToolWindows(&form);
        const std::string picture = dir.File("plasma.png");
        if (!WritePlasma(picture, width, height)) qFatal("convert failed");
        if (!form.OpenFromUser(QString::fromStdString(picture))) qFatal("no picture");
    }
    TBitmap32 Picture() { return form.Pipeline().Bitmap().Clone(); }
    // Finds the tool window of type Window among the form's children. It exists only because the
    // constructor has called CreateToolWindows.
    template <typename Window>
    Window& Tool() {
        auto* window = form.findChild<Window*>();
        if (!window) qFatal("no such tool window");
        return *window;
    }
    // Takes a predicate such as OpensResizeWindow and clicks every effect menu item it accepts.
    void ChooseItem(bool (*opens)(const EffectMenuItem&)) {
        for (const EffectMenuItem& item : EffectMenuItems())
            if (opens(item)) form.EffectMenuClick(item);
    }
    static void Click(QWidget& window, const char* name) {
        auto* button = window.findChild<QPushButton*>(name);
        if (!button) qFatal("no button %s", name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

// The colour a square of the anchor grid shows in its middle.
QColor SquareColour(ResizeCanvasWindow& window, int anchor) {
    QToolButton* square = window.AnchorSquare(anchor);
    return square->grab().toImage().pixelColor(square->width() / 2, square->height() / 2);
}

}  // namespace

class ResizeWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    // Without a picture the menu items still work and are clicked, yet none of the three windows
    // may show.
    void WindowsNeedAPicture() {
        MainWindow form({});
        CreateToolWindows(&form);
        for (const EffectMenuItem& item : EffectMenuItems())
            if (OpensResizeWindow(item) || OpensResizeCanvasWindow(item)) {
                QVERIFY(EffectMenuItemWorks(item));
                form.EffectMenuClick(item);
            }
        // aboutToShow is emitted directly so the menu updates its items as it would before
        // opening, which leaves Replace Pixel disabled while no picture is open.
        emit form.MainMenu()->aboutToShow();
        QAction* replace = form.findChild<QAction*>("ReplacePixelItem");
        QVERIFY(replace && !replace->isEnabled());
        form.ShowReplacePixelWindow();
        for (QWidget* window : std::initializer_list<QWidget*>{
                 form.findChild<ResizeWindow*>(), form.findChild<ResizeCanvasWindow*>(),
                 form.findChild<ReplacePixelWindow*>()})
            QVERIFY(!window->isVisible());
    }

    void UnitIsKeptAndBoxesFollowIt() {
        // At 101 x 51, per cent sizes fall on .5, which makes the rounding visible.
        ResizeFixture fixture(101, 51);
        auto& window = fixture.Tool<ResizeWindow>();
        fixture.ChooseItem(OpensResizeWindow);
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QString("Resize"));
        PictureSizeBoxes& boxes = *window.SizeBoxes();
        QCOMPARE(boxes.WidthBox()->value(), 101);
        QCOMPARE(boxes.HeightBox()->value(), 51);
        QCOMPARE(boxes.WidthBox()->maximum(), 16000);
        QCOMPARE(window.Method(), QString("Lanczos"));
        boxes.UnitList()->setCurrentText("%");
        QCOMPARE(boxes.WidthBox()->value(), 100);
        QCOMPARE(boxes.HeightBox()->value(), 100);
        ResizeFixture::Click(window, "CancelButton");
        QVERIFY(!window.isVisible());

        // Reopened in per cent; 50 % of 101 x 51 is 50.5 x 25.5, rounded to even.
        fixture.ChooseItem(OpensResizeWindow);
        // The per cent unit picked before CANCEL is still selected on reopening, and the boxes
        // show 100 again.
        QCOMPARE(boxes.UnitList()->currentText(), QString("%"));
        QCOMPARE(boxes.WidthBox()->value(), 100);
        boxes.WidthBox()->setValue(50);
        boxes.HeightBox()->setValue(50);
        // 50.5 rounds to 50 and 25.5 rounds to 26, each to its even neighbour.
        QCOMPARE(boxes.NewSize(), QSize(50, 26));
        boxes.UnitList()->setCurrentText("px");
        // Switching the unit shows the whole picture in the new unit, 101 x 51, rather than
        // converting the 50 % just typed.
        QCOMPARE(boxes.WidthBox()->value(), 101);
        QCOMPARE(boxes.HeightBox()->value(), 51);
        boxes.UnitList()->setCurrentText("%");
        boxes.WidthBox()->setValue(50);
        boxes.HeightBox()->setValue(50);
        const TBitmap32 before = fixture.Picture();
        ResizeFixture::Click(window, "OkButton");
        QVERIFY(!window.isVisible());
        fixture.form.Effects().WaitForEffect();
        // The default method is Lanczos, so the expected result is the same source resampled to 50
        // x 26 with that kernel.
        const TBitmap32 expected = ResampleBitmap(before, 50, 26, ResamplerKernel::Lanczos);
        QVERIFY(SamePixels(fixture.Picture(), expected));
        QVERIFY(fixture.form.Pipeline().Modified());
        fixture.form.Undo();
        QVERIFY(SamePixels(fixture.Picture(), before));
    }

    void AspectLockSetsTheOtherBoxOnce() {
        ResizeFixture fixture(640, 480);
        auto& window = fixture.Tool<ResizeWindow>();
        fixture.ChooseItem(OpensResizeWindow);
        PictureSizeBoxes& boxes = *window.SizeBoxes();
        boxes.UnitList()->setCurrentText("px");
        window.KeepAspectBox()->setChecked(true);
        // With the ratio locked to 640:480, width 320 gives height 320 x 480 / 640 = 240, and
        // height 120 gives width 160.
        boxes.WidthBox()->setValue(320);
        QCOMPARE(boxes.HeightBox()->value(), 240);
        boxes.HeightBox()->setValue(120);
        QCOMPARE(boxes.WidthBox()->value(), 160);
        // 241 / (640 / 480) = 321.33
        boxes.HeightBox()->setValue(241);
        QCOMPARE(boxes.WidthBox()->value(), 321);
        boxes.UnitList()->setCurrentText("%");
        boxes.WidthBox()->setValue(37);
        // In per cent a locked pair carries the same value to the other box. Once unlocked, the
        // height keeps 37 when the width changes.
        QCOMPARE(boxes.HeightBox()->value(), 37);
        window.KeepAspectBox()->setChecked(false);
        boxes.WidthBox()->setValue(80);
        QCOMPARE(boxes.HeightBox()->value(), 37);
        window.reject();

        // 3 x 2 at width 1: the height becomes round(0.67) = 1, and that must not send the
        // width back through round(3 / 2) = 2.
        ResizeFixture small(3, 2);
        auto& smallWindow = small.Tool<ResizeWindow>();
        small.ChooseItem(OpensResizeWindow);
        PictureSizeBoxes& smallBoxes = *smallWindow.SizeBoxes();
        smallBoxes.UnitList()->setCurrentText("px");
        smallWindow.KeepAspectBox()->setChecked(true);
        smallBoxes.WidthBox()->setValue(1);
        QCOMPARE(smallBoxes.WidthBox()->value(), 1);
        QCOMPARE(smallBoxes.HeightBox()->value(), 1);
        smallWindow.reject();
    }

    // refused sets the unit and the size, clicks OK, and returns true only when the NewSizeMessage
    // box shows the limit text while the window stays open and no effect has started.
    void SizesOutsideTheLimitsAreRefused() {
        ResizeFixture fixture(120, 48);
        const TBitmap32 before = fixture.Picture();
        auto& resize = fixture.Tool<ResizeWindow>();
        auto& canvas = fixture.Tool<ResizeCanvasWindow>();
        const auto refused = [&](QDialog& window, PictureSizeBoxes& boxes, const char* unit,
                                 int width, int height) {
            boxes.UnitList()->setCurrentText(unit);
            boxes.WidthBox()->setValue(width);
            boxes.HeightBox()->setValue(height);
            ResizeFixture::Click(window, "OkButton");
            auto* message = window.findChild<QMessageBox*>("NewSizeMessage");
            const bool shown = message && message->isVisible() && window.isVisible() &&
                               message->text() ==
                                   "The new size must be between 1 and 16000 "
                                   "pixels";
            // The box is closed and deferred deletions are flushed, so findChild in the next call
            // cannot find an old box.
            if (message) message->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return shown && !fixture.form.Effects().Busy();
        };
        fixture.ChooseItem(OpensResizeWindow);
        // The limits apply to the resulting pixel size. 0 px is refused outright, while in per
        // cent the boxes accept the typed values and only the computed size is refused.
        QVERIFY(refused(resize, *resize.SizeBoxes(), "px", 0, 48));
        QVERIFY(refused(resize, *resize.SizeBoxes(), "%", 1, 1));        // 1.2 x 0.48
        QVERIFY(refused(resize, *resize.SizeBoxes(), "%", 16000, 100));  // 19200 x 48
        resize.reject();
        fixture.ChooseItem(OpensResizeCanvasWindow);
        QVERIFY(refused(canvas, *canvas.SizeBoxes(), "px", 120, 0));
        canvas.reject();
        // After four refusals the picture is untouched and there is nothing to undo.
        QVERIFY(SamePixels(fixture.Picture(), before));
        QVERIFY(!fixture.form.Effects().CanUndo());
    }

    void AnchorHighlightMatchesTheAnchorOkUses() {
        // An 8 x 6 picture grows to 11 x 9 under each of the nine anchors. The anchors are
        // numbered 1 to 9 row by row, in the same order as names.
        ResizeFixture fixture(8, 6);
        const TBitmap32 original = fixture.Picture();
        auto& window = fixture.Tool<ResizeCanvasWindow>();
        fixture.ChooseItem(OpensResizeCanvasWindow);
        QCOMPARE(window.Anchor(), 5);
        QCOMPARE(SquareColour(window, 5), ResizeCanvasWindow::kChosenColour);
        const char* const names[] = {"TL", "T", "TR", "L", "C", "R", "BL", "B", "BR"};
        for (int anchor = 1; anchor <= 9; ++anchor) {
            // OK closes the window, so every round after the first reopens it.
            if (!window.isVisible()) fixture.ChooseItem(OpensResizeCanvasWindow);
            QCOMPARE(window.Anchor(), 5);  // every opening starts in the middle
            QTest::mouseClick(window.AnchorSquare(anchor), Qt::LeftButton);
            // Only the clicked square shows kChosenColour; the other eight are white.
            for (int square = 1; square <= 9; ++square)
                QCOMPARE(SquareColour(window, square),
                         square == anchor ? ResizeCanvasWindow::kChosenColour : QColor(Qt::white));
            QCOMPARE(window.AnchorName(), QString(names[anchor - 1]));
            PictureSizeBoxes& boxes = *window.SizeBoxes();
            boxes.UnitList()->setCurrentText("px");
            boxes.WidthBox()->setValue(11);
            boxes.HeightBox()->setValue(9);
            ResizeFixture::Click(window, "OkButton");
            fixture.form.Effects().WaitForEffect();
            TBitmap32 expected = original.Clone();
            // The expected picture comes from the effect table with the same size and anchor name,
            // which ties the highlighted square to what OK applies.
            ApplyEffect(79, expected, {11, 9, names[anchor - 1]});
            QVERIFY2(SamePixels(fixture.Picture(), expected), names[anchor - 1]);
            // Undo returns to the 8 x 6 original before the next anchor is tried.
            fixture.form.Undo();
        }
    }

    void ReplacePixelWithUndoAndModified() {
        ResizeFixture fixture;
        // With a picture open, the menu update enables Replace Pixel.
        emit fixture.form.MainMenu()->aboutToShow();
        QAction* item = fixture.form.findChild<QAction*>("ReplacePixelItem");
        QVERIFY(item->isEnabled());
        const TBitmap32 before = fixture.Picture();
        auto& window = fixture.Tool<ReplacePixelWindow>();
        item->trigger();
        QVERIFY(window.isVisible());
        // The default fields are the find colour in #rrggbb form, the replace colour as a comma
        // list, and a threshold of 0 within a 0 to 255 range.
        QCOMPARE(window.FindEdit()->text(), QString("#000000"));
        QCOMPARE(window.ReplaceEdit()->text(), QString("255, 255, 255"));
        QCOMPARE(window.ThresholdBox()->value(), 0);
        QCOMPARE(window.ThresholdBox()->maximum(), 255);
        ResizeFixture::Click(window, "CancelButton");
        QVERIFY(!fixture.form.Effects().CanUndo());
        QVERIFY(!fixture.form.Pipeline().Modified());

        const TPixel corner = before.Pixel(0, 0);
        item->trigger();
        // The corner's low 24 bits are written as six hex digits with leading zeros, dropping
        // alpha. For example, a pixel 0xFF01A2B3 gives #01a2b3.
        window.FindEdit()->setText(QString("#%1").arg(corner & 0xFFFFFF, 6, 16, QChar('0')));
        // Parenthesised input is accepted as well as the bare comma list of the default; (0, 128,
        // 255) is the 0x0080FF passed to ReplacePixel.
        window.ReplaceEdit()->setText("(0, 128, 255)");
        window.ThresholdBox()->setValue(12);
        ResizeFixture::Click(window, "OkButton");
        QVERIFY(!window.isVisible());
        TBitmap32 expected = before.Clone();
        ReplacePixel(expected, corner, 0x0080FF, 12);
        // The replaced corner comes back with full alpha, 0xFF0080FF.
        QCOMPARE(fixture.Picture().Pixel(0, 0), 0xFF0080FFu);
        QVERIFY(SamePixels(fixture.Picture(), expected));
        QVERIFY(fixture.form.Pipeline().Modified());
        QVERIFY(fixture.form.Effects().CanUndo());
        fixture.form.Undo();
        QVERIFY(SamePixels(fixture.Picture(), before));

        // The fields keep what was typed.
        item->trigger();
        QCOMPARE(window.ReplaceEdit()->text(), QString("(0, 128, 255)"));
        QCOMPARE(window.ThresholdBox()->value(), 12);
        window.reject();
    }

    void CtrlClickOnTheFrameSizesIt() {
        ResizeFixture fixture(200, 150);
        // The form must be shown and exposed so that mapping picture points to the viewport, and
        // clicks on the viewport, have real geometry.
        fixture.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.form));
        auto& window = fixture.Tool<SelectorWindow>();
        ImageView& view = *fixture.form.View();
        fixture.form.ShowSelector();
        SelectionFrame& frame = view.Selection();
        QVERIFY(frame.Visible());
        // Move the frame's corner to (10.6, 20.4).
        frame.BeginDrag(SelectionFrame::Part::Inside, frame.Rect().topLeft());
        frame.DragTo(QPointF(10.6, 20.4));
        frame.EndDrag();
        const QRectF moved = frame.Rect();
        // After the drag moves the frame's corner to a fractional point, the boxes still read 1 x
        // 1.
        QCOMPARE(window.WidthBox()->value(), 1);
        QCOMPARE(window.HeightBox()->value(), 1);
        QCOMPARE(window.WidthBox()->maximum(), 2500);

        // A plain click on the frame does not open the window; with Ctrl it does.
        const QPoint inside = view.PictureToViewport(moved.center()).toPoint();
        // The click lands on the frame's centre, mapped into viewport pixels.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, inside);
        QVERIFY(!window.isVisible());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, inside);
        QVERIFY(window.isVisible());
        window.WidthBox()->setValue(30);
        window.HeightBox()->setValue(40);
        ResizeFixture::Click(window, "OkButton");
        QVERIFY(!window.isVisible());
        // The corner at 10.6, 20.4 is rounded to 11, 20 when the size is applied. QRectF's right
        // and bottom are x + width and y + height, so 11 + 30 = 41 and 20 + 40 = 60.
        QCOMPARE(frame.Rect(), QRectF(11, 20, 30, 40));
        QCOMPARE(frame.Rect().right(), 41.0);
        QCOMPARE(frame.Rect().bottom(), 60.0);

        // The values stay for the next opening; Cancel leaves the frame alone.
        fixture.form.ShowSelectorWindow();
        // ShowSelectorWindow opens the window directly, without a Ctrl-click, and the boxes still
        // show the last size applied.
        QCOMPARE(window.WidthBox()->value(), 30);
        QCOMPARE(window.HeightBox()->value(), 40);
        window.WidthBox()->setValue(5);
        ResizeFixture::Click(window, "CancelButton");
        // The width of 5 typed before Cancel is discarded without touching the frame.
        QCOMPARE(frame.Rect(), QRectF(11, 20, 30, 40));
    }
};

QTEST_MAIN(ResizeWindowsTest)
#include "resize_windows_test.moc"
