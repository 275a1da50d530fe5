/*
 * Maps upper-case file-name extensions to reader functions through one ordered table. Each row
 * names its keys as a space-separated list. Many rows pass a string equal to their own key list as
 * a template argument, so one generic reader serves several layouts. FindReader builds a hash
 * index from the rows on its first call and keeps it for the rest of the run. ReaderTable hands
 * out the rows themselves in table order. ReaderDecodes narrows FindReader to readers other than
 * ReadPendingFamily. The index is built from kReaderRows alone, so a row added there is found with
 * no other change.
 */
#include "readers/extension_table.h"

#include <string>
#include <unordered_map>

#include "readers/amiga/deep.h"
#include "readers/amiga/iff.h"
#include "readers/amiga/pic.h"
#include "readers/atari8/characters.h"
#include "readers/atari8/players.h"
#include "readers/atari8/registers.h"
#include "readers/atari8/screens.h"
#include "readers/atari8/two_colour.h"
#include "readers/atari_st/bitplanes.h"
#include "readers/atari_st/degas_packed.h"
#include "readers/atari_st/monochrome.h"
#include "readers/atari_st/tiny.h"
#include "readers/atari_st/true_colour.h"
#include "readers/atari_st/two_frame.h"
#include "readers/c64/layouts.h"
#include "readers/c64/mono.h"
#include "readers/c64/packed.h"
#include "readers/general/gif.h"
#include "readers/general/thumbs_db.h"
#include "readers/handheld/calculators.h"
#include "readers/handheld/ip_phone_image.h"
#include "readers/handheld/ithmb.h"
#include "readers/handheld/organiser_bitmaps.h"
#include "readers/handheld/phone_logos.h"
#include "readers/handheld/pocket_screens.h"
#include "readers/handheld/wireless_bitmap.h"
#include "readers/home/cpc_sprites.h"
#include "readers/home/grf.h"
#include "readers/home/macpaint.h"
#include "readers/home/one_bit_screens.h"
#include "readers/home/pnt.h"
#include "readers/home/sam_coupe.h"
#include "readers/home/sxg.h"
#include "readers/msx/bitmap_screens.h"
#include "readers/msx/colour_screens.h"
#include "readers/msx/palette_files.h"
#include "readers/msx/pattern_screens.h"
#include "readers/msx/screen_blocks.h"
#include "readers/pc/bmp.h"
#include "readers/pc/bmp_2bp.h"
#include "readers/pc/pcx.h"
#include "readers/pc/sgi.h"
#include "readers/pc/sun_raster.h"
#include "readers/pc/targa.h"
#include "readers/pending.h"
#include "readers/portable/c_header_image.h"
#include "readers/portable/fits.h"
#include "readers/portable/pam.h"
#include "readers/portable/pcl.h"
#include "readers/portable/pfm.h"
#include "readers/portable/pgx.h"
#include "readers/portable/portable_map.h"
#include "readers/portable/simple_headers.h"
#include "readers/portable/text_tables.h"
#include "readers/portable/vrml.h"
#include "readers/portable/xbm.h"
#include "readers/portable/xim.h"
#include "readers/portable/xpm.h"
#include "readers/workstation/dds.h"
#include "readers/workstation/dr_halo.h"
#include "readers/workstation/fixed_layouts.h"
#include "readers/workstation/j6i.h"
#include "readers/workstation/kps.h"
#include "readers/workstation/ngf.h"
#include "readers/workstation/pix.h"
#include "readers/workstation/radiance.h"
#include "readers/workstation/raw_dumps.h"
#include "readers/workstation/shared_decoders.h"
#include "readers/workstation/text_sizes.h"
#include "readers/workstation/tim.h"
#include "readers/workstation/xwd.h"

