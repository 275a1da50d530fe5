// What the view widget paints: the visible part of a picture stretched to the view's scale with
// the kernel resampler, computed for that part alone. Shrunk pictures are kept tile by tile, so
// panning at the same scale is a copy; enlarged ones are resampled for the visible part at each
// paint and never held whole.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bitmap32.h"
#include "core/resampler.h"

class ViewRenderer {
  public:
    // The visible part of a picture shown at `scale`: screen pixels [left, left+width) x
    // [top, top+height) of the picture stretched to round(W*scale) x round(H*scale) with `kernel`
    // (the same pixels ResampleBitmap(source, round(W*scale), round(H*scale), kernel) would give
    // there), written to `target`, which is resized to width x height. Parts of the area outside
    // the stretched picture are 0, and so is all of it for a scale that is not a positive number
    // or that stretches the picture beyond 2^30 pixels a side.
    // `generation` changes whenever the source's pixels or size change: work is kept for one
    // (generation, scale, kernel) at a time.
    void Render(const TBitmap32& source, std::uint64_t generation, double scale,
                ResamplerKernel kernel, int left, int top, int width, int height,
                TBitmap32& target);

    // Drops any cache (picture closed).
    void Forget();

    // Side of the square tiles the shrunk picture is kept in.
    static constexpr int kTileSize = 128;

  private:
    // Makes sure every tile of the stretched picture meeting [x0, x1) x [y0, y1) is computed.
    void FillTiles(const TBitmap32& source, int x0, int y0, int x1, int y1);

    bool cached_ = false;
    std::uint64_t generation_ = 0;
    double scale_ = 0.0;
    ResamplerKernel kernel_ = ResamplerKernel::Box;
    int sourceWidth_ = 0;
    int sourceHeight_ = 0;
    // The stretched picture, of which only the tiles marked done hold pixels yet (its pages are
    // mapped as they are first written, so unvisited parts of a large picture cost no memory).
    TBitmap32 stretched_;
    int tileColumns_ = 0;
    std::vector<std::uint8_t> tileDone_;
};
