// Scalers that compare neighbours by similarity on the 3 x 3 square: Scale2x and Scale3x with
// their AdvInterp blends, the Eagle family, DES2 and the 2xSCL family.
#include "ops/pixel_art/frame.h"
#include "ops/pixel_art/scalers.h"

namespace {

// How a set Scale2x/Scale3x output is finished from the mean of its pair: kept as it is, or
// (AdvInterp) drawn 3/8 of the way back towards the centre pixel.
TPixel KeepPairMean(TPixel pairMean, TPixel) {
    // Finish for plain Scale2x/Scale3x: the centre is ignored, so a set corner is exactly the pair
    // mean.
    return pairMean;
}
TPixel BlendTowardsCentre(TPixel pairMean, TPixel centre) {
    return MixWeighted<5, 3>(pairMean, centre);
}

// Each output pixel checks the two side neighbours touching it (B and D for top-left, then B-F,
// H-D, H-F); a similar pair gives their finished mean, otherwise E.
template <TPixel (*Finish)(TPixel, TPixel)>
Block<2> Scale2xRule(const Neighbourhood& n) {
    const Sample &B = n.B(), &D = n.D(), &E = n.E(), &F = n.F(), &H = n.H();
    // A similar pair straight across the centre means E sits on a horizontal or vertical line or a
    // flat area, so nothing is rounded; this wins over the corner tests.
    if (Similar(D, F) || Similar(B, H)) return {E, E, E, E};
    return {
        Similar(B, D) ? Finish(Mix2(B, D), E) : E.colour,
        Similar(B, F) ? Finish(Mix2(B, F), E) : E.colour,
        Similar(H, D) ? Finish(Mix2(H, D), E) : E.colour,
        Similar(H, F) ? Finish(Mix2(H, F), E) : E.colour,
    };
}

// Finish applies to the four corners only; the edge pixels are plain means.
template <TPixel (*Finish)(TPixel, TPixel)>
Block<3> Scale3xRule(const Neighbourhood& n) {
    const Sample &A = n.A(), &B = n.B(), &C = n.C(), &D = n.D(), &E = n.E(), &F = n.F(), &G = n.G(),
                 &H = n.H(), &I = n.I();
    const TPixel e = E;
    if (Similar(B, H) || Similar(D, F)) return {e, e, e, e, e, e, e, e, e};
    const bool db = Similar(D, B), bf = Similar(B, F), dh = Similar(D, H), hf = Similar(H, F);
    // An edge pixel blends a side pair only when the corner neighbour at the other end of that
    // edge is unlike E, e.g. the top edge takes Mix2(D, B) when D~B and C is unlike E.
    const bool nA = !Similar(E, A), nC = !Similar(E, C), nG = !Similar(E, G), nI = !Similar(E, I);
    // Three-way mean first, then the first pair, then the second, else E. The three-way case needs
    // D~B and B~F (top edge) without D~F, which returned above, so only a non-transitive Similar
    // reaches it.
    const auto edge = [e](bool both, TPixel mix3, bool first, TPixel mixFirst, bool second,
                          TPixel mixSecond) {
        return both ? mix3 : first ? mixFirst : second ? mixSecond : e;
    };
    return {
        db ? Finish(Mix2(D, B), e) : e,
        edge(db && nC && bf && nA, Mix3(B, D, F), db && nC, Mix2(D, B), bf && nA, Mix2(F, B)),
        bf ? Finish(Mix2(B, F), e) : e,
        edge(db && nG && dh && nA, Mix3(D, B, H), db && nG, Mix2(D, B), dh && nA, Mix2(D, H)),
        e,
        edge(bf && nI && hf && nC, Mix3(F, B, H), bf && nI, Mix2(F, B), hf && nC, Mix2(F, H)),
        dh ? Finish(Mix2(D, H), e) : e,
        edge(dh && nI && hf && nG, Mix3(H, D, F), dh && nI, Mix2(D, H), hf && nG, Mix2(F, H)),
        hf ? Finish(Mix2(H, F), e) : e,
    };
}

// Eagle on a 3 x 3 block. The corner tests and colours are those of Eagle2x; with WithEdges
// each edge pixel between two set corners takes their mean.
template <bool WithEdges>
Block<3> Eagle3xRule(const Neighbourhood& n) {
    const Sample &A = n.A(), &B = n.B(), &C = n.C(), &D = n.D(), &E = n.E(), &F = n.F(), &G = n.G(),
                 &H = n.H(), &I = n.I();
    const TPixel e = E;
    // A corner is set when its corner neighbour is similar to both side neighbours touching it,
    // e.g. tA needs A~B and A~D; it then takes Mix3 of those three.
    const bool tA = Similar(A, B) && Similar(A, D), tC = Similar(C, B) && Similar(C, F);
    const bool tG = Similar(G, D) && Similar(G, H), tI = Similar(I, F) && Similar(I, H);
    const TPixel cA = tA ? Mix3(A, B, D) : e, cC = tC ? Mix3(C, B, F) : e;
    const TPixel cG = tG ? Mix3(G, D, H) : e, cI = tI ? Mix3(I, F, H) : e;
    if (!WithEdges) return {cA, e, cC, e, e, e, cG, e, cI};
    // Edges in row order: top between cA and cC, left cA-cG, right cC-cI, bottom cG-cI; each needs
    // both its corners set, else E.
    return {
        cA, tA && tC ? Mix2(cA, cC) : e, cC, tA && tG ? Mix2(cA, cG) : e,
        e,  tC && tI ? Mix2(cC, cI) : e, cG, tG && tI ? Mix2(cG, cI) : e,
        cI,
    };
}

// The four corner tests shared by DES2 and the 2xSCL family: an edge of similar pixels
// crosses the corner without running along either side of the block.
struct CornerTests {
    bool topLeft, topRight, bottomLeft, bottomRight;
};

inline CornerTests SclCorners(const Neighbourhood& n) {
    const Sample &B = n.B(), &D = n.D(), &F = n.F(), &H = n.H();
    const bool db = Similar(D, B), bf = Similar(B, F), dh = Similar(D, H), hf = Similar(H, F);
    // A corner needs its two side neighbours similar and neither similar to its other side
    // neighbour: D~B alone sets topLeft, but adding B~F clears topLeft and topRight both.
    return {db && !bf && !dh, bf && !db && !hf, dh && !db && !hf, hf && !dh && !bf};
}

// Left outputs use D and right ones F, top and bottom alike: a set corner copies it outright, an
// unset one is three parts E to one part of it.
Block<2> Super2xSclRule(const Neighbourhood& n) {
    const CornerTests s = SclCorners(n);
    const TPixel D = n.D(), E = n.E(), F = n.F();
    return {
        s.topLeft ? D : MixWeighted<3, 1>(E, D),
        s.topRight ? F : MixWeighted<3, 1>(E, F),
        s.bottomLeft ? D : MixWeighted<3, 1>(E, D),
        s.bottomRight ? F : MixWeighted<3, 1>(E, F),
    };
}

}  // namespace

