// The SaI family: 2xSaI, SuperSaI and SuperEagle. Each looks at a 4 x 4 window whose top-left
// corner is one up and one left of the source pixel, and names its pixels with its own
// letters, given with each rule.
#include "ops/pixel_art/frame.h"
#include "ops/pixel_art/scalers.h"

namespace {

// 2xSaI names: sI sE sF sJ / sG sA sB sK / sH sC sD sL / sM sN sO, sA being the pixel itself.
Block<2> Sai2xRule(const Neighbourhood& n) {
    const Sample &sI = n.P(-1, -1), &sE = n.P(0, -1), &sF = n.P(1, -1), &sJ = n.P(2, -1);
    const Sample &sG = n.P(-1, 0), &sA = n.P(0, 0), &sB = n.P(1, 0), &sK = n.P(2, 0);
    const Sample &sH = n.P(-1, 1), &sC = n.P(0, 1), &sD = n.P(1, 1), &sL = n.P(2, 1);
    const Sample &sM = n.P(-1, 2), &sN = n.P(0, 2), &sO = n.P(1, 2);
    const bool diagonalAD = Similar(sA, sD), diagonalBC = Similar(sB, sC);

    if (diagonalAD && !diagonalBC) {
        const Sample f = Keyed(Mix2(sA, sD));
        const bool keepRight =
            (Similar(f, sE) && Similar(sB, sL)) ||
            (Similar(f, sC) && Similar(f, sF) && !Similar(sB, sE) && Similar(sB, sJ));
        const bool keepBelow =
            (Similar(f, sG) && Similar(sC, sO)) ||
            (Similar(f, sB) && Similar(f, sH) && !Similar(sG, sC) && Similar(sC, sM));
        return {sA, keepRight ? sA.colour : Mix2(f, sB), keepBelow ? sA.colour : Mix2(f, sC), sA};
    }
    if (diagonalBC && !diagonalAD) {
        const Sample e = Keyed(Mix2(sB, sC));
        const bool takeRight =
            (Similar(e, sF) && Similar(sA, sH)) ||
            (Similar(e, sE) && Similar(e, sD) && !Similar(sA, sF) && Similar(sA, sI));
        const bool takeBelow =
            (Similar(e, sH) && Similar(sA, sF)) ||
            (Similar(e, sG) && Similar(e, sD) && !Similar(sA, sH) && Similar(sA, sI));
        return {sA, takeRight ? e.colour : Mix2(sA, e), takeBelow ? e.colour : Mix2(sA, e), e};
    }
    if (diagonalAD && diagonalBC) {
        const Sample f = Keyed(Mix2(sA, sD)), e = Keyed(Mix2(sB, sC));
        if (Similar(f, e)) return {sA, sA, sA, sA};
        const int r = SaIVote(f, e, sG, sE) - SaIVote(e, f, sK, sF) - SaIVote(e, f, sH, sN) +
                      SaIVote(f, e, sL, sO);
        const TPixel between = Mix2(f, e);
        return {sA, between, between, r < 0 ? e.colour : r > 0 ? sA.colour : between};
    }
    TPixel right = Mix2(sA, sB);
    if (Similar(sA, sC) && Similar(sA, sF) && !Similar(sB, sE) && Similar(sB, sJ))
        right = sA;
    else if (Similar(sB, sE) && Similar(sB, sD) && !Similar(sA, sF) && Similar(sA, sI))
        right = Mix3(sB, sE, sD);
    TPixel below = Mix2(sA, sC);
    if (Similar(sA, sB) && Similar(sA, sH) && !Similar(sG, sC) && Similar(sC, sM))
        below = sA;
    else if (Similar(sC, sG) && Similar(sC, sD) && !Similar(sA, sH) && Similar(sA, sI))
        below = Mix3(sC, sG, sD);
    return {sA, right, below, Mix4(sA, sB, sC, sD)};
}

// SuperSaI names: cB0 cB1 cB2 cB3 / c4 c5 c6 cS2 / c1 c2 c3 cS1 / cA0 cA1 cA2 cA3, c5 being
// the pixel itself.
Block<2> SuperSaIRule(const Neighbourhood& n) {
    const Sample &cB0 = n.P(-1, -1), &cB1 = n.P(0, -1), &cB2 = n.P(1, -1), &cB3 = n.P(2, -1);
    const Sample &c4 = n.P(-1, 0), &c5 = n.P(0, 0), &c6 = n.P(1, 0), &cS2 = n.P(2, 0);
    const Sample &c1 = n.P(-1, 1), &c2 = n.P(0, 1), &c3 = n.P(1, 1), &cS1 = n.P(2, 1);
    const Sample &cA0 = n.P(-1, 2), &cA1 = n.P(0, 2), &cA2 = n.P(1, 2), &cA3 = n.P(2, 2);

    // The right column of the block.
    TPixel p1, p3;
    const bool rising = Similar(c2, c6), falling = Similar(c5, c3);
    if (rising && !falling) {
        p1 = p3 = Mix2(c2, c6);
    } else if (falling && !rising) {
        p1 = p3 = c5;
    } else if (falling && rising) {
        const Sample g = Keyed(Mix2(c2, c6)), h = Keyed(Mix2(c5, c3));
        const int r = SaIVote(g, h, c1, cA1) + SaIVote(g, h, c4, cB1) + SaIVote(g, h, cA2, cS1) +
                      SaIVote(g, h, cB2, cS2);
        p1 = p3 = r > 0 ? g.colour : r < 0 ? c5.colour : Mix2(h, g);
    } else {
        if (Similar(c3, c6) && Similar(c3, cA1) && !Similar(c2, cA2) && !Similar(c3, cA0))
            p3 = MixWeighted<3, 1>(Mix3(c3, c6, cA1), c2);
        else if (Similar(c2, c5) && Similar(c2, cA2) && !Similar(c2, cA3) && !Similar(c3, cA1))
            p3 = MixWeighted<3, 1>(Mix3(c2, c5, cA2), c3);
        else
            p3 = Mix2(c2, c3);
        if (Similar(c6, c3) && Similar(c6, cB1) && !Similar(c6, cB0) && !Similar(c5, cB2))
            p1 = MixWeighted<3, 1>(Mix3(c6, c3, cB1), c5);
        else if (Similar(c5, c2) && Similar(c5, cB2) && !Similar(c6, cB1) && !Similar(c5, cB3))
            p1 = MixWeighted<3, 1>(Mix3(c5, c2, cB2), c6);
        else
            p1 = Mix2(c5, c6);
    }

    TPixel p2 = c2;
    if (Similar(c5, c3) && Similar(c5, c4) && !Similar(c2, c6) && !Similar(c5, cA2))
        p2 = Mix2(c2, Mix3(c5, c3, c4));
    else if (Similar(c5, c1) && Similar(c5, c6) && !Similar(c2, c4) && !Similar(c5, cA0))
        p2 = Mix2(c2, Mix3(c5, c1, c6));

    TPixel p0 = c5;
    if (Similar(c2, c6) && Similar(c2, c1) && !Similar(c5, c3) && !Similar(c2, cB2))
        p0 = Mix2(Mix3(c2, c6, c1), c5);
    else if (Similar(c2, c4) && Similar(c2, c3) && !Similar(c5, c1) && !Similar(c2, cB0))
        p0 = Mix2(Mix3(c2, c4, c3), c5);

    return {p0, p1, p2, p3};
}

// SuperEagle's blend of a diagonal colour with the two pixels that continue the diagonal:
// pulled a quarter of the way towards `toward` when either continuation is similar, else the
// plain mean with `toward`.
TPixel ContinueDiagonal(const Sample& diagonal, const Sample& first, const Sample& second,
                        TPixel toward) {
    const bool withFirst = Similar(diagonal, first), withSecond = Similar(diagonal, second);
    if (withFirst && withSecond) return MixWeighted<3, 1>(Mix3(diagonal, first, second), toward);
    if (withFirst) return MixWeighted<3, 1>(Mix2(diagonal, first), toward);
    if (withSecond) return MixWeighted<3, 1>(Mix2(diagonal, second), toward);
    return Mix2(diagonal, toward);
}

// SuperEagle names: uB1 uB2 above; u4 u5 u6 uS2; u1 u2 u3 uS1; uA1 uA2 below; u5 being the
// pixel itself.
Block<2> SuperEagleRule(const Neighbourhood& n) {
    const Sample &uB1 = n.P(0, -1), &uB2 = n.P(1, -1);
    const Sample &u4 = n.P(-1, 0), &u5 = n.P(0, 0), &u6 = n.P(1, 0), &uS2 = n.P(2, 0);
    const Sample &u1 = n.P(-1, 1), &u2 = n.P(0, 1), &u3 = n.P(1, 1), &uS1 = n.P(2, 1);
    const Sample &uA1 = n.P(0, 2), &uA2 = n.P(1, 2);

    if (Similar(u5, u3)) {
        const Sample w = Keyed(Mix2(u5, u3));
        if (Similar(u2, u6)) {
            const Sample v = Keyed(Mix2(u6, u2));
            const int r = SaIVote(v, w, u1, uA1) + SaIVote(v, w, u4, uB1) +
                          SaIVote(v, w, uA2, uS1) + SaIVote(v, w, uB2, uS2);
            const TPixel between = Mix2(w, v);
            if (r < 0) return {u5, between, between, u5};
            if (r == 0) return {u5, v, v, u5};
            return {between, v, v, between};
        }
        return {u5, ContinueDiagonal(w, uB1, uS1, u6), ContinueDiagonal(w, uA2, u4, u2), u5};
    }
    if (Similar(u2, u6)) {
        const Sample v = Keyed(Mix2(u6, u2));
        return {ContinueDiagonal(v, u1, uB2, u5), v, v, ContinueDiagonal(v, uS2, uA1, u3)};
    }
    return {
        MixWeighted<6, 1, 1>(u5, u2, u6),
        MixWeighted<6, 1, 1>(u6, u5, u3),
        MixWeighted<6, 1, 1>(u2, u5, u3),
        MixWeighted<6, 1, 1>(u3, u2, u6),
    };
}

}  // namespace

void Scale2xSaI(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, true>(bitmap, [](const Neighbourhood& n) { return Sai2xRule(n); });
}

void ScaleSuperSaI(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, true>(bitmap, [](const Neighbourhood& n) { return SuperSaIRule(n); });
}

void ScaleSuperEagle(TQBitmap& bitmap) {
    ScaleByNeighbourhood<2, true>(bitmap, [](const Neighbourhood& n) { return SuperEagleRule(n); });
}
