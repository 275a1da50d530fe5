/*
 * Builds the comma-separated codec version list: libpng, libtiff and zlib are asked at run time,
 * while libjpeg and giflib give the versions of their headers.
 */
#include "core/library_versions.h"

#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include <cstdio>
// jpeglib.h needs the standard I/O declarations first.
#include <jpeglib.h>

namespace {

std::string Dotted(int major, int minor, int release) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release);
}

// libtiff reports a banner ("LIBTIFF, Version 4.5.0\n..."); the number is what matters.
std::string TiffVersion() {
    std::string banner = TIFFGetVersion();
    const auto start = banner.find("Version ");
    // Without that word, the banner's first line is returned whole.
    if (start == std::string::npos) return banner.substr(0, banner.find('\n'));
    banner = banner.substr(start + 8);
    // Eight characters skip "Version "; the number ends at a space or newline, so the example
    // banner gives 4.5.0.
    return banner.substr(0, banner.find_first_of(" \n"));
}

}  // namespace

std::string CodecLibraryVersions() {
    std::string versions;
#ifdef LIBJPEG_TURBO_VERSION_NUMBER
    // The packed number splits by thousands: 2001005 gives 2.1.5.
    versions += "libjpeg-turbo " + Dotted(LIBJPEG_TURBO_VERSION_NUMBER / 1000000,
                                          LIBJPEG_TURBO_VERSION_NUMBER / 1000 % 1000,
                                          LIBJPEG_TURBO_VERSION_NUMBER % 1000);
#else
    versions += "libjpeg " + std::to_string(JPEG_LIB_VERSION);
#endif
    versions += std::string(", libpng ") + png_get_libpng_ver(nullptr);
    versions += ", giflib " + Dotted(GIFLIB_MAJOR, GIFLIB_MINOR, GIFLIB_RELEASE);
    versions += ", libtiff " + TiffVersion();
    versions += std::string(", zlib ") + zlibVersion();
    return versions;
}
