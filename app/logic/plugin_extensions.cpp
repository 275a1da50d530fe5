/*
 * Answers whether an upper-case extension belongs to one of three fixed lists of names for the
 * retro-format decoder, the raw developer and the general converter. Each lookup compares the name
 * exactly against every entry of its list, so a name without its dot and already in upper case is
 * needed. The lists are independent: several names, such as "RAW", "RWL" and "CIN", appear in more
 * than one, so a caller may find more than one of them accepting the same extension and must
 * choose the order in which to try them. Only the camera raw list is also handed out whole.
 */
#include "app/logic/plugin_extensions.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace {

// The retro-computer formats the retro-format decoder understands.
constexpr const char* kRetroFormatExtensions[] = {
    "256",  "3",   "4BT",  "4MI",  "4PL", "4PM",  "64C",  "A",    "A4R",  "A64",  "AAS",  "ACBM",
    "ACS",  "AFL", "AGP",  "ALL",  "AMI", "AP2",  "AP3",  "APC",  "APL",  "APP",  "APV",  "ART",
    "ATR",  "B&W", "BB0",  "BB1",  "BB2", "BB4",  "BB5",  "BBG",  "BEAM", "BFLI", "BG9",  "BGP",
    "BKG",  "BL1", "BL2",  "BL3",  "BLD", "BM",   "BMC4", "BML",  "BRU",  "BRUS", "BSC",  "B_W",
    "CA1",  "CA2", "CA3",  "CCI",  "CDU", "CE1",  "CE2",  "CE3",  "CEL",  "CH$",  "CH4",  "CH6",
    "CH8",  "CHE", "CHR",  "CHS",  "CIN", "CL0",  "CL1",  "CL2",  "CLP",  "CM5",  "CMP",  "CP3",
    "CPI",  "CPR", "CPT",  "CRG",  "CUT", "CWG",  "DA4",  "DAP",  "DC1",  "DCT",  "DCTV", "DD",
    "DEEP", "DEL", "DG1",  "DGI",  "DGP", "DHGR", "DHR",  "DIN",  "DIT",  "DLM",  "DLP",  "DOL",
    "DOO",  "DPH", "DR",   "DRG",  "DRL", "DRP",  "DRZ",  "DU1",  "DU2",  "DUO",  "ECI",  "ECP",
    "EPA",  "ESC", "ESM",  "EZA",  "F80", "FBI",  "FCP",  "FD2",  "FFLI", "FGE",  "FGS",  "FLI",
    "FN2",  "FNT", "FP2",  "FPR",  "FPT", "FTC",  "FUL",  "FUN",  "FWA",  "G",    "G09",  "G10",
    "G11",  "G2F", "G9B",  "GCD",  "GE5", "GE7",  "GE8",  "GED",  "GFB",  "GG",   "GHG",  "GIG",
    "GIH",  "GL5", "GL6",  "GL7",  "GL8", "GLA",  "GLC",  "GLS",  "GOD",  "GR1",  "GR2",  "GR3",
    "GR7",  "GR8", "GR9",  "GRF",  "GRP", "GUN",  "HAM6", "HAM8", "HBM",  "HCI",  "HCM",  "HED",
    "HFC",  "HGB", "HGR",  "HIM",  "HIP", "HIR",  "HLF",  "HLR",  "HPC",  "HPI",  "HPK",  "HPM",
    "HR",   "HR2", "HRG",  "HRM",  "HRS", "HS2",  "IB3",  "IBI",  "IC1",  "IC2",  "IC3",  "ICE",
    "ICN",  "IFF", "IFL",  "IGE",  "IHE", "IIM",  "ILBM", "ILC",  "ILD",  "IMG",  "IMN",  "INFO",
    "ING",  "INP", "INT",  "IP",   "IP2", "IPC",  "IPH",  "IPT",  "IR2",  "IRG",  "ISM",  "IST",
    "JGP",  "JJ",  "KFX",  "KID",  "KLA", "KOA",  "KPR",  "KSS",  "LBM",  "LDM",  "LEO",  "LP3",
    "LPK",  "LUM", "MAC",  "MAG",  "MAP", "MAX",  "MBG",  "MC",   "MCH",  "MCI",  "MCP",  "MCPP",
    "MCS",  "MG1", "MG2",  "MG4",  "MG8", "MGP",  "MIC",  "MIG",  "MIL",  "MIS",  "MKI",  "MLE",
    "MLT",  "MON", "MP",   "MPK",  "MPP", "MSP",  "MUR",  "NEO",  "NLQ",  "OCP",  "P",    "P11",
    "P3C",  "P41", "P4I",  "P64",  "PA3", "PAC",  "PBX",  "PC1",  "PC2",  "PC3",  "PCI",  "PCS",
    "PCT",  "PET", "PG0",  "PG1",  "PG2", "PG3",  "PGC",  "PGF",  "PGR",  "PI",   "PI1",  "PI2",
    "PI3",  "PI4", "PI5",  "PI6",  "PI7", "PI9",  "PIC",  "PICT", "PIX",  "PL4",  "PLA",  "PLM",
    "PMD",  "PMG", "PNT",  "PNTG", "PP",  "PPH",  "PPP",  "PSC",  "PZM",  "Q4",   "RAG",  "RAP",
    "RAW",  "RGB", "RGB8", "RGBN", "RGH", "RIP",  "RLE",  "RM0",  "RM1",  "RM2",  "RM3",  "RM4",
    "RP",   "RPM", "RWH",  "RWL",  "RYS", "SAR",  "SC0",  "SC1",  "SC2",  "SC3",  "SC4",  "SC5",
    "SC6",  "SC7", "SC8",  "SCA",  "SCC", "SCR",  "SCS4", "SD0",  "SD1",  "SD2",  "SG3",  "SGE",
    "SGX",  "SH3", "SHAM", "SHC",  "SHP", "SHR",  "SIF",  "SKP",  "SPC",  "SPD",  "SPR",  "SPS",
    "SPU",  "SPX", "SR5",  "SR6",  "SR7", "SR8",  "SRI",  "SRS",  "SRT",  "SS4",  "SSB",  "STP",
    "SUH",  "SXG", "SXS",  "TCP",  "TG1", "TIM",  "TIMG", "TIP",  "TN1",  "TN2",  "TN3",  "TN4",
    "TN5",  "TN6", "TNY",  "TPI",  "TRE", "TRP",  "TRU",  "TX0",  "TXE",  "TXS",  "VBM",  "VIC",
    "VID",  "VZI", "WIG",  "WIN",  "WND", "XGA",  "XIMG", "XLP",  "YJK",  "ZP1",  "ZXP",
};

