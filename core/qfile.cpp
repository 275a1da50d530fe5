/*
 * Implements TQFile over three backings: a memory-mapped file for reading, a growable byte vector,
 * and a disk file written directly. Every read goes through the bytes_ view and position_, so
 * reading a disk writer yields nothing. The first write to a mapped stream copies the mapping into
 * data_ through EnsureWritable, and bytes_ then views data_. Fixed-width integer reads use
 * NextBytes, which points into the stream or into a zero-filled spare near the end. Free helpers
 * swap byte order and test whether a file exists.
 */
#include "core/qfile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

#include "core/file_names.h"
#include "core/mapped_file.h"

TQFile::TQFile(const std::string& fileName, std::string_view mode) : fileName_(fileName) {
    // Every member keeps its default: an empty byte view at position 0, with no map and no disk
    // file.
    if (fileName == kMemoryName) return;
    const auto path = PathFromUtf8(fileName);
    // Only the exact mode "w" writes; "wb" or "a" fall through to mapping for reading.
    if (mode == "w") {
#ifdef _WIN32
        diskFile_ = _wfopen(path.c_str(), L"wb");
#else
        diskFile_ = std::fopen(path.c_str(), "wb");
#endif
        if (!diskFile_) throw TQFileOpenError("Cannot create file \"" + fileName + "\"");
        return;
    }
    // Of the map statuses handled here, TooBig becomes std::bad_alloc and CannotOpen becomes
    // TQFileOpenError.
    mapped_ = std::make_unique<MappedFile>(path, kMaxMemorySize);
    switch (mapped_->GetStatus()) {
        case MappedFile::Status::Ok:
            break;
        case MappedFile::Status::TooBig:
            throw std::bad_alloc();
        case MappedFile::Status::CannotOpen:
            throw TQFileOpenError("Cannot open file \"" + fileName + "\"");
    }
    // bytes_ views the mapping, so mapped_ must stay alive until EnsureWritable copies it.
    bytes_ = mapped_->Bytes();
}

// bytes_ is declared after data_, so it is built from data_ after the move, not from the argument.
TQFile::TQFile(ByteArr bytes) : fileName_(kMemoryName), data_(std::move(bytes)), bytes_(data_) {}

TQFile::~TQFile() {
    // Only disk writers hold a handle; the mapping goes with mapped_'s own destructor.
    if (diskFile_) std::fclose(diskFile_);
}

void TQFile::Seek(std::int64_t position) {
    position_ = std::max<std::int64_t>(position, 0);
    // The disk handle follows the position, so seeking back makes later writes overwrite earlier
    // bytes.
    if (diskFile_) std::fseek(diskFile_, long(position_), SEEK_SET);
}

std::size_t TQFile::Peek(void* destination, std::size_t count) const {
    if (position_ >= std::int64_t(bytes_.size())) return 0;
    // n is the smaller of count and the bytes left; for example, 10 bytes at position 7 with count
    // 5 give 3.
    const std::size_t n = std::min(count, std::size_t(std::int64_t(bytes_.size()) - position_));
    if (n > 0) std::memcpy(destination, bytes_.data() + position_, n);
    return n;
}

std::size_t TQFile::Read(void* destination, std::size_t count) {
    // The position moves by the bytes actually copied, so a short read near the end stops at
    // Size().
    const std::size_t n = Peek(destination, count);
    position_ += std::int64_t(n);
    return n;
}

// Points at the next `width` bytes and consumes them; near the end of the stream the bytes
// that are left are copied into `spare` and the rest is zero.
const std::uint8_t* TQFile::NextBytes(int width, std::uint8_t (&spare)[4]) {
    // When the whole value lies inside the stream, its bytes are read in place without copying.
    if (position_ + width <= std::int64_t(bytes_.size())) {
        const std::uint8_t* bytes = bytes_.data() + position_;
        position_ += width;
        return bytes;
    }
    // For example, width 4 with bytes b0 b1 left: the caller's zeroed spare becomes b0 b1 0 0 and
    // the position lands at the end.
    Read(spare, std::size_t(width));
    return spare;
}

