/*
 * Maps effect ids and command-line names to rows of a constant table and runs the operation a row
 * holds. Small templates adapt operations of differing signatures into the two pointer types a row
 * can carry, a raster operation or a display operation, so every row is a plain constant. A lookup
 * index over the table is built once on first use. ApplyEffect prefers a row's display operation;
 * otherwise it converts the picture to a raster, runs the raster operation and converts the result
 * back.
 */
#include "ops/effect_table.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "core/gaussian_blur.h"
#include "core/rotate_any.h"
#include "ops/colour/adjust_colours.h"
#include "ops/colour/channels.h"
#include "ops/colour/enhance_colours.h"
#include "ops/colour/insta_filter.h"
#include "ops/dither/colour_reduction.h"
#include "ops/dither/error_diffusion.h"
#include "ops/dither/gray_levels.h"
#include "ops/dither/high_colour.h"
#include "ops/dither/ordered_dither.h"
#include "ops/dither/undither.h"
#include "ops/filter/convolution.h"
#include "ops/filter/enhance_text.h"
#include "ops/filter/intelligent_blur.h"
#include "ops/geometry/doubling.h"
#include "ops/geometry/quarter_turns.h"
#include "ops/noise/noise.h"
#include "ops/palette/palette_reduction.h"
#include "ops/pixel_art/scalers.h"
#include "ops/resize/resize_canvas.h"
#include "ops/resize/resize_image.h"

