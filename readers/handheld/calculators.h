// Picture variables of graphing calculators ("73I", "82I", "8XI", "83I", "85I", "86I", "92I",
// "9XI", "V2I"): an eight-byte signature, then a screen of one bit per pixel, set bits black.
// Most models keep the screen at a fixed distance before the end of the file, which steps over
// a header of any length and leaves the trailing checksum unread. Every model is one row of the
// table below, read by one generic reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "readers/common/layout_rows.h"
#include "readers/reader.h"

enum class CalculatorDataAt : std::uint8_t {
    kFromStart,  // `offset` bytes into the file
    kBeforeEnd,  // `offset` bytes before the end of the file
};

struct CalculatorLayout {
    std::string_view keys;
    std::string_view signature, otherSignature;  // eight bytes each; the second may be empty
    int width, height;                           // 0 x 0: from the header, see below
    CalculatorDataAt dataAt;
    std::size_t offset;
};

// Pictures of a size of their own keep the height and the width as big-endian words here.
inline constexpr std::size_t kCalculatorHeightAt = 88;
inline constexpr std::size_t kCalculatorWidthAt = 90;

inline constexpr CalculatorLayout kCalculatorLayouts[] = {
    // keys, signature and the other one accepted, width, height, where the screen starts
    {"73I", "**TI73**", "", 96, 63, CalculatorDataAt::kBeforeEnd, 758},
    {"82I", "**TI82**", "", 96, 63, CalculatorDataAt::kBeforeEnd, 758},
    {"8XI 83I", "**TI83**", "**TI83F*", 96, 63, CalculatorDataAt::kBeforeEnd, 758},
    {"85I", "**TI85**", "", 128, 63, CalculatorDataAt::kBeforeEnd, 1010},
    {"86I", "**TI86**", "", 128, 63, CalculatorDataAt::kBeforeEnd, 1010},
    {"92I", "**TI92**", "", 0, 0, CalculatorDataAt::kFromStart, 92},
    {"9XI", "**TI92**", "", 240, 102, CalculatorDataAt::kFromStart, 92},
    {"V2I", "**TI92P*", "", 240, 103, CalculatorDataAt::kBeforeEnd, 3093},
};

// The generic reader: 2 for a wrong signature, for a screen that would start inside the
// signature or before the file, and for a header size that is 0 or more than the file holds.
ReadResult ReadCalculatorLayout(const CalculatorLayout& layout, TQFile& file, TQBitmap& image);

template <LayoutRowKeys Keys>
ReadResult ReadCalculatorPicture(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const CalculatorLayout& layout =
        FindLayoutRow(kCalculatorLayouts, Keys.View());
    return ReadCalculatorLayout(layout, file, image);
}
