// Picture files that become programs for their own computer: a Koala or Art Studio picture a
// Commodore 64 program (.prg), an Atari Graphics 8 screen an Atari executable (.xex). Each
// output is a fixed viewer laid around the unchanged picture bytes; the file's size is the
// only thing checked.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/qfile.h"

// One stretch of an output file, in file order.
enum class ProgramPieceKind {
    Bytes,  // the fixed bytes
    Zeros,  // `value` bytes of 00
    Input,  // the input file from byte `value` to its end
    Byte,   // the byte `value`
    Word,   // `value` as two bytes, low byte first
};

struct ProgramPiece {
    ProgramPieceKind kind;
    std::span<const std::uint8_t> bytes = {};
    int value = 0;
};

struct ExecutableConversion {
    const char* name;              // "KoalaToPrg", the function that runs it
    const char* menuCaption;       // the window's menu item
    const char* openFilter;        // description|pattern of the open dialog
    const char* inputExtension;    // with its dot, lower case
    int inputSize;                 // the only size accepted, in bytes
    const char* outputExtension;   // replaces the input's extension
    const char* wrongSizeMessage;  // shown for any other size
    std::span<const ProgramPiece> pieces;
};

// The three conversions, in menu order: Koala to PRG, Art Studio to PRG, Graphics 8 to XEX.
std::span<const ExecutableConversion> ExecutableConversions();

// The conversion whose input extension is `extension` (with its dot, any case), or nullptr.
const ExecutableConversion* FindExecutableConversion(std::string_view extension);

// The whole output for `input`, or nothing when the input is not exactly the required size.
std::optional<ByteArr> BuildExecutable(const ExecutableConversion& conversion, ByteView input);

// 101-byte viewer, 6042 bytes of 00, the 10003-byte Koala file: 16146 bytes.
std::optional<ByteArr> KoalaToPrg(ByteView input);
// 86-byte viewer, the 9003-byte Art Studio file without its load address: 9087 bytes.
std::optional<ByteArr> ArtStudioToPrg(ByteView input);
// Three segments: the 7680-byte screen padded to 8000 bytes at 2010, display list and code at
// 4000, the run address 40CA: 8347 bytes.
std::optional<ByteArr> Gr8ToXex(ByteView input);

// What converting a file gave: the output's name and, on failure, the message to show.
struct ConversionOutcome {
    bool succeeded = false;
    std::string outputName;
    std::string message;
};

// Converts the file `inputName` and writes the output beside it, named as the input with the
// conversion's extension. The input's size is checked before anything is read; a wrong size,
// an input that cannot be read, an output that would replace the input and an output that
// cannot be written each give a message and leave no output (a file already there under the
// output's name stays as it was).
ConversionOutcome ConvertPictureFile(const ExecutableConversion& conversion,
                                     const std::string& inputName);

// The message for an output name that is the input file itself.
inline constexpr const char* kOutputReplacesInputMessage =
    "The output would replace the input file";
