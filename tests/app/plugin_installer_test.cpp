// Installing the plug-ins: archives built byte by byte, checked against their digest and
// parsed whole before anything is written; downloads from a local web server that succeed,
// fail, run too long or are cancelled, and leave either a verified archive or nothing.
#include "app/logic/plugin_installer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/logic/plugin_archive.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_dir.h"

namespace {

// One record of a test archive. A length of -2 means the header carries the content's real size.
// Any other value, -1 included, is written as given, so a test can make the header disagree with
// the bytes that follow.
struct Entry {
    QByteArray name;
    QByteArray content;
    qint64 length = -2;  // the n written; -2: the content's size
};

// Lays out the magic, then for each entry a 50-byte name field (cut at 50, padded with NUL), a
// 4-byte length and the content. Example: the entry "nc" with its 18-byte script gives "nc", 48
// zero bytes, the bytes 0x12 0 0 0, then the 18 bytes.
QByteArray Archive(const std::vector<Entry>& entries,
                   const QByteArray& magic = "KEZSVIEWER_ARCHIVE_1") {
    QByteArray bytes = magic;
    for (const Entry& entry : entries) {
        QByteArray name = entry.name.left(50);
        name.append(50 - name.size(), '\0');
        bytes += name;
        // Passing through qint32 before quint32 turns -1 into 0xFFFFFFFF, so all four length bytes
        // become 0xFF, while 0x7FFFFFFF stays as it is.
        const auto n = quint32(qint32(entry.length == -2 ? entry.content.size() : entry.length));
        // Shifts of 0, 8, 16 and 24 emit the lowest byte first.
        for (int shift = 0; shift < 32; shift += 8) bytes += char((n >> shift) & 0xFF);
        // The content is always written in full, whatever length the header claims, so a wrong
        // length shifts where the next header appears to start.
        bytes += entry.content;
    }
    return bytes;
}

// The 11 programs of a release, each with content of its own.
std::vector<Entry> Programs() {
    // The order is fixed and later tests index into it: 3 is pdftoppm, 4 convert, 5 dwebp, 8 dcraw
    // and 10 nc.
    std::vector<Entry> entries;
    for (const char* name : {"recoil", "flif", "potrace", "pdftoppm", "convert", "dwebp", "lepton",
                             "bmf", "dcraw", "deark", "nc"})
        entries.push_back({name, QByteArray("#!/bin/sh\necho ") + name + "\n"});
    // Index 4 gets a length of 0, so the installer must still create a file for an entry with no
    // bytes.
    entries[4].content = QByteArray();  // an empty program is still a file
    return entries;
}

QString Sha256(const QByteArray& bytes) {
    // The hex is lower-case; the first test upper-cases it to show that the pinned digest is
    // compared without regard to case.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as empty, so a comparison fails instead of the test
    // stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Succeeds only when every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every name in the folder, hidden ones included.
QStringList Listing(const QString& folder) {
    // Sorted by name, so results can be compared with fixed lists.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Owner read, write and execute; group and others read and execute. Every installed program must
// carry this mode.
constexpr QFileDevice::Permissions kMode0755 =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

// A temporary folder with the plug-in folder inside it, so files escaping it would show.
struct Folders {
    // The members are initialised in declaration order, which lets outer use dir and plugins use
    // outer. The plug-in folder itself is not created here: tests that need it call mkpath, and
    // the download tests leave it to the installer.
    TempDir dir;
    QString outer = QString::fromStdString(dir.Path());
    QString plugins = outer + "/KezsViewer";
    QString ArchivePath() const { return plugins + "/Plugins.arr"; }
};

// Runs an installation to its end and gives its outcome.
PluginInstaller::Outcome Install(PluginInstaller& installer) {
    // The spy exists before Start, so emissions from then on are recorded. A run that does not
    // finish within 10 seconds aborts the whole test program.
    QSignalSpy finished(&installer, &PluginInstaller::Finished);
    installer.Start();
    if (!finished.wait(10000)) qFatal("the installation never finished");
    // The first emission's first argument, unpacked through the metatype declared below.
    return finished.first().first().value<PluginInstaller::Outcome>();
}

}  // namespace

// Lets QVariant carry Outcome, which the value<> call in Install needs.
Q_DECLARE_METATYPE(PluginInstaller::Outcome)

class PluginInstallerTest : public QObject {
    Q_OBJECT

  private slots:
    // A well-formed 11-entry archive with a matching digest installs every entry, reports 11
    // written, and leaves the archive in place beside the programs.
    void GoodArchiveInstallsEveryProgramExecutable() {
        Folders folders;
        QVERIFY(QDir().mkpath(folders.plugins));
        const QByteArray archive = Archive(Programs());
        QVERIFY(WriteFile(folders.ArchivePath(), archive));
        int written = 0;
        QCOMPARE(InstallPluginArchive(folders.ArchivePath(), folders.plugins,
                                      Sha256(archive).toUpper(), &written),
                 ArchiveOutcome::Installed);
        QCOMPARE(written, 11);
        for (const Entry& entry : Programs()) {
            const QString path = folders.plugins + "/" + entry.name;
            QCOMPARE(ReadFile(path), entry.content);
            // The "user" bits only mirror whichever of the three applies to the test's user.
            const auto user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
            // The user bits are masked out because they mirror the test user's own access and
            // would vary; the rest must match 0755 exactly.
            QCOMPARE(QFile::permissions(path) & ~user, kMode0755);
            QVERIFY(QFileInfo(path).isExecutable());
        }
        // 11 programs plus Plugins.arr gives 12.
        QCOMPARE(Listing(folders.plugins).size(), 12);  // the programs and the archive
    }

    // Each case writes only the archive, then checks that nothing else appeared and that written
    // was set to 0.
    void BrokenOrUntrustedArchivesInstallNothing() {
        std::vector<Entry> negative = Programs();
        // pdftoppm's header becomes 0xFFFFFFFF.
        negative[3].length = -1;
        std::vector<Entry> pastEnd = Programs();
        // The last entry claims one byte more than the file holds.
        pastEnd[10].length = pastEnd[10].content.size() + 1;
        std::vector<Entry> ten = Programs();
        // Every remaining entry is well formed, yet one program short of the 11 is still refused.
        ten.pop_back();
        std::vector<Entry> huge = Programs();
        // The first entry claims about 2 GiB in a file of a few hundred bytes.
        huge[0].length = 0x7FFFFFFF;
        const QByteArray good = Archive(Programs());
        const struct {
            const char* what;
            QByteArray archive;
            QString digest;  // empty: the archive's own
        } cases[] = {
            {"wrong digest", good, Sha256(good + "x")},
            {"no digest pinned", good, "-"},
            {"malformed digest", good, Sha256(good).left(63) + "g"},
            {"bad magic", Archive(Programs(), "KEZSVIEWER_ARCHIVE_2"), {}},
            {"n = -1", Archive(negative), {}},
            {"n past the end", Archive(pastEnd), {}},
            {"n far past the end", Archive(huge), {}},
            {"10 entries", Archive(ten), {}},
            {"magic only", "KEZSVIEWER_ARCHIVE_1", {}},
            {"empty file", "", {}},
        };
        for (const auto& test : cases) {
            Folders folders;
            QVERIFY(QDir().mkpath(folders.plugins));
            QVERIFY(WriteFile(folders.ArchivePath(), test.archive));
            // "-" becomes an empty digest, so nothing is pinned and the archive must still be
            // refused. An empty field becomes the archive's own hash, so those cases fail on their
            // bytes alone.
            const QString digest = test.digest == "-"      ? QString()
                                   : test.digest.isEmpty() ? Sha256(test.archive)
                                                           : test.digest;
            // Starting at -1 proves that the call itself stores 0.
            int written = -1;
            QVERIFY2(InstallPluginArchive(folders.ArchivePath(), folders.plugins, digest,
                                          &written) == ArchiveOutcome::Corrupted,
                     test.what);
            QCOMPARE(written, 0);
            // Only the archive remains, so nothing was extracted before the whole archive was
            // checked.
            QVERIFY2(Listing(folders.plugins) == QStringList{"Plugins.arr"}, test.what);
        }
        // A missing archive is no archive either.
        Folders folders;
        // The archive path does not exist, and Sha256("") is a well-formed digest, so only the
        // missing file causes the refusal. The written count is not requested here.
        QCOMPARE(InstallPluginArchive(folders.ArchivePath(), folders.outer, Sha256("")),
                 ArchiveOutcome::Corrupted);
    }

    // Eleven entries, so the count check passes. Names with a separator, a drive prefix or
    // non-UTF-8 bytes, ".." and the empty name are dropped, and so is the archive's own name. The
    // two "same" entries are both written, in order.
    void UnsafeNamesAreSkippedAndTheLaterOfTwoNamesWins() {
        Folders folders;
        QVERIFY(QDir().mkpath(folders.plugins));
        QVERIFY(WriteFile(folders.outer + "/kept", "outside"));
        const std::vector<Entry> entries = {
            {"../x", "1"},        {"/etc/x", "2"}, {"a/b", "3"},      {"C:x", "4"},
            {"..", "5"},          {"", "6"},       {"..\\kept", "7"}, {"\xff\xfe", "8"},
            {"Plugins.arr", "9"}, {"same", "old"}, {"same", "new"},
        };
        const QByteArray archive = Archive(entries);
        QVERIFY(WriteFile(folders.ArchivePath(), archive));
        int written = 0;
        QCOMPARE(
            InstallPluginArchive(folders.ArchivePath(), folders.plugins, Sha256(archive), &written),
            ArchiveOutcome::Installed);
        // Both "same" entries count, so written counts writes, not distinct files.
        QCOMPARE(written, 2);
        QCOMPARE(Listing(folders.plugins), (QStringList{"Plugins.arr", "same"}));
        QCOMPARE(ReadFile(folders.plugins + "/same"), QByteArray("new"));
        // The entry named Plugins.arr did not overwrite the archive being read.
        QCOMPARE(ReadFile(folders.ArchivePath()), archive);
        // Nothing escaped into the outer folder, and "..\\kept" did not become a file there
        // either.
        QCOMPARE(Listing(folders.outer), (QStringList{"KezsViewer", "kept"}));
        QCOMPARE(ReadFile(folders.outer + "/kept"), QByteArray("outside"));
        QVERIFY(!QFileInfo::exists("/etc/x"));
    }

    void PlantedLinkIsReplacedNotWrittenThrough() {
        Folders folders;
        QVERIFY(QDir().mkpath(folders.plugins));
        const QString outside = folders.outer + "/victim";
        QVERIFY(WriteFile(outside, "precious"));
        // dwebp is pre-planted as a symlink to a file outside the plug-in folder.
        QVERIFY(QFile::link(outside, folders.plugins + "/dwebp"));
        const QByteArray archive = Archive(Programs());
        QVERIFY(WriteFile(folders.ArchivePath(), archive));
        QCOMPARE(InstallPluginArchive(folders.ArchivePath(), folders.plugins, Sha256(archive)),
                 ArchiveOutcome::Installed);
        // The link itself was replaced by a regular file, and the file it pointed to kept its
        // contents.
        QVERIFY(!QFileInfo(folders.plugins + "/dwebp").isSymLink());
        QCOMPARE(ReadFile(folders.plugins + "/dwebp"), Programs()[5].content);
        QCOMPARE(ReadFile(outside), QByteArray("precious"));
    }

    void DownloadKeepsTheVerifiedArchiveAndReinstallsFromItOffline() {
        Folders folders;
        const QByteArray archive = Archive(Programs());
        // One installer is used for three runs; the server lives only in the block below, so the
        // later runs cannot reach it.
        PluginInstaller installer;
        QSignalSpy progress(&installer, &PluginInstaller::Progress);
        {
            LocalHttpServer server;
            LocalHttpServer::Reply reply;
            reply.body = archive;
            reply.chunks = 4;
            server.Serve("/blog/Plugins.arr", reply);
            // The plug-in folder list, the server's base URL and the pinned digest. The request
            // check below shows that the installer asks for /blog/Plugins.arr beneath that base.
            installer.SetSource({{folders.plugins}, server.Url().toString(), Sha256(archive)});
            QCOMPARE(Install(installer), PluginInstaller::Outcome::Installed);
            QCOMPARE(server.Requests().size(), 1);
            QCOMPARE(server.Requests()[0].method, QByteArray("GET"));
            QCOMPARE(server.Requests()[0].target, QByteArray("/blog/Plugins.arr"));
        }
        // The installer created the folder itself and reports the one it used.
        QCOMPARE(installer.Folder(), folders.plugins);
        QCOMPARE(ReadFile(folders.ArchivePath()), archive);
        QCOMPARE(Listing(folders.plugins).size(), 12);
        QVERIFY(!progress.isEmpty());
        // The last progress signal's second argument equals the archive's full size.
        QCOMPARE(progress.last().at(1).toLongLong(), qint64(archive.size()));

        // The server is gone: the kept archive installs again, a removed program comes back.
        QVERIFY(QFile::remove(folders.plugins + "/dcraw"));
        // With no server, the kept archive is verified and unpacked again, restoring the removed
        // dcraw.
        QCOMPARE(Install(installer), PluginInstaller::Outcome::Installed);
        QCOMPARE(ReadFile(folders.plugins + "/dcraw"), Programs()[8].content);

        // A kept archive is verified again each time.
        QVERIFY(WriteFile(folders.ArchivePath(), archive + "tail"));
        // Four extra bytes change the digest, so the kept archive no longer matches and is
        // refused.
        QCOMPARE(Install(installer), PluginInstaller::Outcome::Corrupted);
    }

    void FailedDownloadsLeaveNothing() {
        const QByteArray archive = Archive(Programs());
        const auto reply = [](int status, const QByteArray& body, bool hang = false,
                              int chunks = 1) {
            LocalHttpServer::Reply answer;
            answer.status = status;
            answer.body = body;
            answer.hang = hang;
            answer.chunks = chunks;
            return answer;
        };
        const struct {
            const char* what;
            LocalHttpServer::Reply reply;
            qint64 cap;
            QString digest;  // empty: the archive's
            // Transfer failures report CouldNotConnect; a body that arrives but does not verify
            // reports Corrupted.
            PluginInstaller::Outcome outcome;
        } cases[] = {
            {"404", reply(404, "no such file"), 0, {}, PluginInstaller::Outcome::CouldNotConnect},
            {"500 with the archive",
             reply(500, archive),
             0,
             {},
             PluginInstaller::Outcome::CouldNotConnect},
            {"silent server",
             reply(200, archive, true),
             0,
             {},
             PluginInstaller::Outcome::CouldNotConnect},
            {"longer than the cap",
             reply(200, archive, false, 4),
             archive.size() - 1,
             {},
             PluginInstaller::Outcome::CouldNotConnect},
            {"another archive", reply(200, archive), 0, Sha256("other"),
             PluginInstaller::Outcome::Corrupted},
            {"truncated archive",
             reply(200, archive.left(300)),
             0,
             {},
             PluginInstaller::Outcome::Corrupted},
        };
        for (const auto& test : cases) {
            Folders folders;
            LocalHttpServer server;
            server.Serve("/blog/Plugins.arr", test.reply);
            PluginInstaller installer;
            PluginInstaller::Source source{{folders.plugins},
                                           server.Url().toString(),
                                           test.digest.isEmpty() ? Sha256(archive) : test.digest,
                                           1000};
            // A cap of 0 keeps the Source's own limit; the over-long case caps at one byte below
            // the archive's size.
            if (test.cap) source.maxArchiveBytes = test.cap;
            installer.SetSource(source);
            QVERIFY2(Install(installer) == test.outcome, test.what);
            // Not even a partial download is left behind; the folder is empty or absent.
            QVERIFY2(Listing(folders.plugins).isEmpty(), test.what);
        }
    }

    void DanglingLinkInPlaceOfTheArchiveIsNotFollowed() {
        Folders folders;
        QVERIFY(QDir().mkpath(folders.plugins));
        const QString outside = folders.outer + "/elsewhere.arr";
        // A dangling link sits where the archive will be stored, pointing out of the plug-in
        // folder.
        QVERIFY(QFile::link(outside, folders.ArchivePath()));
        const QByteArray archive = Archive(Programs());
        LocalHttpServer server;
        server.Serve("/blog/Plugins.arr", archive);
        PluginInstaller installer;
        installer.SetSource({{folders.plugins}, server.Url().toString(), Sha256(archive)});
        QCOMPARE(Install(installer), PluginInstaller::Outcome::Installed);
        // The download replaced the link with a regular file and did not create the link's target.
        QVERIFY(!QFileInfo::exists(outside));
        QVERIFY(!QFileInfo(folders.ArchivePath()).isSymLink());
        QCOMPARE(ReadFile(folders.ArchivePath()), archive);
    }

    void CancelDropsTheDownload() {
        Folders folders;
        LocalHttpServer server;
        LocalHttpServer::Reply silent;
        silent.hang = true;
        server.Serve("/blog/Plugins.arr", silent);
        PluginInstaller installer;
        // The pinned digest can never match, but the server never answers, so only the cancel can
        // end the run.
        installer.SetSource({{folders.plugins}, server.Url().toString(), Sha256("x"), 10000});
        // Fires from the event loop 200 ms after Start, while the request is waiting.
        QTimer::singleShot(200, &installer, &PluginInstaller::Cancel);
        QCOMPARE(Install(installer), PluginInstaller::Outcome::Cancelled);
        // The installer is idle again once Finished has been emitted.
        QVERIFY(!installer.Busy());
        QCOMPARE(Listing(folders.plugins), QStringList());
    }

    void NoServerOrNoFolderMakesNoRequest() {
        Folders folders;
        PluginInstaller installer;
        for (const QString& server :
             {QString(), QString("ftp://127.0.0.1/"), QString("nonsense")}) {
            installer.SetSource({{folders.plugins}, server, Sha256("x")});
            QCOMPARE(Install(installer), PluginInstaller::Outcome::CouldNotConnect);
            QCOMPARE(Listing(folders.plugins), QStringList());
        }
        // A folder that cannot be made (its parent is a file) gives way to the next one.
        QVERIFY(WriteFile(folders.outer + "/file", "x"));
        // The first candidate cannot be created because its parent is a file, so the second one is
        // chosen.
        QCOMPARE(UsablePluginFolder({folders.outer + "/file/KezsViewer", folders.plugins}),
                 folders.plugins);
        installer.SetSource({{folders.outer + "/file/KezsViewer"}, QString(), QString()});
        // With no usable folder at all, NoFolder is reported ahead of the empty server.
        QCOMPARE(Install(installer), PluginInstaller::Outcome::NoFolder);
    }
};

QTEST_GUILESS_MAIN(PluginInstallerTest)
#include "plugin_installer_test.moc"
