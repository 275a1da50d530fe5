#include "readers/general/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "core/pixel_buffer.h"

namespace {

// One LZW code of at most 12 bits can stand for a string of at most 4096 indices, so a frame
// needing more pixels than this many per remaining byte cannot be described by the file. The
// slack keeps tiny files with small frames well clear of the limit.
constexpr std::int64_t kMaxPixelsPerByte = 4096;
constexpr std::int64_t kSlackBytes = 16;

bool PlausibleRaster(std::int64_t width, std::int64_t height, std::size_t bytesLeft) {
    if (!RasterFits(width, height)) return false;
    return width * height <= (std::int64_t(bytesLeft) + kSlackBytes) * kMaxPixelsPerByte;
}

struct ByteSource {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
    bool terminatorImplied = false;

    std::size_t Remaining() const { return size - position; }
};

// giflib's input callback. A frame whose data blocks all arrived but whose closing zero-length
// block was cut off is still whole, yet giflib reads that block after the last row and fails
// the row without it; so the stream ends with one implied zero byte, handed out only to a
// one-byte read (block lengths and record types are read a byte at a time).
int ReadFromSource(GifFileType* gif, GifByteType* destination, int count) {
    auto& source = *static_cast<ByteSource*>(gif->UserData);
    if (count <= 0) return 0;
    const std::size_t copied = std::min(std::size_t(count), source.Remaining());
    if (copied > 0) std::memcpy(destination, source.data + source.position, copied);
    source.position += copied;
    if (copied == 0 && count == 1 && !source.terminatorImplied) {
        source.terminatorImplied = true;
        destination[0] = 0;
        return 1;
    }
    return int(copied);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

using Palette = std::shared_ptr<const std::vector<TPixel>>;

Palette MakePalette(const ColorMapObject* map) {
    auto palette = std::make_shared<std::vector<TPixel>>();
    if (map != nullptr && map->Colors != nullptr) {
        palette->reserve(std::size_t(std::max(map->ColorCount, 0)));
        for (int i = 0; i < map->ColorCount; ++i) {
            const GifColorType& c = map->Colors[i];
            palette->push_back(PackARGB(c.Red, c.Green, c.Blue, 255));
        }
    } else {
        palette->reserve(256);
        for (int i = 0; i < 256; ++i) {
            const auto grey = std::uint8_t(i);
            palette->push_back(PackARGB(grey, grey, grey, 255));
        }
    }
    return palette;
}

// The graphics control block applies to the next frame only.
struct FrameControl {
    int transparentIndex = -1;
    int delay = 0;
    GifDisposal disposal = GifDisposal::Keep;
};

GifDisposal DisposalFromCode(int code) {
    if (code == 2) return GifDisposal::RestoreTransparent;
    if (code == 3) return GifDisposal::RestorePrevious;
    return GifDisposal::Keep;
}

// Reads one extension with all its sub-blocks, picking up the graphics control block and the
// looping block (NETSCAPE2.0, or its ANIMEXTS1.0 twin: sub-block 1 holds a 16-bit count).
bool ReadExtension(GifFileType* gif, FrameControl& control, int& loopCount) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    bool looping = false;
    if (block != nullptr && code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 4) {
        control.disposal = DisposalFromCode((block[1] >> 2) & 7);
        control.delay = block[2] | (block[3] << 8);
        control.transparentIndex = (block[1] & 1) ? block[4] : -1;
    }
    if (block != nullptr && code == APPLICATION_EXT_FUNC_CODE && block[0] == 11) {
        const std::string_view application(reinterpret_cast<const char*>(block + 1), 11);
        looping = application == "NETSCAPE2.0" || application == "ANIMEXTS1.0";
    }
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        if (looping && block != nullptr && block[0] >= 3 && (block[1] & 7) == 1)
            loopCount = block[2] | (block[3] << 8);
    }
    return true;
}

struct InterlacePass {
    int firstRow, step;
};
constexpr InterlacePass kInterlacePasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
constexpr InterlacePass kSequentialPass[] = {{0, 1}};

int RowsInPass(const InterlacePass& pass, int height) {
    return height > pass.firstRow ? (height - pass.firstRow + pass.step - 1) / pass.step : 0;
}

