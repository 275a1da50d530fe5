// Effects from the main window: the Effects menu and its Filters copy, effects run off the GUI
// thread, the single undo copy, and the value dialog's preview and panning.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/logic/effects_menu_items.h"
#include "app/logic/plugin_runner.h"
#include "app/main_window.h"
#include "app/value_dialog.h"
#include "core/pixel_buffer.h"
#include "ops/effect_table.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// A window showing a plasma picture of the given size.
struct EffectsFixture {
    TempDir dir;
    MainWindow form{{}};

    explicit EffectsFixture(int width = 64, int height = 48) {
        const std::string picture = dir.File("plasma.png");
        if (!WritePlasma(picture, width, height)) qFatal("convert failed");
        if (!form.OpenFromUser(QString::fromStdString(picture))) qFatal("no picture");
    }
    TBitmap32 Picture() { return form.Pipeline().Bitmap().Clone(); }
    QToolButton* Undo() { return form.findChild<QToolButton*>("UndoButton"); }
    void Run(int id, int value = 0) {
        QVERIFY(form.Effects().RunEffect(id, value));
        form.Effects().WaitForEffect();
    }
};

bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + a.PixelCount(), b.Bits());
}

TBitmap32 WithEffect(const TBitmap32& picture, int id, int value = 0) {
    TBitmap32 result = picture.Clone();
    ApplyEffect(id, result, {value, 0, ""});
    return result;
}

QAction* FindAction(QMenu* menu, const QString& path) {
    QMenu* current = menu;
    const QStringList parts = path.split('/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QAction* found = nullptr;
        for (QAction* action : current->actions())
            if (action->text() == parts[i]) found = action;
        if (!found) return nullptr;
        if (i + 1 == parts.size()) return found;
        current = found->menu();
        if (!current) return nullptr;
    }
    return nullptr;
}

}  // namespace

class EffectsTest : public QObject {
    Q_OBJECT

  private slots:
    void NoPictureNoEffectsAndFiltersDisabled() {
        MainWindow form({});
        form.ShowEffectsMenu();
        QVERIFY(!form.EffectsMenu()->isVisible());
        QVERIFY(!form.Effects().RunEffect(1, 0));
        emit form.MainMenu()->aboutToShow();
        QVERIFY(!form.findChild<QAction*>("FiltersItem")->isEnabled());
    }

    void MenuHoldsTheSubmenusInOrder() {
        MainWindow form({});
        QStringList captions;
        for (QAction* action : form.EffectsMenu()->actions())
            captions << (action->isSeparator() ? "-" : action->text());
        QCOMPARE(captions.join('|'),
                 QString("Convert to Binary|Convert to Gray|Convert to Colors|Convert to "
                         "Highcolor|-|InstaLike|Adjust Colors|Swap Channels|Extract Channel|-|"
                         "Resize|Pixel Resize|-|Rotate|Flip|-|Blur and Sharpen|Undither|-|"
                         "Edges and Emboss|Noise"));
        QVERIFY(FindAction(form.EffectsMenu(), "Adjust Colors/Contrast"));
        QVERIFY(FindAction(form.EffectsMenu(), "Swap Channels/RGB to GBR"));
        QCOMPARE(FindAction(form.EffectsMenu(), "Pixel Resize")->menu()->actions().size(), 30);
        // The Filters copy has the same items, also those of the converter.
        QVERIFY(FindAction(form.MainMenu(), "Filters/Noise/Despeckle"));
        QVERIFY(FindAction(form.MainMenu(), "Filters/Undither"));
    }

    void EffectRunsOffTheGuiThreadAndSetsModified() {
        EffectsFixture fixture;
        const TBitmap32 before = fixture.Picture();
        QSignalSpy finished(&fixture.form.Effects(), &EffectController::EffectFinished);
        QVERIFY(fixture.form.Effects().RunEffect(2, 4));
        QVERIFY(fixture.form.Effects().Busy());
        QVERIFY(!fixture.form.Effects().RunEffect(1, 0));  // one at a time
        // Nothing changes until the effect has finished.
        QVERIFY(SamePixels(fixture.Picture(), before));
        QVERIFY(finished.wait(5000));
        QVERIFY(SamePixels(fixture.Picture(), WithEffect(before, 2, 4)));
        QVERIFY(fixture.form.Pipeline().Modified());
        QVERIFY(fixture.Undo()->isEnabled());
    }

    void TwoEffectsThenUndoRestoresTheFirstResult() {
        EffectsFixture fixture;
        QVERIFY(!fixture.Undo()->isEnabled());
        fixture.Run(37, 16);
        const TBitmap32 afterFirst = fixture.Picture();
        fixture.Run(106);  // doubles the size
        QCOMPARE(fixture.Picture().Width(), 2 * afterFirst.Width());
        fixture.form.Undo();
        QVERIFY(SamePixels(fixture.Picture(), afterFirst));
        QVERIFY(!fixture.Undo()->isEnabled());
        fixture.form.Undo();  // nothing more to undo
        QVERIFY(SamePixels(fixture.Picture(), afterFirst));
        QCOMPARE(fixture.form.Pipeline().ResolutionText().section(',', 0, 0), QString("64x48"));
    }

