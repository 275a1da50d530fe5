// Flips and quarter turns: each moves every pixel (alpha included) to where its rule says, on
// odd and even sizes, on pictures large enough for the tiled turn to cross tiles and run on
// several cores; and the turns undo one another.
#include "ops/geometry/quarter_turns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace ops_fixtures;

// old(x, y) for new pixel (x, y) of a picture that was w by h.
using SourceOf = std::function<std::pair<int, int>(int x, int y, int w, int h)>;

// One operation under test and the rule it must follow; with swapsSize set, the result is h wide
// and w tall, as a quarter turn of a w by h picture must be.
struct Turn {
    const char* name;
    void (*operation)(TQBitmap&);
    bool swapsSize;
    // Always called with the original width and height, never the turned ones, and must return a
    // point inside the original picture.
    SourceOf source;
};

const Turn kTurns[] = {
    {"FlipVertical", FlipVertical, false,
     [](int x, int y, int, int h) {
         return std::pair{x, h - 1 - y};
     }},
    {"FlipHorizontal", FlipHorizontal, false,
     [](int x, int y, int w, int) {
         return std::pair{w - 1 - x, y};
     }},
    {"Rotate180", Rotate180, false,
     [](int x, int y, int w, int h) {
         return std::pair{w - 1 - x, h - 1 - y};
     }},
    {"RotateLeft", RotateLeft, true,
     [](int x, int y, int w, int) {
         // For a 3 by 5 picture the result is 5 by 3, and new (0, 0) takes old (2, 0), the top
         // right corner, so this turn is anticlockwise.
         return std::pair{w - 1 - y, x};
     }},
    {"RotateRight", RotateRight, true,
     [](int x, int y, int, int h) {
         // With the same 3 by 5 picture, new (0, 0) takes old (0, 4), the bottom left corner, so
         // this turn is clockwise.
         return std::pair{y, h - 1 - x};
     }},
};

class QuarterTurns : public ::testing::TestWithParam<Turn> {};

TEST_P(QuarterTurns, EveryPixelGoesWhereTheRuleSays) {
    const Turn& turn = GetParam();
    // Under the turns, 1 by 7 becomes 7 by 1, so a lone column must still map end to end.
    for (const auto& [w, h] : {std::pair{3, 5}, {4, 6}, {1, 1}, {1, 7}, {70, 33}, {613, 459}}) {
        const TQBitmap original = NoisePicture(w, h, 5);
        TQBitmap picture = CopyOf(original);
        turn.operation(picture);
        // Built from the rule alone, pixel by pixel, from the untouched original.
        TQBitmap expected(turn.swapsSize ? h : w, turn.swapsSize ? w : h);
        for (int y = 0; y < expected.Height(); ++y) {
            for (int x = 0; x < expected.Width(); ++x) {
                const auto [sx, sy] = turn.source(x, y, w, h);
                expected.SetPixel(x, y, original.GetPixel(sx, sy));
            }
        }
        // ASSERT stops at the first size that fails, and the streamed size names it.
        ASSERT_EQ(FirstDifference(expected, picture), "") << w << "x" << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, QuarterTurns, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuarterTurns, TurnsAndFlipsUndoOneAnother) {
    const struct {
        const char* name;
        std::vector<void (*)(TQBitmap&)> steps;
    } cases[] = {
        {"left then right", {RotateLeft, RotateRight}},
        {"right then left", {RotateRight, RotateLeft}},
        {"four lefts", {RotateLeft, RotateLeft, RotateLeft, RotateLeft}},
        {"two halves", {Rotate180, Rotate180}},
        {"two vertical flips", {FlipVertical, FlipVertical}},
        {"two horizontal flips", {FlipHorizontal, FlipHorizontal}},
        {"both flips then a half turn", {FlipVertical, FlipHorizontal, Rotate180}},
    };
    for (const auto& c : cases) {
        // 2 by 1 is not square, so a single quarter turn changes the shape, and only the whole
        // sequence brings it back.
        for (const auto& [w, h] : {std::pair{3, 5}, {4, 6}, {2, 1}}) {
            const TQBitmap original = NoisePicture(w, h, 9);
            TQBitmap picture = CopyOf(original);
            // Steps run in list order on the same picture. Flipping both ways moves (x, y) to
            // (w-1-x, h-1-y), which is the half turn, so the last case ends where it began.
            for (auto step : c.steps) step(picture);
            EXPECT_EQ(FirstDifference(original, picture), "") << c.name << " " << w << "x" << h;
        }
    }
}

}  // namespace
