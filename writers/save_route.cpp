#include "writers/save_route.h"

#include "core/atomic_file.h"
#include "core/file_names.h"
#include "writers/png_encoder.h"
#include "writers/standard_encoders.h"

namespace {

enum class Route { None, Bmp, Jpeg, Png, Gif };

Route RouteFor(const std::string& fileName) {
    const std::string extension = LowerCase(ExtractFileExt(fileName));
    if (extension == ".bmp") return Route::Bmp;
    if (extension == ".jpg") return Route::Jpeg;
    if (extension == ".png") return Route::Png;
    if (extension == ".gif") return Route::Gif;
    return Route::None;
}

}  // namespace

bool HasStandardWriter(const std::string& fileName) {
    return RouteFor(fileName) != Route::None;
}

void SaveImageFile(const std::string& fileName, const TBitmap32& bitmap) {
    switch (RouteFor(fileName)) {
        case Route::Bmp:
            WriteFileAtomically(fileName, EncodeBmp(bitmap));
            return;
        case Route::Jpeg:
            WriteFileAtomically(fileName, EncodeJpeg(Bitmap32ToQBitmap(bitmap)));
            return;
        case Route::Png:
            WriteFileAtomically(fileName, EncodePng(Bitmap32ToQBitmap(bitmap)));
            return;
        case Route::Gif:
            WriteFileAtomically(fileName, EncodeGif(bitmap));
            return;
        case Route::None:
            break;
    }
    throw SaveError("There is no writer for \"" + ExtractFileName(fileName) + "\"");
}
