// The plug-in archive "Plugins.arr": the 20-byte magic "KEZSVIEWER_ARCHIVE_1", then exactly
// 11 entries of a 50-byte zero-padded file name, a signed 32-bit little-endian length n and n
// bytes of content. Stored, not compressed; no count, checksum or trailer of its own, so the
// whole file is checked against a pinned SHA-256 digest before anything is unpacked.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/qfile.h"

struct PluginArchiveEntry {
    QString name;             // empty when the entry's name may not become a file (it is skipped)
    std::int64_t offset = 0;  // of the content within the archive
    std::int64_t size = 0;
};

constexpr int kPluginArchiveEntries = 11;
constexpr int kPluginArchiveNameSize = 50;
inline constexpr char kPluginArchiveMagic[] = "KEZSVIEWER_ARCHIVE_1";
inline constexpr char kPluginArchiveName[] = "Plugins.arr";

// Reads the magic and all 11 entries without taking any content; nullopt when the magic
// differs, a length is negative or runs past the end, or the file ends before the 11th entry.
std::optional<std::vector<PluginArchiveEntry>> ParsePluginArchive(TQFile& archive);

// The file name an entry's raw 50 bytes give (up to the first zero byte), or an empty string
// when it may not become a file in the plug-in folder: empty, "." or "..", holding "/", "\" or
// ":", not valid UTF-8, or the name of the archive itself.
QString PluginFileName(const QByteArray& raw);

// The 32 bytes of a hexadecimal SHA-256 digest (case ignored, spaces around it allowed);
// empty when the text is not one.
QByteArray Sha256FromHex(const QString& sha256);

// True when the SHA-256 of `bytes` is the hexadecimal digest `sha256` (case ignored); an empty
// or malformed digest never matches.
bool PluginDigestMatches(ByteView bytes, const QString& sha256);

enum class ArchiveOutcome { Installed, Corrupted };

// Verifies the archive file against `sha256`, parses it whole, and only then writes each entry
// into `folder` as an executable file (mode 0755) through a temporary file and a rename, so a
// link planted under an entry's name is replaced, never written through. Entries whose file
// cannot be made are skipped; of two with the same name the later wins. `written` (optional)
// receives the number of files written.
ArchiveOutcome InstallPluginArchive(const QString& archivePath, const QString& folder,
                                    const QString& sha256, int* written = nullptr);