// Decodes the current frame's rows in file order; false when the data stops or is damaged,
// leaving rowsDecoded at the rows that arrived whole.
bool DecodeRows(GifFileType* gif, GifFrame& frame) {
    if (frame.indices.empty()) {
        // A frame without pixels still carries an LZW stream to step over.
        int codeSize = 0;
        GifByteType* block = nullptr;
        if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) return false;
        while (block != nullptr) {
            if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return false;
        }
        return true;
    }
    const auto passes = frame.interlaced ? std::span<const InterlacePass>(kInterlacePasses)
                                         : std::span<const InterlacePass>(kSequentialPass);
    for (const InterlacePass& pass : passes) {
        for (int y = pass.firstRow; y < frame.height; y += pass.step) {
            GifPixelType* row = frame.indices.data() + std::size_t(y) * std::size_t(frame.width);
            if (DGifGetLine(gif, row, frame.width) == GIF_ERROR) return false;
            ++frame.rowsDecoded;
        }
    }
    return true;
}

}  // namespace

bool GifFrame::HasRow(int y) const {
    if (y < 0 || y >= height) return false;
    if (!interlaced) return y < rowsDecoded;
    int rowsBefore = 0;
    for (const InterlacePass& pass : kInterlacePasses) {
        if (y >= pass.firstRow && (y - pass.firstRow) % pass.step == 0)
            return rowsBefore + (y - pass.firstRow) / pass.step < rowsDecoded;
        rowsBefore += RowsInPass(pass, height);
    }
    return false;
}

std::optional<GifAnimation> DecodeGif(const std::uint8_t* data, std::size_t size, int maxFrames) {
    ByteSource source{data, size};
    int error = 0;
    const GifHandle gif(DGifOpen(&source, ReadFromSource, &error));
    if (!gif) return std::nullopt;

    GifAnimation animation;
    animation.screenWidth = gif->SWidth;
    animation.screenHeight = gif->SHeight;
    if (!PlausibleRaster(animation.screenWidth, animation.screenHeight, source.Remaining()))
        return std::nullopt;

    const Palette globalPalette = MakePalette(gif->SColorMap);
    FrameControl control;
    std::int64_t pixelBudget = MaxRasterPixels();
    while (int(animation.frames.size()) < maxFrames) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) break;
        if (record == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(gif.get(), control, animation.loopCount)) break;
            continue;
        }
        // DGifGetImageHeader, unlike DGifGetImageDesc, keeps no copy of every descriptor, so
        // files with very many frames cost giflib no growing memory.
        if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageHeader(gif.get()) == GIF_ERROR) break;
        const GifImageDesc& descriptor = gif->Image;
        const std::int64_t pixels = std::int64_t(descriptor.Width) * descriptor.Height;
        if (!PlausibleRaster(descriptor.Width, descriptor.Height, source.Remaining()) ||
            pixels > pixelBudget)
            break;
        pixelBudget -= pixels;

        GifFrame& frame = animation.frames.emplace_back();
        frame.left = descriptor.Left;
        frame.top = descriptor.Top;
        frame.width = descriptor.Width;
        frame.height = descriptor.Height;
        frame.interlaced = descriptor.Interlace;
        frame.palette = descriptor.ColorMap ? MakePalette(descriptor.ColorMap) : globalPalette;
        frame.transparentIndex = control.transparentIndex;
        frame.delay = control.delay;
        frame.disposal = control.disposal;
        control = FrameControl();
        frame.indices.resize(std::size_t(pixels));
        if (!DecodeRows(gif.get(), frame)) break;
    }
    if (animation.frames.empty()) return std::nullopt;

    // Some writers leave the screen size 0; the screen then just holds the first frame.
    if (animation.screenWidth == 0 || animation.screenHeight == 0) {
        const GifFrame& first = animation.frames.front();
        animation.screenWidth = first.left + first.width;
        animation.screenHeight = first.top + first.height;
        if (animation.screenWidth == 0 || animation.screenHeight == 0 ||
            !PlausibleRaster(animation.screenWidth, animation.screenHeight, size))
            return std::nullopt;
    }
    return animation;
}