    // An item is enabled exactly when something stands behind it, and an effect without an
    // operation neither stores an undo copy nor marks the picture modified. (Every item of
    // today's menu has its operation or window; the check guards the ones added later.)
    void ItemsWithoutOperationAreDisabledAndChangeNothing() {
        EffectsFixture fixture;
        QMenu* menu = fixture.form.EffectsMenu();
        QMenu* submenu = nullptr;
        for (const EffectMenuItem& item : EffectMenuItems()) {
            if (item.action == EffectMenuAction::Submenu) {
                submenu = FindAction(menu, item.caption)->menu();
                continue;
            }
            if (item.action == EffectMenuAction::Separator) continue;
            QAction* action = nullptr;  // captions may hold "/", so no path lookup here
            for (QAction* candidate : (item.level == 0 ? menu : submenu)->actions())
                if (candidate->text() == item.caption) action = candidate;
            QVERIFY2(action, item.caption);
            QCOMPARE(action->isEnabled(), EffectMenuItemWorks(item));
        }
        for (const EffectRow& row : EffectTable()) {
            if (row.Available()) continue;
            const TBitmap32 before = fixture.Picture();
            QVERIFY(!fixture.form.Effects().RunEffect(row.id, row.defaultValue));
            QVERIFY(SamePixels(fixture.Picture(), before));
            QVERIFY(!fixture.Undo()->isEnabled());
            QVERIFY(!fixture.form.Pipeline().Modified());
        }
    }

    void OpeningAnotherPictureDropsARunningEffect() {
        EffectsFixture fixture;
        const std::string other = fixture.dir.File("other.png");
        QCOMPARE(RunProgram({"convert", "-size", "5x5", "xc:red", other}), 0);
        QVERIFY(fixture.form.Effects().RunEffect(106, 0));
        fixture.form.Pipeline().OpenImage(QString::fromStdString(other), true);
        fixture.form.Effects().WaitForEffect();
        QCOMPARE(fixture.Picture().Width(), 5);
        QVERIFY(!fixture.Undo()->isEnabled());
    }

    void DialogPreviewsAtOnceAndCancelLeavesUndoAsItWas() {
        EffectsFixture fixture;
        auto* dialog = fixture.form.findChild<ValueDialog*>("ValueDialog");
        auto* preview = fixture.form.findChild<PreviewImage*>("ValuePreview");
        QVERIFY(dialog && preview);
        const TBitmap32 before = fixture.Picture();
        FindAction(fixture.form.EffectsMenu(), "Convert to Binary/Floyd Steinberg")->trigger();
        fixture.form.Effects().WaitForEffect();
        const TBitmap32 dithered = fixture.Picture();
        QVERIFY(fixture.Undo()->isEnabled());

        // The dialog as the "Add Noise" item opens it.
        dialog->ShowValueDialog(72, "Noise", 0, 15, 200);
        QVERIFY(!dialog->isHidden());
        QCOMPARE(dialog->Value(), 15);
        QCOMPARE(fixture.form.findChild<QLabel*>("ValueCaption")->text(), QString("Noise"));
        // The picture is smaller than the preview: shown whole, at offset 0, 0.
        QCOMPARE(preview->Shown().Width(), 64);
        QCOMPARE(fixture.form.Effects().PreviewX(), 0);
        dialog->Cancel();
        QVERIFY(dialog->isHidden());
        QVERIFY(SamePixels(fixture.Picture(), dithered));
        QVERIFY(fixture.Undo()->isEnabled());
        fixture.form.Undo();
        QVERIFY(SamePixels(fixture.Picture(), before));
    }

    void DialogValueRunsOnOk() {
        EffectsFixture fixture;
        auto* dialog = fixture.form.findChild<ValueDialog*>("ValueDialog");
        const TBitmap32 before = fixture.Picture();
        // The dialog driven with a gray-level id, whose result is known exactly.
        dialog->ShowValueDialog(37, "Levels", 2, 16, 256);
        fixture.form.findChild<QLineEdit*>("ValueEdit")->setText("4");
        QCOMPARE(fixture.form.findChild<QScrollBar*>("ValueSlider")->value(), 4);
        QVERIFY(SamePixels(fixture.form.findChild<PreviewImage*>("ValuePreview")->Shown(),
                           WithEffect(before, 37, 4)));
        dialog->Accept();
        fixture.form.Effects().WaitForEffect();
        QVERIFY(SamePixels(fixture.Picture(), WithEffect(before, 37, 4)));
    }