namespace {

// One row per reader; a family not decoded yet has one row for all its keys.
constexpr ReaderRow kReaderRows[] = {
    {"TDB", ReadThumbsDb},
    {"GIF", ReadGif},
    // Common PC and workstation raster formats.
    {"2BP", Read2Bp},
    {"PCX", ReadPcx},
    {"BW RGBA SGI RGB IRIS INT INTA", ReadSgi},
    {"TARGA TGA TPIC VDA ICB VST WIN BPX IVB", ReadTga},
    {"OZT", ReadOzt},
    {"SYS BMP RL4 RL8 VGA RLE BUM", ReadBmp},
    {"WZL", ReadWzl},
    {"OZB", ReadOzb},
    {"RAS SUN RAST RS SR IM1 IM8 IM24 IM32", ReadSunRaster},
    // Commodore 64 and 128: multicolour and hires screens (one table row each), packed and
    // interlaced pictures, then the formats with layouts of their own.
    {"KOA KLA", ReadC64Multicolour<"KOA KLA">},
    {"A64", ReadC64Multicolour<"A64">},
    {"CDU", ReadC64Multicolour<"CDU">},
    {"CHE", ReadC64Multicolour<"CHE">},
    {"CWG", ReadC64Multicolour<"CWG">},
    {"DOL", ReadC64Multicolour<"DOL">},
    {"DRZ", ReadC64Multicolour<"DRZ">},
    {"FPT", ReadC64Multicolour<"FPT">},
    {"GIG", ReadC64Multicolour<"GIG">},
    {"IPT", ReadC64Multicolour<"IPT">},
    {"ISM", ReadC64Multicolour<"ISM">},
    {"MIL", ReadC64Multicolour<"MIL">},
    {"OCP", ReadC64Multicolour<"OCP">},
    {"P64", ReadC64Multicolour<"P64">},
    {"PI", ReadC64Multicolour<"PI">},
    {"PMG", ReadC64Multicolour<"PMG">},
    {"RP", ReadC64Multicolour<"RP">},
    {"RPM", ReadC64Multicolour<"RPM">},
    {"SAR", ReadC64Multicolour<"SAR">},
    {"DD", ReadC64Hires<"DD">},
    {"HED", ReadC64Hires<"HED">},
    {"IPH", ReadC64Hires<"IPH">},
    {"ISH", ReadC64Hires<"ISH">},
    {"GCD", ReadC64Hires<"GCD">},
    {"HIR HBM", ReadC64Hires<"HIR HBM">},
    {"GIH", ReadC64Hires<"GIH">},
    {"FGS", ReadC64Hires<"FGS">},
    {"HPI", ReadC64Hires<"HPI">},
    {"GG", ReadC64KoalaPacked},
    {"AMI", ReadC64AmicaPacked},
    {"JJ", ReadC64DoodlePacked},
    {"DRL", ReadC64Drazlace},
    {"DLP", ReadC64DrazlacePacked},
    {"MCI", ReadC64MulticolourInterlace},
    {"ART", ReadC64Art},
    {"PG GB BS BIN", ReadPagefox},
    {"GHG", ReadGephardHires},
    {"CUT", ReadCut},
    {"VBM", ReadVdcBitmap},
    {"BM", ReadBm},
    // Atari 8-bit: players and missiles, two-colour and register layouts (one table row
    // each), then the formats with layouts of their own.
    {"PLA", ReadAtariPlayer},
    {"MIS", ReadAtariMissile},
    {"4PL", ReadAtariFourPlayers},
    {"4MI", ReadAtariFourMissiles},
    {"GR8", ReadAtariGr8},
    {"DRG", ReadAtariTwoColour<"DRG">},
    {"FNT", ReadAtariTwoColour<"FNT">},
    {"KFX", ReadAtariTwoColour<"KFX">},
    {"MAX", ReadAtariTwoColour<"MAX">},
    {"P41", ReadAtariTwoColour<"P41">},
    {"SXS", ReadAtariSxs},
    {"SKP", ReadAtariSkp},
    {"CPR", ReadAtariCpr},
    {"GR7", ReadAtariRegisters<"GR7">},
    {"BKG", ReadAtariRegisters<"BKG">},
    {"SHP", ReadAtariRegisters<"SHP">},
    {"GR9", ReadAtariRegisters<"GR9">},
    {"LUM", ReadAtariRegisters<"LUM">},
    {"JGP", ReadAtariJgp},
    {"MIC", ReadAtariMic},
    {"WND", ReadAtariWnd},
    {"MGP", ReadAtariMgp},
    {"G10", ReadAtariG10},
    {"INP", ReadAtariInp},
    {"SHC", ReadAtariShc},
    {"HR", ReadAtariHr},
    {"ALL", ReadAtariAll},
    {"MCH", ReadAtariMch},
    {"AGP", ReadAtariAgp},
    // Amiga IFF and the PIC chooser.
    {"LBM ACBM IFF ILBM BL1 BL2 BL3 BLK HRES16 LRES32 LRES64 HI64 SIGNED I24 IFF24 ILBM3 DP2 "
     "ILBM24 LO HI 16 32 8 DEF DP3 ECS ENG MON OPT UNFIN AGA",
     ReadIff},
    {"PIC", ReadPicKey},
    {"DEEP", ReadDeep},
    // Atari ST, TT and Falcon: bitplane, monochrome, packed Degas and true-colour layouts (one
    // table row each), then the formats with layouts of their own.
    {"PI1", ReadStBitplaneScreen<"PI1">},
    {"PI2", ReadStBitplaneScreen<"PI2">},
    {"NEO", ReadStBitplaneScreen<"NEO">},
    {"PI5", ReadStBitplaneScreen<"PI5">},
    {"KID", ReadStBitplaneScreen<"KID">},
    {"IBI IB3", ReadStBitplaneScreen<"IBI IB3">},
    {"PI3", ReadStMonochrome<"PI3">},
    {"DOO", ReadStMonochrome<"DOO">},
    {"SUH", ReadStMonochrome<"SUH">},
    {"SD2", ReadStMonochrome<"SD2">},
    {"DA4", ReadStMonochrome<"DA4">},
    {"GFB", ReadStMonochrome<"GFB">},
    {"PA3", ReadStMonochrome<"PA3">},
    {"PSC", ReadStMonochrome<"PSC">},
    {"PC1", ReadStPackedDegas<"PC1">},
    {"PC2", ReadStPackedDegas<"PC2">},
    {"PC3", ReadStPackedDegas<"PC3">},
    {"XGA", ReadStTrueColour<"XGA">},
    {"FTC", ReadStTrueColour<"FTC">},
    {"GOD", ReadStTrueColour<"GOD">},
    {"TG1", ReadStTrueColour<"TG1">},
    {"ESM", ReadStTrueColour<"ESM">},
    {"IIM", ReadStTrueColour<"IIM">},
    {"PS1", ReadStPs1},
    {"MUR", ReadStMur},
    {"PAC", ReadStPac},
    {"BRU", ReadStBru},
    {"ICN", ReadStIcn},
    {"TN3", ReadStTiny},
    {"DU1 DUO", ReadStTwoFrameLow},
    {"DU2", ReadStTwoFrameMedium},
    // MSX: the bitmap screens with their palette (one table row each), the blocks cut from
    // them, the character screens, the byte-per-pixel screens and the palette files.
    {"SC5 GE5", ReadMsxScreen5},
    {"SR5", ReadMsxScreen5WithPaletteFile},
    {"SC6", ReadMsxScreen6},
    {"SC7", ReadMsxScreen7},
    {"GL5", ReadMsxScreen5Block},
    {"GL6", ReadMsxScreen6Block},
    {"SC2", ReadMsxScreen2},
    {"SC3", ReadMsxScreen3},
    {"SC8 SR8 GE8", ReadMsxScreen8},
    {"SCC SRS", ReadMsxScreen12},
    {"SCA", ReadMsxScreen10},
    {"PL5 PL7 PL8", ReadMsxPaletteFile},
    // Calculators (one table row each), phones and handhelds.
    {"73I", ReadCalculatorPicture<"73I">},
    {"82I", ReadCalculatorPicture<"82I">},
    {"8XI 83I", ReadCalculatorPicture<"8XI 83I">},
    {"85I", ReadCalculatorPicture<"85I">},
    {"86I", ReadCalculatorPicture<"86I">},
    {"92I", ReadCalculatorPicture<"92I">},
    {"9XI", ReadCalculatorPicture<"9XI">},
    {"V2I", ReadCalculatorPicture<"V2I">},
    {"NGG", ReadNgg},
    {"NOL", ReadNol},
    {"NLM", ReadNlm},
    {"NPM", ReadNpm},
    {"OTB", ReadOtb},
    {"NSL", ReadNsl},
    {"WBMP WAP WBM", ReadWbmp},
    {"PGF", ReadPgf},
    {"PGC", ReadPgc},
    {"PGX2", ReadPgx},
    {"MBM", ReadMbm},
    {"PDB", ReadPdb},
    {"565", Read565},
    {"CIP", ReadCip},
    {"ITHMB", ReadIthmb},
    // Portable maps, text and simple headers: the self-describing formats first, then the
    // magic-and-size layouts (one table row each).
    {"PPM PBM PGM PNM RPPM RPNM RPGM RPBM", ReadPortableMap},
    {"PAM", ReadPam},
    {"PFM", ReadPfm},
    {"P7", ReadXvThumbnail},
    {"XBM", ReadXbm},
    {"XPM", ReadXpm},
    {"H", ReadCHeaderImage},
    {"CSV", ReadCsv},
    {"HTM HTML", ReadHtmlTable},
    {"FTS FITS FIT", ReadFits},
    {"WRL", ReadVrmlTexture},
    {"PCL", ReadPcl},
    {"XIM", ReadXim},
    {"PGX", ReadPgxGrey},
    {"233", ReadSimpleHeader<"233">},
    {"2B", ReadSimpleHeader<"2B">},
    {"3CH", ReadSimpleHeader<"3CH">},
    {"B32", ReadSimpleHeader<"B32">},
    {"I64", ReadSimpleHeader<"I64">},
    {"M_G", ReadSimpleHeader<"M_G">},
    {"HX3", ReadSimpleHeader<"HX3">},
    {"I99", ReadSimpleHeader<"I99">},
    {"SIF", ReadSimpleHeader<"SIF">},
    {"FPI", ReadSimpleHeader<"FPI">},
    {"IPI", ReadSimpleHeader<"IPI">},
    {"640", ReadSimpleHeader<"640">},
    {"MONO", ReadSimpleHeader<"MONO">},
    // Workstation, scientific and application formats: the fixed layouts (one table row each),
    // then the formats with readers of their own.
    {"VIFF VIF XV", ReadWorkstationLayout<"VIFF VIF XV">},
    {"X AVS", ReadWorkstationLayout<"X AVS">},
    {"QRT DIS", ReadWorkstationLayout<"QRT DIS">},
    {"IPL", ReadWorkstationLayout<"IPL">},
    {"KRO", ReadWorkstationLayout<"KRO">},
    {"HRZ", ReadWorkstationLayout<"HRZ">},
    {"RWL RWH", ReadWorkstationLayout<"RWL RWH">},
    {"DAP", ReadWorkstationLayout<"DAP">},
    {"FMV", ReadWorkstationLayout<"FMV">},
    {"BOB", ReadWorkstationLayout<"BOB">},
    {"SKA", ReadWorkstationLayout<"SKA">},
    {"PZ1 CM", ReadWorkstationLayout<"PZ1 CM">},
    {"AAI", ReadWorkstationLayout<"AAI">},
    {"B_W B&W", ReadWorkstationLayout<"B_W B&W">},
    {"MSP", ReadWorkstationLayout<"MSP">},
    {"GBR", ReadWorkstationLayout<"GBR">},
    {"PAT", ReadWorkstationLayout<"PAT">},
    {"PTX", ReadWorkstationLayout<"PTX">},
    {"VOLLABEL", ReadWorkstationLayout<"VOLLABEL">},
    {"XWD", ReadXwd},
    {"MTV", ReadMtv},
    {"SCT CT CH", ReadScitex},
    {"RAD", ReadRadiance},
    {"PSD PDD", ReadPsd},
    {"CEL", ReadCel},
    {"DDS", ReadDds},
    {"PAL", ReadDrHaloPalette},
    {"PIX", ReadPix},
    {"RAW", ReadRaw},
    {"YUV", ReadYuv},
    {"411", Read411},
    {"KPS", ReadKps},
    {"J6I", ReadJ6i},
    {"NGF", ReadNgf},
    {"TIM", ReadTim},
    // Other home computers and monochrome formats: the fixed one-bit screens (one table row
    // each), then the formats with layouts of their own.
    {"MBG", ReadHomeOneBit<"MBG">},
    {"HS2", ReadHomeOneBit<"HS2">},
    {"PSA PSB", ReadHomeOneBit<"PSA PSB">},
    {"BB4", ReadHomeOneBit<"BB4">},
    {"HGB", ReadHomeOneBit<"HGB">},
    {"HGR", ReadAppleHires},
    {"NSR", ReadNewsroom},
    {"MAC MPNT MACP PNTG PAINT", ReadMacPaint},
    {"PNT", ReadPnt},
    {"SS4 SCS4", ReadSamMode4},
    {"SXG", ReadSxg},
    {"SGX", ReadCpcSprites},
    {"GRF GRFX", ReadGrf},
};

// Key -> reader of the first row holding it, built once from the rows above.
std::unordered_map<std::string, ReaderFunction> BuildKeyIndex() {
    // Owns std::string copies of each key, so lookups use the map alone and never walk the rows
    // again.
    std::unordered_map<std::string, ReaderFunction> index;
    // Rows are visited in declared order. Because emplace leaves an existing entry alone, a key
    // repeated in a later row keeps the reader of its first row.
    for (const ReaderRow& row : kReaderRows) {
        // A view over the row's literal that shrinks as keys are taken off its front; nothing is
        // copied until a key is inserted.
        std::string_view keys = row.keys;
        // Splits on single spaces. With "KOA KLA", the first pass finds the space at 3, takes
        // "KOA" and leaves "KLA". The second pass finds no space, takes the whole rest and leaves
        // the view empty, which ends the loop.
        while (!keys.empty()) {
            const auto space = keys.find(' ');
            const std::string_view key = keys.substr(0, space);
            // Doubled, leading or trailing spaces yield empty pieces. These are skipped, so they
            // never become keys.
            if (!key.empty()) index.emplace(std::string(key), row.reader);  // first row wins
            // With no space left, substr(space + 1) would wrap npos + 1 to 0 and take the whole
            // list again, looping forever. So the npos case clears the view explicitly.
            keys = space == std::string_view::npos ? std::string_view() : keys.substr(space + 1);
        }
    }
    return index;
}

}  // namespace

// The span covers the constexpr array itself, so it stays valid for the whole run. It shows every
// row in declared order, including any repeated keys that the index ignores.
std::span<const ReaderRow> ReaderTable() {
    return kReaderRows;
}

// Lookup is exact and case-sensitive. Callers must pass the extension upper-case and without its
// dot: "KOA" finds the multicolour reader, while "koa" or ".KOA" find nothing.
ReaderFunction FindReader(std::string_view key) {
    // Built on the first call only. The language runs the initialisation of a function-local
    // static once even when threads call at the same time, and every later call reuses this index.
    static const auto index = BuildKeyIndex();
    // The key is copied into a std::string on each lookup, because find on this map takes the key
    // type itself.
    const auto found = index.find(std::string(key));
    // An unknown key gives nullptr rather than a default reader, so callers must check before
    // calling through the result.
    return found == index.end() ? nullptr : found->second;
}

// Gives false in two cases: the key is absent from the table, or the first row holding it names
// ReadPendingFamily. Any other reader counts as decoding.
bool ReaderDecodes(std::string_view key) {
    const ReaderFunction reader = FindReader(key);
    return reader != nullptr && reader != ReadPendingFamily;
}
