// The palette window and "From Custom Palette" in the main window: the choice kept between
// openings, APPLY with undo, CANCEL without a trace, and palette files checked before anything
// changes.
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/logic/effects_menu_items.h"
#include "app/logic/palette_commands.h"
#include "app/main_window.h"
#include "ops/palette/palette_reduction.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"
#include "tools/tool_windows.h"

namespace {

// Width and height are compared first, so std::equal reads from b only PixelCount values once both
// pictures are known to have the same size.
bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + a.PixelCount(), b.Bits());
}

// The main window with its tool windows, showing a plasma picture.
struct PaletteFixture {
    // Declared before form, so the folder is made first and is removed only after the window has
    // been destroyed.
    TempDir dir;
    MainWindow form{{}};
    PaletteWindow* window = nullptr;

    // Tool windows must exist before findChild can find the PaletteWindow. A missing window or a
    // failed picture write ends the run through qFatal, so later steps never get a null pointer.
    PaletteFixture() {
        CreateToolWindows(&form);
        window = form.findChild<PaletteWindow*>();
        const std::string picture = dir.File("plasma.png");
        if (!window || !WritePlasma(picture, 80, 60)) qFatal("no palette window or picture");
        if (!form.OpenFromUser(QString::fromStdString(picture))) qFatal("no picture");
    }
    TBitmap32 Picture() { return form.Pipeline().Bitmap().Clone(); }
    // Clicks each effect menu item that OpensPaletteWindow accepts, which is the same path a user
    // takes from the menu.
    void ChooseFromPalette() {
        for (const EffectMenuItem& item : EffectMenuItems())
            if (OpensPaletteWindow(item)) form.EffectMenuClick(item);
    }
    template <typename T>
    T* Part(const char* name) {
        T* part = window->findChild<T*>(name);
        if (!part) qFatal("no part named %s", name);
        return part;
    }
    void Click(const char* button) { QTest::mouseClick(Part<QPushButton>(button), Qt::LeftButton); }
};

}  // namespace

class PaletteWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void OpensWithTheFiftyPalettesAndKeepsItsChoice() {
        PaletteFixture fixture;
        const TBitmap32 before = fixture.Picture();
        fixture.ChooseFromPalette();
        PaletteWindow& window = *fixture.window;
        QVERIFY(window.isVisible());
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window.windowTitle(), QString("Convert to Palette-based"));
        auto* list = fixture.Part<QListWidget>("PaletteList");
        QCOMPARE(list->count(), 50);
        QCOMPARE(list->item(0)->text(), QString("15p-dx"));
        QCOMPARE(list->item(49)->text(), QString("plimb-32"));
        // -1 stands for no palette chosen yet, which is the state the APPLY click below is checked
        // in.
        QCOMPARE(window.ChosenPalette(), -1);
        const TBitmap32 unmapped = window.Preview().Clone();
        QCOMPARE(unmapped.Width(), PaletteWindow::kPreviewSide);
        QCOMPARE(unmapped.Height(), PaletteWindow::kPreviewSide);

        // APPLY with no palette chosen does nothing at all.
        fixture.Click("ApplyButton");
        QVERIFY(window.isVisible());
        // Busy staying false shows that the click started no effect.
        QVERIFY(!fixture.form.Effects().Busy());

        // Choosing shows the preview mapped; CANCEL leaves no trace.
        list->setCurrentRow(1);
        // Row 1 is the palette named 2-bit-grayscale. The expected preview is the unmapped preview
        // reduced with that palette, first without dithering and then, once DitherBox is ticked,
        // with dithering.
        TBitmap32 expected = unmapped.Clone();
        ReduceToNamedPalette(expected, false, "2-bit-grayscale");
        QVERIFY(SamePixels(window.Preview(), expected));
        fixture.Part<QCheckBox>("DitherBox")->setChecked(true);
        expected = unmapped.Clone();
        ReduceToNamedPalette(expected, true, "2-bit-grayscale");
        QVERIFY(SamePixels(window.Preview(), expected));
        fixture.Click("CancelButton");
        QVERIFY(!window.isVisible());
        QVERIFY(SamePixels(fixture.Picture(), before));
        QVERIFY(!fixture.form.Effects().CanUndo());
        QVERIFY(!fixture.form.Pipeline().Modified());

        // The choice and the box stay; the preview starts unmapped again.
        fixture.ChooseFromPalette();
        QVERIFY(window.isVisible());
        QCOMPARE(window.ChosenPalette(), 1);
        QVERIFY(fixture.Part<QCheckBox>("DitherBox")->isChecked());
        // The preview starts unmapped even though row 1 is kept. Row 1 is already current, so
        // setCurrentRow would change nothing; the real click below on the item's rectangle is what
        // must map the preview again.
        QVERIFY(SamePixels(window.Preview(), unmapped));
        // A click on the kept choice maps the preview again.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(window.ChosenPalette(), 1);
        // expected still holds the dithered mapping, because DitherBox stayed ticked through the
        // reopening.
        QVERIFY(SamePixels(window.Preview(), expected));
        window.reject();  // the title panel's close button
    }

    void ApplyMapsThePictureAndUndoBringsItBack() {
        PaletteFixture fixture;
        const TBitmap32 before = fixture.Picture();
        fixture.ChooseFromPalette();
        // The expected result below is built with the name pico-8, so row 38 must carry that
        // palette.
        fixture.Part<QListWidget>("PaletteList")->setCurrentRow(38);  // pico-8
        fixture.Click("ApplyButton");
        QVERIFY(!fixture.window->isVisible());
        // The picture is read only after WaitForEffect returns, so the comparison never races an
        // effect that is still running.
        fixture.form.Effects().WaitForEffect();
        TBitmap32 expected = before.Clone();
        ReduceToNamedPalette(expected, false, "pico-8");
        QVERIFY(SamePixels(fixture.Picture(), expected));
        QVERIFY(fixture.form.Pipeline().Modified());
        QVERIFY(fixture.form.Effects().CanUndo());
        fixture.form.Undo();
        QVERIFY(SamePixels(fixture.Picture(), before));
    }

    // A bad file must leave the picture and the undo copy of the effect before it alone.
    void PaletteFilesAreCheckedBeforeAnythingChanges() {
        PaletteFixture fixture;
        // An earlier effect gives UndoCopy known contents, so each bad file can be checked to
        // leave that copy unchanged as well as the picture.
        QVERIFY(fixture.form.Effects().RunEffect(106, 0));  // any effect, for an undo copy
        fixture.form.Effects().WaitForEffect();
        const TBitmap32 picture = fixture.Picture();
        const TBitmap32 undo = fixture.form.Effects().UndoCopy().Clone();
        // Each text overwrites bad.gpl in turn, and RunPaletteFile must refuse every one without
        // starting an effect.
        for (const std::string& text :
             {std::string(), std::string("GIMP Palette\r\n255 255 255\tUntitled\r\n"),
              std::string("JASC-PAL\r\n0100\r\n1\r\n300 0 0\r\n")}) {
            const std::string bad = fixture.dir.Write("bad.gpl", text);
            QVERIFY(!RunPaletteFile(fixture.form.Effects(), QString::fromStdString(bad), true));
            QVERIFY(!fixture.form.Effects().Busy());
            QVERIFY(SamePixels(fixture.Picture(), picture));
            QVERIFY(SamePixels(fixture.form.Effects().UndoCopy(), undo));
        }
        const std::string good = fixture.dir.Write(
            "good.pal", std::string("JASC-PAL\r\n0100\r\n2\r\n255 0 0\r\n0 0 255\r\n"));
        QVERIFY(RunPaletteFile(fixture.form.Effects(), QString::fromStdString(good), true));
        fixture.form.Effects().WaitForEffect();
        TBitmap32 expected = picture.Clone();
        // The file's two colours, 255 0 0 and 0 0 255, are written as the hex list ff0000,0000ff,
        // so running the effect directly must give the same pixels as reading the file.
        ApplyEffect(-7, expected, {kPaletteColoursArgument, 0, "ff0000,0000ff"});
        QVERIFY(SamePixels(fixture.Picture(), expected));
        // After a successful run, the undo copy is the picture as it was before the palette was
        // applied.
        QVERIFY(SamePixels(fixture.form.Effects().UndoCopy(), picture));
        QCOMPARE(PaletteFileFilters().size(), 5);
        QCOMPARE(PaletteFileFilters()[1],
                 QString("All Supported Palletes (*.GPL *.gpl *.TXT *.txt *.PAL *.pal)"));
    }
};

QTEST_MAIN(PaletteWindowTest)
#include "palette_window_test.moc"