// Camera raw formats for the raw developer.
constexpr const char* kCameraRawExtensions[] = {
    "3FR", "ARI", "ARW", "BAY", "CAP", "CR2", "CR3", "CRW", "DCR", "DCS", "DNG", "DRF", "EIP",
    "ERF", "FFF", "GPR", "IIQ", "K25", "KDC", "MDC", "MEF", "MOS", "MRW", "NEF", "NRW", "ORF",
    "PEF", "PTX", "PXN", "R3D", "RAF", "RAW", "RW2", "RWL", "SR2", "SRF", "SRW", "X3F",
};

// Formats the general converter is asked to turn into BMP.
constexpr const char* kGeneralConverterExtensions[] = {
    "A",      "AAI",   "ART",   "AVS",     "B",     "BGR",    "BGRA",  "BGRO",   "BMP",     "C",
    "CAL",    "CALS",  "CIN",   "CLIP",    "CMYK",  "CMYKA",  "CUR",   "CUT",    "DCM",     "DCX",
    "DDS",    "DFONT", "DPX",   "DXT1",    "DXT5",  "FAX",    "FITS",  "FLIF",   "FRACTAL", "FTS",
    "G",      "G3",    "G4",    "GIF",     "GIF87", "GRAY",   "GRAYA", "GROUP4", "HALD",    "HDR",
    "HEIC",   "HRZ",   "ICB",   "ICO",     "ICON",  "INLINE", "IPL",   "J2C",    "J2K",     "JNG",
    "JNX",    "JP2",   "JPC",   "JPE",     "JPEG",  "JPG",    "JPM",   "JPS",    "JPT",     "K",
    "M",      "MAC",   "MAP",   "MASK",    "MIFF",  "MNG",    "MONO",  "MPC",    "MSL",     "MTV",
    "MVG",    "NULL",  "O",     "OTB",     "OTF",   "PAL",    "PALM",  "PAM",    "PANGO",   "PBM",
    "PCD",    "PCDS",  "PCT",   "PCX",     "PDB",   "PES",    "PFA",   "PFB",    "PFM",     "PGM",
    "PGX",    "PICON", "PICT",  "PIX",     "PJPEG", "PLASMA", "PNG",   "PNG00",  "PNG24",   "PNG32",
    "PNG48",  "PNG64", "PNG8",  "PNM",     "PPM",   "PSB",    "PSD",   "PTIF",   "PWP",     "R",
    "RAS",    "RGB",   "RGBA",  "RGBO",    "RGF",   "RLA",    "RLE",   "SCR",    "SCT",     "SFW",
    "SGI",    "SIX",   "SIXEL", "STEGANO", "SUN",   "TGA",    "TIFF",  "TIFF64", "TILE",    "TIM",
    "TTC",    "TTF",   "TXT",   "UYVY",    "VDA",   "VICAR",  "VID",   "VIFF",   "VIPS",    "VST",
    "WBMP",   "WEBP",  "WPG",   "XBM",     "XC",    "XCF",    "XPM",   "XV",     "Y",       "YCBCR",
    "YCBCRA", "YUV",
};

// Each count is checked when compiling, so an entry added or dropped from a list without changing
// its count stops the build instead of passing unnoticed.
static_assert(std::size(kRetroFormatExtensions) == 407);
static_assert(std::size(kCameraRawExtensions) == 38);
static_assert(std::size(kGeneralConverterExtensions) == 152);

// A linear scan with exact, case-sensitive string comparison: "NEF" matches, while "nef" or ".NEF"
// do not. An empty extension matches no entry, since no list holds an empty name.
bool Contains(std::span<const char* const> list, const std::string& extension) {
    return std::any_of(list.begin(), list.end(),
                       [&](const char* entry) { return extension == entry; });
}

}  // namespace

// Expects the extension upper-cased and without its dot; the lookup lowers nothing itself.
bool RetroFormatAccepts(const std::string& upperExtension) {
    return Contains(kRetroFormatExtensions, upperExtension);
}
// The same exact lookup over the camera raw list, with the same form of extension expected.
bool CameraRawAccepts(const std::string& upperExtension) {
    return Contains(kCameraRawExtensions, upperExtension);
}
// The list includes names such as "GIF" and "JPG" that other routes take first, so a true here
// does not mean this converter is the one used.
bool GeneralConverterAccepts(const std::string& upperExtension) {
    return Contains(kGeneralConverterExtensions, upperExtension);
}

// The span views the static array itself, so it stays valid for the whole run and its entries come
// in the order written above.
std::span<const char* const> CameraRawExtensions() {
    return kCameraRawExtensions;
}
