// The thumbnail cache "Thumbs.tdb" and the thumbnail maker: the bytes written for a list,
// reading them back, damaged and foreign caches, folders that cannot be written, and
// thumbnails made on worker threads from pictures ImageMagick wrote.
#include "app/logic/thumb_cache.h"

#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "app/logic/folder_files.h"
#include "app/logic/thumb_maker.h"
#include "readers/general/thumbs_db.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The expected file header is the first 20 bytes of kThumbsDbMagic. ForeignMagicIsIgnored changes
// its last byte, at index 19.
Bytes Magic() {
    return Bytes(kThumbsDbMagic, kThumbsDbMagic + 20);
}

// One record laid out by hand: 16-bit name length, name, 16-bit JPEG length, JPEG.
void AppendRecord(Bytes& out, const std::string& name, const Bytes& jpeg) {
    // Lengths are stored low byte first, and the shift keeps bits 8 to 15 only, so a field can
    // hold at most 65535. For "a.png" the bytes are 5, 0.
    out.push_back(std::uint8_t(name.size() & 0xFF));
    out.push_back(std::uint8_t(name.size() >> 8));
    out.insert(out.end(), name.begin(), name.end());
    // For a 300-byte JPEG the length bytes are 0x2C, 0x01 (0x012C = 300).
    out.push_back(std::uint8_t(jpeg.size() & 0xFF));
    out.push_back(std::uint8_t(jpeg.size() >> 8));
    out.insert(out.end(), jpeg.begin(), jpeg.end());
}

// Stand-ins for thumbnails: the cache neither decodes nor checks the JPEG bytes.
Bytes FakeJpeg(std::size_t size, std::uint8_t fill) {
    // Every byte is `fill`, so FakeJpeg(10, 1) and FakeJpeg(10, 2) differ and the tests can tell
    // which record was applied.
    Bytes jpeg(size, fill);
    // The first two bytes become 0xFF 0xD8. A size below 2 keeps only fill bytes.
    if (size >= 2) jpeg[0] = 0xFF, jpeg[1] = 0xD8;
    return jpeg;
}

// A folder with a subfolder, two pictures, a text file and a cache file of another name.
struct CacheFixture {
    TempDir dir;
    FolderFiles files;

    CacheFixture() {
        // "sub" must keep kThumbFolder whatever a cache record says.
        fs::create_directory(dir.File("sub"));
        for (const char* name : {"a.png", "b.gif", "c.txt", "old.tdb"})
            dir.Write(name, std::string("x"));
        // Every test lists with an empty second argument.
        files.ListFiles(Q(dir.Path()), QString());
    }
    // Lookups go by full path built with dir.File. A name that is not in the listing cannot be
    // looked up.
    int Index(const std::string& name) const { return files.IndexOfPath(Q(dir.File(name))); }
    const FolderEntry& Entry(const std::string& name) const { return files.Entry(Index(name)); }
};

}  // namespace

class ThumbCacheTest : public QObject {
    Q_OBJECT

  private slots:
    // An empty folder has no thumbnails, so saving writes the 20-byte header and no records.
    void EmptyFolderWritesTheMagicAlone() {
        TempDir dir;
        FolderFiles files;
        files.ListFiles(Q(dir.Path()), QString());
        QVERIFY(SaveThumbCache(files));
        QCOMPARE(ReadWholeFile(dir.File("Thumbs.tdb")), Magic());
        // Listed again, the cache is a ".tdb" file like any other.
        files.ListFiles(Q(dir.Path()), QString());
        // The second listing finds the cache just written: of its two entries, the one at index 1
        // is the cache file.
        QCOMPARE(files.Count(), 2);
        QCOMPARE(int(files.Entry(1).state), int(kThumbCacheFile));
        // The file holds only the header, so no records are applied.
        QCOMPARE(LoadThumbCache(files), 0);
    }

