// The thumbnail cache "Thumbs.tdb" kept in the browsed folder, so that a second visit needs
// no decoding. Little-endian, packed: the 20 characters of kThumbsDbMagic, then records to
// the end of the file, each a 16-bit name length, the file name without folder, a 16-bit JPEG
// length and the JPEG bytes. Records belong to whatever file carries the name: there is no
// count, date or checksum.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class FolderFiles;

constexpr char kThumbCacheName[] = "Thumbs.tdb";
// One record's name and JPEG each fit in 16 bits.
constexpr std::size_t kMaxThumbRecordField = 65535;

// The cache file of the listed folder ("" when nothing is listed).
QString ThumbCachePath(const FolderFiles& files);

// Gives every listed file named in `bytes` its thumbnail (state 6). Names are matched without
// regard to letter case, an exact match first; a later record of the same name replaces an
// earlier one; records for files not listed, for folders and ".tdb" files are skipped. Bytes
// with a foreign magic are ignored; a damaged record ends the reading, keeping what came
// before. Returns the number of records taken.
int ApplyThumbCache(FolderFiles& files, const std::vector<std::uint8_t>& bytes);
// Reads the listed folder's cache file, if there is one, through ApplyThumbCache.
int LoadThumbCache(FolderFiles& files);

// The cache for the list: the magic, then one record per entry holding a thumbnail, in list
// order. A thumbnail whose JPEG exceeds 65,535 bytes is left out.
std::vector<std::uint8_t> EncodeThumbCache(const FolderFiles& files);
// Writes EncodeThumbCache atomically into the listed folder, even when no entry has a
// thumbnail (the magic alone). False, and nothing changed, when the folder cannot be written
// or nothing is listed.
bool SaveThumbCache(const FolderFiles& files);
