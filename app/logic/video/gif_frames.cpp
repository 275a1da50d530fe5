/*
 * Splits an animated GIF into one picture file per frame, and joins the first frames of a folder's
 * GIFs into a new animation. Both paths read a GIF through a size-capped mapped file and
 * DecodeGif. Each frame is composed on a GifCanvas so earlier frames' disposal applies, then
 * flattened by OnBlack to opaque pixels before it is saved or added to an AnimatedGifWriter.
 * Progress is reported once before the first frame and after each frame, and cancellation is
 * checked before each frame. Exceptions, out of memory included, become Failed outcomes that carry
 * their text.
 */
#include "app/logic/video/gif_frames.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "app/logic/video/animated_gif_writer.h"
#include "core/bitmap32.h"
#include "core/file_names.h"
#include "core/mapped_file.h"
#include "readers/general/gif_decoder.h"
#include "writers/save_route.h"

namespace fs = std::filesystem;

namespace {

// The size limit handed to MappedFile is 2^31 bytes; LoadGif treats any status other than Ok as
// "not a GIF".
constexpr std::int64_t kMaxGifFileSize = std::int64_t(1) << 31;

std::string NotAGifMessage(const std::string& fileName) {
    return "Image \"" + ExtractFileName(fileName) + "\" is not a valid GIF file";
}

// The frames of a GIF file, up to `maxFrames`; nothing when the file cannot be read or is not
// a GIF.
std::optional<GifAnimation> LoadGif(const std::string& fileName, int maxFrames = kAllGifFrames) {
    MappedFile file(PathFromUtf8(fileName), kMaxGifFileSize);
    if (file.GetStatus() != MappedFile::Status::Ok) return std::nullopt;
    // maxFrames lets JoinGifs decode only the first frame of each file.
    return DecodeGif(file.Bytes().data(), file.Bytes().size(), maxFrames);
}

// The screen as a picture without transparency: what shows through is black.
TBitmap32 OnBlack(const TQBitmap& screen) {
    TBitmap32 picture(screen.Width(), screen.Height());
    const TPixel* from = screen.Bits();
    TPixel* to = picture.Bits();
    for (std::size_t i = 0; i < screen.PixelCount(); ++i)
        to[i] = (from[i] >> 24) == 0 ? 0xFF000000u : (from[i] | 0xFF000000u);
    return picture;
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // Two paths are one file when the filesystem says so. When that check fails, for example
    // because one path does not exist, they are still one file when their weakly canonical forms
    // match and no error was reported.
    if (fs::equivalent(a, b, error)) return true;
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error) && !error;
}

}  // namespace

std::string FrameFileName(const std::string& pattern, int index) {
    std::string name = pattern;
    // Only the first mark is replaced, and numbering starts at 1: pattern frame[NUM].png with
    // index 0 gives frame1.png. A pattern without the mark comes back unchanged.
    const auto mark = name.find(kFrameNumberMark);
    if (mark != std::string::npos)
        name.replace(mark, std::char_traits<char>::length(kFrameNumberMark),
                     std::to_string(index + 1));
    return name;
}

ConversionOutcome SplitGifIntoFrames(const std::string& gifName, const std::string& pattern,
                                     ConversionControl& control) {
    // Without the mark, FrameFileName would give every frame the same name. Checking here fails
    // the run before the GIF is read.
    if (pattern.find(kFrameNumberMark) == std::string::npos)
        return ConversionOutcome::Failed("The output name needs [NUM] where the frame number goes");
    // The writer for the pattern is checked up front, so no frame file is written before the
    // format turns out to be unusable.
    if (!CanSaveAs(pattern)) return ConversionOutcome::Failed(NoWriterMessage(pattern));
    try {
        const std::optional<GifAnimation> animation = LoadGif(gifName);
        if (!animation) return ConversionOutcome::Failed(NotAGifMessage(gifName));
        GifCanvas canvas(*animation);
        const int count = int(animation->frames.size());
        control.Report(0, count);
        for (int k = 0; k < count; ++k) {
            if (control.Cancelled()) return ConversionOutcome::Stopped();
            SaveImageFile(FrameFileName(pattern, k), OnBlack(canvas.Compose(k)));
            control.Report(k + 1, count);
        }
        return ConversionOutcome::Done();
    } catch (const std::bad_alloc&) {
        return ConversionOutcome::Failed("Out of memory");
    } catch (const std::exception& error) {
        return ConversionOutcome::Failed(error.what());
    }
}

std::vector<std::string> ListGifFiles(const std::string& folder, const std::string& leaveOut) {
    std::vector<fs::path> found;
    std::error_code error;
    const fs::path leftOut = PathFromUtf8(leaveOut);
    // Listing stops at the first iteration error and keeps the files found so far. An entry whose
    // type cannot be read counts as not a regular file and is skipped.
    for (fs::directory_iterator entry(PathFromUtf8(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        if (!entry->is_regular_file(error)) continue;
        const fs::path& path = entry->path();
        if (LowerCase(Utf8FromPath(path.extension())) != ".gif") continue;
        // With an empty leaveOut, no comparison is made.
        if (!leaveOut.empty() && SameFile(path, leftOut)) continue;
        found.push_back(path);
    }
    std::vector<std::pair<std::string, std::string>> named;  // (lower-case name, full name)
    for (const fs::path& path : found)
        named.emplace_back(LowerCase(Utf8FromPath(path.filename())), Utf8FromPath(path));
    // Pairs sort by lower-case name first and full path second, so names that differ only in case
    // still get a fixed order.
    std::sort(named.begin(), named.end());
    std::vector<std::string> names;
    for (auto& entry : named) names.push_back(std::move(entry.second));
    return names;
}

ConversionOutcome JoinGifs(const std::string& folder, const std::string& gifName,
                           ConversionControl& control) {
    try {
        // Passing gifName as leaveOut means an earlier output lying in the same folder is not read
        // back as an input.
        const std::vector<std::string> files = ListGifFiles(folder, gifName);
        if (files.empty()) return ConversionOutcome::Failed("No GIF images found");
        const int count = int(files.size());
        std::unique_ptr<AnimatedGifWriter> writer;
        control.Report(0, count);
        for (int k = 0; k < count; ++k) {
            if (control.Cancelled()) return ConversionOutcome::Stopped();
            const std::optional<GifAnimation> animation = LoadGif(files[std::size_t(k)], 1);
            if (!animation) return ConversionOutcome::Failed(NotAGifMessage(files[std::size_t(k)]));
            GifCanvas canvas(*animation);
            const TBitmap32 frame = OnBlack(canvas.Compose(0));
            // The writer is created on the first frame, so the first file's composed size sets the
            // animation's screen; later frames are passed to AddFrame at their own size.
            if (!writer)
                writer =
                    std::make_unique<AnimatedGifWriter>(gifName, frame.Width(), frame.Height());
            writer->AddFrame(frame, kJoinedFrameDelay);
            control.Report(k + 1, count);
        }
        // writer is set here: files is not empty, and each pass either creates the writer or has
        // already returned.
        writer->Finish();
        return ConversionOutcome::Done();
    } catch (const std::bad_alloc&) {
        return ConversionOutcome::Failed("Out of memory");
    } catch (const std::exception& error) {
        return ConversionOutcome::Failed(error.what());
    }
}
