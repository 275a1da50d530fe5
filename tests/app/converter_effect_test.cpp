// The effects computed by the converter program: the results against ImageMagick's convert run
// directly on the same BMP, undo, and what a missing, failing, hanging or cancelled converter
// leaves behind (nothing: picture, undo copy and temporary folder as they were).
#include "app/logic/converter_effect.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/logic/effect_controller.h"
#include "app/logic/open_pipeline.h"
#include "app/logic/plugin_runner.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"
#include "writers/standard/standard_encoders.h"

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + a.PixelCount(), b.Bits());
}

std::string WriteScript(const TempDir& dir, const std::string& name, const std::string& body) {
    const std::string path = dir.Write(name, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(Q(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A pipeline showing a plasma picture, with the effects that work on it.
struct Viewer {
    OpenPipeline pipeline;
    EffectController effects{pipeline};

    bool Open(const std::string& file) { return pipeline.OpenImage(Q(file), true); }
    const TBitmap32& Picture() const { return pipeline.Bitmap(); }
};

}  // namespace

class ConverterEffectTest : public QObject {
    Q_OBJECT

    TempDir temp_;  // its folder "tmp" is TMPDIR: the converter's private folders go there

    bool TempFolderEmpty() const {
        return QDir(Q(temp_.File("tmp")))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
            .isEmpty();
    }

  private slots:
    void initTestCase() {
        // The test folders stay where they were.
        if (!qEnvironmentVariableIsSet("KEZ_TEST_TMP"))
            qputenv("KEZ_TEST_TMP", QDir::tempPath().toUtf8() + "/kez-tests");
        QVERIFY(QDir().mkpath(Q(temp_.File("tmp"))));
        qputenv("TMPDIR", QByteArray::fromStdString(temp_.File("tmp")));
    }

    void init() {
        PluginRunner::Instance().SetPluginFolders({});
        PluginRunner::Instance().SetSearchPath({"/usr/local/bin", "/usr/bin", "/bin"});
        PluginRunner::Instance().SetTimeLimitMs(60000);
    }

    // Each effect gives what convert gives for the same BMP with the same options; Undo brings
    // the picture back.
    void ResultsAreTheConvertersOwn() {
        const struct {
            const char* name;
            int width, height;
            std::vector<std::string> options;
            int resultWidth, resultHeight;
        } cases[] = {
            {"despeckle", 64, 48, {"-despeckle"}, 64, 48},
            {"mesh", 100, 50, {"-adaptive-resize", "200%"}, 200, 100},
            {"seam_carving", 640, 200, {"-liquid-rescale", "500x500!"}, 500, 500},
        };
        for (const auto& c : cases) {
            TempDir dir;
            const std::string source = dir.File("plasma.png");
            QVERIFY(WritePlasma(source, c.width, c.height));
            Viewer viewer;
            QVERIFY(viewer.Open(source));
            const TBitmap32 original = viewer.Picture().Clone();

            const std::string bmp = dir.Write("in.bmp", EncodeBmp(original));
            std::vector<std::string> arguments = {"convert", bmp};
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            arguments.push_back(dir.File("expected.ppm"));
            QCOMPARE(RunProgram(arguments), 0);
            TQBitmap expected;
            QVERIFY(ReadNetpbm(dir.File("expected.ppm"), expected));

            QCOMPARE(viewer.effects.RunConverterEffect(c.name), ConverterOutcome::Done);
            QCOMPARE(viewer.Picture().Width(), c.resultWidth);
            QCOMPARE(viewer.Picture().Height(), c.resultHeight);
            const std::string difference =
                FirstDifference(expected, Bitmap32ToQBitmap(viewer.Picture()));
            QVERIFY2(difference.empty(), (std::string(c.name) + ": " + difference).c_str());
            QVERIFY(viewer.pipeline.Modified());
            QVERIFY(!viewer.effects.Busy());
            QVERIFY(viewer.pipeline.ResolutionText().startsWith(
                QString("%1x%2").arg(c.resultWidth).arg(c.resultHeight)));

            viewer.effects.Undo();
            QVERIFY(SamePixels(viewer.Picture(), original));
            QVERIFY(TempFolderEmpty());
        }
    }

    // Without a converter nothing happens at all.
    void MissingConverterDoesNothing() {
        TempDir dir, plugins;
        PluginRunner::Instance().SetPluginFolders({Q(plugins.Path())});
        PluginRunner::Instance().SetSearchPath({});
        QVERIFY(FindConverter().isEmpty());
        const std::string source = dir.File("plasma.png");
        QVERIFY(WritePlasma(source, 32, 24));
        Viewer viewer;
        QVERIFY(viewer.Open(source));
        const TBitmap32 original = viewer.Picture().Clone();
        QSignalSpy started(&viewer.effects, &EffectController::EffectStarted);
        QCOMPARE(viewer.effects.RunConverterEffect("despeckle"), ConverterOutcome::NotRun);
        QCOMPARE(started.count(), 0);
        QVERIFY(SamePixels(viewer.Picture(), original));
        QVERIFY(!viewer.effects.CanUndo());
        QVERIFY(!viewer.pipeline.Modified());
        QVERIFY(TempFolderEmpty());
    }

    // A converter that fails in any way changes nothing: the picture and the undo copy of the
    // effect before stay, and its temporary files are gone. While it runs, no other effect,
    // converter or Undo starts.
    void FailingConverterChangesNothing() {
        const struct {
            const char* what;
            const char* script;  // "$last" is the output file
            bool cancel;
        } cases[] = {
            {"exits 1", "exit 1", false},
            {"exits 1 after writing a picture", "printf 'P6\\n1 1\\n255\\nabc' > \"$last\"; exit 1",
             false},
            {"writes garbage", "printf 'not a portable map' > \"$last\"", false},
            {"writes an empty map", "printf 'P6\\n0 5\\n255\\n' > \"$last\"", false},
            {"writes nothing", "exit 0", false},
            {"passes the time limit", "exec sleep 5", false},
            {"is cancelled", "exec sleep 30", true},
        };
        TempDir dir, plugins;
        const std::string source = dir.File("plasma.png");
        QVERIFY(WritePlasma(source, 32, 24));
        PluginRunner::Instance().SetPluginFolders({Q(plugins.Path())});
        PluginRunner::Instance().SetTimeLimitMs(1000);
        for (const auto& c : cases) {
            WriteScript(plugins, "convert", std::string("for last; do :; done\n") + c.script);
            Viewer viewer;
            QVERIFY(viewer.Open(source));
            const TBitmap32 original = viewer.Picture().Clone();
            QVERIFY(viewer.effects.RunEffect(7, 0));  // Invert: the undo copy to keep
            viewer.effects.WaitForEffect();
            const TBitmap32 inverted = viewer.Picture().Clone();

            bool refusedWhileRunning = false;
            // Fires while a slow converter runs; a quick one has finished and taken the viewer
            // with it by then.
            QTimer::singleShot(300, &viewer.effects, [&] {
                refusedWhileRunning =
                    viewer.effects.Busy() && !viewer.effects.RunEffect(7, 0) &&
                    viewer.effects.RunConverterEffect("mesh") == ConverterOutcome::NotRun;
                viewer.effects.Undo();
                if (c.cancel) PluginRunner::Instance().Cancel();
            });
            QCOMPARE(viewer.effects.RunConverterEffect("despeckle"), ConverterOutcome::Failed);
            QVERIFY2(SamePixels(viewer.Picture(), inverted), c.what);
            QVERIFY2(SamePixels(viewer.effects.UndoCopy(), original), c.what);
            QVERIFY2(!viewer.effects.Busy(), c.what);
            QVERIFY2(TempFolderEmpty(), c.what);
            if (std::string(c.script).find("sleep") != std::string::npos)
                QVERIFY2(refusedWhileRunning, c.what);
        }
    }

    // A result past the raster limit is refused before the converter starts.
    void ResultPastTheRasterLimitIsRefused() {
        TempDir dir, plugins;
        const std::string ran = plugins.File("ran");
        WriteScript(plugins, "convert", "touch '" + ran + "'");
        PluginRunner::Instance().SetPluginFolders({Q(plugins.Path())});
        TBitmap32 picture(40, 30), result;
        const std::int64_t limit = MaxRasterPixels();
        SetMaxRasterPixels(40 * 30 * 2);
        const bool mesh = ApplyConverterEffect(FindConverter(), "mesh", picture, result);
        SetMaxRasterPixels(limit);
        QVERIFY(!mesh);
        QVERIFY(result.Empty());
        QVERIFY(!QFile::exists(Q(ran)));
        QVERIFY(TempFolderEmpty());
    }

    // The picture's own name never reaches a shell, nor the converter.
    void HostileFileNameIsOnlyAName() {
        TempDir dir;
        const std::string source = dir.File("a \"b\" $(touch x) 'c'; touch y.png");
        QVERIFY(WritePlasma(source, 16, 16));
        Viewer viewer;
        const QString current = QDir::currentPath();
        QDir::setCurrent(Q(dir.Path()));
        const bool opened = viewer.Open(source);
        const ConverterOutcome outcome = viewer.effects.RunConverterEffect("despeckle");
        QDir::setCurrent(current);
        QVERIFY(opened);
        QCOMPARE(outcome, ConverterOutcome::Done);
        QVERIFY(!QFile::exists(Q(dir.File("x"))));
        QVERIFY(!QFile::exists(Q(dir.File("y.png"))));
    }
};

QTEST_GUILESS_MAIN(ConverterEffectTest)
#include "converter_effect_test.moc"
