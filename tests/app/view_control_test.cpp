// View control: the zoom ladder and fit mode with the window's keys, full screen, the wheel.
#include <QTest>

#include "app/image_view.h"
#include "app/main_window.h"
#include "core/atomic_file.h"
#include "tests/support/temp_dir.h"
#include "tools/tool_windows.h"
#include "writers/png_encoder.h"

namespace {

// A shown window whose view is 1000 x 600, holding a picture of the given size.
struct ViewFixture {
    TempDir dir;
    TForm1 form{{}};

    ViewFixture(int width, int height) {
        const std::string picture = dir.File("picture.png");
        TQBitmap raster(width, height);
        raster.Fill(0xFF008080u);
        WriteFileAtomically(picture, EncodePng(raster));
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) qFatal("window not shown");
        Resize();
        form.OpenFromUser(QString::fromStdString(picture));
    }
    void Resize() {
        form.View()->resize(1000, 600);
        form.View()->viewport()->resize(1000, 600);
    }
    double Scale() const { return form.View()->Scale(); }
};

}  // namespace

class ViewControlTest : public QObject {
    Q_OBJECT

  private slots:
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

    void FitModeEnlargesAndZoomInTakesTheNextStep() {
        ViewFixture fixture(100, 100);
        fixture.form.FittoScreen1Click();
        QVERIFY(fixture.form.FitToScreen());
        QCOMPARE(fixture.Scale(), 6.0);
        QCOMPARE(fixture.form.ZoomStep(), 14);  // 5.0 < 6.0
        fixture.form.ZoomIn();
        QCOMPARE(fixture.form.ZoomStep(), 15);
        QVERIFY(fixture.form.FitToScreen());  // zooming leaves fit mode on
        // Switching fit mode off keeps the scale.
        fixture.form.FittoScreen1Click();
        QVERIFY(!fixture.form.FitToScreen());
        QCOMPARE(fixture.Scale(), 6.0);
    }

    void ThinPictureFitsBelowEveryStep() {
        ViewFixture fixture(1, 100000);
        fixture.form.FittoScreen1Click();
        QCOMPARE(fixture.form.ZoomStep(), 0);
        QVERIFY(fixture.Scale() < 0.05);
        fixture.form.ZoomIn();
        QCOMPARE(fixture.Scale(), 0.07);
    }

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
    }

    void FullScreenHidesThePanelsAndEscRestoresThem() {
        ViewFixture fixture(10, 10);
        auto* toolbar = fixture.form.findChild<QWidget*>("FilterPanel");
        auto* status = fixture.form.findChild<QWidget*>("StatusPanel");
        QTest::keyClick(&fixture.form, Qt::Key_F11);
        QVERIFY(fixture.form.Fullscreen());
        QVERIFY(toolbar->isHidden() && status->isHidden());
        QVERIFY(fixture.form.findChild<QWidget*>("Panel1")->isHidden());
        QTest::keyClick(&fixture.form, Qt::Key_Escape);
        QVERIFY(!fixture.form.Fullscreen());
        QVERIFY(!toolbar->isHidden() && !status->isHidden());
    }

    void ShortcutsWindowListsTheBindings() {
        TShortcutsPop shortcuts(nullptr);
        QStringList texts;
        for (QLabel* label : shortcuts.findChildren<QLabel*>()) texts << label->text();
        for (const char* text : {"Ctrl + O", "Open file", "BkSpace", "Fit to Sceen",
                                 "Leave fullscreen / Hide Selector", "Shift + X"})
            QVERIFY2(texts.contains(text), text);
    }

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
};

QTEST_MAIN(ViewControlTest)
#include "view_control_test.moc"