namespace {

// Each instantiation is a separate function with exactly the RasterOperation signature, so it can
// sit in the constant table; the arguments are ignored.
template <void (*Operation)(TQBitmap&)>
void Plain(TQBitmap& bitmap, const EffectArguments&) {
    Operation(bitmap);
}

template <void (*Operation)(TQBitmap&, int)>
void WithValue(TQBitmap& bitmap, const EffectArguments& arguments) {
    // Only arguments.value is passed on; nothing here checks it against the row's range, since
    // ApplyEffect never calls AcceptsValue.
    Operation(bitmap, arguments.value);
}

// The look is fixed per row at compile time, so every insta row shares this one adapter and
// differs only in its template argument.
template <InstaLook Look>
void Insta(TQBitmap& bitmap, const EffectArguments& arguments) {
    InstaFilter(bitmap, InstaCurves(Look), arguments.value);
}

// The channel order comes from the row, not from the arguments, which are ignored.
template <ChannelOrder Order>
void Swap(TQBitmap& bitmap, const EffectArguments&) {
    SwapChannels(bitmap, Order);
}

// The channel comes from the row; the arguments are ignored.
template <ColourChannel Channel>
void Extract(TQBitmap& bitmap, const EffectArguments&) {
    ExtractChannel(bitmap, Channel);
}

// Diffuse tells apart the two high-colour rows, 67 without diffusion and 77 with it; the value is
// the layout.
template <bool Diffuse>
void HighColorEffect(TQBitmap& bitmap, const EffectArguments& arguments) {
    HighColor(bitmap, arguments.value, Diffuse);
}

// The dither flag tells apart rows -5 and -4. This is a display operation, so it works on the
// TBitmap32 directly with no raster conversion.
template <bool Dither>
void ReduceColorsEffect(TBitmap32& bitmap, const EffectArguments& arguments) {
    ReduceColors(bitmap, arguments.value, Dither);
}

// A palette file's colours (or a built-in palette's name) arrive as text: see
// palette_reduction.h.
template <bool Dither>
void PaletteEffect(TBitmap32& bitmap, const EffectArguments& arguments) {
    // The whole arguments object is handed on, because the palette comes from arguments.text
    // rather than from the value.
    ReduceToPaletteArgument(bitmap, Dither, arguments);
}

void RotateAnyEffect(TBitmap32& bitmap, const EffectArguments& arguments) {
    // The value arrives unchecked; the row's range is -360..360 with default 45.
    RotateAny(bitmap, arguments.value);
}

void BlurRadiusEffect(TBitmap32& bitmap, const EffectArguments& arguments) {
    // The value arrives unchecked; the row's range is 0..100 with default 20.
    GaussianBlur(bitmap, arguments.value);
}

// Resize Image: value the width, second the height, text the resampler's name.
void ResizeImageEffect(TBitmap32& bitmap, const EffectArguments& arguments) {
    // Width, height and resampler name are passed through as given; the table row lists no value
    // range.
    ResizeImage(bitmap, arguments.value, arguments.second, arguments.text);
}

// Resize Canvas: value the width, second the height, text the anchor; the canvas is white.
void ResizeCanvasEffect(TQBitmap& bitmap, const EffectArguments& arguments) {
    ResizeCanvas(bitmap, arguments.value, arguments.second, arguments.text, 0xFFFFFFu);
}

// The choices span of rows 67 and 77. Their range 232..565 alone would admit values such as 300,
// so AcceptsValue also requires membership in this list.
constexpr int kHighColourLayouts[] = {232, 233, 444, 555, 565};

// Rows in id order. Operations not written yet are nullptr: the effect still runs (undo,
// Modified) but leaves the picture as it was.
const EffectRow kEffectRows[] = {
    {-7, "palette-file-floyd", "ReduceToPaletteFile", nullptr, PaletteEffect<true>},
    {-6, "palette-file", "ReduceToPaletteFile", nullptr, PaletteEffect<false>},
    {-5, "reduce-colors-floyd", "ReduceColors", nullptr, ReduceColorsEffect<true>, 1, 8, 8},
    {-4, "reduce-colors", "ReduceColors", nullptr, ReduceColorsEffect<false>, 1, 8, 8},
    {-3, "blur-radius", "BlurRadius", nullptr, BlurRadiusEffect, 0, 100, 20},
    {-2, "rotate-any", "RotateAny", nullptr, RotateAnyEffect, -360, 360, 45},
    {-1, "resize-image", "ResizeImage", nullptr, ResizeImageEffect},
    {1, "dither-floyd-steinberg", "DitherFloydSteinberg", Plain<DitherFloydSteinberg>, nullptr},
    {2, "gray-levels", "GrayLevels", WithValue<GrayLevels>, nullptr, 2, 256, 16},
    {3, "sepia", "Sepia", WithValue<Sepia>, nullptr, 20, 40, 30},
    {4, "contrast", "Contrast", WithValue<Contrast>, nullptr, -100, 100, 30},
    {5, "flip-vertical", "FlipVertical", Plain<FlipVertical>, nullptr},
    {6, "flip-horizontal", "FlipHorizontal", Plain<FlipHorizontal>, nullptr},
    {7, "invert-colors", "InvertColors", Plain<InvertColors>, nullptr},
    {8, "rotate180", "Rotate180", Plain<Rotate180>, nullptr},
    {9, "rotate-left", "RotateLeft", Plain<RotateLeft>, nullptr},
    {10, "rotate-right", "RotateRight", Plain<RotateRight>, nullptr},
    {11, "scale2x-fast", "Scale2xFast", Plain<Scale2xFast>, nullptr},
    {12, "scale-eagle-fast", "ScaleEagleFast", Plain<ScaleEagleFast>, nullptr},
    {14, "undither", "Undither", Plain<Undither>, nullptr},
    {15, "brightness", "Brightness", WithValue<Brightness>, nullptr, -100, 100, 30},
    {16, "swap-channels-rbg", "SwapChannels", Swap<ChannelOrder::RBG>, nullptr},
    {17, "swap-channels-bgr", "SwapChannels", Swap<ChannelOrder::BGR>, nullptr},
    {18, "swap-channels-brg", "SwapChannels", Swap<ChannelOrder::BRG>, nullptr},
    {19, "swap-channels-grb", "SwapChannels", Swap<ChannelOrder::GRB>, nullptr},
    {20, "swap-channels-gbr", "SwapChannels", Swap<ChannelOrder::GBR>, nullptr},
    {21, "enhance-colors", "EnhanceColors", Plain<EnhanceColors>, nullptr},
    {22, "threshold-binary", "ThresholdBinary", Plain<ThresholdBinary>, nullptr},
    {23, "dither-burkes", "DitherBurkes", Plain<DitherBurkes>, nullptr},
    {24, "dither-fan", "DitherFan", Plain<DitherFan>, nullptr},
    {25, "dither-jarvis", "DitherJarvis", Plain<DitherJarvis>, nullptr},
    {26, "dither-stucki", "DitherStucki", Plain<DitherStucki>, nullptr},
    {27, "dither-bayer", "DitherBayer", Plain<DitherBayer>, nullptr},
    {28, "dither-halftone", "DitherHalftone", Plain<DitherHalftone>, nullptr},
    {29, "dither-random", "DitherRandom", Plain<DitherRandom>, nullptr},
    {30, "enhance-text", "EnhanceText", Plain<EnhanceText>, nullptr},
    {31, "dither-atkinson", "DitherAtkinson", Plain<DitherAtkinson>, nullptr},
    {32, "dither-sierra2", "DitherSierra2", Plain<DitherSierra2>, nullptr},
    {33, "dither-sierra2-4a", "DitherSierra2_4a", Plain<DitherSierra2_4a>, nullptr},
    {34, "dither-sierra3", "DitherSierra3", Plain<DitherSierra3>, nullptr},
    {35, "dither-shiau-fan4", "DitherShiauFan4", Plain<DitherShiauFan4>, nullptr},
    {36, "dither-shiau-fan5", "DitherShiauFan5", Plain<DitherShiauFan5>, nullptr},
    {37, "gray-levels-floyd", "GrayLevelsFloyd", WithValue<GrayLevelsFloyd>, nullptr, 2, 256, 16},
    {38, "gray-levels-jarvis", "GrayLevelsJarvis", WithValue<GrayLevelsJarvis>, nullptr, 2, 256,
     16},
    {40, "gray-levels-stucki", "GrayLevelsStucki", WithValue<GrayLevelsStucki>, nullptr, 2, 256,
     16},
    {42, "sharpen", "Sharpen", WithValue<Sharpen>, nullptr, 0, 100, 20},
    {43, "smart-blur", "SmartBlur", WithValue<SmartBlur>, nullptr, 0, 100, 20},
    {44, "intelligent-blur", "IntelligentBlur", WithValue<IntelligentBlur>, nullptr, 0, 100, 20},
    {45, "insta-filter-x-pro2", "InstaFilter", Insta<InstaLook::XPro2>, nullptr, 0, 100, 100},
    {46, "insta-filter-brannan", "InstaFilter", Insta<InstaLook::Brannan>, nullptr, 0, 100, 100},
    {47, "insta-filter-brooklyn", "InstaFilter", Insta<InstaLook::Brooklyn>, nullptr, 0, 100, 100},
    {48, "insta-filter-charmes", "InstaFilter", Insta<InstaLook::Charmes>, nullptr, 0, 100, 100},
    {49, "insta-filter-kelvin", "InstaFilter", Insta<InstaLook::Kelvin>, nullptr, 0, 100, 100},
    {50, "insta-filter-mayfair", "InstaFilter", Insta<InstaLook::Mayfair>, nullptr, 0, 100, 100},
    {51, "insta-filter-sierra", "InstaFilter", Insta<InstaLook::Sierra>, nullptr, 0, 100, 100},
    {52, "insta-filter-skyline", "InstaFilter", Insta<InstaLook::Skyline>, nullptr, 0, 100, 100},
    {53, "insta-filter-stinson", "InstaFilter", Insta<InstaLook::Stinson>, nullptr, 0, 100, 100},
    {54, "insta-filter-vesper", "InstaFilter", Insta<InstaLook::Vesper>, nullptr, 0, 100, 100},
    {55, "insta-filter-amaro", "InstaFilter", Insta<InstaLook::Amaro>, nullptr, 0, 100, 100},
    {56, "insta-filter-hefe", "InstaFilter", Insta<InstaLook::Hefe>, nullptr, 0, 100, 100},
    {57, "insta-filter-hudson", "InstaFilter", Insta<InstaLook::Hudson>, nullptr, 0, 100, 100},
    {58, "insta-filter-lo-fi", "InstaFilter", Insta<InstaLook::LoFi>, nullptr, 0, 100, 100},
    {59, "insta-filter-nashville", "InstaFilter", Insta<InstaLook::Nashville>, nullptr, 0, 100,
     100},
    {60, "insta-filter-rise", "InstaFilter", Insta<InstaLook::Rise>, nullptr, 0, 100, 100},
    {61, "insta-filter-valencia", "InstaFilter", Insta<InstaLook::Valencia>, nullptr, 0, 100, 100},
    {62, "insta-filter-walden", "InstaFilter", Insta<InstaLook::Walden>, nullptr, 0, 100, 100},
    {63, "extract-channel-red", "ExtractChannel", Extract<ColourChannel::Red>, nullptr},
    {64, "extract-channel-green", "ExtractChannel", Extract<ColourChannel::Green>, nullptr},
    {65, "extract-channel-blue", "ExtractChannel", Extract<ColourChannel::Blue>, nullptr},
    {66, "extract-channel-alpha", "ExtractChannel", Extract<ColourChannel::Alpha>, nullptr},
    {67, "high-color", "HighColor", HighColorEffect<false>, nullptr, 232, 565, 565,
     kHighColourLayouts},
    {68, "kaleidoscope", "Kaleidoscope", Plain<Kaleidoscope>, nullptr},
    {69, "mirror", "Mirror", Plain<Mirror>, nullptr},
    {70, "scale3x-fast", "Scale3xFast", Plain<Scale3xFast>, nullptr},
    {71, "scale4x-fast", "Scale4xFast", Plain<Scale4xFast>, nullptr},
    {72, "add-noise", "AddNoise", WithValue<AddNoise>, nullptr, 0, 200, 15},
    {73, "add-salt-pepper", "AddSaltPepper", WithValue<AddSaltPepper>, nullptr, 0, 200, 30},
    {74, "enhance-edges", "EnhanceEdges", Plain<EnhanceEdges>, nullptr},
    {75, "find-edges", "FindEdges", Plain<FindEdges>, nullptr},
    {76, "emboss", "Emboss", Plain<Emboss>, nullptr},
    {77, "high-color-floyd", "HighColor", HighColorEffect<true>, nullptr, 232, 565, 565,
     kHighColourLayouts},
    {78, "add-film-grain", "AddFilmGrain", WithValue<AddFilmGrain>, nullptr, 0, 200, 30},
    {79, "resize-canvas", "ResizeCanvas", ResizeCanvasEffect, nullptr},
    {80, "scale-eagle2x", "ScaleEagle2x", Plain<ScaleEagle2x>, nullptr},
    {81, "scale-eagle3x", "ScaleEagle3x", Plain<ScaleEagle3x>, nullptr},
    {82, "scale-eagle3x-b", "ScaleEagle3xB", Plain<ScaleEagle3xB>, nullptr},
    {83, "scale-super-eagle", "ScaleSuperEagle", Plain<ScaleSuperEagle>, nullptr},
    {84, "scale2x", "Scale2x", Plain<Scale2x>, nullptr},
    {85, "scale3x", "Scale3x", Plain<Scale3x>, nullptr},
    {86, "scale-adv-interp2x", "ScaleAdvInterp2x", Plain<ScaleAdvInterp2x>, nullptr},
    {87, "scale-adv-interp3x", "ScaleAdvInterp3x", Plain<ScaleAdvInterp3x>, nullptr},
    {88, "scale-des2", "ScaleDES2", Plain<ScaleDES2>, nullptr},
    {89, "scale2x-sai", "Scale2xSaI", Plain<Scale2xSaI>, nullptr},
    {90, "scale-super-sai", "ScaleSuperSaI", Plain<ScaleSuperSaI>, nullptr},
    {91, "scale-epx-c", "ScaleEpxC", Plain<ScaleEpxC>, nullptr},
    {92, "scale-epx-b", "ScaleEpxB", Plain<ScaleEpxB>, nullptr},
    {93, "scale-epx3", "ScaleEpx3", Plain<ScaleEpx3>, nullptr},
    {94, "scale2x-scl", "Scale2xSCL", Plain<Scale2xSCL>, nullptr},
    {95, "scale-super2x-scl", "ScaleSuper2xSCL", Plain<ScaleSuper2xSCL>, nullptr},
    {96, "scale-ultra2x-scl", "ScaleUltra2xSCL", Plain<ScaleUltra2xSCL>, nullptr},
    {97, "scanline-horizontal", "ScanlineHorizontal", Plain<ScanlineHorizontal>, nullptr},
    {98, "scanline-vertical", "ScanlineVertical", Plain<ScanlineVertical>, nullptr},
    {99, "scale-mame2x", "ScaleMame2x", Plain<ScaleMame2x>, nullptr},
    {100, "scale-mame3x", "ScaleMame3x", Plain<ScaleMame3x>, nullptr},
    {101, "scale-mame-rgb2x", "ScaleMameRgb2x", Plain<ScaleMameRgb2x>, nullptr},
    {102, "scale-mame-rgb3x", "ScaleMameRgb3x", Plain<ScaleMameRgb3x>, nullptr},
    {103, "scale-old-tv2x", "ScaleOldTv2x", Plain<ScaleOldTv2x>, nullptr},
    {104, "scale-old-tv3x", "ScaleOldTv3x", Plain<ScaleOldTv3x>, nullptr},
    {105, "halve-nearest", "HalveNearest", Plain<HalveNearest>, nullptr},
    {106, "double-nearest", "DoubleNearest", Plain<DoubleNearest>, nullptr},
    {107, "triple-nearest", "TripleNearest", Plain<TripleNearest>, nullptr},
};

// Both maps point into kEffectRows, which has static storage, so the pointers stay valid for the
// whole run.
struct EffectIndex {
    std::unordered_map<int, const EffectRow*> byId;
    // The string_view keys view the rows' string literals, which live as long as the program.
    std::unordered_map<std::string_view, const EffectRow*> byName;
};

const EffectIndex& Index() {
    // A function-local static initialised by a lambda: it is built once, on the first lookup, and
    // C++ makes that initialisation happen only once even when several threads call Index at the
    // same time.
    static const EffectIndex index = [] {
        EffectIndex built;
        for (const EffectRow& row : kEffectRows) {
            // emplace keeps the first entry for a key, so if two rows shared an id, the earlier
            // row in the table would win.
            built.byId.emplace(row.id, &row);
            // The same first-wins rule applies to names.
            built.byName.emplace(row.name, &row);
        }
        return built;
    }();
    return index;
}

}  // namespace