    // Records must appear in the listing's index order, with one record for each kThumbPresent
    // entry and none for any other entry.
    void CacheIsWrittenInListOrderAndReadBack() {
        CacheFixture fixture;
        const Bytes jpegA = FakeJpeg(300, 0x11), jpegB = FakeJpeg(70, 0x22);
        fixture.files.SetThumbnail(fixture.Index("a.png"), jpegA);
        fixture.files.SetThumbnail(fixture.Index("b.gif"), jpegB);
        QVERIFY(SaveThumbCache(fixture.files));

        Bytes expected = Magic();
        // The expected bytes are built by walking the list the same way, so the check does not
        // depend on where the listing places each file.
        for (int i = 0; i < fixture.files.Count(); ++i) {
            if (fixture.files.Entry(i).state != kThumbPresent) continue;
            // The record's name is the entry's caption, not its full path.
            const std::string name = fixture.files.Caption(i).toStdString();
            AppendRecord(expected, name, name == "a.png" ? jpegA : jpegB);
        }
        QCOMPARE(ReadWholeFile(fixture.dir.File("Thumbs.tdb")), expected);

        // A fresh listing of the same folder reads the file back.
        FolderFiles again;
        again.ListFiles(Q(fixture.dir.Path()), QString());
        // The two records are applied, so the count is 2.
        QCOMPARE(LoadThumbCache(again), 2);
        for (int i = 0; i < again.Count(); ++i) {
            const std::string name = again.Caption(i).toStdString();
            const FolderEntry& entry = again.Entry(i);
            if (name == "a.png" || name == "b.gif") {
                QCOMPARE(int(entry.state), int(kThumbPresent));
                QCOMPARE(entry.thumbnail, name == "a.png" ? jpegA : jpegB);
            } else {
                QVERIFY(entry.state != kThumbPresent);
            }
        }
        // Encoding the reloaded list gives the same bytes as the first save, so a save-and-load
        // round trip loses nothing.
        QCOMPARE(EncodeThumbCache(again), expected);
    }

    // Records are matched by file name alone, case-insensitively. Folders, cache files, missing
    // files and empty records take nothing.
    void RecordsAreMatchedByNameOnly() {
        CacheFixture fixture;
        Bytes cache = Magic();
        AppendRecord(cache, "A.PNG", FakeJpeg(10, 1));  // letter case does not count
        AppendRecord(cache, "b.gif", FakeJpeg(10, 2));
        AppendRecord(cache, "b.gif", FakeJpeg(12, 3));     // the later record wins
        AppendRecord(cache, "gone.png", FakeJpeg(10, 4));  // no longer in the folder
        AppendRecord(cache, "sub", FakeJpeg(10, 5));       // a folder gets no thumbnail
        AppendRecord(cache, "old.tdb", FakeJpeg(10, 6));   // nor does a cache file
        AppendRecord(cache, "c.txt", Bytes());             // an empty record is no picture
        // The count of 3 covers A.PNG plus both b.gif records, so a record that is later
        // overwritten still counts. The other four records count for nothing.
        QCOMPARE(ApplyThumbCache(fixture.files, cache), 3);
        QCOMPARE(fixture.Entry("a.png").thumbnail, FakeJpeg(10, 1));
        // The second b.gif record, 12 bytes, replaced the first.
        QCOMPARE(fixture.Entry("b.gif").thumbnail, FakeJpeg(12, 3));
        QCOMPARE(int(fixture.Entry("sub").state), int(kThumbFolder));
        QCOMPARE(int(fixture.Entry("old.tdb").state), int(kThumbCacheFile));
        QCOMPARE(int(fixture.Entry("c.txt").state), int(kThumbNone));
        // The entry at index 0 of this listing is a folder and received nothing.
        QCOMPARE(int(fixture.files.Entry(0).state), int(kThumbFolder));
    }

    // The two files differ only in letter case, so each record also matches the other file
    // case-insensitively.
    void ExactNameIsPreferredOverAnotherCase() {
        TempDir dir;
        dir.Write("Pic.png", std::string("x"));
        dir.Write("pic.png", std::string("x"));
        FolderFiles files;
        files.ListFiles(Q(dir.Path()), QString());
        Bytes cache = Magic();
        AppendRecord(cache, "pic.png", FakeJpeg(10, 1));
        AppendRecord(cache, "Pic.png", FakeJpeg(10, 2));
        // Each record goes to the file whose name it spells exactly. The later "Pic.png" record
        // therefore does not overwrite pic.png, and both count.
        QCOMPARE(ApplyThumbCache(files, cache), 2);
        QCOMPARE(files.Entry(files.IndexOfPath(Q(dir.File("pic.png")))).thumbnail, FakeJpeg(10, 1));
        QCOMPARE(files.Entry(files.IndexOfPath(Q(dir.File("Pic.png")))).thumbnail, FakeJpeg(10, 2));
    }

    void ForeignMagicIsIgnored() {
        CacheFixture fixture;
        Bytes cache = Magic();
        // Changing the last header byte makes the whole file unreadable, although the record after
        // it is sound.
        cache[19] = 'x';
        AppendRecord(cache, "a.png", FakeJpeg(10, 1));
        fixture.dir.Write("Thumbs.tdb", cache);
        QCOMPARE(LoadThumbCache(fixture.files), 0);
        QCOMPARE(int(fixture.Entry("a.png").state), int(kThumbNone));
        // A header one byte short is refused as well.
        QCOMPARE(ApplyThumbCache(fixture.files, Bytes(kThumbsDbMagic, kThumbsDbMagic + 19)), 0);
    }

