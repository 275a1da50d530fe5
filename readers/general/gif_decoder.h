// GIF decoding through giflib, record by record, and the composition of its frames onto the
// logical screen the way an animation is played back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/qbitmap.h"

// How a frame leaves the screen before the next one is drawn.
enum class GifDisposal : std::uint8_t {
    Keep = 0,            // 0 (unspecified), 1 and the undefined values 4-7
    RestoreTransparent,  // 2: the frame's rectangle becomes transparent
    RestorePrevious,     // 3: the screen goes back to what it was before the frame
};

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    // Rows delivered by the file, counted in file order (pass order when interlaced). A frame
    // cut short has fewer than `height`; the rows that never arrived are drawn as transparent.
    int rowsDecoded = 0;
    std::vector<std::uint8_t> indices;  // width * height, row-major
    // Opaque colours: the local table, else the global one, else a grey ramp. An index past
    // the end of the table is opaque black.
    std::shared_ptr<const std::vector<TPixel>> palette;
    int transparentIndex = -1;  // -1 when the frame has no transparent colour
    int delay = 0;              // hundredths of a second
    GifDisposal disposal = GifDisposal::Keep;

    // True when row y (0 = the frame's top) arrived.
    bool HasRow(int y) const;
};

struct GifAnimation {
    int screenWidth = 0, screenHeight = 0;
    // From the NETSCAPE2.0 block: -1 when absent (play once), 0 for forever, else the count.
    int loopCount = -1;
    std::vector<GifFrame> frames;  // never empty after a successful decode
};

constexpr int kAllGifFrames = std::numeric_limits<int>::max();

// Decodes up to `maxFrames` frames. Returns nothing when the bytes are not a GIF, the screen is
// too large for the file, or no frame started. Damage after the first frame began ends the
// decode, keeping what arrived. All frames together hold at most MaxRasterPixels() indices;
// frames past that are dropped. Throws std::bad_alloc when memory runs out.
std::optional<GifAnimation> DecodeGif(const std::uint8_t* data, std::size_t size,
                                      int maxFrames = kAllGifFrames);

// Plays an animation's frames onto a screen-sized raster that starts fully transparent.
// Stepping forward reuses the current screen; going back starts again from frame 0. The
// animation must outlive the canvas.
class GifCanvas {
  public:
    // Throws std::bad_alloc when the screen cannot be allocated.
    explicit GifCanvas(const GifAnimation& animation);

    // The screen once frame `index` (clamped to the frames there are) has been drawn.
    const TQBitmap& Compose(int index);
    const TQBitmap& Pixels() const { return screen_; }
    // Moves the screen out, leaving the canvas to start again from an empty screen.
    TQBitmap TakePixels();

  private:
    struct Rectangle {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    Rectangle Clip(const GifFrame& frame) const;
    void Reset();
    void DisposeCurrent();
    void Draw(const GifFrame& frame);

    const GifAnimation& animation_;
    TQBitmap screen_;
    int current_ = -1;           // the frame last drawn, -1 for the empty screen
    std::vector<TPixel> saved_;  // the current frame's rectangle before it was drawn
};
