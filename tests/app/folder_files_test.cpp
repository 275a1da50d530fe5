// The folder list: order and states of the entries, which entry is selected after listing,
// stepping with and without the grid, the grid's cell arithmetic and removing an entry.
#include "app/logic/folder_files.h"

#include <QTest>
#include <filesystem>
#include <set>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A list of "..", one subfolder and the files a.png ... f.png, the first file selected.
struct SteppingFixture {
    TempDir dir;
    FolderFiles files;
    std::vector<QString> tried;
    std::set<QString> opens;  // names the open callback accepts

    SteppingFixture() {
        fs::create_directory(dir.File("sub"));
        for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"})
            dir.Write(name, std::string("x"));
        files.ListFiles(Q(dir.Path()), QString());
    }
    int Index(const QString& name) const { return files.IndexOfPath(Q(dir.Path()) + "/" + name); }
    void Thumbnail(const QString& name) { files.SetThumbnail(Index(name), {0xFF, 0xD8}); }
    std::function<bool(const QString&)> Opener() {
        return [this](const QString& path) {
            const QString name = path.mid(path.lastIndexOf('/') + 1);
            tried.push_back(name);
            return opens.count(name) > 0;
        };
    }
};

}  // namespace

class FolderFilesTest : public QObject {
    Q_OBJECT

  private slots:
    // Folders first, then files, each sorted by name whatever the letter case, as Windows
    // lists them; the file system's own order (hash order on Linux) plays no part.
    void EntriesAreSortedByNameWithTheirStates() {
        TempDir dir;
        for (const char* folder : {"sub2", "Sub1", "b_dir", ".hidden_dir"})
            fs::create_directory(dir.File(folder));
        for (const char* file :
             {"b.png", "A.png", "c.PNG", ".hidden.png", "Thumbs.tdb", "old.TDB", "notes"})
            dir.Write(file, std::string("x"));
        FolderFiles files;
        files.ListFiles(Q(dir.Path()), QString());
        const struct {
            const char* name;
            ThumbState state;
        } expected[] = {
            {"..", kThumbFolder},         {"b_dir", kThumbFolder},         {"Sub1", kThumbFolder},
            {"sub2", kThumbFolder},       {".hidden.png", kThumbNone},     {"A.png", kThumbNone},
            {"b.png", kThumbNone},        {"c.PNG", kThumbNone},           {"notes", kThumbNone},
            {"old.TDB", kThumbCacheFile}, {"Thumbs.tdb", kThumbCacheFile},
        };
        QCOMPARE(files.Count(), int(std::size(expected)));
        QCOMPARE(files.Entry(0).path, Q(dir.Path()) + "/..");
        for (int i = 0; i < files.Count(); ++i) {
            QCOMPARE(files.Caption(i), QString(expected[i].name));
            QCOMPARE(int(files.Entry(i).state), int(expected[i].state));
            QVERIFY(files.Entry(i).thumbnail.empty());
        }
        QCOMPARE(files.FolderIndex(), 0);
        QCOMPARE(files.GridSelection(), -1);
    }

    void ListingAgainReplacesEverything() {
        SteppingFixture fixture;
        fixture.Thumbnail("b.png");
        fixture.files.SetFolderIndex(3);
        const std::uint64_t before = fixture.files.Listing();
        fixture.files.ListFiles(Q(fixture.dir.Path()), QString());
        QVERIFY(fixture.files.Listing() != before);
        QCOMPARE(fixture.files.Count(), 8);
        QCOMPARE(fixture.files.FolderIndex(), 0);
        for (int i = 1; i < fixture.files.Count(); ++i)
            QVERIFY(fixture.files.Entry(i).state != kThumbPresent);
    }

    void FolderEntryAtTheRootAndWithTrailingSlash() {
        FolderFiles files;
        files.ListFiles("/", QString());
        QCOMPARE(files.Entry(0).path, QString("/.."));
        QCOMPARE(files.Caption(0), QString(".."));
        QVERIFY(files.Count() > 1);
        QVERIFY(files.Entry(1).path.startsWith('/') && !files.Entry(1).path.startsWith("//"));

        TempDir dir;
        files.ListFiles(Q(dir.Path()) + "/", QString());
        QCOMPARE(files.Entry(0).path, Q(dir.Path()) + "/..");
        QCOMPARE(files.Folder(), Q(dir.Path()));
    }

