/*
 * Reads and writes the folder's thumbnail cache for a FolderFiles listing. LoadThumbCache reads
 * the file and passes its bytes to ApplyThumbCache, which matches each record's name to a listed
 * entry and stores the JPEG there. SaveThumbCache builds the bytes with EncodeThumbCache and
 * writes them with WriteFileAtomically. Both directions share one record layout, with two-byte
 * lengths written low byte first by AppendWord and read back by readWord, and both stop at once
 * when nothing is listed.
 */
#include "app/logic/thumb_cache.h"

#include <QFile>
#include <QHash>
#include <cstring>
#include <exception>
#include <string>

#include "app/logic/folder_files.h"
#include "core/atomic_file.h"
#include "readers/general/thumbs_db.h"

namespace {

// The sizeof count includes the terminating null, which is dropped so that only the magic's own
// characters are compared and written.
constexpr std::size_t kMagicSize = sizeof(kThumbsDbMagic) - 1;
static_assert(kMagicSize == 20);

// A cache is only ever a few hundred thumbnails of a few kilobytes; anything far larger is
// not one of ours and is not read into memory.
constexpr qint64 kMaxCacheFileSize = qint64(1) << 30;

// Entries in any other state get no lookup slot, so records naming them are skipped.
bool CanHoldThumbnail(std::uint8_t state) {
    return state == kThumbNone || state == kThumbPresent;
}

// Only the low 16 bits are written, so callers keep the value at or below kMaxThumbRecordField.
// Example: 300 becomes 0x2C then 0x01.
void AppendWord(std::vector<std::uint8_t>& out, std::size_t value) {
    out.push_back(std::uint8_t(value & 0xFF));
    out.push_back(std::uint8_t(value >> 8));
}

}  // namespace

QString ThumbCachePath(const FolderFiles& files) {
    if (files.Empty()) return QString();
    return files.Folder() + QLatin1Char('/') + QLatin1String(kThumbCacheName);
}

int ApplyThumbCache(FolderFiles& files, const std::vector<std::uint8_t>& bytes) {
    if (files.Empty() || bytes.size() < kMagicSize ||
        std::memcmp(bytes.data(), kThumbsDbMagic, kMagicSize) != 0)
        return 0;
    // The lookup: exact names, and lower-cased names for the first entry of each.
    QHash<QString, int> exact, folded;
    // A repeated exact name keeps the last index. The folded table keeps the first, so with
    // "A.jpg" and "a.jpg" both listed, a record "a.JPG" goes to whichever comes first in the list.
    for (int i = 0; i < files.Count(); ++i) {
        if (!CanHoldThumbnail(files.Entry(i).state)) continue;
        const QString name = files.Caption(i);
        exact.insert(name, i);
        if (!folded.contains(name.toLower())) folded.insert(name.toLower(), i);
    }
    int taken = 0;
    std::size_t position = kMagicSize;
    const std::size_t size = bytes.size();
    // The loop keeps position at or below size, so the subtraction cannot wrap around. Each length
    // is checked against the bytes that remain before position moves past it.
    const auto readWord = [&](std::size_t& value) {
        if (size - position < 2) return false;
        value = std::size_t(bytes[position]) | std::size_t(bytes[position + 1]) << 8;
        position += 2;
        return true;
    };
    while (position < size) {
        std::size_t nameLength = 0, jpegLength = 0;
        // A cut-off length or a name running past the end stops the reading, and records already
        // applied stay in place.
        if (!readWord(nameLength) || size - position < nameLength) break;
        const QString name = QString::fromUtf8(
            reinterpret_cast<const char*>(bytes.data() + position), qsizetype(nameLength));
        position += nameLength;
        if (!readWord(jpegLength) || size - position < jpegLength) break;
        const auto jpegBegin = bytes.begin() + std::ptrdiff_t(position);
        position += jpegLength;
        // An empty JPEG is stepped over but never stored.
        if (jpegLength == 0) continue;
        int index = exact.value(name, -1);
        if (index < 0) index = folded.value(name.toLower(), -1);
        if (index < 0) continue;
        files.SetThumbnail(
            index, std::vector<std::uint8_t>(jpegBegin, jpegBegin + std::ptrdiff_t(jpegLength)));
        ++taken;
    }
    return taken;
}

int LoadThumbCache(FolderFiles& files) {
    if (files.Empty()) return 0;
    QFile file(ThumbCachePath(files));
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxCacheFileSize) return 0;
    const QByteArray data = file.readAll();
    return ApplyThumbCache(files, std::vector<std::uint8_t>(data.begin(), data.end()));
}

std::vector<std::uint8_t> EncodeThumbCache(const FolderFiles& files) {
    // The magic goes first, so a list with no thumbnails still encodes to those 20 bytes.
    std::vector<std::uint8_t> out(kThumbsDbMagic, kThumbsDbMagic + kMagicSize);
    for (int i = 0; i < files.Count(); ++i) {
        const FolderEntry& entry = files.Entry(i);
        if (entry.state != kThumbPresent) continue;
        const QByteArray name = files.Caption(i).toUtf8();
        const std::vector<std::uint8_t>& jpeg = entry.thumbnail;
        // The name is measured in UTF-8 bytes, the unit the record's length counts.
        if (jpeg.empty() || jpeg.size() > kMaxThumbRecordField ||
            std::size_t(name.size()) > kMaxThumbRecordField)
            continue;
        AppendWord(out, std::size_t(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        AppendWord(out, jpeg.size());
        out.insert(out.end(), jpeg.begin(), jpeg.end());
    }
    return out;
}

bool SaveThumbCache(const FolderFiles& files) {
    if (files.Empty()) return false;
    try {
        WriteFileAtomically(ThumbCachePath(files).toStdString(), EncodeThumbCache(files));
        return true;
    } catch (const std::exception&) {
        // A folder the user may not write (a CD, a shared folder) is browsed without a cache.
        return false;
    }
}
