/*
 * Opens and writes pictures for the command line through the open pipeline and SaveImageFile, with
 * "-" routed through a private temporary folder. Standard input is read whole into memory, up to
 * TQFile::kMaxMemorySize, then written to a temporary file named by an extension taken from its
 * bytes and opened like any other file. Writing to standard output saves a temporary file whose
 * extension is the requested format, reads it back and copies its bytes out. Failures arrive
 * either as a false return carrying the pipeline's status text or as exceptions whose text becomes
 * the message.
 */
#include "cli/picture_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <vector>

#include "app/logic/open_pipeline.h"
#include "cli/options.h"
#include "core/atomic_file.h"
#include "core/qfile.h"
#include "readers/content_signature.h"
#include "writers/save_route.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Standard input and output carry bytes, not text.
void UseBinaryStreams() {
#ifdef _WIN32
    // Windows opens these streams in text mode, which would alter picture bytes. On other
    // platforms the function does nothing.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

bool ReadStandardInput(std::vector<std::uint8_t>& bytes) {
    UseBinaryStreams();
    std::uint8_t block[65536];
    // Reads 64 KiB blocks until fread returns 0, which happens both at end of input and on error;
    // ferror afterwards tells the two apart.
    while (const std::size_t got = std::fread(block, 1, sizeof block, stdin)) {
        // Gives up as soon as the total would pass the memory limit, before the vector grows.
        if (std::int64_t(bytes.size() + got) > TQFile::kMaxMemorySize) return false;
        bytes.insert(bytes.end(), block, block + got);
    }
    return !std::ferror(stdin);
}

// A private folder for what passes through standard input and output; it goes at the end.
QTemporaryDir MakeTemporaryFolder() {
    // QTemporaryDir replaces XXXXXX with random characters and removes the folder and its contents
    // when the returned object is destroyed.
    return QTemporaryDir(QDir::tempPath() + "/kezconv_XXXXXX");
}

bool OpenFile(const std::string& fileName, OpenedPicture& picture, std::string& message) {
    const QString name = QString::fromStdString(fileName);
    OpenPipeline pipeline;
    try {
        // A false return leaves the reason in StatusText; an exception is turned into a message
        // naming the file by ErrorMessage.
        if (pipeline.OpenImage(name, true)) {
            picture.bitmap = std::move(pipeline.Bitmap());
            picture.decodedBy = pipeline.DecodedBy();
            return true;
        }
        message = pipeline.StatusText().toStdString();
    } catch (const std::exception& error) {
        message = OpenPipeline::ErrorMessage(error, name).toStdString();
    }
    return false;
}

}  // namespace

bool OpenPicture(const std::string& fileName, OpenedPicture& picture, std::string& message) {
    // Any name other than "-" is opened directly.
    if (fileName != kStandardStream) return OpenFile(fileName, picture, message);
    std::vector<std::uint8_t> bytes;
    if (!ReadStandardInput(bytes)) {
        message = "Cannot read standard input";
        return false;
    }
    if (bytes.empty()) {
        message = "Standard input is empty";
        return false;
    }
    // The pipeline opens files: the bytes become one named by their content's extension.
    const QTemporaryDir folder = MakeTemporaryFolder();
    // The folder lives only until this function returns, so OpenFile must be done with the file
    // before then.
    const std::string file =
        folder.filePath("stdin").toStdString() + ExtensionFromContent(bytes.data(), bytes.size());
    try {
        // A failed write throws SaveError, whose text names the temporary file.
        WriteFileAtomically(file, bytes);
    } catch (const std::exception& error) {
        message = error.what();
        return false;
    }
    return OpenFile(file, picture, message);
}

bool WritePicture(const std::string& fileName, const std::string& format, const TBitmap32& bitmap,
                  std::string& message) {
    try {
        // A named file is saved directly, in the format its extension names.
        if (fileName != kStandardStream) {
            SaveImageFile(fileName, bitmap);
            return true;
        }
        const QTemporaryDir folder = MakeTemporaryFolder();
        // For standard output the format travels only as the temporary file's extension; for
        // example, -f png saves stdout.png, whose bytes are then copied out.
        const std::string file =
            folder.filePath("stdout." + QString::fromStdString(format)).toStdString();
        SaveImageFile(file, bitmap);
        const TQFile written(file, "r");
        UseBinaryStreams();
        const auto size = std::size_t(written.Size());
        // A short write or a failing flush is reported as a failure.
        if (std::fwrite(written.Data(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
            message = "Cannot write standard output";
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        message = error.what();
        return false;
    }
}
