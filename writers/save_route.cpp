/*
 * Chooses how a picture is saved from its file name's extension. .jpg, .png, .bmp and .gif in any
 * case go to dedicated encoders, and every other extension becomes an upper-case key looked up in
 * the writer table. Table writers run into an in-memory file whose bytes are then written
 * atomically. CanSaveAs asks the same two questions as SaveImageFile without saving.
 */
#include "writers/save_route.h"

#include "core/atomic_file.h"
#include "core/file_names.h"
#include "core/qfile.h"
#include "writers/standard/png_encoder.h"
#include "writers/standard/standard_encoders.h"
#include "writers/writer_table.h"

namespace {

using SaveFunction = void (*)(const std::string&, const TBitmap32&);

SaveFunction StandardRoute(const std::string& fileName) {
    // The extension keeps its dot and is lower-cased, so "A.PNG" takes the PNG route, while
    // "a.jpeg" matches none and falls to the writer table under the key JPEG.
    const std::string extension = LowerCase(ExtractFileExt(fileName));
    if (extension == ".jpg") return SaveJPG;
    if (extension == ".png") return SavePNG;
    if (extension == ".bmp") return SaveBMP;
    if (extension == ".gif") return SaveGIF;
    return nullptr;
}

}  // namespace

std::string FormatKey(const std::string& fileName) {
    const std::string extension = ExtractFileExt(fileName);
    // Without an extension the key is empty, which NoWriterMessage reports separately; "scan.b_w"
    // gives "B_W".
    return UpperCase(extension.empty() ? extension : extension.substr(1));
}

bool CanSaveAs(const std::string& fileName) {
    return StandardRoute(fileName) || FindWriter(FormatKey(fileName));
}

std::string NoWriterMessage(const std::string& fileName) {
    const std::string key = FormatKey(fileName);
    if (key.empty())
        return "Cannot save \"" + ExtractFileName(fileName) +
               "\": the name has no extension to choose a format by";
    return "Cannot save \"" + ExtractFileName(fileName) + "\": there is no writer for " + key +
           " files";
}

// The encoders write the picture's rows straight into the file as they go.
void SaveBMP(const std::string& fileName, const TBitmap32& bitmap) {
    AtomicFileWriter file(fileName);
    EncodeBmp(bitmap, file);
    // Commit is reached only when the encoder returns without throwing.
    file.Commit();
}

void SaveJPG(const std::string& fileName, const TBitmap32& bitmap) {
    AtomicFileWriter file(fileName);
    EncodeJpeg(bitmap, file);
    file.Commit();
}

void SavePNG(const std::string& fileName, const TBitmap32& bitmap) {
    AtomicFileWriter file(fileName);
    EncodePng(bitmap, file);
    file.Commit();
}

void SaveGIF(const std::string& fileName, const TBitmap32& bitmap) {
    WriteFileAtomically(fileName, EncodeGif(bitmap));
}

bool SaveByExtension(const std::string& fileName, const std::string& key, const TBitmap32& source) {
    const WriterFunction writer = FindWriter(key);
    if (!writer) throw SaveError(NoWriterMessage(fileName));
    SaveWithWriter(fileName, key, writer, source);
    return true;
}

void SaveWithWriter(const std::string& fileName, const std::string& key, WriterFunction writer,
                    const TBitmap32& source) {
    TQBitmap work;
    TQFile out(TQFile::kMemoryName, "w");
    // A writer that refuses the picture causes a throw before anything is written to the target.
    if (writer(source, work, out) == WriteResult::TooLarge)
        throw SaveError(kPictureTooLargeMessage);
    // An empty result is treated as a failure, so it never replaces an existing file.
    if (out.Size() == 0)
        throw SaveError("Cannot save \"" + ExtractFileName(fileName) + "\": the " + key +
                        " writer produced no data");
    WriteFileAtomically(fileName, out.Bytes());
}

void SaveImageFile(const std::string& fileName, const TBitmap32& bitmap) {
    if (const SaveFunction route = StandardRoute(fileName)) {
        route(fileName, bitmap);
        return;
    }
    SaveByExtension(fileName, FormatKey(fileName), bitmap);
}
