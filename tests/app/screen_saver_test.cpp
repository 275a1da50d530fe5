// The screen-saver file: the runtime from a local server, taken only with the digest the
// settings trust, and the picture after it as a BMP that the file's last 4 bytes lead to.
#include "app/logic/screen_saver.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

#include "app/logic/web_capture.h"
#include "tests/support/local_http_server.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr char kRuntimeBytes[] = "MZ\0\1\2 the screen-saver program";
// The array holds NUL bytes, so the length comes from sizeof minus the terminating NUL rather than
// from the first NUL. The runtime keeps all of its bytes that way.
const QByteArray kRuntime(kRuntimeBytes, sizeof kRuntimeBytes - 1);

// Gives lower-case hex of the SHA-256 hash. The first check at 338 passes it upper-cased, so the
// trusted digest is matched whatever its case.
QString Digest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Reads a little-endian 32-bit value by starting at the highest byte and shifting each lower byte
// in. For example, bytes 4E 00 00 00 give 78.
std::uint32_t Le32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

}  // namespace

class ScreenSaverTest : public QObject {
    Q_OBJECT

  private slots:
    void RuntimeOnlyWithTheTrustedDigest() {
        LocalHttpServer server;
        server.Serve("/blog/Projector.exe", kRuntime);
        // The URL has no trailing slash, so paths such as "/elsewhere" can be appended to the host
        // directly.
        const QString host = server.Url().toString(QUrl::StripTrailingSlash);
        WebFetcher fetcher(5);
        QCOMPARE(DownloadRuntime(fetcher, host, Digest(kRuntime).toUpper()), kRuntime);
        // An empty digest, a wrong digest and a string that is not hex are each refused, and
        // nothing is returned.
        for (const QString& digest : {QString(), Digest("something else"), QString("zz")})
            QVERIFY(DownloadRuntime(fetcher, host, digest).isEmpty());
        // A missing runtime is no runtime.
        QVERIFY(DownloadRuntime(fetcher, host + "/elsewhere", Digest(kRuntime)).isEmpty());
    }

    // The file's tail leads back to a BMP that ImageMagick reads as the picture.
    void TailLeadsToThePicture() {
        // Six pixels, one of them half transparent and one fully transparent, so the alpha byte is
        // seen to pass through unchanged.
        TBitmap32 picture(3, 2);
        const TPixel pixels[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                 0x80123456, 0xFFFFFFFF, 0x00000000};
        std::copy(std::begin(pixels), std::end(pixels), picture.Bits());
        TempDir dir;
        const QString scr = QString::fromStdString(dir.File("saver.scr"));
        QCOMPARE(WriteScreenSaver(scr, kRuntime, picture), QString());
        QFile file(scr);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith(kRuntime));
        const std::uint32_t length = Le32(bytes, bytes.size() - 4);
        // 54 header bytes plus 4 bytes for each of the 6 pixels, 78 in all, with no row padding
        // because each pixel takes 32 bits.
        QCOMPARE(length, 54u + 4 * 6);
        const QByteArray bmp = bytes.mid(bytes.size() - 4 - qsizetype(length), length);
        // The BMP starts right after the runtime, with nothing between them.
        QCOMPARE(bytes.size() - 4 - qsizetype(length), kRuntime.size());
        QVERIFY(bmp.startsWith("BM"));
        // The BMP's own file-size field at offset 2 matches the trailing length, and the pixel
        // data starts at offset 54.
        QCOMPARE(Le32(bmp, 2), length);
        QCOMPARE(Le32(bmp, 10), 54u);
        // A height of -2, stored as 0xFFFFFFFE, marks the rows as top-down, so pixel i lies at
        // offset 54 + 4·i.
        QCOMPARE(Le32(bmp, 22), std::uint32_t(-2));  // top-down
        for (int i = 0; i < 6; ++i) QCOMPARE(Le32(bmp, 54 + 4 * i), pixels[i]);

        const std::string bmpFile = dir.Write("tail.bmp", bmp.toStdString());
        TQBitmap peer;
        // "-alpha off" makes ImageMagick ignore the alpha channel, so only the low 24 bits are
        // compared below.
        QVERIFY(PeerDecode(bmpFile, peer, {"-alpha", "off"}));
        QCOMPARE(peer.Width(), 3);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(peer.GetPixel(i % 3, i / 3) & 0xFFFFFF, pixels[i] & 0xFFFFFF);
    }

    void PictureTooBigForTheFieldsIsRefused() {
        // A 2 x 3 picture gives 54 + 2·3·4 = 78 bytes.
        QCOMPARE(ScreenSaverBmpSize(2, 3), std::optional<std::uint32_t>(54 + 24));
        // 32767² · 4 + 54 = 4294705210, which still fits in 32 bits; 32768² · 4 alone is already
        // 2³².
        QVERIFY(ScreenSaverBmpSize(32767, 32767).has_value());
        QVERIFY(!ScreenSaverBmpSize(32768, 32768).has_value());  // 4 GiB + 54
        // A zero width is refused as well.
        QVERIFY(!ScreenSaverBmpSize(0, 5).has_value());
    }

    void FailedWriteLeavesNoFile() {
        TempDir dir;
        TBitmap32 picture(1, 1);
        // The folder "none" is never created, so the write must fail.
        const QString inMissingFolder = QString::fromStdString(dir.File("none/saver.scr"));
        QVERIFY(!WriteScreenSaver(inMissingFolder, kRuntime, picture).isEmpty());
        // A failed write returns a message and leaves no partial file behind.
        QVERIFY(!QFile::exists(inMissingFolder));
    }
};

// Only files and a local server are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(ScreenSaverTest)
#include "screen_saver_test.moc"
