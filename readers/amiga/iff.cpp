#include "readers/amiga/iff.h"

#include <algorithm>

#include "readers/amiga/bit_planes.h"
#include "readers/amiga/iff_chunks.h"
#include "readers/common/byte_fields.h"
#include "readers/common/pack_bits.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"
#include "readers/common/scratch_bytes.h"

namespace {

enum class FormKind { kInterleaved, kChunky, kContiguous };

// "ILBM" interleaves the planes row by row, "PBM " stores one byte per pixel and "ACBM" keeps
// each plane whole, one after another, in its ABIT chunk.
constexpr struct {
    std::string_view type;
    FormKind kind;
} kForms[] = {
    {"ILBM", FormKind::kInterleaved},
    {"PBM ", FormKind::kChunky},
    {"ACBM", FormKind::kContiguous},
};

// BMHD, big-endian: width, height, x and y position, planes, masking, compression, a pad
// byte, the transparent colour, x and y aspect, page width and height. Only these are used.
struct BitmapHeader {
    int width = 0, height = 0, planes = 0, masking = 0, compression = 0;
};

constexpr int kMaxPlanes = 32;  // values are 32 bits wide
constexpr int kMaskPlane = 1;   // masking value: a mask plane follows the colour planes
constexpr int kByteRun1 = 1;    // compression value
// The most pixels one byte of a file can describe: a two-byte ByteRun1 packet unpacks to 128
// bytes, 1024 pixels of a one-plane picture (512 a byte), or 128 pixels of a "PBM " (64).
constexpr std::int64_t kDensestPlanarPixelsPerByte = 512;
constexpr std::int64_t kDensestChunkyPixelsPerByte = 64;

BitmapHeader ParseBitmapHeader(IffBytes data) {
    return {WordBEAt(data, 0), WordBEAt(data, 2), ByteAt(data, 8), ByteAt(data, 9),
            ByteAt(data, 10)};
}

// CMAP: red, green, blue entries; a last entry the chunk cuts short takes 0 for what it lacks.
// Only 256 entries are kept.
void ReadColourMap(IffBytes data, Palette256& palette) {
    const std::size_t entries = std::min<std::size_t>((data.size() + 2) / 3, palette.size());
    for (std::size_t i = 0; i < entries; ++i)
        palette[i] =
            PackARGB(ByteAt(data, 3 * i), ByteAt(data, 3 * i + 1), ByteAt(data, 3 * i + 2), 255);
}

// Planes stored `planeStep` bytes apart from one another and `rowStep` bytes from one row to
// the next.
void DecodePlanes(IffBytes data, const BitmapHeader& header, std::int64_t planeStep,
                  std::int64_t rowStep, const Palette256& palette, TQBitmap& image) {
    // Up to 8 planes index the colour map; more give true colour.
    PlaneRowSource source(data, header.planes, PlaneRowBytes(header.width));
    const std::uint8_t* planeRows[kMaxPlanes];
    for (int y = 0; y < header.height; ++y) {
        for (int p = 0; p < header.planes; ++p)
            planeRows[p] = source.Row(p, y * rowStep + p * planeStep);
        if (header.planes <= 8)
            CombineIndexedRow(planeRows, header.planes, palette, image.ScanLine(y), header.width);
        else
            CombineTrueColourRow(planeRows, header.planes, image.ScanLine(y), header.width);
    }
}

// "PBM " rows hold one byte per pixel, padded to an even length as Deluxe Paint writes them;
// data of exactly width x height bytes comes from a writer that does not pad.
void DecodeChunky(IffBytes data, const BitmapHeader& header, const Palette256& palette,
                  TQBitmap& image) {
    const std::int64_t pixels = std::int64_t(header.width) * header.height;
    const std::int64_t rowBytes =
        std::int64_t(data.size()) == pixels ? header.width : header.width + (header.width & 1);
    // A byte holds at most 8 planes; past 8 the byte is the red level, as planar true colour
    // takes planes 0-7.
    const std::uint8_t keep = header.planes >= 8 ? 0xFF : std::uint8_t((1u << header.planes) - 1u);
    const auto colour = [&](std::uint8_t value) {
        return header.planes <= 8 ? palette[value] : PackARGB(value, 0, 0, 255);
    };
    for (int y = 0; y < header.height; ++y) {
        const std::int64_t at = y * rowBytes;
        const int count =
            int(std::clamp<std::int64_t>(std::int64_t(data.size()) - at, 0, header.width));
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < count; ++x) row[x] = colour(data[std::size_t(at + x)] & keep);
        // Bytes the data no longer holds read as 0, as missing plane rows do.
        std::fill(row + count, row + header.width, colour(0));
    }
}

// BODY: interleaved plane rows (and the mask plane's row when there is one) or chunky rows,
// ByteRun1-packed or plain.
void DecodeBody(IffBytes body, FormKind kind, const BitmapHeader& header, const Palette256& palette,
                TQBitmap& image) {
    const bool chunky = kind == FormKind::kChunky;
    const std::int64_t rowBytes =
        chunky ? header.width + (header.width & 1) : PlaneRowBytes(header.width);
    const int storedPlanes = chunky ? 1 : header.planes + (header.masking == kMaskPlane);
    IffBytes data = body;
    ScratchBytes unpacked(header.compression == kByteRun1
                              ? std::size_t(header.height) * std::size_t(storedPlanes) *
                                    std::size_t(rowBytes)
                              : 0);
    if (header.compression == kByteRun1)
        data = unpacked.Bytes().first(UnpackPackBits(body, unpacked.Bytes()));
    if (chunky)
        DecodeChunky(data, header, palette, image);
    else
        DecodePlanes(data, header, rowBytes, storedPlanes * rowBytes, palette, image);
}

}  // namespace

ReadResult ReadIff(const std::string&, TQFile& file, TQBitmap& image) {
    const IffBytes bytes(file.Data(), std::size_t(file.Size()));
    if (!IsIffForm(bytes)) return kReadCannotOpen;
    const auto form = std::find_if(std::begin(kForms), std::end(kForms),
                                   [&](const auto& f) { return f.type == IffFormType(bytes); });
    if (form == std::end(kForms)) return kReadUnsupportedSubformat;
    const FormKind kind = form->kind;

    BitmapHeader header;
    bool haveHeader = false, haveBody = false;
    Palette256 palette;
    palette.fill(PackARGB(0, 0, 0, 255));
    IffChunkWalker chunks(bytes);
    IffChunk chunk;
    while (chunks.Next(chunk)) {
        if (chunk.id == "BMHD") {
            header = ParseBitmapHeader(chunk.data);
            const std::int64_t densest = kind == FormKind::kChunky ? kDensestChunkyPixelsPerByte
                                                                   : kDensestPlanarPixelsPerByte;
            if (header.planes > kMaxPlanes ||
                !RasterDescribable(header.width, header.height, std::int64_t(bytes.size()),
                                   densest))
                return kReadCannotOpen;
            image.SetSize(header.width, header.height);
            haveHeader = true;
        } else if (chunk.id == "CMAP") {
            ReadColourMap(chunk.data, palette);
        } else if (chunk.id == "BODY" && haveHeader) {
            DecodeBody(chunk.data, kind, header, palette, image);
            haveBody = true;
        } else if (chunk.id == "ABIT" && haveHeader) {
            // Each plane whole, top row first, then the next plane.
            const std::int64_t rowBytes = PlaneRowBytes(header.width);
            DecodePlanes(chunk.data, header, rowBytes * header.height, rowBytes, palette, image);
            haveBody = true;
        }
    }
    return haveHeader && haveBody ? kReadOk : kReadCannotOpen;
}
