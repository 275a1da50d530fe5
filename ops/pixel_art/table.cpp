// The scalers as the effect dispatch finds them: effect id, operation name, operation; in the
// order of the Pixel Resize menu, then the nearest-neighbour items of the Resize menu.
#include "ops/pixel_art/scalers.h"

namespace {

// Rows follow menu order, not id order: ids run 11, 12, 70, 71 and 80 to 107 with none repeated,
// so a lookup by id must search the table. Each name is the spelling of the function it points to.
constexpr PixelArtScaler kPixelArtScalers[] = {
    {12, "ScaleEagleFast", &ScaleEagleFast},
    {80, "ScaleEagle2x", &ScaleEagle2x},
    {81, "ScaleEagle3x", &ScaleEagle3x},
    {82, "ScaleEagle3xB", &ScaleEagle3xB},
    {83, "ScaleSuperEagle", &ScaleSuperEagle},
    {11, "Scale2xFast", &Scale2xFast},
    {84, "Scale2x", &Scale2x},
    {85, "Scale3x", &Scale3x},
    {70, "Scale3xFast", &Scale3xFast},
    {71, "Scale4xFast", &Scale4xFast},
    {86, "ScaleAdvInterp2x", &ScaleAdvInterp2x},
    {87, "ScaleAdvInterp3x", &ScaleAdvInterp3x},
    {88, "ScaleDES2", &ScaleDES2},
    {89, "Scale2xSaI", &Scale2xSaI},
    {90, "ScaleSuperSaI", &ScaleSuperSaI},
    {91, "ScaleEpxC", &ScaleEpxC},
    {92, "ScaleEpxB", &ScaleEpxB},
    {93, "ScaleEpx3", &ScaleEpx3},
    {94, "Scale2xSCL", &Scale2xSCL},
    {95, "ScaleSuper2xSCL", &ScaleSuper2xSCL},
    {96, "ScaleUltra2xSCL", &ScaleUltra2xSCL},
    {97, "ScanlineHorizontal", &ScanlineHorizontal},
    {98, "ScanlineVertical", &ScanlineVertical},
    {99, "ScaleMame2x", &ScaleMame2x},
    {100, "ScaleMame3x", &ScaleMame3x},
    {101, "ScaleMameRgb2x", &ScaleMameRgb2x},
    {102, "ScaleMameRgb3x", &ScaleMameRgb3x},
    {103, "ScaleOldTv2x", &ScaleOldTv2x},
    {104, "ScaleOldTv3x", &ScaleOldTv3x},
    {105, "HalveNearest", &HalveNearest},
    {106, "DoubleNearest", &DoubleNearest},
    {107, "TripleNearest", &TripleNearest},
};

}  // namespace

// The span views the static table itself, so it stays valid for the whole program and every call
// sees the same 32 rows.
std::span<const PixelArtScaler> PixelArtScalers() {
    return kPixelArtScalers;
}
