#include "writers/executables/conversions.h"

#include <filesystem>
#include <system_error>

#include "core/atomic_file.h"
#include "core/file_names.h"
#include "writers/executables/viewer_programs.h"

namespace {

using Kind = ProgramPieceKind;

// The Koala viewer loads at 0801 and expects the file's load address at 1FFE, so that the
// bitmap lands at 2000; the gap between is zeros.
constexpr int kKoalaGap = 0x1FFE - 0x0801 - (int(kKoalaViewer.size()) - 2);
constexpr ProgramPiece kKoalaToPrg[] = {
    {Kind::Bytes, kKoalaViewer},
    {Kind::Zeros, {}, kKoalaGap},
    {Kind::Input, {}, 0},
};

// Art Studio files load at 2000 themselves; here their load address is dropped and the
// picture follows the viewer at once, which moves the bitmap into place.
constexpr ProgramPiece kArtStudioToPrg[] = {
    {Kind::Bytes, kArtStudioViewer},
    {Kind::Input, {}, 2},
};

// An Atari load file: FF FF, then segments of first address, last address and bytes. The
// screen segment is 8000 bytes, the screen's 7680 followed by one 0E and zeros; the last
// segment sets the run address (02E0) to the code after the display list.
constexpr int kScreenPadding = 8000 - 7680 - 1;
constexpr int kViewerAddress = 0x4000 + int(kScreen8DisplayList.size());
constexpr ProgramPiece kGr8ToXex[] = {
    {Kind::Word, {}, 0xFFFF},
    {Kind::Word, {}, 0x2010},
    {Kind::Word, {}, 0x2010 + 8000 - 1},
    {Kind::Input, {}, 0},
    {Kind::Byte, {}, 0x0E},
    {Kind::Zeros, {}, kScreenPadding},
    {Kind::Word, {}, 0x4000},
    {Kind::Word, {}, kViewerAddress + int(kScreen8ViewerCode.size()) - 1},
    {Kind::Bytes, kScreen8DisplayList},
    {Kind::Bytes, kScreen8ViewerCode},
    {Kind::Word, {}, 0x02E0},
    {Kind::Word, {}, 0x02E1},
    {Kind::Word, {}, kViewerAddress},
};

constexpr ExecutableConversion kConversions[] = {
    {"KoalaToPrg", ".KOA to C64 Multicolor .PRG", "KOA - Koala Painter|*.koa", ".koa", 10003,
     ".prg", "Input file is not a valid .KOA image", kKoalaToPrg},
    {"ArtStudioToPrg", ".ART to C64 Multicolor .PRG", "ART - Art Studio|*.art", ".art", 9003,
     ".prg", "Input file is not a valid .ART image", kArtStudioToPrg},
    {"Gr8ToXex", ".GR8 to Atari .XEX", "GR8 - Atari Screen 8|*.gr8", ".gr8", 7680, ".xex",
     "Input file is not a valid .GR8 image", kGr8ToXex},
};

constexpr std::size_t PieceSize(const ProgramPiece& piece, int inputSize) {
    switch (piece.kind) {
        case Kind::Bytes:
            return piece.bytes.size();
        case Kind::Zeros:
            return std::size_t(piece.value);
        case Kind::Input:
            return std::size_t(inputSize - piece.value);
        case Kind::Byte:
            return 1;
        case Kind::Word:
            return 2;
    }
    return 0;
}

constexpr std::size_t OutputSize(const ExecutableConversion& conversion) {
    std::size_t size = 0;
    for (const ProgramPiece& piece : conversion.pieces)
        size += PieceSize(piece, conversion.inputSize);
    return size;
}

static_assert(OutputSize(kConversions[0]) == 16146);
static_assert(OutputSize(kConversions[1]) == 9087);
static_assert(OutputSize(kConversions[2]) == 8347);

std::string Quoted(const std::string& fileName) {
    return "\"" + fileName + "\"";
}

}  // namespace

std::span<const ExecutableConversion> ExecutableConversions() {
    return kConversions;
}

const ExecutableConversion* FindExecutableConversion(std::string_view extension) {
    const std::string wanted = LowerCase(std::string(extension));
    for (const ExecutableConversion& conversion : kConversions)
        if (wanted == conversion.inputExtension) return &conversion;
    return nullptr;
}

std::optional<ByteArr> BuildExecutable(const ExecutableConversion& conversion, ByteView input) {
    if (input.size() != std::size_t(conversion.inputSize)) return std::nullopt;
    ByteArr output;
    output.reserve(OutputSize(conversion));
    for (const ProgramPiece& piece : conversion.pieces) {
        switch (piece.kind) {
            case Kind::Bytes:
                output.insert(output.end(), piece.bytes.begin(), piece.bytes.end());
                break;
            case Kind::Zeros:
                output.insert(output.end(), std::size_t(piece.value), 0x00);
                break;
            case Kind::Input:
                output.insert(output.end(), input.begin() + piece.value, input.end());
                break;
            case Kind::Byte:
                output.push_back(std::uint8_t(piece.value));
                break;
            case Kind::Word:
                output.push_back(std::uint8_t(piece.value & 0xFF));
                output.push_back(std::uint8_t(piece.value >> 8));
                break;
        }
    }
    return output;
}

std::optional<ByteArr> KoalaToPrg(ByteView input) {
    return BuildExecutable(kConversions[0], input);
}

std::optional<ByteArr> ArtStudioToPrg(ByteView input) {
    return BuildExecutable(kConversions[1], input);
}

std::optional<ByteArr> Gr8ToXex(ByteView input) {
    return BuildExecutable(kConversions[2], input);
}

ConversionOutcome ConvertPictureFile(const ExecutableConversion& conversion,
                                     const std::string& inputName) {
    namespace fs = std::filesystem;
    ConversionOutcome outcome;
    outcome.outputName = ChangeFileExt(inputName, conversion.outputExtension);
    const auto fail = [&](std::string message) {
        outcome.message = std::move(message);
        return outcome;
    };
    const fs::path input = PathFromUtf8(inputName);
    std::error_code error;
    if (!fs::is_regular_file(input, error)) return fail("Cannot open file " + Quoted(inputName));
    // The size decides before a byte is read, so a huge file costs nothing.
    const std::uintmax_t size = fs::file_size(input, error);
    if (error) return fail("Cannot open file " + Quoted(inputName));
    if (size != std::uintmax_t(conversion.inputSize)) return fail(conversion.wrongSizeMessage);
    // A file chosen under the output's own extension ("x.prg" given to the Koala conversion)
    // would be replaced by its own program.
    if (fs::equivalent(input, PathFromUtf8(outcome.outputName), error))
        return fail(kOutputReplacesInputMessage);
    try {
        const TQFile file(inputName, "r");
        std::optional<ByteArr> program = BuildExecutable(conversion, file.Bytes());
        // The file changed size since it was measured.
        if (!program) return fail(conversion.wrongSizeMessage);
        WriteFileAtomically(outcome.outputName, *program);
    } catch (const std::exception& failure) {
        return fail(failure.what());
    }
    outcome.succeeded = true;
    return outcome;
}