void Scale2x(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, true>(
        bitmap, [](const Neighbourhood& n) { return Scale2xRule<KeepPairMean>(n); });
}

void ScaleAdvInterp2x(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, true>(
        bitmap, [](const Neighbourhood& n) { return Scale2xRule<BlendTowardsCentre>(n); });
}

void Scale3x(TQBitmap& bitmap) {
    ScaleByNeighbourhood<3, true>(
        bitmap, [](const Neighbourhood& n) { return Scale3xRule<KeepPairMean>(n); });
}

void ScaleAdvInterp3x(TQBitmap& bitmap) {
    ScaleByNeighbourhood<3, true>(
        bitmap, [](const Neighbourhood& n) { return Scale3xRule<BlendTowardsCentre>(n); });
}

// Top-left and bottom-right anchor on a side neighbour (B, H), top-right and bottom-left on a
// corner neighbour (C, G); a set corner is Mix3 of its three tested pixels.
void ScaleEagle2x(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, true>(bitmap, [](const Neighbourhood& n) {
        const Sample &A = n.A(), &B = n.B(), &C = n.C(), &D = n.D(), &E = n.E(), &F = n.F(),
                     &G = n.G(), &H = n.H(), &I = n.I();
        return Block<2>{
            Similar(B, A) && Similar(B, D) ? Mix3(B, A, D) : E.colour,
            Similar(C, B) && Similar(C, F) ? Mix3(C, B, F) : E.colour,
            Similar(G, D) && Similar(G, H) ? Mix3(G, D, H) : E.colour,
            Similar(H, F) && Similar(H, I) ? Mix3(H, F, I) : E.colour,
        };
    });
}

void ScaleEagle3x(TQBitmap& bitmap) {
    ScaleByNeighbourhood<3, true>(bitmap,
                                  [](const Neighbourhood& n) { return Eagle3xRule<true>(n); });
}

void ScaleEagle3xB(TQBitmap& bitmap) {
    ScaleByNeighbourhood<3, true>(bitmap,
                                  [](const Neighbourhood& n) { return Eagle3xRule<false>(n); });
}

// Picks 2xSCL's corner colours, then softens each output towards E: top-left is three parts corner
// to one of E, the others three parts corner to one of a 3:1 E mix with F, H or I. With no corner
// set, top-right is about 15/16 E and 1/16 F.
void ScaleDES2(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, true>(bitmap, [](const Neighbourhood& n) {
        const CornerTests s = SclCorners(n);
        const TPixel D = n.D(), E = n.E(), F = n.F(), H = n.H(), I = n.I();
        const TPixel g = s.topLeft ? D : E, h = s.topRight ? F : E;
        const TPixel l = s.bottomLeft ? D : E, m = s.bottomRight ? F : E;
        return Block<2>{
            MixWeighted<3, 1>(g, E),
            MixWeighted<3, 1>(h, MixWeighted<3, 1>(E, F)),
            MixWeighted<3, 1>(l, MixWeighted<3, 1>(E, H)),
            MixWeighted<3, 1>(m, MixWeighted<3, 1>(E, I)),
        };
    });
}

// A set corner copies D or F, every other output is E; B and H only steer the tests.
void Scale2xSCL(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, true>(bitmap, [](const Neighbourhood& n) {
        const CornerTests s = SclCorners(n);
        const TPixel D = n.D(), E = n.E(), F = n.F();
        return Block<2>{s.topLeft ? D : E, s.topRight ? F : E, s.bottomLeft ? D : E,
                        s.bottomRight ? F : E};
    });
}

void ScaleSuper2xSCL(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, true>(bitmap, [](const Neighbourhood& n) { return Super2xSclRule(n); });
}

// Super2xSCL's block with each of its pixels passed through Brighten2x together with E.
void ScaleUltra2xSCL(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, true>(bitmap, [](const Neighbourhood& n) {
        const Block<2> super = Super2xSclRule(n);
        const TPixel E = n.E();
        return Block<2>{Brighten2x(super[0], E), Brighten2x(super[1], E), Brighten2x(super[2], E),
                        Brighten2x(super[3], E)};
    });
}
