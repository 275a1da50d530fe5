// View control: the zoom ladder and fit mode with the window's keys, full screen, the wheel,
// the resampling rule, the pixel panel, the selection frame with its crop, animation frames,
// the panels' toggles and the split beside the grid.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <set>

#include "app/folder_browser.h"
#include "app/image_view.h"
#include "app/logic/effect_controller.h"
#include "app/main_window.h"
#include "app/pixel_info_panel.h"
#include "core/atomic_file.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"
#include "tools/tool_windows.h"
#include "writers/standard/png_encoder.h"

namespace {

// A shown window whose view is 1000 x 600, holding a picture of the given size.
struct ViewFixture {
    // Owns the picture file and removes it when the fixture is destroyed.
    TempDir dir;
    MainWindow form{{}};

    // The picture is filled teal and then painted by the optional callback before it is encoded as
    // PNG.
    ViewFixture(int width, int height, const std::function<void(TQBitmap&)>& paint = {}) {
        const std::string picture = dir.File("picture.png");
        TQBitmap raster(width, height);
        raster.Fill(0xFF008080u);
        if (paint) paint(raster);
        WriteFileAtomically(picture, EncodePng(raster));
        // The window must be exposed before the view is resized, and the view must be resized
        // before the picture opens, because the opening scale is computed from the view's 1000 x
        // 600.
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) qFatal("window not shown");
        Resize();
        form.OpenFromUser(QString::fromStdString(picture));
    }
    // Both the view and its viewport are sized, so that fit and zoom figures such as 600 / 100 =
    // 6.0 come out exact.
    void Resize() {
        form.View()->resize(1000, 600);
        form.View()->viewport()->resize(1000, 600);
    }
    double Scale() const { return form.View()->Scale(); }
    ResamplerKernel Kernel() const { return form.View()->Kernel(); }
    // The viewport pixel over picture point (x, y).
    QPoint Over(double x, double y) const {
        // Flooring picks the screen pixel that contains the mapped point, e.g. 10.7 becomes 10.
        const QPointF position = form.View()->PictureToViewport(QPointF(x, y));
        return QPoint(int(std::floor(position.x())), int(std::floor(position.y())));
    }
    // The bitmap currently shown by the window's pipeline; crops and undo change it.
    const TBitmap32& Picture() { return form.Pipeline().Bitmap(); }
};

}  // namespace

class ViewControlTest : public QObject {
    Q_OBJECT

  private slots:
    // A 4000 x 3000 picture opens fitted: min(1000/4000, 600/3000) = 0.2, which is step 4. The
    // ladder stops at 16.0 going up and at 0.05 going down.
    void ZoomStepsClampAtBothEnds() {
        ViewFixture fixture(4000, 3000);
        QCOMPARE(fixture.form.ZoomStep(), 4);  // 20 %
        fixture.form.ZoomIn();
        QCOMPARE(fixture.Scale(), 0.25);
        for (int i = 0; i < 30; ++i) fixture.form.ZoomIn();
        QCOMPARE(fixture.Scale(), 16.0);
        for (int i = 0; i < 30; ++i) fixture.form.ZoomOut();
        QCOMPARE(fixture.Scale(), 0.05);
        fixture.form.Zoom100();
        QCOMPARE(fixture.form.Pipeline().ResolutionText(), QString("4000x3000, 100%"));
    }

    // Fitting 100 x 100 gives min(10, 6) = 6.0, which lies between steps. ZoomStep reports the
    // highest step below it (14, at 5.0), and ZoomIn goes to the step above it.
    void FitModeEnlargesAndZoomInTakesTheNextStep() {
        ViewFixture fixture(100, 100);
        fixture.form.ToggleFitToScreen();
        QVERIFY(fixture.form.FitToScreen());
        QCOMPARE(fixture.Scale(), 6.0);
        QCOMPARE(fixture.form.ZoomStep(), 14);  // 5.0 < 6.0
        fixture.form.ZoomIn();
        QCOMPARE(fixture.form.ZoomStep(), 15);
        QVERIFY(fixture.form.FitToScreen());  // zooming leaves fit mode on
        // Switching fit mode off keeps the scale.
        fixture.form.ToggleFitToScreen();
        QVERIFY(!fixture.form.FitToScreen());
        QCOMPARE(fixture.Scale(), 6.0);
    }