    void EmptyOrMissingFolderHoldsOnlyTheFolderEntry() {
        TempDir dir;
        FolderFiles files;
        files.ListFiles(Q(dir.Path()), "anything.png");
        QCOMPARE(files.Count(), 1);
        QCOMPARE(files.FolderIndex(), 0);
        files.ListFiles(Q(dir.File("missing")), QString());
        QCOMPARE(files.Count(), 1);
        QCOMPARE(files.Entry(0).path, Q(dir.File("missing")) + "/..");
    }

    void SelectedNameMustMatchExactly() {
        SteppingFixture fixture;
        const struct {
            const char* selected;
            const char* expected;  // nullptr: FolderIndex stays 0
        } cases[] = {
            {"c.png", "c.png"}, {"C.png", nullptr}, {"c.PNG", nullptr},
            {"", nullptr},      {"sub", nullptr},   {"c.pn", nullptr},
        };
        for (const auto& c : cases) {
            fixture.files.ListFiles(Q(fixture.dir.Path()), c.selected);
            const int expected = c.expected ? fixture.Index(c.expected) : 0;
            QVERIFY2(fixture.files.FolderIndex() == expected, c.selected);
        }
    }

    void GridVisibleStepsOnlyToThumbnails() {
        SteppingFixture fixture;
        fixture.Thumbnail("c.png");
        fixture.Thumbnail("e.png");
        // The grid shows the thumbnails in list order, whatever the names.
        std::vector<int> withThumbnail;
        for (int i = 0; i < fixture.files.Count(); ++i)
            if (fixture.files.Entry(i).state == kThumbPresent) withThumbnail.push_back(i);
        QCOMPARE(int(withThumbnail.size()), 2);
        const int low = withThumbnail[0], high = withThumbnail[1];
        FolderFiles& files = fixture.files;
        auto open = fixture.Opener();

        files.SetFolderIndex(0);
        QCOMPARE(files.Step(StepDirection::Next, true, open), low);
        QCOMPARE(files.FolderIndex(), low);
        QCOMPARE(files.GridSelection(), low);
        QCOMPARE(files.Step(StepDirection::Next, true, open), high);
        // Nothing further: FolderIndex stays on the shown entry.
        QCOMPARE(files.Step(StepDirection::Next, true, open), -1);
        QCOMPARE(files.FolderIndex(), high);
        QCOMPARE(files.Step(StepDirection::Previous, true, open), low);
        QCOMPARE(files.Step(StepDirection::Previous, true, open), -1);
        QCOMPARE(files.FolderIndex(), low);
        QCOMPARE(files.Step(StepDirection::Last, true, open), high);
        QCOMPARE(files.Step(StepDirection::First, true, open), low);
        // With the grid the window opens the entry through the cell selection.
        QVERIFY(fixture.tried.empty());
    }

    void GridHiddenTriesEveryFileOnTheWay() {
        SteppingFixture fixture;
        FolderFiles& files = fixture.files;
        auto open = fixture.Opener();
        fixture.opens = {"c.png"};
        using Names = std::vector<QString>;

        files.SetFolderIndex(fixture.Index("a.png"));
        QCOMPARE(files.Step(StepDirection::Next, false, open), fixture.Index("c.png"));
        QCOMPARE(fixture.tried, (Names{"b.png", "c.png"}));

        // Nothing else opens: FolderIndex rests on the last file tried.
        fixture.tried.clear();
        QCOMPARE(files.Step(StepDirection::Next, false, open), -1);
        QCOMPARE(files.FolderIndex(), fixture.Index("f.png"));
        QCOMPARE(fixture.tried, (Names{"d.png", "e.png", "f.png"}));

        // The folder entries ("..", "sub") are never tried.
        files.SetFolderIndex(fixture.Index("b.png"));
        fixture.tried.clear();
        QCOMPARE(files.Step(StepDirection::Previous, false, open), -1);
        QCOMPARE(fixture.tried, (Names{"a.png"}));
        QCOMPARE(files.FolderIndex(), fixture.Index("a.png"));

        // First starts at the first file, Last at the last, wherever FolderIndex is.
        fixture.tried.clear();
        QCOMPARE(files.Step(StepDirection::First, false, open), fixture.Index("c.png"));
        QCOMPARE(fixture.tried.front(), QString("a.png"));
        fixture.tried.clear();
        QCOMPARE(files.Step(StepDirection::Last, false, open), fixture.Index("c.png"));
        QCOMPARE(fixture.tried.front(), QString("f.png"));

        // At the end of the list nothing is tried and nothing moves.
        const int last = files.Count() - 1;
        files.SetFolderIndex(last);
        fixture.tried.clear();
        QCOMPARE(files.Step(StepDirection::Next, false, open), -1);
        QCOMPARE(files.FolderIndex(), last);
        QVERIFY(fixture.tried.empty());
    }