GifCanvas::GifCanvas(const GifAnimation& animation)
    : animation_(animation), screen_(animation.screenWidth, animation.screenHeight) {}

const TQBitmap& GifCanvas::Compose(int index) {
    const int frameCount = int(animation_.frames.size());
    if (frameCount == 0) return screen_;
    index = std::clamp(index, 0, frameCount - 1);
    if (index < current_ || screen_.Width() != animation_.screenWidth ||
        screen_.Height() != animation_.screenHeight)
        Reset();
    while (current_ < index) {
        DisposeCurrent();
        ++current_;
        Draw(animation_.frames[std::size_t(current_)]);
    }
    return screen_;
}

TQBitmap GifCanvas::TakePixels() {
    TQBitmap taken = std::move(screen_);
    screen_ = TQBitmap(0, 0);
    current_ = -1;
    return taken;
}

void GifCanvas::Reset() {
    if (screen_.Width() != animation_.screenWidth || screen_.Height() != animation_.screenHeight)
        screen_ = TQBitmap(animation_.screenWidth, animation_.screenHeight);
    else
        screen_.Fill(0);
    current_ = -1;
    saved_.clear();
}

GifCanvas::Rectangle GifCanvas::Clip(const GifFrame& frame) const {
    Rectangle r;
    r.left = std::clamp(frame.left, 0, screen_.Width());
    r.top = std::clamp(frame.top, 0, screen_.Height());
    r.right = std::clamp(frame.left + frame.width, r.left, screen_.Width());
    r.bottom = std::clamp(frame.top + frame.height, r.top, screen_.Height());
    return r;
}

void GifCanvas::DisposeCurrent() {
    if (current_ < 0) return;
    const GifFrame& frame = animation_.frames[std::size_t(current_)];
    const Rectangle r = Clip(frame);
    const std::size_t rowLength = std::size_t(r.right - r.left);
    if (frame.disposal == GifDisposal::RestoreTransparent) {
        for (int y = r.top; y < r.bottom; ++y)
            std::fill_n(screen_.ScanLine(y) + r.left, rowLength, 0);
    } else if (frame.disposal == GifDisposal::RestorePrevious) {
        const TPixel* saved = saved_.data();
        for (int y = r.top; y < r.bottom; ++y, saved += rowLength)
            std::copy_n(saved, rowLength, screen_.ScanLine(y) + r.left);
    }
}

void GifCanvas::Draw(const GifFrame& frame) {
    const Rectangle r = Clip(frame);
    const std::size_t rowLength = std::size_t(r.right - r.left);
    if (frame.disposal == GifDisposal::RestorePrevious) {
        saved_.resize(rowLength * std::size_t(r.bottom - r.top));
        TPixel* saved = saved_.data();
        for (int y = r.top; y < r.bottom; ++y, saved += rowLength)
            std::copy_n(screen_.ScanLine(y) + r.left, rowLength, saved);
    }
    // A frame wholly off the screen draws nothing (and its offsets into the indices would
    // point outside them).
    if (rowLength == 0 || r.bottom <= r.top) return;
    if (frame.indices.size() < std::size_t(frame.width) * std::size_t(frame.height)) return;
    // Palette colours are opaque, so 0 in the lookup marks the transparent index: the screen
    // pixel stays as it is.
    TPixel lookup[256];
    std::fill_n(lookup, 256, kOpaqueBlack);
    if (frame.palette) {
        const std::size_t count = std::min<std::size_t>(frame.palette->size(), 256);
        std::copy_n(frame.palette->begin(), count, lookup);
    }
    if (frame.transparentIndex >= 0 && frame.transparentIndex < 256)
        lookup[frame.transparentIndex] = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        if (!frame.HasRow(y - frame.top)) continue;
        const std::uint8_t* indices = frame.indices.data() +
                                      std::size_t(y - frame.top) * std::size_t(frame.width) +
                                      std::size_t(r.left - frame.left);
        TPixel* target = screen_.ScanLine(y) + r.left;
        for (std::size_t x = 0; x < rowLength; ++x) {
            const TPixel colour = lookup[indices[x]];
            if (colour != 0) target[x] = colour;
        }
    }
}