bool EffectRow::AcceptsValue(int value) const {
    // Rows that take no value keep the defaults minimum 1 and maximum 0, so every value fails
    // here: 0 is below 1, and 1 is above 0.
    if (value < minimum || value > maximum) return false;
    // An empty choices span accepts the whole range. For high-color, 555 is in range and in the
    // list, so it is accepted; 300 is in range but not in the list, so it is rejected.
    return choices.empty() || std::find(choices.begin(), choices.end(), value) != choices.end();
}

std::span<const EffectRow> EffectTable() {
    // The span covers the array in table order, which is id order.
    return kEffectRows;
}

const EffectRow* FindEffect(int id) {
    // Index() is called twice, but after the first build it only returns the static.
    const auto found = Index().byId.find(id);
    return found == Index().byId.end() ? nullptr : found->second;
}

const EffectRow* FindEffectByName(std::string_view name) {
    int id = 0;
    const char* end = name.data() + name.size();
    // from_chars must consume the whole text. "14" goes to FindEffect(14), and "-5" parses as -5;
    // "14x" stops early and "+5" does not parse, so both fall through to the name lookup. A
    // numeric text never reaches the name map: one too large for int leaves id at 0, and
    // FindEffect(0) finds no row.
    if (!name.empty() && std::from_chars(name.data(), end, id).ptr == end) return FindEffect(id);
    const auto found = Index().byName.find(name);
    // Names are compared exactly as stored, in lower case with hyphens; no case folding is done.
    return found == Index().byName.end() ? nullptr : found->second;
}

void ApplyRasterEffect(int id, TQBitmap& raster, const EffectArguments& arguments) {
    const EffectRow* row = FindEffect(id);
    // Rows with a display operation only, the negative ids, have no raster operation, so for them
    // this call does nothing.
    if (row && row->raster) row->raster(raster, arguments);
}

void ApplyEffect(int id, TBitmap32& picture, const EffectArguments& arguments) {
    const EffectRow* row = FindEffect(id);
    // An unknown id leaves the picture untouched, with no error reported.
    if (!row) return;
    // The display operation is tried first, and in the shown table no row sets both pointers.
    if (row->display) {
        row->display(picture, arguments);
    } else if (row->raster) {
        // The raster is a converted copy, so the picture itself changes only at the assignment
        // below.
        TQBitmap raster = Bitmap32ToQBitmap(picture);
        // The operation may replace the raster with one of another size, as Convolve3x3 and the
        // scalers do, so the size is taken from the raster when converting back.
        row->raster(raster, arguments);
        // The raster is moved into the conversion, since it is not used after this line.
        picture = QBitmapToBitmap32(std::move(raster));
    }
}