std::uint32_t TQFile::ReadLittle(int width) {
    std::uint8_t spare[4] = {};
    const std::uint8_t* bytes = NextBytes(width, spare);
    std::uint32_t value = 0;
    // The last byte is shifted in first, so bytes 34 12 with width 2 give 0x1234.
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

std::uint32_t TQFile::ReadBig(int width) {
    std::uint8_t spare[4] = {};
    const std::uint8_t* bytes = NextBytes(width, spare);
    std::uint32_t value = 0;
    // The first byte is shifted in first, so bytes 12 34 give 0x1234.
    for (int i = 0; i < width; ++i) value = (value << 8) | bytes[i];
    return value;
}

float TQFile::ReadSingle() {
    // memcpy carries the bit pattern unchanged; for example, 0x3F800000 gives 1.0f.
    const std::uint32_t bits = ReadDWord();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float TQFile::ReadSingleBE() {
    const std::uint32_t bits = ReadDWordBE();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint32_t TQFile::ReadVarInt() {
    std::uint32_t value = 0;
    // At most four groups of seven bits, so the result fits in 28 bits; bytes 81 00 give 128.
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t byte = ReadByte();
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80)) break;
    }
    return value;
}

std::string TQFile::ReadString(std::int64_t count) {
    // With Size() 100, a count of 0 asks for 100 bytes and -4 for 96; the length is still capped
    // at Remaining().
    if (count < 1) count += Size();
    if (count <= 0) return {};
    std::string text(std::size_t(std::min(count, Remaining())), '\0');
    Read(text.data(), text.size());
    return text;
}

ByteArr TQFile::ReadBytes(std::int64_t count) {
    // The limit is checked before allocating, so a corrupt length cannot request a huge vector.
    if (count < 0 || count > kMaxMemorySize) throw std::bad_alloc();
    ByteArr bytes(std::size_t(count), 0);
    Read(bytes.data(), bytes.size());
    return bytes;
}

bool TQFile::ReadBuffer(ByteArr& buffer, std::int64_t count, std::int64_t offset) {
    if (offset < 0 || count <= 0 || offset >= std::int64_t(buffer.size())) return false;
    // For example, a buffer of 10 with offset 8 and count 5 receives 2 bytes.
    count = std::min<std::int64_t>(count, std::int64_t(buffer.size()) - offset);
    return Read(buffer.data() + offset, std::size_t(count)) > 0;
}

// Reads chunk after chunk until one holds a terminator; the text is what precedes it in that
// chunk, and the position moves just past it. A chunk without terminator is dropped, and at the
// end of the stream the last chunk read is the result.
std::string TQFile::ReadTerminated(std::size_t chunkSize, std::string_view terminators) {
    // A zero chunk size would never advance the position and would loop forever.
    if (chunkSize == 0) chunkSize = 1;
    std::string_view chunk;
    while (position_ < std::int64_t(bytes_.size())) {
        const std::size_t n = std::min(chunkSize, std::size_t(Remaining()));
        chunk = std::string_view(reinterpret_cast<const char*>(bytes_.data()) + position_, n);
        const std::size_t k = chunk.find_first_of(terminators);
        if (k != std::string_view::npos) {
            // The terminator itself is skipped, so "ab\r\ncd" yields "ab", then an empty line,
            // then "cd".
            position_ += std::int64_t(k) + 1;
            return std::string(chunk.substr(0, k));
        }
        // For example, maxLength 4 on "abcdefg\n" drops "abcd" and returns "efg".
        position_ += std::int64_t(n);
    }
    // If the stream was already at its end, chunk is still empty and the result is "".
    return std::string(chunk);
}

std::string TQFile::ReadLine(int maxLength) {
    // A maxLength below 1 reads one byte per chunk.
    return ReadTerminated(std::size_t(std::max(maxLength, 1)), std::string_view("\r\n", 2));
}

std::string TQFile::ReadToken(int maxLength) {
    return ReadTerminated(std::size_t(std::max(maxLength, 1)), std::string_view("\r\n ", 3));
}

std::string TQFile::ReadUntil(char delimiter) {
    // Text longer than 4096 bytes before the delimiter loses its leading whole chunks.
    return ReadTerminated(4096, std::string_view(&delimiter, 1));
}