    void PreviewOffsetsStayInsideThePicture() {
        EffectsFixture fixture(1000, 600);
        EffectController& effects = fixture.form.Effects();
        effects.ShowValueDialog(2, "Levels", 2, 16, 256);
        QCOMPARE(effects.PreviewX(), (1000 - 447) / 2);
        QCOMPARE(effects.PreviewY(), (600 - 225) / 2);
        effects.PreviewMouseDown(100, 100);
        QVERIFY(effects.PreviewMouseMove(5000, 100));  // far right: the crop runs to the left edge
        QCOMPARE(effects.PreviewX(), 0);
        QVERIFY(effects.PreviewMouseMove(-5000, -5000));
        QCOMPARE(effects.PreviewX(), 1000 - 447);
        QCOMPARE(effects.PreviewY(), 600 - 225);
        effects.PreviewMouseUp();
        QVERIFY(!effects.PreviewMouseMove(0, 0));  // no drag without the button down
        // The crop is the picture at the offset.
        QCOMPARE(effects.PreviewCrop().Pixel(0, 0), fixture.Picture().Pixel(553, 375));
        effects.HideValueDialog();
    }

    void FiltersCopyRunsTheSameEffect() {
        EffectsFixture fixture;
        fixture.Run(1);
        const TBitmap32 dithered = fixture.Picture();
        FindAction(fixture.form.MainMenu(), "Filters/Undither")->trigger();
        fixture.form.Effects().WaitForEffect();
        QVERIFY(SamePixels(fixture.Picture(), WithEffect(dithered, 14)));
        emit fixture.form.MainMenu()->aboutToShow();
        QVERIFY(fixture.form.findChild<QAction*>("FiltersItem")->isEnabled());
    }

    // Mirror doubles the picture: past the raster limit it is refused with a message, and the
    // picture, the undo copy and Modified stay as they were.
    void RefusedEffectChangesNothing() {
        EffectsFixture fixture;
        fixture.Run(1);
        const TBitmap32 dithered = fixture.Picture();
        fixture.form.Pipeline().SetModified(false);
        const std::int64_t limit = MaxRasterPixels();
        SetMaxRasterPixels(64 * 48 + 1);
        // The message box comes up once the effect has finished: watch for it.
        QString message;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        watch.start(10);
        fixture.Run(69);
        watch.stop();
        SetMaxRasterPixels(limit);
        QCOMPARE(message, QString("The picture is too large for this effect"));
        QVERIFY(SamePixels(fixture.Picture(), dithered));
        QVERIFY(!fixture.form.Pipeline().Modified());
        fixture.form.Undo();  // the undo copy is still the one before the dither
        QVERIFY(!SamePixels(fixture.Picture(), dithered));
    }

    // The converter's items: the Effects button shows them only when the converter is there;
    // without it their Filters copies do nothing, silently. A converter that fails says so,
    // and the picture stays. While it runs, the Effects button and Filters offer nothing.
    void ConverterItemsFollowTheConverter() {
        EffectsFixture fixture;
        fixture.form.show();  // a hidden (closed) window shows no message
        PluginRunner& runner = PluginRunner::Instance();
        const QStringList folders = runner.PluginFolders(), path = runner.SearchPath();
        TempDir plugins;
        runner.SetPluginFolders({QString::fromStdString(plugins.Path())});
        runner.SetSearchPath({});
        const TBitmap32 before = fixture.Picture();
        QStringList messages;  // every message box, closed as soon as it shows
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages << box->text();
                box->close();
            }
        });
        closer.start(20);
        const auto menuShowsDespeckle = [&] {
            fixture.form.ShowEffectsMenu();
            const bool shown =
                FindAction(fixture.form.EffectsMenu(), "Noise/Despeckle")->isVisible();
            fixture.form.EffectsMenu()->hide();
            return shown;
        };

        QVERIFY(!menuShowsDespeckle());
        FindAction(fixture.form.MainMenu(), "Filters/Noise/Despeckle")->trigger();
        QTest::qWait(100);
        QVERIFY(messages.isEmpty());
        QVERIFY(SamePixels(fixture.Picture(), before));
        QVERIFY(!fixture.Undo()->isEnabled());

        const std::string script = plugins.Write("convert", "#!/bin/sh\nsleep 0.5\nexit 1\n");
        QFile::setPermissions(QString::fromStdString(script),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(menuShowsDespeckle());
        bool offeredWhileRunning = true;
        QTimer::singleShot(200, [&] {
            fixture.form.ShowEffectsMenu();
            emit fixture.form.MainMenu()->aboutToShow();
            offeredWhileRunning = fixture.form.EffectsMenu()->isVisible() ||
                                  fixture.form.findChild<QAction*>("FiltersItem")->isEnabled();
        });
        FindAction(fixture.form.MainMenu(), "Filters/Noise/Despeckle")->trigger();
        QTRY_COMPARE(messages, QStringList{"Effect failed"});
        QVERIFY(!offeredWhileRunning);
        QVERIFY(SamePixels(fixture.Picture(), before));
        QVERIFY(!fixture.Undo()->isEnabled());
        QVERIFY(!fixture.form.Pipeline().Modified());
        runner.SetPluginFolders(folders);
        runner.SetSearchPath(path);
    }

    void SaveClearsUndo() {
        EffectsFixture fixture;
        fixture.Run(1);
        QVERIFY(fixture.form.SaveToFile(QString::fromStdString(fixture.dir.File("out.png"))));
        QVERIFY(!fixture.Undo()->isEnabled());
        QVERIFY(!fixture.form.Pipeline().Modified());
    }
};

QTEST_MAIN(EffectsTest)
#include "effects_test.moc"