    // Loading stops at the first record that does not fit, and the records before it are kept.
    void DamagedCacheIsReadAsFarAsItIsSound() {
        CacheFixture fixture;
        Bytes cache = Magic();
        AppendRecord(cache, "a.png", FakeJpeg(40, 1));
        // firstEnd = 20 + 2 + 5 + 2 + 40 = 69, and the full size is 69 + 49 = 118.
        const std::size_t firstEnd = cache.size();
        AppendRecord(cache, "b.gif", FakeJpeg(40, 2));
        // Every cut: the records wholly before it are taken, a cut one is not.
        for (std::size_t size = 0; size <= cache.size(); ++size) {
            // Each cut gets a fresh listing, so thumbnails applied in an earlier pass are not
            // counted again.
            FolderFiles files;
            files.ListFiles(Q(fixture.dir.Path()), QString());
            // Sizes 0 to 68 apply nothing, including the bare header at 20. Sizes 69 to 117 apply
            // a.png only. Size 118 applies both records.
            const int expected = size < firstEnd ? 0 : size < cache.size() ? 1 : 2;
            QCOMPARE(ApplyThumbCache(files, Bytes(cache.begin(), cache.begin() + long(size))),
                     expected);
        }
        // Lengths that claim far more than the file holds.
        for (const Bytes& tail :
             {Bytes{0xFF, 0xFF, 'a'}, Bytes{5, 0, 'a', '.', 'p', 'n', 'g', 0xFF, 0xFF, 0xFF, 0xD8},
              Bytes{1}}) {
            // The three tails are: a name length of 65535 followed by one byte, a whole name
            // followed by a JPEG length of 65535 with two bytes after it, and half a length field.
            Bytes hostile = Magic();
            hostile.insert(hostile.end(), tail.begin(), tail.end());
            fixture.dir.Write("Thumbs.tdb", hostile);
            // The same listing is reused here, so a.png staying kThumbNone shows that nothing was
            // applied from any tail.
            QCOMPARE(LoadThumbCache(fixture.files), 0);
            QCOMPARE(int(fixture.Entry("a.png").state), int(kThumbNone));
        }
    }

    // 65535 is the largest length a 16-bit field can hold. A 65536-byte thumbnail cannot be
    // encoded, so its record is left out of the file.
    void ThumbnailTooLargeForARecordIsNotCached() {
        CacheFixture fixture;
        fixture.files.SetThumbnail(fixture.Index("a.png"), FakeJpeg(65535, 1));
        fixture.files.SetThumbnail(fixture.Index("b.gif"), FakeJpeg(65536, 2));
        QVERIFY(SaveThumbCache(fixture.files));
        Bytes expected = Magic();
        AppendRecord(expected, "a.png", FakeJpeg(65535, 1));
        QCOMPARE(ReadWholeFile(fixture.dir.File("Thumbs.tdb")), expected);
        // The thumbnail itself stays for the grid.
        QCOMPARE(int(fixture.Entry("b.gif").state), int(kThumbPresent));
    }

    // Saving must fail, not throw, and must change nothing on disk.
    void FolderThatCannotBeWrittenIsSkipped() {
        // A folder where the cache's name is taken by a folder.
        TempDir dir;
        // With a folder named Thumbs.tdb, the cache file cannot be created.
        fs::create_directory(dir.File("Thumbs.tdb"));
        dir.Write("a.png", std::string("x"));
        FolderFiles files;
        files.ListFiles(Q(dir.Path()), QString());
        files.SetThumbnail(files.IndexOfPath(Q(dir.File("a.png"))), FakeJpeg(10, 1));
        QVERIFY(!SaveThumbCache(files));
        // The folder in the cache's place survives the failed save.
        QVERIFY(fs::is_directory(dir.File("Thumbs.tdb")));
        QCOMPARE(LoadThumbCache(files), 0);
        // No temporary file is left behind.
        QCOMPARE(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()),
                 std::ptrdiff_t(2));

