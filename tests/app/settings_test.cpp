// The settings file without a window: INI text read and written in file order with unknown
// lines kept, the settings it holds, the themes, and handing a picture to another program.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "app/logic/ini_file.h"
#include "app/logic/open_with.h"
#include "app/logic/viewer_settings.h"
#include "app/themes.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Text(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT

  private slots:
    // Programs come in file order, whatever their keys; values stay verbatim ("," and "\",
    // "=" after the first); CR LF line ends read the same.
    void ProgramsInFileOrderWithVerbatimValues() {
        IniFile file;
        file.Parse(
            "[KezsViewer]\r\nStatusbar=0\r\nTheme=HD_BL\r\n\r\n[CustomEditors]\r\n"
            "Program1=/usr/bin/gimp\r\nProgram10=C:\\x y\\a,b.exe\r\n"
            "Program2=/opt/a=b/c\r\nFoo=\r\n");
        const ViewerSettings settings = ReadSettings(file);
        QCOMPARE(settings.programs,
                 (QStringList{"/usr/bin/gimp", "C:\\x y\\a,b.exe", "/opt/a=b/c", ""}));
        QVERIFY(!settings.statusBar);
        QVERIFY(settings.toolbar);  // missing: the default
        QCOMPARE(settings.theme, QString("HD_BL"));
    }

    void DefaultsWithoutAFile() {
        IniFile file;
        QVERIFY(!file.Load(Q(TempDir().File("none.ini"))));
        const ViewerSettings settings = ReadSettings(file);
        QVERIFY(settings.statusBar && settings.toolbar && !settings.antialiasing);
        QCOMPARE(settings.theme, QString("SM"));
        QVERIFY(settings.programs.isEmpty());
        QCOMPARE(settings.pluginTimeoutSeconds, 60);
        QCOMPARE(settings.networkTimeoutSeconds, 15);
    }

    // Writing back changes only the lines the program owns: comments, other sections and keys
    // stay; the program list replaces the whole section, so a shorter list leaves no old
    // entries behind; new keys join their section.
    void WritingKeepsWhatItDoesNotOwn() {
        IniFile file;
        file.Parse(
            "; my notes\n[KezsViewer]\nTheme=VI\nZoom=3\n\n[CustomEditors]\n"
            "Program1=a\nProgram2=b\nProgram3=c\n[Other]\nx=1\n");
        ViewerSettings settings = ReadSettings(file);
        settings.theme = "NE";
        settings.programs = {"first", "second"};
        settings.antialiasing = true;
        WriteSettings(settings, file);
        QCOMPARE(file.Text(), QString("; my notes\n[KezsViewer]\nTheme=NE\nZoom=3\n"
                                      "Statusbar=1\nToolbar=1\nAntialisingOnZoom=1\n\n"
                                      "[CustomEditors]\nProgram1=first\nProgram2=second\n"
                                      "[Other]\nx=1\n"));
        IniFile empty;
        WriteSettings(ViewerSettings(), empty);
        QCOMPARE(empty.Text(), QString("[KezsViewer]\nStatusbar=1\nToolbar=1\n"
                                       "AntialisingOnZoom=0\nTheme=SM\n"));
    }

    void SavedFileReadsBackAndAFailedSaveKeepsTheOldOne() {
        TempDir dir;
        const QString path = Q(dir.File("deeper/KezsViewer.ini"));
        IniFile file;
        file.SetValue("KezsViewer", "Theme", "VI");
        QVERIFY(file.Save(path));  // the folder is made
        IniFile read;
        QVERIFY(read.Load(path));
        QCOMPARE(read.Value("kezsviewer", "THEME"), QString("VI"));  // names ignore case
        // A folder where the file should be: nothing can replace it.
        const QString blocked = Q(dir.File("blocked.ini"));
        QVERIFY(QDir().mkpath(blocked + "/inside"));
        QString error;
        QVERIFY(!file.Save(blocked, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(blocked + "/inside").isDir());
    }

    void SettingsLiveInTheUsersConfigFolder() {
        TempDir dir;
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.Path()));
        QCOMPARE(SettingsFilePath(), Q(dir.File("KezsViewer/KezsViewer.ini")));
    }

    void ThemesAndUnknownCodes() {
        QCOMPARE(int(Themes().size()), 6);
        QCOMPARE(QString(FindTheme("XY").code), QString("SM"));
        QCOMPARE(QString(FindTheme("NE").caption), QString("Big Dark Violet"));
        QCOMPARE(FindTheme("NE").text, QColor(137, 25, 209));
        QCOMPARE(FindTheme("SM_BL").panel, QColor(30, 30, 30));
        QVERIFY(ThemeIconSize(FindTheme("HD")) > ThemeIconSize(FindTheme("SM")));
    }

    // The temporary bitmap is a new file only its owner reads, and ImageMagick sees the same
    // pixels.
    void TemporaryBitmapHoldsThePicture() {
        TBitmap32 picture(3, 2);
        const TPixel colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                  0xFF123456u, 0xFFFFFFFFu, 0xFF000000u};
        for (int i = 0; i < 6; ++i) picture.ScanLine(i / 3)[i % 3] = colours[i];
        const QString file = WriteTemporaryBmp(picture);
        QVERIFY(QFileInfo(file).fileName().startsWith("TmpBmp_"));
        QVERIFY(file.endsWith(".bmp"));
        QCOMPARE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther),
                 QFileDevice::Permissions());
        TQBitmap peer;
        QVERIFY(PeerDecode(file.toStdString(), peer));
        QCOMPARE(FirstDifference(Bitmap32ToQBitmap(picture), peer), std::string());
        QVERIFY(WriteTemporaryBmp(picture) != file);
        QFile::remove(file);
    }

    // A program gets the file name as one argument: quotes and $(...) stay characters.
    void ProgramsGetTheNameAsOneArgument() {
        TempDir dir;
        const std::string script = dir.Write(
            "show-arguments", "#!/bin/sh\nfor a in \"$@\"; do printf '<%s>' \"$a\"; done > \"" +
                                  dir.File("arguments") + "\"\n");
        QFile::setPermissions(Q(script), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(IsProgram(Q(script)));
        QVERIFY(!IsProgram(Q(dir.File("arguments"))));
        const std::string picture = dir.File("a \"b\" $(touch z).png");
        QVERIFY(StartProgramWith(Q(script), Q(picture)));
        QTRY_VERIFY(QFile::exists(Q(dir.File("arguments"))));
        QTRY_COMPARE(Text(dir.File("arguments")), "<" + picture + ">");
        QVERIFY(!QFile::exists(Q(dir.File("z"))));
        QVERIFY(!QFile::exists("z"));
        QCOMPARE(OpenWithCaption(Q(script) + ".sh"), QString("Open with show-arguments"));
        QCOMPARE(ServerPage("https://example.org/", "/photo/"),
                 QString("https://example.org/photo/"));
        QVERIFY(ServerPage("", "/photo/").isEmpty());
    }
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "settings_test.moc"
