/*
 * Chooses a decoder by the file name's extension alone and runs it on the file's whole byte
 * buffer. A false return or a std::exception becomes kReadUnsupportedFormat. FindPackDecoder is
 * the lookup behind the reader and both queries. The .GED row, whose decoder is DeclineFile, makes
 * an extension known yet never decoded.
 */
#include "readers/general/general_pack.h"

#include <string_view>

#include "core/file_names.h"
#include "readers/common/png_decoder.h"
#include "readers/common/tiff_decoder.h"
#include "readers/general/cel_decoder.h"
#include "readers/general/pcd_decoder.h"
#include "readers/general/pcx_decoder.h"
#include "readers/general/psd_decoder.h"
#include "readers/general/psp_decoder.h"
#include "readers/general/rla_decoder.h"
#include "readers/general/sgi_decoder.h"

namespace {

using PackDecoder = bool (*)(const std::uint8_t* data, std::size_t size, TQBitmap& image);

// Formats whose decoders are not written yet decline every file.
bool DeclineFile(const std::uint8_t*, std::size_t, TQBitmap&) {
    return false;
}

struct PackRow {
    // Unlike the reader table's keys, these keep the leading dot, because they are matched against
    // the upper-cased ExtractFileExt result.
    const char* extensions;  // upper case, with the dot, separated by spaces
    PackDecoder decoder;
};

constexpr PackRow kPackRows[] = {
    {".CEL", DecodeCel},                 // Autodesk Animator
    {".BW .RGB .RGBA .SGI", DecodeSgi},  // SGI with 16 bits per channel
    {".TIF .TIFF", DecodeTiff},          //
    {".PCX .PCC", DecodePcx},            // ZSoft PCX of every depth
    {".PCD", DecodePcd},                 // Kodak Photo CD
    {".RLA .RPF", DecodeRla},            // Wavefront RLA
    {".PSD .PDD", DecodePsd},            // Photoshop
    {".PSP", DecodePsp},                 // Paint Shop Pro
    {".PNG .PNG00 .PNG8 .PNG24 .PNG32 .PNG48 .PNG64", DecodePng},
    {".GED", DeclineFile},  // Arts & Letters
};

PackDecoder FindPackDecoder(const std::string& fileName) {
    // For example, "scan.Tiff" gives ".TIFF", which the second entry of the TIFF row matches. A
    // name with no extension finds nothing.
    const std::string extension = UpperCase(ExtractFileExt(fileName));
    if (extension.empty()) return nullptr;
    // A linear scan in row order; the first row listing the extension wins.
    for (const PackRow& row : kPackRows) {
        std::string_view list = row.extensions;
        while (!list.empty()) {
            const auto space = list.find(' ');
            if (list.substr(0, space) == extension) return row.decoder;
            list = space == std::string_view::npos ? std::string_view() : list.substr(space + 1);
        }
    }
    return nullptr;
}

}  // namespace

ReadResult ReadWithGeneralPack(const std::string& fileName, TQFile& file, TQBitmap& image) {
    const PackDecoder decoder = FindPackDecoder(fileName);
    if (!decoder) return kReadUnsupportedFormat;
    // An exception derived from std::exception is treated like a false return; exceptions of other
    // types still propagate.
    try {
        if (decoder(file.Data(), std::size_t(file.Size()), image)) return kReadOk;
    } catch (const std::exception&) {
    }
    return kReadUnsupportedFormat;
}

bool GeneralPackKnows(const std::string& fileName) {
    return FindPackDecoder(fileName) != nullptr;
}

bool GeneralPackDecodes(const std::string& fileName) {
    const PackDecoder decoder = FindPackDecoder(fileName);
    // Known but not decoding: true for every row except the DeclineFile one.
    return decoder != nullptr && decoder != DeclineFile;
}
