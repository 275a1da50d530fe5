#include "readers/common/ycbcr.h"

namespace {

constexpr int kScale = 100000;
constexpr int kRedFromCr = 140200;
constexpr int kGreenFromCr = 71414;
constexpr int kGreenFromCb = 34414;
constexpr int kBlueFromCb = 177200;

// numerator / kScale rounded to the nearest integer, ties to the even one.
int RoundScaled(int numerator) {
    int quotient = numerator / kScale;
    int remainder = numerator % kScale;
    if (remainder < 0) {  // make the quotient the floor
        remainder += kScale;
        --quotient;
    }
    if (2 * remainder > kScale || (2 * remainder == kScale && (quotient & 1))) ++quotient;
    return quotient;
}

}  // namespace

ChromaOffsets ChromaOffsetsOf(std::uint8_t cb, std::uint8_t cr) {
    const int blueDifference = cb - 128;
    const int redDifference = cr - 128;
    return {RoundScaled(kRedFromCr * redDifference),
            -RoundScaled(kGreenFromCr * redDifference + kGreenFromCb * blueDifference),
            RoundScaled(kBlueFromCb * blueDifference)};
}