    // The thumbnail database is never stepped onto, and a file gone since the listing leaves
    // the list instead of being shown as missing.
    void SteppingPassesOverTheDatabaseAndDropsVanishedFiles() {
        SteppingFixture fixture;
        fixture.dir.Write("c.tdb", std::string("KezsViewerThumbnails"));
        fixture.files.ListFiles(Q(fixture.dir.Path()), "c.png");
        FolderFiles& files = fixture.files;
        const int count = files.Count();
        fs::remove(fixture.dir.File("d.png"));
        fixture.opens = {"e.png"};
        auto open = fixture.Opener();
        const int reached = files.Step(StepDirection::Next, false, open);
        QCOMPARE(reached, fixture.Index("e.png"));
        QCOMPARE(fixture.tried, (std::vector<QString>{"e.png"}));
        QCOMPARE(files.Count(), count - 1);
        QCOMPARE(fixture.Index("d.png"), -1);
        // Backwards as well, with the grid shown: only thumbnails, never the database.
        fixture.Thumbnail("b.png");
        fs::remove(fixture.dir.File("b.png"));
        QCOMPARE(files.Step(StepDirection::Previous, true, open), -1);
        QCOMPARE(fixture.Index("b.png"), -1);
    }

    void GridCellArithmetic() {
        const struct {
            int index, columns, column, row;
        } cells[] = {{0, 5, 0, 0}, {4, 5, 4, 0}, {5, 5, 0, 1}, {13, 5, 3, 2}, {7, 1, 0, 7}};
        for (const auto& c : cells) {
            const GridCell cell = IndexToColRow(c.index, c.columns);
            QCOMPARE(cell.column, c.column);
            QCOMPARE(cell.row, c.row);
            QCOMPARE(ColRowToIndex(cell, c.columns, c.index + 1), c.index);
            // A cell past the last entry holds none.
            QCOMPARE(ColRowToIndex(cell, c.columns, c.index), -1);
        }
        QCOMPARE(GridColumns(600), 5);
        QCOMPARE(GridColumns(719), 5);
        QCOMPARE(GridColumns(50), 1);
        QCOMPARE(GridRows(11, 5), 3);
        QCOMPARE(GridRows(10, 5), 2);
        QCOMPARE(GridRows(1, 5), 1);
    }

    void RemovingAnEntryKeepsTheIndicesOnTheirEntries() {
        SteppingFixture fixture;
        FolderFiles& files = fixture.files;
        const int count = files.Count();
        const QString shown = files.Entry(5).path;
        files.SetFolderIndex(5);
        files.SetGridSelection(3);
        QVERIFY(files.RemoveEntry(2));
        QCOMPARE(files.Count(), count - 1);
        QCOMPARE(files.Entry(files.FolderIndex()).path, shown);
        QCOMPARE(files.GridSelection(), 2);
        QVERIFY(files.RemoveEntry(2));
        QCOMPARE(files.GridSelection(), -1);
        QVERIFY(!files.RemoveEntry(files.Count()));
        QVERIFY(!files.RemoveEntry(-1));
        // Removing the last entries never leaves FolderIndex past the end.
        files.SetFolderIndex(files.Count() - 1);
        QVERIFY(files.RemoveEntry(files.Count() - 1));
        QVERIFY(files.FolderIndex() < files.Count());
    }
};

QTEST_MAIN(FolderFilesTest)
#include "folder_files_test.moc"
