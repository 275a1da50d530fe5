// Registering file types with the desktop, without a window: every test has data and
// configuration folders of its own, and the desktop's tools (xdg-mime, update-mime-database,
// desktop-file-validate, gio) check what was written where they are installed.
#include "app/logic/file_type_registration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <map>
#include <memory>

#include "app/logic/desktop_entry.h"
#include "tests/support/temp_dir.h"

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

struct Output {
    int exitCode = -1;
    QString out;
    QString err;
};

Output Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Output output;
    if (!process.waitForFinished(20000)) return output;
    output.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    output.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    output.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return output;
}

bool Have(const char* program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Every file under `folder` with its bytes.
std::map<QString, QByteArray> Snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        if (QFileInfo(path).isDir())
            files.merge(Snapshot(path));
        else
            files[path] = Contents(path);
    }
    return files;
}

}  // namespace

class FileTypeRegistrationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> folder_;
    QString data_;
    QString config_;

    QString Program() const { return QCoreApplication::applicationFilePath(); }

  private slots:
    // Fresh XDG folders for every test, the system's shared data under them, and no desktop
    // named, so that xdg-mime takes its generic path.
    void init() {
        folder_ = std::make_unique<TempDir>();
        data_ = Q(folder_->File("data"));
        config_ = Q(folder_->File("config"));
        setenv("XDG_DATA_HOME", qPrintable(data_), 1);
        setenv("XDG_CONFIG_HOME", qPrintable(config_), 1);
        setenv("XDG_DATA_DIRS", "/usr/share", 1);
        setenv("PKGSYSTEM_ENABLE_FSYNC", "0", 1);
        setenv("XDG_CONFIG_DIRS", qPrintable(Q(folder_->File("no-system-config"))), 1);
        for (const char* variable : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                     "GNOME_DESKTOP_SESSION_ID", "XDG_MENU_PREFIX"})
            unsetenv(variable);
    }
    void cleanup() { folder_.reset(); }

    void OwnTypeNamesAreValidMediaTypes_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("type");
        QTest::newRow("digits") << "16"
                                << "image/x-kezsviewer-16";
        QTest::newRow("leading digit") << "3CH"
                                       << "image/x-kezsviewer-3ch";
        QTest::newRow("ampersand") << "B&W"
                                   << "image/x-kezsviewer-b-26w";
        QTest::newRow("underscore kept") << "B_W"
                                         << "image/x-kezsviewer-b_w";
    }
    void OwnTypeNamesAreValidMediaTypes() {
        QFETCH(QString, extension);
        QFETCH(QString, type);
        QCOMPARE(OwnMimeTypeFor(extension), type);
    }

    // Plain paths stay plain; the desktop's syntax characters are quoted and escaped twice
    // (once for the argument, once for the string value), and "%" is doubled everywhere.
    void ExecValueQuotesWhatTheDesktopWouldParse_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/kezview"
                               << "/usr/bin/kezview %f";
        QTest::newRow("percent, through env") << "/opt/100%/kezview"
                                              << "env /opt/100%%/kezview %f";
        QTest::newRow("space") << "/opt/x y/kezview"
                               << "\"/opt/x y/kezview\" %f";
        QTest::newRow("quote dollar backquote backslash")
            << "/o/\"q\" $z `c` \\b/k"
            << "\"/o/\\\\\"q\\\\\" \\\\$z \\\\`c\\\\` \\\\\\\\b/k\" %f";
    }
    void ExecValueQuotesWhatTheDesktopWouldParse() {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(DesktopExecValue(program), exec);
    }

    // The first showing's ticks: the everyday formats and the extensions other programs'
    // non-picture types claim stay off; picture types of other programs are taken over.
    void DefaultTicksLeaveEverydayAndNonPictureExtensions() {
        for (const char* extension : {"BMP", "JPG", "JPEG", "GIF", "PNG", "SCR", "HTM"})
            QVERIFY2(!FileTypeRegistration::TickedByDefault(extension), extension);
        for (const char* extension : {"KOA", "B&W", "16", "TGA", "PCX", "BM"})
            QVERIFY2(FileTypeRegistration::TickedByDefault(extension), extension);
        const QMimeDatabase database;
        int claimed = 0;
        for (const char* extension : {"H", "RS", "CSV", "RPM"}) {
            const QString type =
                database.mimeTypeForFile(QString("x.") + extension, QMimeDatabase::MatchExtension)
                    .name();
            if (type.startsWith("image/") || type == "application/octet-stream") continue;
            ++claimed;
            QVERIFY2(!FileTypeRegistration::TickedByDefault(extension), extension);
            QVERIFY(!FileTypeRegistration::AssociationOf(extension).makeDefault);
        }
        if (claimed == 0) QSKIP("the shared MIME database claims none of H, RS, CSV, RPM");
        QStringList defaults = FileTypeRegistration::DefaultExtensions();
        QVERIFY(defaults.contains("KOA") && !defaults.contains("H") && !defaults.contains("PNG"));
        QCOMPARE(defaults.removeDuplicates(), 0);
    }

    // The defaults registered: the desktop's own tools find our types by file name and the
    // viewer as their program, take it for picture types others define (no second type for
    // them), and leave PNG, BMP and the C header's program as they were.
    void DesktopFindsTheRegisteredTypes() {
        if (!Have("xdg-mime") || !Have("update-mime-database"))
            QSKIP("xdg-mime or update-mime-database is not installed");
        const auto defaultOf = [](const QString& type) {
            return Run("xdg-mime", {"query", "default", type}).out;
        };
        const QString pngBefore = defaultOf("image/png");
        const QString headerBefore = defaultOf("text/x-chdr");

        FileTypeRegistration registration(Program());
        QCOMPARE(registration.Register(FileTypeRegistration::DefaultExtensions()), QStringList());

        const Output check = Run("update-mime-database", {data_ + "/mime"});
        QCOMPARE(check.exitCode, 0);
        QCOMPARE(check.err, QString());
        // Each type once for its program: xdg-mime is a slow shell script.
        const struct {
            const char* file;
            const char* type;
            bool askProgram;
        } files[] = {
            {"x.KOA", "image/x-kezsviewer-koa", true},  {"x.16", "image/x-kezsviewer-16", false},
            {"x.3ch", "image/x-kezsviewer-3ch", false}, {"x.b&w", "image/x-kezsviewer-b-26w", true},
            {"x.b_w", "image/x-kezsviewer-b_w", false}, {"x.tga", "image/x-tga", true},
        };
        for (const auto& file : files) {
            const QString path = Q(folder_->Write(file.file, std::string("\x01\x02", 2)));
            QCOMPARE(Run("xdg-mime", {"query", "filetype", path}).out, QString(file.type));
            if (file.askProgram) QCOMPARE(defaultOf(file.type), QString(kDesktopEntryName));
        }
        const QByteArray package = Contents(FileTypeRegistration::MimePackagePath());
        QVERIFY(!package.contains("x-kezsviewer-tga") && !package.contains("x-kezsviewer-pcx"));
        QVERIFY(package.contains("<comment>B&amp;W Picture</comment>"));
        QVERIFY(package.contains("<glob pattern=\"*.b&amp;w\"/>"));
        QCOMPARE(defaultOf("image/png"), pngBefore);
        QCOMPARE(defaultOf("text/x-chdr"), headerBefore);
        const QByteArray list = Contents(FileTypeRegistration::MimeAppsListPath());
        QVERIFY(!list.contains("text/") && !list.contains("image/png") &&
                !list.contains("image/bmp"));
        for (const QString& icon : FileTypeRegistration::IconPaths())
            QVERIFY2(Contents(icon).contains("<svg"), qPrintable(icon));
    }

    // mimeapps.list is edited line by line: the viewer first in [Default Applications] with
    // the programs that were there after it, at the end of [Added Associations] for other
    // programs' non-picture types; comments, other sections and lines stay as written (a CR
    // LF line end too). Registering again changes no byte of any file; unregistering gives
    // back the list as it was and removes the files registering made.
    void MimeAppsListKeepsOtherProgramsAndUnregisterRestoresIt() {
        const QByteArray original =
            "# kept as it is\n"
            "[Default Applications]\n"
            "# image/x-tga=old.desktop;\n"
            "image/x-tga = gimp.desktop\n"
            "image/png=eog.desktop;\n"
            "\n"
            "[Added Associations]\n"
            "text/x-chdr=gedit.desktop\r\n"
            "\n"
            "[Removed Associations]\n"
            "image/x-tga=kezsviewer.desktop;\n";
        const QString listPath = config_ + "/mimeapps.list";
        Write(listPath, original);
        FileTypeRegistration registration(Program());
        QCOMPARE(registration.Register({"TGA", "KOA", "H", "RS", "KOA"}), QStringList());

        const QMimeDatabase database;
        const bool rustKnown = database.mimeTypeForName("text/rust").isValid();
        QByteArray expected =
            "# kept as it is\n"
            "[Default Applications]\n"
            "# image/x-tga=old.desktop;\n"
            "image/x-tga = kezsviewer.desktop;gimp.desktop\n"
            "image/png=eog.desktop;\n"
            "image/x-kezsviewer-koa=kezsviewer.desktop;\n"
            "\n"
            "[Added Associations]\n"
            "text/x-chdr=gedit.desktop;kezsviewer.desktop\r\n";
        expected += rustKnown ? "text/rust=kezsviewer.desktop;\n" : "";
        expected +=
            "\n"
            "[Removed Associations]\n"
            "image/x-tga=kezsviewer.desktop;\n";
        if (!rustKnown)
            expected.replace("image/x-kezsviewer-koa=kezsviewer.desktop;\n",
                             "image/x-kezsviewer-koa=kezsviewer.desktop;\n"
                             "image/x-kezsviewer-rs=kezsviewer.desktop;\n");
        QCOMPARE(Contents(listPath), expected);
        const QByteArray entry = Contents(FileTypeRegistration::DesktopEntryPath());
        QVERIFY(entry.contains("MimeType=image/x-tga;image/x-kezsviewer-koa;"));
        QVERIFY2(!entry.contains("text/"), entry.constData());
        if (Have("xdg-mime"))
            QVERIFY(Run("xdg-mime", {"query", "default", "text/x-chdr"}).out != kDesktopEntryName);

        const auto before = Snapshot(folder_->Path().c_str());
        QCOMPARE(registration.Register({"KOA", "TGA"}), QStringList());
        QVERIFY(Snapshot(folder_->Path().c_str()) == before);

        QCOMPARE(registration.Unregister(), QStringList());
        QCOMPARE(Contents(listPath), original);
        QStringList left = FileTypeRegistration::IconPaths();
        left << FileTypeRegistration::MimePackagePath() << FileTypeRegistration::DesktopEntryPath()
             << FileTypeRegistration::RecordPath();
        for (const QString& path : left) QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    }

    // Registering into empty folders makes the sections it needs; unregistering takes them,
    // and the list it made, away again. A desktop entry the user had is not removed.
    void UnregisterRemovesOnlyWhatRegisteringMade() {
        const QString entryPath = FileTypeRegistration::DesktopEntryPath();
        Write(entryPath, "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n");
        FileTypeRegistration registration(Program());
        QCOMPARE(registration.Register({"KOA"}), QStringList());
        QCOMPARE(
            Contents(config_ + "/mimeapps.list"),
            QByteArray("[Default Applications]\nimage/x-kezsviewer-koa=kezsviewer.desktop;\n"));
        QCOMPARE(registration.Unregister(), QStringList());
        QVERIFY(!QFileInfo::exists(config_ + "/mimeapps.list"));
        QVERIFY(QFileInfo::exists(entryPath));
        QVERIFY(!QFileInfo::exists(FileTypeRegistration::MimePackagePath()));
        // Nothing recorded: unregistering again changes nothing and reports nothing.
        QCOMPARE(registration.Unregister(), QStringList());
    }

    // A configuration folder that cannot be made is reported by its file, and everything
    // else is still written.
    void UnwritableListIsReportedAndTheRestWritten() {
        const QString blocked = Q(folder_->Write("config-is-a-file", std::string("x")));
        setenv("XDG_CONFIG_HOME", qPrintable(blocked), 1);
        FileTypeRegistration registration(Program());
        QCOMPARE(registration.Register({"KOA"}),
                 QStringList{"Could not register file types: " + blocked + "/mimeapps.list"});
        QVERIFY(Contents(FileTypeRegistration::MimePackagePath()).contains("*.koa"));
        QVERIFY(Contents(FileTypeRegistration::DesktopEntryPath()).contains("x-kezsviewer-koa"));
        // The lines that were not written are not recorded: unregistering has nothing to undo
        // there and does not fail on it.
        QVERIFY(!Contents(FileTypeRegistration::RecordPath()).contains("default "));
    }

    // For install scripts: kezview registers the default ticks and takes them back without
    // a display, naming itself in the desktop entry.
    void CommandLineRegistersWithoutADisplay() {
        const auto kezview = [](const char* option) {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                environment.remove(variable);
            process.setProcessEnvironment(environment);
            process.start(KEZVIEW_PATH, {option});
            return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
                       ? process.exitCode()
                       : -1;
        };
        QCOMPARE(kezview("--register-file-types"), 0);
        QVERIFY(Contents(FileTypeRegistration::MimePackagePath()).contains("*.koa"));
        QVERIFY(Contents(FileTypeRegistration::DesktopEntryPath())
                    .contains("Exec=" + QFileInfo(KEZVIEW_PATH).canonicalFilePath().toUtf8()));
        QCOMPARE(kezview("--unregister-file-types"), 0);
        QVERIFY(!QFileInfo::exists(FileTypeRegistration::MimePackagePath()));
        QVERIFY(!QFileInfo::exists(FileTypeRegistration::DesktopEntryPath()));
    }

    // A program path full of the desktop's syntax: the entry validates, and the desktop
    // launches the program with exactly the one file.
    void ProgramPathWithDesktopSyntaxLaunchesWithTheFile() {
        if (!Have("desktop-file-validate") || !Have("gio"))
            QSKIP("desktop-file-validate or gio is not installed");
        const QString folder = Q(folder_->File("x y/\"q\" $z %f"));
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + "/kezview";
        const QString arguments = Q(folder_->File("arguments"));
        Write(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                           arguments.toUtf8() + "\"\n");
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        FileTypeRegistration registration(program);
        QCOMPARE(registration.Register({"KOA"}), QStringList());
        const QString entry = FileTypeRegistration::DesktopEntryPath();
        const Output validate = Run("desktop-file-validate", {entry});
        QVERIFY2(validate.exitCode == 0 && validate.out.isEmpty(), qPrintable(validate.out));

        const QString picture = Q(folder_->Write("a b.koa", std::string("x")));
        const Output launch = Run("gio", {"launch", entry, picture});
        QVERIFY2(launch.exitCode == 0, qPrintable(launch.err));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(arguments), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Contents(arguments), picture.toUtf8() + "\n", 10000);
    }
};

QTEST_GUILESS_MAIN(FileTypeRegistrationTest)
#include "file_type_registration_test.moc"
