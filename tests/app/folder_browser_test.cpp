// Folder browsing from the main window: the grid fills from the shown picture's folder and
// writes its cache, stepping with and without the grid, a click on a cell, and deleting the
// shown file into the trash.
#include "app/folder_browser.h"

#include <QSignalSpy>
#include <QTest>

#include "app/logic/thumb_cache.h"
#include "app/main_window.h"
#include "app/thumb_grid.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// A folder with three pictures, a file nothing opens and a subfolder; a window showing b.png.
struct BrowserFixture {
    TempDir dir;
    std::unique_ptr<MainWindow> form;

    BrowserFixture() {
        for (const char* name : {"a.png", "b.png", "c.gif"})
            if (RunProgram({"convert", "-size", "30x20", "xc:green", dir.File(name)}) != 0)
                qFatal("convert failed");
        dir.Write("broken.png", std::string("not a picture"));
        std::filesystem::create_directory(dir.File("sub"));
        // The trash goes under the test's own folder (the data folder must exist for that).
        std::filesystem::create_directory(dir.File("xdg"));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir.File("xdg")));
        form = std::make_unique<MainWindow>(QStringList{});
        form->OpenFromUser(Path("b.png"));
    }
    QString Path(const char* name) const { return QString::fromStdString(dir.File(name)); }
    QString Shown() { return form->Pipeline().CurrentFile(); }
    FolderBrowser& Browser() { return *form->Browser(); }
    void ShowGrid() {
        QSignalSpy finished(&Browser().Maker(), &ThumbMaker::Finished);
        form->ToggleThumbnailGrid();
        QVERIFY(Browser().GridShown());
        QVERIFY(finished.wait(10000));
    }
};

int IndexOf(FolderFiles& files, const QString& path) {
    return files.IndexOfPath(path);
}

}  // namespace

class FolderBrowserTest : public QObject {
    Q_OBJECT

  private slots:
    void GridFillsFromThePicturesFolderAndWritesTheCache() {
        BrowserFixture fixture;
        FolderFiles& files = fixture.Browser().Files();
        QCOMPARE(files.Entry(files.FolderIndex()).path, fixture.Path("b.png"));
        fixture.ShowGrid();
        for (const char* name : {"a.png", "b.png", "c.gif"})
            QCOMPARE(int(files.Entry(IndexOf(files, fixture.Path(name))).state),
                     int(kThumbPresent));
        QCOMPARE(int(files.Entry(IndexOf(files, fixture.Path("broken.png"))).state),
                 int(kThumbNone));
        QVERIFY(QFileInfo::exists(fixture.Path("Thumbs.tdb")));
        QCOMPARE(fixture.form->findChild<QLabel*>("FolderLabel")->text(),
                 QString::fromStdString(fixture.dir.Path()));
        // Hiding it again.
        fixture.form->ToggleThumbnailGrid();
        QVERIFY(!fixture.Browser().GridShown());
    }

    void SteppingWithTheGridHiddenTriesEveryFile() {
        BrowserFixture fixture;
        fixture.Browser().FirstImage();
        const QString first = fixture.Shown();
        QVERIFY(first.endsWith(".png") || first.endsWith(".gif"));
        // Walking to the end passes over the folder entries and broken.png.
        QStringList seen{first};
        for (int i = 0; i < 6; ++i) {
            fixture.Browser().NextImage();
            if (!seen.contains(fixture.Shown())) seen << fixture.Shown();
        }
        QCOMPARE(seen.size(), 3);
        fixture.Browser().LastImage();
        QVERIFY(!fixture.Shown().endsWith("broken.png"));
    }

    void SteppingWithTheGridOpensOnlyThumbnails() {
        BrowserFixture fixture;
        fixture.ShowGrid();
        FolderFiles& files = fixture.Browser().Files();
        fixture.Browser().FirstImage();
        for (int i = 0; i < 4; ++i) {
            fixture.Browser().NextImage();
            QCOMPARE(int(files.Entry(files.FolderIndex()).state), int(kThumbPresent));
            QCOMPARE(fixture.Browser().Grid()->SelectedEntry(), files.FolderIndex());
            QCOMPARE(fixture.Shown(), files.Entry(files.FolderIndex()).path);
        }
    }

    void ClickOnACellOpensItsPicture() {
        BrowserFixture fixture;
        fixture.ShowGrid();
        FolderFiles& files = fixture.Browser().Files();
        fixture.Browser().SelectCell(IndexOf(files, fixture.Path("c.gif")));
        QCOMPARE(fixture.Shown(), fixture.Path("c.gif"));
        // A file without thumbnail is selected but not opened.
        fixture.Browser().SelectCell(IndexOf(files, fixture.Path("broken.png")));
        QCOMPARE(fixture.Shown(), fixture.Path("c.gif"));
        // A double click on a folder lists it.
        fixture.Browser().OpenFolderCell(IndexOf(files, fixture.Path("sub")));
        QCOMPARE(files.Count(), 1);  // ".." only
    }

    void EnterOpensTheSelectedFolderOnly() {
        BrowserFixture fixture;
        FolderFiles& files = fixture.Browser().Files();
        fixture.form->show();  // keys reach only a shown window
        QVERIFY(QTest::qWaitForWindowExposed(fixture.form.get()));
        // With the grid hidden Enter does nothing.
        QTest::keyClick(fixture.form.get(), Qt::Key_Return);
        QVERIFY(files.Count() > 1);
        fixture.ShowGrid();
        // On a picture's cell Enter does nothing either.
        fixture.Browser().SelectCell(IndexOf(files, fixture.Path("a.png")));
        QTest::keyClick(fixture.form.get(), Qt::Key_Enter);
        QCOMPARE(fixture.Shown(), fixture.Path("a.png"));
        QVERIFY(files.Count() > 1);
        fixture.Browser().SelectCell(IndexOf(files, fixture.Path("sub")));
        QTest::keyClick(fixture.form.get(), Qt::Key_Return);
        QCOMPARE(files.Count(), 1);  // the subfolder's ".." only
    }

    // The deleted file leaves the list at once; stepping goes on with the files after it and
    // never comes back to it.
    void SilentDeleteMovesTheFileToTheTrashAndSteps() {
        BrowserFixture fixture;
        FolderFiles& files = fixture.Browser().Files();
        fixture.Browser().DeleteFileNow(fixture.Path("b.png"), true);
        QVERIFY(!QFileInfo::exists(fixture.Path("b.png")));
        QCOMPARE(IndexOf(files, fixture.Path("b.png")), -1);
        // Sorted by name: a.png, b.png, broken.png, c.gif; broken.png does not open.
        QCOMPARE(fixture.Shown(), fixture.Path("c.gif"));
        fixture.Browser().PrevImage();
        QCOMPARE(fixture.Shown(), fixture.Path("a.png"));
        QVERIFY(!fixture.form->Pipeline().StatusIsError());
    }
};

QTEST_MAIN(FolderBrowserTest)
#include "folder_browser_test.moc"