        // A folder that is gone, and no list at all.
        files.ListFiles(Q(dir.File("missing")), QString());
        QVERIFY(!SaveThumbCache(files));
        // A default-constructed list has no folder, so saving it fails too.
        QVERIFY(!SaveThumbCache(FolderFiles()));
    }

    // These four files are expected to get thumbnails. The hidden file is one of them.
    void ThumbnailsAreMadeOnWorkerThreads() {
        if (!HaveProgram("convert")) QSKIP("ImageMagick is not installed");
        TempDir dir, scratch;
        const std::vector<std::string> pictures = {"red.png", "plasma.gif", "wide.bmp",
                                                   ".hidden.png"};
        const std::vector<std::vector<std::string>> commands = {
            {"convert", "-size", "40x30", "xc:red", dir.File("red.png")},
            {"convert", "-size", "64x64", "gradient:blue-yellow", dir.File("plasma.gif")},
            {"convert", "-size", "300x20", "xc:#336699", dir.File("wide.bmp")},
            {"convert", "-size", "8x8", "xc:white", dir.File(".hidden.png")},
            // A good picture under a cache file's extension is never decoded.
            {"convert", "-size", "8x8", "xc:green", "png:" + dir.File("picture.tdb")},
        };
        for (const auto& command : commands) QCOMPARE(RunProgram(command), 0);
        // broken.png starts with a PNG signature but has no image data after it. empty.gif has no
        // bytes at all. Both must end as kThumbNone.
        dir.Write("broken.png", std::string("\x89PNG\r\n\x1a\n not really"));
        dir.Write("empty.gif", std::string());

        FolderFiles files;
        files.ListFiles(Q(dir.Path()), QString());
        // The maker fills in this listing's entries. Start is given 2 and 4 here, while the other
        // tests call it with no arguments.
        ThumbMaker maker(files);
        QSignalSpy made(&maker, &ThumbMaker::ThumbnailMade);
        QSignalSpy finished(&maker, &ThumbMaker::Finished);
        maker.Start(2, 4);
        // ThumbnailMade fires once for each thumbnail made. It does not fire for a file that
        // fails, so the count is 4.
        QVERIFY(finished.wait(60000));
        QCOMPARE(made.count(), int(pictures.size()));
        QVERIFY(!maker.Busy());

        for (const std::string& name : pictures) {
            const FolderEntry& entry = files.Entry(files.IndexOfPath(Q(dir.File(name))));
            QVERIFY2(entry.state == kThumbPresent, name.c_str());
            // ImageMagick reads the thumbnail as a 100 x 80 picture.
            const std::string jpeg = scratch.Write("thumb.jpg", entry.thumbnail);
            TQBitmap decoded;
            QVERIFY(PeerDecode(jpeg, decoded));
            QCOMPARE(decoded.Width(), 100);
            QCOMPARE(decoded.Height(), 80);
        }
        for (const char* name : {"broken.png", "empty.gif"})
            QCOMPARE(int(files.Entry(files.IndexOfPath(Q(dir.File(name)))).state), int(kThumbNone));
        // picture.tdb holds a valid PNG, but its extension makes it a cache file, so it is never
        // decoded.
        QCOMPARE(int(files.Entry(files.IndexOfPath(Q(dir.File("picture.tdb")))).state),
                 int(kThumbCacheFile));

        // A second visit finds every thumbnail in the cache: nothing is decoded but the
        // broken files, which are tried again.
        QVERIFY(SaveThumbCache(files));
        FolderFiles again;
        again.ListFiles(Q(dir.Path()), QString());
        QCOMPARE(LoadThumbCache(again), int(pictures.size()));
        ThumbMaker second(again);
        QSignalSpy madeAgain(&second, &ThumbMaker::ThumbnailMade);
        QSignalSpy finishedAgain(&second, &ThumbMaker::Finished);
        second.Start();
        QVERIFY(finishedAgain.wait(60000));
        QCOMPARE(madeAgain.count(), 0);
    }

    // Finished must come exactly once even when there is nothing to make.
    void NothingToMakeStillFinishes() {
        TempDir dir;
        FolderFiles files;
        files.ListFiles(Q(dir.Path()), QString());
        ThumbMaker maker(files);
        QSignalSpy finished(&maker, &ThumbMaker::Finished);
        maker.Start();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.count(), 1);
    }

    // Listing again right after Start must discard the work started for the earlier listing.
    void ResultsForAnEarlierListingAreDropped() {
        if (!HaveProgram("convert")) QSKIP("ImageMagick is not installed");
        TempDir dir;
        for (int i = 0; i < 6; ++i)
            QCOMPARE(RunProgram({"convert", "-size", "50x50", "xc:blue",
                                 dir.File("p" + std::to_string(i) + ".png")}),
                     0);
        FolderFiles files;
        files.ListFiles(Q(dir.Path()), QString());
        ThumbMaker maker(files);
        QSignalSpy made(&maker, &ThumbMaker::ThumbnailMade);
        QSignalSpy finished(&maker, &ThumbMaker::Finished);
        maker.Start();
        files.ListFiles(Q(dir.Path()), QString());
        // WaitForThreads returns only when the workers are done. The 100 ms wait then runs the
        // event loop, so any late delivery is caught before the counts are checked.
        maker.WaitForThreads();
        QTest::qWait(100);
        QCOMPARE(made.count(), 0);
        QCOMPARE(finished.count(), 0);
        // No stale result was stored in the new listing.
        for (int i = 0; i < files.Count(); ++i) QVERIFY(files.Entry(i).state != kThumbPresent);

        // A new start on the new list delivers everything.
        maker.Start();
        QVERIFY(finished.wait(60000));
        QCOMPARE(made.count(), 6);
    }
};

QTEST_MAIN(ThumbCacheTest)
#include "thumb_cache_test.moc"
