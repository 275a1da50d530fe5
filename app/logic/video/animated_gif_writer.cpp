/*
 * Drives giflib's encoder into an AtomicFileWriter. The constructor opens the encoder with
 * PassToFile as its output and writes the screen descriptor. AddFrame quantizes each frame and
 * writes its blocks and pixel rows, and Finish closes the encoder and commits the file. Encoder
 * owns both the file writer and the giflib handle, and encoder_ becomes null after Finish to mark
 * the writer as done. A writer destroyed before Finish closes the handle in Encoder's destructor,
 * and the file writer is then destroyed without Commit.
 */
#include "app/logic/video/animated_gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "core/atomic_file.h"
#include "core/bitmap32.h"
#include "ops/common/quantizer.h"

struct AnimatedGifWriter::Encoder {
    explicit Encoder(const std::string& fileName) : file(fileName) {}
    // The destructor body runs before the members are destroyed, so the bytes giflib writes on
    // closing still reach a live file writer.
    ~Encoder() {
        int error = 0;
        if (gif) EGifCloseFile(gif, &error);
    }
    AtomicFileWriter file;
    GifFileType* gif = nullptr;
};

namespace {

// giflib calls this for every chunk it produces, with UserData set to the AtomicFileWriter given
// to EGifOpen. Returning count reports the whole chunk as written, and an exception from Append
// passes up through the caller.
int PassToFile(GifFileType* gif, const GifByteType* data, int count) {
    auto* file = static_cast<AtomicFileWriter*>(gif->UserData);
    file->Append(data, std::size_t(count));
    return count;
}

void Check(bool ok) {
    if (!ok) throw std::runtime_error("GIF encoding failed");
}

// The application block that makes players repeat the animation; a count of 0 is for ever.
void PutLoopBlock(GifFileType* gif) {
    static const GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kForEver[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
          EGifPutExtensionBlock(gif, sizeof kName, kName) == GIF_OK &&
          EGifPutExtensionBlock(gif, sizeof kForEver, kForEver) == GIF_OK &&
          EGifPutExtensionTrailer(gif) == GIF_OK);
}

// The graphic control block: the frame stays in place when the next one comes (disposal 1),
// no transparent colour, the delay in hundredths of a second.
void PutDelayBlock(GifFileType* gif, int delay) {
    // Shifting 1 left by two puts disposal method 1 into bits 2 to 4 of the packed byte. The delay
    // is stored low byte first, so 300 becomes 0x2C, 0x01. The transparent-index byte is unused
    // because its flag is clear.
    const GifByteType block[] = {1 << 2, GifByteType(delay & 0xFF), GifByteType(delay >> 8), 0};
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof block, block) == GIF_OK);
}

}  // namespace

AnimatedGifWriter::AnimatedGifWriter(const std::string& fileName, int width, int height)
    : width_(width), height_(height) {
    // The GIF screen descriptor stores each side in 16 bits.
    if (width < 1 || height < 1 || width > 65535 || height > 65535)
        throw std::runtime_error("A GIF holds pictures of 1 to 65535 pixels a side");
    encoder_ = std::make_unique<Encoder>(fileName);
    int error = 0;
    encoder_->gif = EGifOpen(&encoder_->file, PassToFile, &error);
    if (!encoder_->gif) throw std::runtime_error("GIF encoder unavailable");
    // Passing true selects GIF89a, the version that allows the extension blocks written later.
    EGifSetGifVersion(encoder_->gif, true);
    // No global colour table: every frame brings its own.
    Check(EGifPutScreenDesc(encoder_->gif, width, height, 8, 0, nullptr) == GIF_OK);
}

AnimatedGifWriter::~AnimatedGifWriter() = default;

void AnimatedGifWriter::AddFrame(PixelView picture, int delay) {
    if (!encoder_) throw std::logic_error("AnimatedGifWriter: frame added after Finish");
    // The frame as it will cover the screen: cut or padded to the screen's size.
    TBitmap32 screen;
    PixelView frame = picture;
    // Example: a 120 x 60 picture on a 100 x 80 screen copies 100 columns of 60 rows, and rows 60
    // to 79 keep the black fill.
    if (picture.width != width_ || picture.height != height_) {
        screen.SetSize(width_, height_);
        screen.Fill(0xFF000000u);
        const int columns = std::min(width_, picture.width);
        for (int y = 0; y < std::min(height_, picture.height); ++y)
            std::memcpy(screen.ScanLine(y), picture.Row(y), std::size_t(columns) * sizeof(TPixel));
        frame = screen;
    }
    const TPalette palette = BuildPalette(frame, 256);
    const std::vector<std::uint8_t> indices = MapToPalette(frame, palette, Dither::FloydSteinberg);
    int bits = 1;
    while ((1u << bits) < palette.size()) ++bits;
    std::vector<GifColorType> colours(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{RedOf(palette[i]), GreenOf(palette[i]), BlueOf(palette[i])};

    GifFileType* gif = encoder_->gif;
    // The loop block is written only once, ahead of the first frame's own blocks.
    if (frames_ == 0) PutLoopBlock(gif);
    PutDelayBlock(gif, std::clamp(delay, 0, 65535));
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
    if (!map) throw std::bad_alloc();
    // The result is kept before the map is freed, so the map is released even when Check then
    // throws.
    const bool described = EGifPutImageDesc(gif, 0, 0, width_, height_, false, map) == GIF_OK;
    GifFreeMapObject(map);
    Check(described);
    for (int y = 0; y < height_; ++y) {
        // indices holds one byte per pixel, row after row, each row width_ long. The cast is only
        // there because EGifPutLine takes a non-const pointer.
        auto* row = const_cast<GifPixelType*>(indices.data() + std::size_t(y) * width_);
        Check(EGifPutLine(gif, row, width_) == GIF_OK);
    }
    ++frames_;
}

void AnimatedGifWriter::Finish() {
    if (!encoder_) throw std::logic_error("AnimatedGifWriter: finished twice");
    if (frames_ == 0) throw std::runtime_error("An animation needs at least one frame");
    int error = 0;
    // The handle is taken out first, so Encoder's destructor cannot close it a second time even if
    // closing fails. Commit runs only after closing has written the file's end.
    GifFileType* gif = std::exchange(encoder_->gif, nullptr);
    Check(EGifCloseFile(gif, &error) == GIF_OK);
    encoder_->file.Commit();
    encoder_.reset();
}
