// The EPX variants EpxB, EpxC and Epx3: corners take the mean of the two sides that meet there
// when those are similar and the square is not one uniform area; EpxC and Epx3 also blend the
// edge pixels.
#include "ops/pixel_art/frame.h"
#include "ops/pixel_art/scalers.h"

namespace {

// What the three variants share: which neighbours differ from the centre, the corner flags
// and the corner colours.
struct EpxCorners {
    bool nA, nB, nC, nD, nF, nG, nH, nI;
    bool tl, tr, bl, br;
    TPixel kTL, kTR, kBL, kBR;

    explicit EpxCorners(const Neighbourhood& n) {
        const Sample &A = n.A(), &B = n.B(), &C = n.C(), &D = n.D(), &E = n.E(), &F = n.F(),
                     &G = n.G(), &H = n.H(), &I = n.I();
        nA = !Similar(E, A), nB = !Similar(E, B), nC = !Similar(E, C), nD = !Similar(E, D);
        nF = !Similar(E, F), nG = !Similar(E, G), nH = !Similar(E, H), nI = !Similar(E, I);
        tl = Similar(B, D) && (nA || nI || !Similar(B, C) || !Similar(D, G));
        tr = Similar(F, B) && (nC || nG || !Similar(F, I) || !Similar(B, A));
        bl = Similar(D, H) && (nC || nG || !Similar(D, A) || !Similar(H, I));
        br = Similar(H, F) && (nA || nI || !Similar(H, G) || !Similar(F, C));
        kTL = tl ? Mix2(B, D) : E.colour;
        kTR = tr ? Mix2(F, B) : E.colour;
        kBL = bl ? Mix2(D, H) : E.colour;
        kBR = br ? Mix2(H, F) : E.colour;
    }

    // E differs from all eight neighbours.
    bool Isolated() const { return nA && nB && nC && nD && nF && nG && nH && nI; }
};

// The blocks stay plain E when a similar pair runs straight through the centre.
bool CrossedByLine(const Neighbourhood& n) {
    return Similar(n.D(), n.F()) || Similar(n.B(), n.H());
}

struct EpxEdges {
    TPixel left, bottom, right, top;
};

// An edge pixel mixes the side pixels of the set corners at its two ends; a corner counts
// only when the corner pixel at the far end of the same edge differs from the centre (G for
// the top-left corner on the left edge, A for the bottom-left one).
EpxEdges EdgeColours(const Neighbourhood& n, const EpxCorners& k) {
    const Sample &B = n.B(), &D = n.D(), &F = n.F(), &H = n.H();
    const TPixel E = n.E();
    const auto edge = [E](bool first, bool second, TPixel both, TPixel onlyFirst,
                          TPixel onlySecond) {
        return first && second ? both : first ? onlyFirst : second ? onlySecond : E;
    };
    return {
        edge(k.tl && k.nG, k.bl && k.nA, Mix3(D, B, H), Mix2(D, B), Mix2(D, H)),
        edge(k.bl && k.nI, k.br && k.nG, Mix3(H, D, F), Mix2(H, D), Mix2(H, F)),
        edge(k.br && k.nC, k.tr && k.nI, Mix3(F, B, H), Mix2(F, H), Mix2(F, B)),
        edge(k.tr && k.nA, k.tl && k.nC, Mix3(B, D, F), Mix2(B, F), Mix2(B, D)),
    };
}

Block<2> EpxBRule(const Neighbourhood& n) {
    const Sample &A = n.A(), &B = n.B(), &C = n.C(), &D = n.D(), &E = n.E(), &F = n.F(), &G = n.G(),
                 &H = n.H(), &I = n.I();
    const bool touchesSide = Similar(E, D) || Similar(E, H) || Similar(E, F) || Similar(E, B) ||
                             ((!Similar(A, I) || Similar(E, G) || Similar(E, C)) &&
                              (!Similar(G, C) || Similar(E, A) || Similar(E, I)));
    if (CrossedByLine(n) || !touchesSide) return {E, E, E, E};
    const EpxCorners k(n);
    return {k.kTL, k.kTR, k.kBL, k.kBR};
}

Block<2> EpxCRule(const Neighbourhood& n) {
    const TPixel E = n.E();
    if (CrossedByLine(n)) return {E, E, E, E};
    const EpxCorners k(n);
    if (k.Isolated())
        return {MixWeighted<3, 1>(E, k.kTL), MixWeighted<3, 1>(E, k.kTR),
                MixWeighted<3, 1>(E, k.kBL), MixWeighted<3, 1>(E, k.kBR)};
    const EpxEdges e = EdgeColours(n, k);
    return {
        MixWeighted<5, 1, 1, 1>(k.kTL, e.top, e.left, E),
        MixWeighted<5, 1, 1, 1>(k.kTR, e.top, e.right, E),
        MixWeighted<5, 1, 1, 1>(k.kBL, e.left, e.bottom, E),
        MixWeighted<5, 1, 1, 1>(k.kBR, e.right, e.bottom, E),
    };
}

Block<3> Epx3Rule(const Neighbourhood& n) {
    const TPixel E = n.E();
    if (CrossedByLine(n)) return {E, E, E, E, E, E, E, E, E};
    const EpxCorners k(n);
    if (k.Isolated()) return {k.kTL, E, k.kTR, E, E, E, k.kBL, E, k.kBR};
    const EpxEdges e = EdgeColours(n, k);
    return {k.kTL, e.top, k.kTR, e.left, E, e.right, k.kBL, e.bottom, k.kBR};
}

}  // namespace

void ScaleEpxB(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, true>(bitmap, [](const Neighbourhood& n) { return EpxBRule(n); });
}

void ScaleEpxC(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, true>(bitmap, [](const Neighbourhood& n) { return EpxCRule(n); });
}

void ScaleEpx3(TQBitmap& bitmap) {
    ScaleByNeighbourhood<3, true>(bitmap, [](const Neighbourhood& n) { return Epx3Rule(n); });
}
