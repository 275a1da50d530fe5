#include "readers/read_image.h"

#include <memory>

#include "core/file_names.h"
#include "readers/extension_table.h"
#include "readers/general/general_pack.h"
#include "readers/jpeg_signature.h"

namespace {

std::string DispatchKey(const std::string& fileName, std::string_view typeOverride) {
    if (!typeOverride.empty()) return UpperCase(std::string(typeOverride));
    const std::string extension = ExtractFileExt(fileName);
    return extension.empty() ? std::string() : UpperCase(extension.substr(1));
}

// When every decoder has failed, the most telling code wins: a table reader knows its format
// best, so its 1 (variant not decoded), 3 (subformat) and 4 (too big) stand. With no table
// reader, a failed general-formats decoder for the extension means damaged data (2), and an
// extension nobody decodes is an unsupported format (1). Anything else can't be opened (2).
ReadResult FailureCode(bool hadTableReader, ReadResult tableResult, bool packKnowsExtension) {
    if (hadTableReader) {
        if (tableResult == kReadUnsupportedFormat || tableResult == kReadUnsupportedSubformat ||
            tableResult == kReadTooBig)
            return tableResult;
        return kReadCannotOpen;
    }
    return packKnowsExtension ? kReadCannotOpen : kReadUnsupportedFormat;
}

}  // namespace

ReadResult ReadImage(const std::string& fileName, std::string_view typeOverride, TQBitmap& image,
                     ReadDetails* details) {
    image = TQBitmap();
    if (!FileExists(fileName)) return kReadMissing;
    const std::string key = DispatchKey(fileName, typeOverride);

    const std::int64_t size = ImageFileSize(fileName);
    if (size <= 0) return kReadEmpty;
    if (size > kMaxImageFileSize) return kReadFileTooBig;

    std::unique_ptr<TQFile> file;
    try {
        file = std::make_unique<TQFile>(fileName, "r");
    } catch (const TQFileOpenError&) {
        return kReadCannotOpen;
    }
    return ReadImageFromStream(fileName, key, *file, image, details);
}

ReadResult ReadImageFromStream(const std::string& fileName, const std::string& key, TQFile& file,
                               TQBitmap& image, ReadDetails* details) {
    image = TQBitmap();
    if (details) *details = ReadDetails{key, ReadRoute::None};
    const ReaderFunction reader = FindReader(key);
    const ReadResult tableResult = reader ? reader(fileName, file, image) : kReadUnsupportedFormat;
    ReadRoute route = ReadRoute::TableReader;
    ReadResult result = tableResult;

    if (result != kReadOk) {
        image = TQBitmap();
        route = ReadRoute::GeneralPack;
        result = ReadWithGeneralPack(fileName, file, image);
    }
    if (result != kReadOk) {
        image = TQBitmap();
        // The table reader may have left the stream anywhere; the signature is sought from
        // the start of the file.
        file.Seek(0);
        route = ReadRoute::JpegSignature;
        result = ReadJpegBySignature(fileName, file, image);
    }
    if (result == kReadOk) {
        if (details) details->route = route;
        return kReadOk;
    }
    image = TQBitmap();
    return FailureCode(reader != nullptr, tableResult, GeneralPackKnows(fileName));
}

const char* ReadRouteName(ReadRoute route) {
    switch (route) {
        case ReadRoute::TableReader:
            return "reader";
        case ReadRoute::GeneralPack:
            return "general formats";
        case ReadRoute::JpegSignature:
            return "JPEG signature";
        case ReadRoute::None:
            break;
    }
    return "none";
}
