// The "fast" scalers, which compare whole 32-bit values (alpha included) instead of testing
// similarity, and plain nearest-neighbour repetition and halving. Every output pixel is a
// copy of a source pixel, so every alpha is kept.
#include <algorithm>

#include "ops/pixel_art/frame.h"
#include "ops/pixel_art/scalers.h"

void Scale2xFast(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, false>(bitmap, [](const Neighbourhood& n) {
        const TPixel B = n.B(), D = n.D(), E = n.E(), F = n.F(), H = n.H();
        return Block<2>{
            B == D && D != H && B != F ? B : E,
            B == F && B != D && F != H ? F : E,
            D == H && F != H && B != D ? D : E,
            F == H && B != F && D != H ? H : E,
        };
    });
}

void Scale4xFast(TQBitmap& bitmap) {
    Scale2xFast(bitmap);
    Scale2xFast(bitmap);
}

void Scale3xFast(TQBitmap& bitmap) {
    ScaleByNeighbourhood<3, false>(bitmap, [](const Neighbourhood& n) {
        const TPixel A = n.A(), B = n.B(), C = n.C(), D = n.D(), E = n.E(), F = n.F(), G = n.G(),
                     H = n.H(), I = n.I();
        const bool bd = B == D, bf = B == F, dh = D == H, fh = F == H;
        // The four ways an edge runs through the block: towards the top left, top right,
        // bottom left and bottom right corner.
        const bool topLeft = bd && !dh && !bf, topRight = bf && !bd && !fh;
        const bool bottomLeft = dh && !fh && !bd, bottomRight = fh && !bf && !dh;
        return Block<3>{
            topLeft ? D : E,
            (topLeft && E != C) || (topRight && E != A) ? B : E,
            topRight ? F : E,
            (bottomLeft && E != A) || (topLeft && E != G) ? D : E,
            E,
            (topRight && E != I) || (bottomRight && E != C) ? F : E,
            bottomLeft ? D : E,
            (bottomRight && E != G) || (bottomLeft && E != I) ? H : E,
            bottomRight ? F : E,
        };
    });
}

void ScaleEagleFast(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, false>(bitmap, [](const Neighbourhood& n) {
        const TPixel A = n.A(), B = n.B(), C = n.C(), D = n.D(), E = n.E(), F = n.F(), G = n.G(),
                     H = n.H(), I = n.I();
        return Block<2>{
            A == D && A == B ? A : E,
            B == C && C == F ? C : E,
            D == G && G == H ? G : E,
            F == I && H == I ? I : E,
        };
    });
}

void HalveNearest(TQBitmap& bitmap) {
    TQBitmap output(bitmap.Width() / 2, bitmap.Height() / 2);
    for (int y = 0; y < output.Height(); ++y) {
        const TPixel* source = bitmap.ScanLine(2 * y);
        TPixel* target = output.ScanLine(y);
        for (int x = 0; x < output.Width(); ++x) target[x] = source[2 * x];
    }
    bitmap = std::move(output);
}

void DoubleNearest(TQBitmap& bitmap) {
    ScaleEachPixel<2, 2>(bitmap, [](TPixel e) { return Block<2>{e, e, e, e}; });
}

void TripleNearest(TQBitmap& bitmap) {
    ScaleEachPixel<3, 3>(bitmap, [](TPixel e) {
        Block<3> block;
        block.fill(e);
        return block;
    });
}
