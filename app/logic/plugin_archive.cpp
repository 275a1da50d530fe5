/*
 * Installs the plug-in archive: its bytes are hashed against the pinned digest first, then parsed
 * whole, and only then are the named entries written. Each entry is written into the plug-in
 * folder through a QSaveFile and given program permissions. Any exception on the way reports the
 * archive as corrupted.
 */
#include "app/logic/plugin_archive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cstring>
#include <exception>

namespace {

// sizeof counts the terminating zero, so the magic takes 20 bytes.
constexpr std::int64_t kMagicSize = sizeof(kPluginArchiveMagic) - 1;
// A 50-byte name plus a 4-byte length: 54 bytes before each entry's content.
constexpr std::int64_t kEntryHeadSize = kPluginArchiveNameSize + 4;

// Owner read, write and run; group and others read and run, that is 0755.
constexpr QFileDevice::Permissions kProgramMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

// Writes one plug-in program; false when its file could not be made.
bool WriteProgram(const QString& path, ByteView content) {
    // A link (or anything but a plain file) under the name is removed first, so the new file
    // takes its place instead of the save following the link to wherever it points.
    const QFileInfo existing(path);
    if (existing.isSymLink() || (existing.exists() && !existing.isFile() && !existing.isDir()))
        QFile::remove(path);
    QSaveFile file(path);
    // Without the direct-write fallback the content always goes through a temporary file and a
    // rename.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(reinterpret_cast<const char*>(content.data()), qint64(content.size())) !=
        qint64(content.size())) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;
    QFile::setPermissions(path, kProgramMode);
    return true;
}

}  // namespace

QString PluginFileName(const QByteArray& raw) {
    const qsizetype zero = raw.indexOf('\0');
    const QByteArray bytes = zero < 0 ? raw : raw.left(zero);
    // Checked on the raw bytes before decoding, so a separator or a dot name is refused whatever
    // follows.
    if (bytes.isEmpty() || bytes == "." || bytes == ".." || bytes.contains('/') ||
        bytes.contains('\\') || bytes.contains(':'))
        return QString();
    // A stateless decoder reports an invalid sequence through hasError instead of carrying it to a
    // later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8.decode(bytes);
    if (utf8.hasError() || name.contains(QChar::ReplacementCharacter)) return QString();
    // The archive stays beside the programs; an entry may not replace it.
    if (name.compare(kPluginArchiveName, Qt::CaseInsensitive) == 0) return QString();
    return name;
}

std::optional<std::vector<PluginArchiveEntry>> ParsePluginArchive(TQFile& archive) {
    archive.Seek(0);
    if (archive.Size() < kMagicSize ||
        archive.ReadString(kMagicSize) != std::string(kPluginArchiveMagic, kMagicSize))
        return std::nullopt;
    std::vector<PluginArchiveEntry> entries;
    for (int i = 0; i < kPluginArchiveEntries; ++i) {
        if (archive.Remaining() < kEntryHeadSize) return std::nullopt;
        const std::string raw = archive.ReadString(kPluginArchiveNameSize);
        // The length is read as unsigned and cast to signed, so a value with its top bit set turns
        // negative and is rejected.
        const auto size = static_cast<std::int32_t>(archive.ReadDWord());
        if (size < 0 || size > archive.Remaining()) return std::nullopt;
        PluginArchiveEntry entry;
        // A refused name becomes empty; the entry is kept so later offsets stay right, and the
        // installer skips it.
        entry.name = PluginFileName(QByteArray(raw.data(), qsizetype(raw.size())));
        // The content starts right after the length, and Skip moves past it to the next entry.
        entry.offset = archive.Position();
        entry.size = size;
        entries.push_back(entry);
        archive.Skip(size);
    }
    return entries;
}

QByteArray Sha256FromHex(const QString& sha256) {
    const QString text = sha256.trimmed();
    if (text.size() != 64) return QByteArray();
    // QByteArray::fromHex skips invalid characters silently, so every digit is checked first; 64
    // digits give 32 bytes.
    for (const QChar c : text)
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(c)) return QByteArray();
    return QByteArray::fromHex(text.toLatin1());
}

bool PluginDigestMatches(ByteView bytes, const QString& sha256) {
    const QByteArray expected = Sha256FromHex(sha256);
    if (expected.isEmpty()) return false;
    const QByteArray actual = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
        QCryptographicHash::Sha256);
    return actual == expected;
}

ArchiveOutcome InstallPluginArchive(const QString& archivePath, const QString& folder,
                                    const QString& sha256, int* written) {
    if (written) *written = 0;
    try {
        TQFile archive(QFile::encodeName(archivePath).toStdString(), "r");
        // The digest covers the whole file and is checked before parsing, so a mismatching archive
        // is never unpacked.
        if (!PluginDigestMatches(archive.Bytes(), sha256)) return ArchiveOutcome::Corrupted;
        const auto entries = ParsePluginArchive(archive);
        if (!entries) return ArchiveOutcome::Corrupted;
        const QDir target(folder);
        for (const PluginArchiveEntry& entry : *entries) {
            if (entry.name.isEmpty()) continue;
            const ByteView content =
                archive.Bytes().subspan(std::size_t(entry.offset), std::size_t(entry.size));
            // written counts only files actually made; a failed write is passed over without
            // stopping the rest.
            if (WriteProgram(target.filePath(entry.name), content) && written) ++*written;
        }
        return ArchiveOutcome::Installed;
    } catch (const std::exception&) {  // missing, unreadable or too large to map
        return ArchiveOutcome::Corrupted;
    }
}
