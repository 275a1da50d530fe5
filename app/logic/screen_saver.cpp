/*
 * Builds a screen-saver file from the downloaded runtime, followed by the picture as an
 * uncompressed 32-bit BMP and then the BMP's length. DownloadRuntime returns the runtime only when
 * its SHA-256 digest matches the configured one. ScreenSaverTail serialises the picture
 * little-endian, and WriteScreenSaver writes both through QSaveFile, so the target file changes
 * only on commit.
 */
#include "app/logic/screen_saver.h"

#include <QCryptographicHash>
#include <QSaveFile>
#include <QUrl>

#include "app/logic/web_capture.h"

namespace {

// The 14-byte file header plus the 40-byte info header.
constexpr std::uint32_t kBmpHeaderSize = 54;

void Put16(QByteArray& out, std::uint16_t value) {
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void Put32(QByteArray& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.append(char((value >> shift) & 0xFF));
}

}  // namespace

std::optional<std::uint32_t> ScreenSaverBmpSize(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // The size is computed in 64 bits before the check; for example, 1920x1080 gives 54 + 8294400
    // = 8294454.
    const std::uint64_t size = kBmpHeaderSize + 4 * std::uint64_t(width) * std::uint64_t(height);
    if (size > 0xFFFFFFFFu) return std::nullopt;
    return std::uint32_t(size);
}

QByteArray ScreenSaverTail(const TBitmap32& picture) {
    const std::optional<std::uint32_t> size = ScreenSaverBmpSize(picture.Width(), picture.Height());
    if (!size) return {};
    QByteArray out;
    // Four extra bytes are reserved for the trailing length.
    out.reserve(qsizetype(*size) + 4);
    out.append("BM");
    Put32(out, *size);
    Put32(out, 0);
    Put32(out, kBmpHeaderSize);
    Put32(out, 40);
    Put32(out, std::uint32_t(picture.Width()));
    Put32(out, std::uint32_t(-picture.Height()));  // negative: rows top-down
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, *size - kBmpHeaderSize);
    // Horizontal and vertical resolution and the two colour counts, all zero.
    out.append(16, '\0');
    for (int y = 0; y < picture.Height(); ++y) {
        const TPixel* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) Put32(out, row[x]);  // blue, green, red, alpha
    }
    Put32(out, *size);
    return out;
}

bool RuntimeMatches(const QByteArray& runtime, const QString& expectedHex) {
    const QByteArray expected = QByteArray::fromHex(expectedHex.trimmed().toLatin1());
    // A digest that does not decode to exactly 32 bytes, including an empty or malformed one,
    // matches nothing.
    return expected.size() == 32 &&
           QCryptographicHash::hash(runtime, QCryptographicHash::Sha256) == expected;
}

QByteArray DownloadRuntime(WebFetcher& fetcher, const QString& server, const QString& expectedHex) {
    if (server.isEmpty() || expectedHex.trimmed().isEmpty()) return {};
    const WebReply reply = fetcher.Get(QUrl(server + "/blog/Projector.exe"));
    // A failed fetch and a digest mismatch both give an empty result.
    if (reply.status != WebReply::Ok || !RuntimeMatches(reply.body, expectedHex)) return {};
    return reply.body;
}

QString WriteScreenSaver(const QString& fileName, const QByteArray& runtime,
                         const TBitmap32& picture) {
    const QByteArray tail = ScreenSaverTail(picture);
    // An empty tail can only come from ScreenSaverBmpSize refusing the size.
    if (tail.isEmpty()) return "The picture is too big for a screen saver";
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(runtime) != runtime.size() ||
        file.write(tail) != tail.size() || !file.commit())
        return "Could not write \"" + fileName + "\": " + file.errorString();
    return QString();
}
