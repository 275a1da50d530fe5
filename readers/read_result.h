// The result code that every reader, the reader dispatch and every decoder stage returns,
// and the message the open pipeline shows for it.
#pragma once

#include <cstdint>
#include <string>

enum ReadResult : std::uint8_t {
    kReadOk = 0,
    kReadUnsupportedFormat = 1,     // recognised family, variant not decoded; or no reader
    kReadCannotOpen = 2,            // not this format, wrong size, bad signature, damaged data
    kReadUnsupportedSubformat = 3,  //
    kReadTooBig = 4,                // width or height over 3000 (header-sized formats only)
    kReadFileTooBig = 20,           // file over 1 GiB
    kReadEmpty = 21,                // empty file, or its size cannot be read
    kReadMissing = 22,              // no such file, or a folder
};

// Readers of header- and text-sized formats refuse pictures wider or taller than this.
constexpr int kMaxHeaderDimension = 3000;

// The status-panel message for a failure code, naming the file without its folder, e.g.
// Image "x.koa" can't be opened.
std::string ReadResultMessage(int code, const std::string& fileName);