    // Fitting 1 x 100000 gives 600 / 100000 = 0.006, below the lowest step, so the step reads 0
    // and ZoomIn lands on step 1 (0.07).
    void ThinPictureFitsBelowEveryStep() {
        ViewFixture fixture(1, 100000);
        fixture.form.ToggleFitToScreen();
        QCOMPARE(fixture.form.ZoomStep(), 0);
        QVERIFY(fixture.Scale() < 0.05);
        fixture.form.ZoomIn();
        QCOMPARE(fixture.Scale(), 0.07);
    }

    // From 100 %, Minus goes down one step to 0.7; Equal, Shift+Plus and keypad Plus each go up
    // one step.
    void KeysToggleFitModeWithAnyModifierAndZoom() {
        ViewFixture fixture(4000, 3000);
        QTest::keyClick(&fixture.form, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(fixture.form.FitToScreen());
        QTest::keyClick(&fixture.form, Qt::Key_F);
        QVERIFY(!fixture.form.FitToScreen());
        fixture.form.Zoom100();
        QTest::keyClick(&fixture.form, Qt::Key_Minus);
        QCOMPARE(fixture.Scale(), 0.7);
        QTest::keyClick(&fixture.form, Qt::Key_Equal);
        QCOMPARE(fixture.Scale(), 1.0);
        // "+" as typed (with Shift) and from the keypad; "-" from the keypad.
        QTest::keyClick(&fixture.form, Qt::Key_Plus, Qt::ShiftModifier);
        QCOMPARE(fixture.Scale(), 1.5);
        QTest::keyClick(&fixture.form, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(fixture.Scale(), 2.0);
        QTest::keyClick(&fixture.form, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(fixture.Scale(), 1.5);
    }

    // F11 hides the toolbar, the status panel and the title panel together; Esc brings them back.
    void FullScreenHidesThePanelsAndEscRestoresThem() {
        ViewFixture fixture(10, 10);
        auto* toolbar = fixture.form.findChild<QWidget*>("Toolbar");
        auto* status = fixture.form.findChild<QWidget*>("StatusPanel");
        QTest::keyClick(&fixture.form, Qt::Key_F11);
        QVERIFY(fixture.form.Fullscreen());
        QVERIFY(toolbar->isHidden() && status->isHidden());
        QVERIFY(fixture.form.findChild<QWidget*>("TitlePanel")->isHidden());
        QTest::keyClick(&fixture.form, Qt::Key_Escape);
        QVERIFY(!fixture.form.Fullscreen());
        QVERIFY(!toolbar->isHidden() && !status->isHidden());
    }

    // Collects the text of every label, so each key and its description must appear as a label of
    // its own.
    void ShortcutsWindowListsTheBindings() {
        ShortcutsWindow shortcuts(nullptr);
        QStringList texts;
        for (QLabel* label : shortcuts.findChildren<QLabel*>()) texts << label->text();
        for (const char* text : {"Ctrl + O", "Open file", "BkSpace", "Fit to Screen",
                                 "Leave fullscreen / Hide Selector", "Shift + X"})
            QVERIFY2(texts.contains(text), text);
    }

    // One wheel notch (delta 120) over the viewport moves exactly one zoom step; the 10 x 10
    // picture opens at 100 %.
    void WheelZoomsOverTheView() {
        ViewFixture fixture(10, 10);
        QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fixture.form.View()->viewport(), &up);
        QCOMPARE(fixture.Scale(), 1.5);
        QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fixture.form.View()->viewport(), &down);
        QCOMPARE(fixture.Scale(), 1.0);
    }

    // Below 100 % the kernel is always Hermite. At 100 % and above it is Box unless antialiasing
    // on zoom is on; toggling that setting changes the kernel but never the scale.
    void KernelFollowsTheScaleAndAntialiasing() {
        ViewFixture fixture(4000, 3000);
        QCOMPARE(fixture.Scale(), 0.2);
        QCOMPARE(fixture.Kernel(), ResamplerKernel::Hermite);  // shrinking is always smooth
        fixture.form.Zoom100();
        QCOMPARE(fixture.Kernel(), ResamplerKernel::Box);
        fixture.form.ZoomIn();
        QCOMPARE(fixture.Kernel(), ResamplerKernel::Box);  // 150 % shows hard pixels
        QTest::keyClick(&fixture.form, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(fixture.form.AntialiasingOnZoom());
        QVERIFY(fixture.form.findChild<QAction*>("ViewMenuAntialiasingItem")->isChecked());
        QCOMPARE(fixture.Kernel(), ResamplerKernel::Hermite);
        QCOMPARE(fixture.Scale(), 1.5);
        // The pop-up menu's item toggles the same setting.
        fixture.form.findChild<QAction*>("ViewMenuAntialiasingItem")->trigger();
        QVERIFY(!fixture.form.AntialiasingOnZoom());
        QVERIFY(!fixture.form.findChild<QAction*>("AntialiasingItem")->isChecked());
        QCOMPARE(fixture.Kernel(), ResamplerKernel::Box);

        // A fitted scale stays as it is when antialiasing changes.
        ViewFixture small(100, 100);
        small.form.ToggleFitToScreen();
        QCOMPARE(small.Kernel(), ResamplerKernel::Box);
        small.form.ToggleAntialiasingOnZoom();
        QCOMPARE(small.Scale(), 6.0);
        QCOMPARE(small.Kernel(), ResamplerKernel::Hermite);
    }

    void ViewShowsHardPixelsEnlargedAndSmoothShrunk() {
        // A one-pixel checkerboard: hard pixels keep black and white, smoothing mixes them.
        ViewFixture fixture(40, 40, [](TQBitmap& raster) {
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    raster.SetPixel(x, y, (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
        });
        // Grabs the viewport and collects the red levels of a 16 x 16 block of screen pixels
        // around picture point (20, 20).
        const auto greys = [&fixture] {
            // Counts the grey levels inside the picture's middle on screen.
            const QImage shot = fixture.form.View()->viewport()->grab().toImage();
            const QPoint middle = fixture.Over(20, 20);
            std::set<int> levels;
            for (int dy = -8; dy < 8; ++dy)
                for (int dx = -8; dx < 8; ++dx)
                    levels.insert(qRed(shot.pixel(middle + QPoint(dx, dy))));
            return levels;
        };
        fixture.form.ZoomIn();
        fixture.form.ZoomIn();  // 200 %
        QCOMPARE(fixture.Scale(), 2.0);
        // At 200 % the Box kernel keeps pure black (0) and pure white (255).
        QCOMPARE(greys(), (std::set<int>{0, 255}));
        fixture.form.ToggleAntialiasingOnZoom();
        for (int level : greys()) QVERIFY(level > 0 && level < 255);
        fixture.form.ToggleAntialiasingOnZoom();
        fixture.form.Zoom100();
        fixture.form.ZoomOut();
        fixture.form.ZoomOut();  // 50 %
        QCOMPARE(fixture.Scale(), 0.5);
        // At 50 % each screen pixel averages black and white, so every level must lie well inside
        // 64 to 192.
        for (int level : greys())
            QVERIFY2(level > 64 && level < 192, qPrintable(QString::number(level)));
    }

    void PixelPanelFollowsThePointerOverThePicture() {
        // Pixel (3, 4) is 0xFFFF8000, which the panel shows as RGB 255, 128, 0 and #FF8000.
        ViewFixture fixture(10, 8, [](TQBitmap& raster) { raster.SetPixel(3, 4, 0xFFFF8000u); });
        PixelInfoPanel* panel = fixture.form.PixelInfo();
        fixture.form.TogglePixelInfo();
        QVERIFY(panel->On());
        QVERIFY(fixture.form.findChild<QAction*>("PixelInfoItem")->isChecked());
        // While the panel is on, the viewport uses a bitmap cursor.
        QCOMPARE(fixture.form.View()->viewport()->cursor().shape(), Qt::BitmapCursor);

        const QPoint over = fixture.Over(3.5, 4.5);
        QTest::mouseMove(fixture.form.View()->viewport(), over);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->PositionText(), QString("X: 3, Y: 4"));
        QCOMPARE(panel->RgbText(), QString("RGB: 255, 128, 0"));
        QCOMPARE(panel->HtmlText(), QString("HTML: #FF8000"));
        // The panel sits 20 pixels right of and below the pointer, mapped into the window's
        // coordinates.
        QCOMPARE(panel->pos(),
                 fixture.form.View()->viewport()->mapTo(&fixture.form, over + QPoint(20, 20)));
        panel->findChild<QToolButton*>("CopyRgbButton")->click();
        QCOMPARE(QApplication::clipboard()->text(), QString("255, 128, 0"));
        panel->findChild<QToolButton*>("CopyHtmlButton")->click();
        QCOMPARE(QApplication::clipboard()->text(), QString("#FF8000"));

        // Off the picture: at x = width exactly, and on the background left of it.
        const struct {
            double x, y;
            bool shown;
        } moves[] = {{9.5, 7.5, true},
                     {10.0, 2.5, false},
                     {0.5, 0.5, true},
                     {-0.5, 2.5, false},
                     {2.5, 8.2, false}};
        for (const auto& move : moves) {
            panel->Follow(fixture.Over(move.x, move.y), fixture.Picture());
            QCOMPARE(panel->isVisible(), move.shown);
        }

        // Leaving the view takes the panel away.
        panel->Follow(over, fixture.Picture());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(fixture.form.View()->viewport(), &leave);
        QVERIFY(!panel->isVisible());

        // F4 freezes the panel where it is, leaving the view too.
        panel->Follow(over, fixture.Picture());
        // A frozen panel ignores Follow and Leave events, so it keeps showing pixel (3, 4).
        QTest::keyClick(&fixture.form, Qt::Key_F4);
        QVERIFY(panel->Frozen());
        panel->Follow(fixture.Over(0.5, 0.5), fixture.Picture());
        QCOMPARE(panel->PositionText(), QString("X: 3, Y: 4"));
        QApplication::sendEvent(fixture.form.View()->viewport(), &leave);
        QVERIFY(panel->isVisible());
        // Switching the panel off and on again unfreezes it.
        fixture.form.TogglePixelInfo();
        QVERIFY(!panel->isVisible());
        QCOMPARE(fixture.form.View()->viewport()->cursor().shape(), Qt::ArrowCursor);
        fixture.form.TogglePixelInfo();
        QVERIFY(!panel->Frozen());
    }

    void SelectorFrameCropsWithRoundingAndUndo() {
        // Each pixel stores y << 8 | x, so the crop's corners can be checked against their source
        // coordinates.
        ViewFixture fixture(200, 100, [](TQBitmap& raster) {
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 200; ++x)
                    raster.SetPixel(x, y, 0xFF000000u | TPixel(y << 8 | x));
        });
        ImageView* view = fixture.form.View();
        // No frame: Crop Selection does nothing.
        QTest::keyClick(&fixture.form, Qt::Key_X, Qt::ShiftModifier);
        QCOMPARE(fixture.Picture().Width(), 200);

        fixture.form.ShowSelector();
        SelectionFrame& frame = view->Selection();
        QVERIFY(frame.Visible());
        // The frame starts as 30 x 30 screen pixels, centred in the viewport and converted to
        // picture coordinates.
        const QPointF corner = view->ViewportToPicture(QPointF(
            (view->viewport()->width() - 30) / 2.0, (view->viewport()->height() - 30) / 2.0));
        QCOMPARE(frame.Rect(), QRectF(corner, QSizeF(30, 30)));  // 30 screen pixels at 100 %

        // Put the frame at (20.4, 10.6) and make it 30.6 wide: the crop starts at (20, 11) and
        // is 31 x 30.
        frame.BeginDrag(SelectionFrame::Part::Inside, corner);
        frame.DragTo(QPointF(20.4, 10.6));
        frame.EndDrag();
        frame.BeginDrag(SelectionFrame::Part::Right, QPointF(50.4, 25));
        frame.DragTo(QPointF(51.0, 25));
        frame.EndDrag();
        // The corners are rounded: 20.4 gives 20 and 10.6 gives 11; the right edge 51.0 gives a
        // width of 31; the bottom 10.6 + 30 = 40.6 gives 41, a height of 30.
        QCOMPARE(frame.CropRect(), QRect(20, 11, 31, 30));

        // Clearing the modified flag first proves that the crop itself sets it.
        fixture.form.Pipeline().SetModified(false);
        QTest::keyClick(&fixture.form, Qt::Key_X, Qt::ShiftModifier);
        QCOMPARE(fixture.Picture().Width(), 31);
        QCOMPARE(fixture.Picture().Height(), 30);
        QCOMPARE(fixture.Picture().Pixel(0, 0), 0xFF000000u | TPixel(11 << 8 | 20));
        // The bottom-right pixel (30, 29) comes from source pixel (50, 40).
        QCOMPARE(fixture.Picture().Pixel(30, 29), 0xFF000000u | TPixel(40 << 8 | 50));
        QVERIFY(!frame.Visible());
        QVERIFY(fixture.form.Pipeline().Modified());
        QCOMPARE(fixture.form.Pipeline().ResolutionText(), QString("31x30, 100%"));
        QVERIFY(fixture.form.Effects().CanUndo());
        fixture.form.Undo();
        QCOMPARE(fixture.Picture().Width(), 200);

        // Esc hides the frame.
        fixture.form.ShowSelector();
        QVERIFY(frame.Visible());
        QTest::keyClick(&fixture.form, Qt::Key_Escape);
        QVERIFY(!frame.Visible());
    }

    void FrameMovedWithTheMouse() {
        ViewFixture fixture(200, 100);
        ImageView* view = fixture.form.View();
        fixture.form.ShowSelector();
        const QRectF start = view->Selection().Rect();
        // At 100 % a drag of (7, -3) screen pixels moves the frame by (7, -3) picture pixels.
        const QPoint inside = fixture.Over(start.center().x(), start.center().y());
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, inside);
        QTest::mouseMove(view->viewport(), inside + QPoint(7, -3));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, inside + QPoint(7, -3));
        QCOMPARE(view->Selection().Rect(), start.translated(7, -3));
        // Ctrl+click on the frame asks for the Selector and moves nothing.
        QSignalSpy selector(view, &ImageView::SelectorClicked);
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          inside + QPoint(7, -3));
        QCOMPARE(selector.count(), 1);
        QCOMPARE(view->Selection().Rect(), start.translated(7, -3));
    }

    void FrameButtonsStepTheAnimation() {
        TempDir dir;
        const std::string gif = dir.File("three.gif");
        QVERIFY(RunProgram({"convert", "-size", "3x3", "-delay", "5", "xc:red", "xc:lime",
                            "xc:blue", gif}) == 0);
        MainWindow form({});
        // A still picture: the buttons do nothing.
        form.NextFrame();
        QVERIFY(form.OpenFromUser(QString::fromStdString(gif)));
        QVERIFY(form.Pipeline().AnimationTimer().isActive());
        // Stepping by hand stops the animation timer.
        form.findChild<QToolButton*>("NextFrameButton")->click();
        QCOMPARE(form.Pipeline().FrameIndex(), 1);
        QVERIFY(!form.Pipeline().AnimationTimer().isActive());
        // Going back from frame 1 reaches 0 and then wraps to the last frame, 2, which is the blue
        // one.
        form.findChild<QToolButton*>("PreviousFrameButton")->click();
        form.findChild<QToolButton*>("PreviousFrameButton")->click();
        QCOMPARE(form.Pipeline().FrameIndex(), 2);
        QCOMPARE(form.Pipeline().Bitmap().Pixel(1, 1), PackARGB(0, 0, 255, 255));
    }

    void PanelTogglesAndTheGridSplit() {
        ViewFixture fixture(10, 10);
        auto* status = fixture.form.findChild<QWidget*>("StatusPanel");
        auto* toolbar = fixture.form.findChild<QWidget*>("Toolbar");
        fixture.form.ToggleStatusBar();
        QVERIFY(status->isHidden());
        QVERIFY(!fixture.form.findChild<QAction*>("StatusBarItem")->isChecked());
        fixture.form.ToggleStatusBar();
        QVERIFY(!status->isHidden());

        // With the grid shown the view takes half the width.
        fixture.form.ToggleThumbnailGrid();
        // The grid is shown asynchronously, so the check retries; once shown, the splitter divides
        // the width equally (within 1 pixel).
        QTRY_VERIFY(fixture.form.Browser()->GridShown());
        auto* split = fixture.form.findChild<QSplitter*>("Split");
        QVERIFY(std::abs(split->sizes()[0] - split->sizes()[1]) <= 1);
        // The window's grip moves to the grid's status panel.
        QVERIFY(status->findChild<QWidget*>("StatusGrip")->isHidden());
        QVERIFY(!fixture.form.Browser()->findChild<QWidget*>("GridGrip")->isHidden());

        // Dragging near the view's right edge moves the split.
        ImageView* view = fixture.form.View();
        const int before = split->sizes()[0];
        const QPoint edge(view->viewport()->width() - 10, 50);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, edge);
        QTest::mouseMove(view->viewport(), edge - QPoint(80, 0));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, edge - QPoint(80, 0));
        QVERIFY(std::abs(split->sizes()[0] - (before - 80)) <= 1);

        // The toolbar coming back hides the grid; "Browse images" keeps its tick.
        fixture.form.ToggleToolbar();
        QVERIFY(toolbar->isHidden());
        QVERIFY(fixture.form.Browser()->GridShown());
        fixture.form.ToggleToolbar();
        QVERIFY(!toolbar->isHidden());
        QVERIFY(!fixture.form.Browser()->GridShown());
        QVERIFY(fixture.form.findChild<QAction*>("BrowseImagesItem")->isChecked());
    }

    void LongFileNameIsShortenedInTheStatusPanel() {
        TempDir dir;
        // 124 characters cannot fit in a 500-pixel window, so the caption is cut to "nnn...." plus
        // the extension and must fit within its label.
        const std::string name = std::string(120, 'n') + ".png";
        TQBitmap raster(4, 4);
        WriteFileAtomically(dir.File(name), EncodePng(raster));
        MainWindow form({});
        form.resize(500, 400);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.OpenFromUser(QString::fromStdString(dir.File(name))));
        auto* caption = form.findChild<QLabel*>("StatusCaption");
        QTRY_VERIFY(caption->text().endsWith("....png"));
        QVERIFY(caption->text().startsWith("nnn"));
        QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width());
        // The caption is laid out again after the resize, so the check retries until the full name
        // appears.
        form.resize(1800, 400);
        QTRY_COMPARE(caption->text(), QString::fromStdString(name));
    }
};

// Creates the QApplication that the widgets need and runs every private slot as a test.
QTEST_MAIN(ViewControlTest)
#include "view_control_test.moc"