void TQFile::EnsureWritable(std::int64_t end) {
    // Checked first, so an oversized write throws before the stream changes.
    if (end > kMaxMemorySize) throw std::bad_alloc();
    if (mapped_) {
        // Dropping the map invalidates any Data() pointer taken before this write.
        data_.assign(bytes_.begin(), bytes_.end());
        mapped_.reset();
    }
    // The buffer only grows, and its new bytes are zero, so a write after seeking past the end
    // leaves zeros in the gap.
    if (end > std::int64_t(data_.size())) data_.resize(std::size_t(end), 0);
    // resize may move data_'s storage, so bytes_ is pointed at it again each time.
    bytes_ = data_;
}

void TQFile::WriteBytes(const void* source, std::size_t count) {
    if (count == 0) return;
    if (diskFile_) {
        if (std::fwrite(source, 1, count, diskFile_) != count)
            throw TQFileOpenError("Cannot write file \"" + fileName_ + "\"");
        position_ += std::int64_t(count);
        // diskSize_ keeps the furthest byte written, so Size() does not shrink after seeking back.
        diskSize_ = std::max(diskSize_, position_);
        return;
    }
    EnsureWritable(position_ + std::int64_t(count));
    std::memcpy(data_.data() + position_, source, count);
    position_ += std::int64_t(count);
}

void TQFile::WriteWord(std::uint16_t value) {
    // Least significant byte first: 0x1234 is written as 34 12.
    const std::uint8_t bytes[2] = {std::uint8_t(value), std::uint8_t(value >> 8)};
    WriteBytes(bytes, 2);
}

void TQFile::WriteDWord(std::uint32_t value) {
    const std::uint8_t bytes[4] = {std::uint8_t(value), std::uint8_t(value >> 8),
                                   std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
    WriteBytes(bytes, 4);
}

void TQFile::WriteWordBE(std::uint16_t value) {
    // Most significant byte first: 0x1234 is written as 12 34.
    const std::uint8_t bytes[2] = {std::uint8_t(value >> 8), std::uint8_t(value)};
    WriteBytes(bytes, 2);
}

void TQFile::WriteDWordBE(std::uint32_t value) {
    const std::uint8_t bytes[4] = {std::uint8_t(value >> 24), std::uint8_t(value >> 16),
                                   std::uint8_t(value >> 8), std::uint8_t(value)};
    WriteBytes(bytes, 4);
}

void TQFile::CopyFrom(TQFile& source, std::int64_t count, std::int64_t position) {
    // Only positive positions seek, so neither -1 nor 0 moves the stream.
    if (position > 0) Seek(position);
    if (count < 0) throw TQFileReadError("Stream read error");
    if (count == 0) return;
    // Only bytes held in memory can be read; a stream writing to disk has none.
    const std::int64_t readable = std::int64_t(source.Bytes().size()) - source.Position();
    // For example, with 4 source bytes left and count 8, those 4 bytes are written and then
    // TQFileReadError is thrown.
    const std::int64_t available = std::min(count, std::max<std::int64_t>(readable, 0));
    if (available > 0) {
        WriteBytes(source.Data() + source.Position(), std::size_t(available));
        source.Skip(available);
    }
    if (available < count) throw TQFileReadError("Stream read error");
}

void TQFile::Replicate(TQFile& source, std::int64_t count, std::int64_t times) {
    if (count <= 0 || times <= 0) return;
    // Compares times against a quotient instead of multiplying, so count * times cannot overflow.
    if (count > kMaxMemorySize || times > kMaxMemorySize / count) throw std::bad_alloc();
    const ByteArr pattern = source.ReadBytes(count);
    // Grows a memory stream once to its final size, throwing before any write when that exceeds
    // the limit; for a disk writer, the call with 0 changes nothing.
    EnsureWritable(diskFile_ ? 0 : position_ + count * times);
    for (std::int64_t i = 0; i < times; ++i) WriteBytes(pattern.data(), pattern.size());
}

std::uint32_t SwapDWord(std::uint32_t value) {
    // Reverses the byte order: 0x11223344 becomes 0x44332211.
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

float SwapSingle(std::uint32_t value) {
    const std::uint32_t swapped = SwapDWord(value);
    float result;
    std::memcpy(&result, &swapped, sizeof result);
    return result;
}

bool FileExists(const std::string& fileName) {
    std::error_code error;
    const auto status = std::filesystem::status(PathFromUtf8(fileName), error);
    // Any error counts as absent; a missing file reports not_found, which exists() rejects.
    if (error) return false;
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}
