// The versions of the codec libraries the picture library is built on, for --version.
#pragma once

#include <string>

// "libjpeg-turbo 2.1.5, libpng 1.6.39, giflib 5.2.1, libtiff 4.5.0, zlib 1.2.13": the
// versions in use at run time where the library reports them, else those built against.
std::string CodecLibraryVersions();
