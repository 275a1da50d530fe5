// An animated GIF written one frame at a time: each frame is reduced to 256 colours of its
// own (a local colour table) with Floyd-Steinberg dithering and goes straight to the file, so
// a long animation is never held in memory. The file appears under its name only once
// Finish() has run; a writer destroyed before that leaves no file and harms none that was
// there.
#pragma once

#include <memory>
#include <string>

#include "core/pixel_view.h"

class AnimatedGifWriter {
  public:
    // Starts the file for a width x height screen (1..65535 a side). Throws SaveError when the
    // file cannot be created, std::runtime_error for a size out of range.
    AnimatedGifWriter(const std::string& fileName, int width, int height);
    ~AnimatedGifWriter();
    AnimatedGifWriter(const AnimatedGifWriter&) = delete;
    AnimatedGifWriter& operator=(const AnimatedGifWriter&) = delete;

    // Adds a frame covering the screen from its top-left corner: a picture of another size is
    // cut or padded with black. `delay` is in hundredths of a second (0..65535). The first
    // frame also carries the NETSCAPE2.0 block that loops the animation for ever. Alpha is
    // ignored. Throws std::runtime_error or SaveError when writing fails.
    void AddFrame(PixelView picture, int delay);
    int FrameCount() const { return frames_; }

    // Ends the file and puts it in place. Throws when that fails or no frame was added.
    void Finish();

  private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
    int width_ = 0, height_ = 0;
    int frames_ = 0;
};
