/*
 * Describes the Effects menu as one constant table, and answers two questions about its entries:
 * which window an item opens, and whether choosing it should be possible. Table order is menu
 * order. A level-1 row belongs to the nearest level-0 Submenu above it, so moving a row can move
 * it into another submenu. Run, RunDisplay and Dialog rows carry an effect id that is checked
 * against the effect table through FindEffect. Window rows are recognised only by their caption
 * text, so the predicates below and the table must spell the captions alike.
 */
#include "app/logic/effects_menu_items.h"

#include <string_view>

#include "ops/effect_table.h"

namespace {

using enum EffectMenuAction;

// Captions are as the menu shows them; "&&" shows one ampersand.
constexpr EffectMenuItem kItems[] = {
    {0, "Convert to Binary", Submenu},
    {1, "No dither", Run, 22, 0},
    {1, "Halftone", Run, 28, 0},
    {1, "Bayer", Run, 27, 0},
    {1, "Random", Run, 29, 0},
    {1, "Floyd Steinberg", Run, 1, 0},
    {1, "Burkes", Run, 23, 0},
    {1, "Fan", Run, 24, 0},
    {1, "Jarvis", Run, 25, 0},
    {1, "Stucki", Run, 26, 0},
    {1, "Atkinson", Run, 31, 0},
    {1, "Sierra2", Run, 32, 0},
    {1, "Sierra2_4a", Run, 33, 0},
    {1, "Sierra3", Run, 34, 0},
    {1, "ShiauFan4", Run, 35, 0},
    {1, "ShiauFan5", Run, 36, 0},
    {0, "Convert to Gray", Submenu},
    {1, "4 colors", Run, 2, 4},
    {1, "16 colors", Run, 2, 16},
    {1, "64 colors", Run, 2, 64},
    {1, "128 colors", Run, 2, 128},
    {1, "256 colors", Run, 2, 256},
    {1, "", Separator},
    {1, "4 colors (Floyd)", Run, 37, 4},
    {1, "16 colors (Floyd)", Run, 37, 16},
    {1, "64 colors (Floyd)", Run, 37, 64},
    {1, "128 colors (Floyd)", Run, 37, 128},
    {1, "", Separator},
    {1, "4 colors (Stucki)", Run, 40, 4},
    {1, "16 colors (Stucki)", Run, 40, 16},
    {1, "64 colors (Stucki)", Run, 40, 64},
    {1, "128 colors (Stucki)", Run, 40, 128},
    {1, "", Separator},
    {1, "4 colors (Jarvis)", Run, 38, 4},
    {1, "16 colors (Jarvis)", Run, 38, 16},
    {1, "64 colors (Jarvis)", Run, 38, 64},
    {1, "128 colors (Jarvis)", Run, 38, 128},
    {0, "Convert to Colors", Submenu},
    {1, "4 colors", RunDisplay, -4, 2},
    {1, "16 colors", RunDisplay, -4, 4},
    {1, "64 colors", RunDisplay, -4, 6},
    {1, "128 colors", RunDisplay, -4, 7},
    {1, "256 colors", RunDisplay, -4, 8},
    {1, "", Separator},
    {1, "4 colors (Floyd)", RunDisplay, -5, 2},
    {1, "16 colors (Floyd)", RunDisplay, -5, 4},
    {1, "64 colors (Floyd)", RunDisplay, -5, 6},
    {1, "128 colors (Floyd)", RunDisplay, -5, 7},
    {1, "256 colors (Floyd)", RunDisplay, -5, 8},
    {1, "", Separator},
    {1, "From Palette", Window},
    {1, "From Custom Palette", RunDisplay, -6, 0},
    {1, "From Custom Palette (Floyd)", RunDisplay, -7, 0},
    {0, "Convert to Highcolor", Submenu},
    {1, "8 bit (232)", Run, 67, 232},
    {1, "12 bit (444)", Run, 67, 444},
    {1, "15 bit (555)", Run, 67, 555},
    {1, "16 bit (565)", Run, 67, 565},
    {1, "", Separator},
    {1, "8 bit (232) Floyd", Run, 77, 232},
    {1, "12 bit (444) Floyd", Run, 77, 444},
    {1, "15 bit (555) Floyd", Run, 77, 555},
    {1, "16 bit (565) Floyd", Run, 77, 565},
    {0, "", Separator},
    {0, "InstaLike", Submenu},
    {1, "Amaro", Dialog, 55, 0, "Amaro", 0, 100, 100},
    {1, "Brannan", Dialog, 46, 0, "Brannan", 0, 100, 100},
    {1, "Brooklyn", Dialog, 47, 0, "Brooklyn", 0, 100, 100},
    {1, "Charmes", Dialog, 48, 0, "Charmes", 0, 100, 100},
    {1, "Hefe", Dialog, 56, 0, "Hefe", 0, 100, 100},
    {1, "Hudson", Dialog, 57, 0, "Hudson", 0, 100, 100},
    {1, "Kelvin", Dialog, 49, 0, "Kelvin", 0, 100, 100},
    {1, "Lo Fi", Dialog, 58, 0, "Lo_fi", 0, 100, 100},
    {1, "Mayfair", Dialog, 50, 0, "Mayfair", 0, 100, 100},
    {1, "Nashville", Dialog, 59, 0, "Nashville", 0, 100, 100},
    {1, "Rise", Dialog, 60, 0, "Rise", 0, 100, 100},
    {1, "Sierra", Dialog, 51, 0, "Sierra", 0, 100, 100},
    {1, "Skyline", Dialog, 52, 0, "Skyline", 0, 100, 100},
    {1, "Stinson", Dialog, 53, 0, "Stinson", 0, 100, 100},
    {1, "Vesper", Dialog, 54, 0, "Vesper", 0, 100, 100},
    {1, "Valencia", Dialog, 61, 0, "Valencia", 0, 100, 100},
    {1, "Walden", Dialog, 62, 0, "Walden", 0, 100, 100},
    {1, "X Pro2", Dialog, 45, 0, "X_Pro2", 0, 100, 100},
    {0, "Adjust Colors", Submenu},
    {1, "Sepia", Dialog, 3, 0, "Sepia", 20, 30, 40},
    {1, "Brightness", Dialog, 15, 0, "Brightness", -100, 30, 100},
    {1, "Contrast", Dialog, 4, 0, "Contrast", -100, 30, 100},
    {1, "Invert Colors", Run, 7, 0},
    {1, "Enhance Colors", Run, 21, 0},
    {0, "Swap Channels", Submenu},
    {1, "RGB to BGR", Run, 17, 0},
    {1, "RGB to RBG", Run, 16, 0},
    {1, "RGB to BRG", Run, 18, 0},
    {1, "RGB to GRB", Run, 19, 0},
    {1, "RGB to GBR", Run, 20, 0},
    {0, "Extract Channel", Submenu},
    {1, "Red", Run, 63, 0},
    {1, "Green", Run, 64, 0},
    {1, "Blue", Run, 65, 0},
    {1, "Alpha", Run, 66, 0},
    {0, "", Separator},
    {0, "Resize", Submenu},
    {1, "Resize Image", Window},
    {1, "Resize Canvas", Window},
    {1, "Seam Carving", Converter, 0, 0, nullptr, 0, 0, 0, "seam_carving"},
    {1, "", Separator},
    {1, "Nearest Neighbor 2/", Run, 105, 0},
    {1, "Nearest Neighbor 2x", Run, 106, 0},
    {1, "Nearest Neighbor 3x", Run, 107, 0},
    {0, "Pixel Resize", Submenu},
    {1, "Eagle (fast)", Run, 12, 0},
    {1, "Eagle2x", Run, 80, 0},
    {1, "Eagle3x", Run, 81, 0},
    {1, "Eagle3xB", Run, 82, 0},
    {1, "SuperEagle", Run, 83, 0},
    {1, "Scale2x (fast)", Run, 11, 0},
    {1, "Scale2x", Run, 84, 0},
    {1, "Scale3x", Run, 85, 0},
    {1, "Scale3x (fast)", Run, 70, 0},
    {1, "Scale4x (fast)", Run, 71, 0},
    {1, "AdvInterp2x", Run, 86, 0},
    {1, "AdvInterp3x", Run, 87, 0},
    {1, "DES2", Run, 88, 0},
    {1, "SaI2X", Run, 89, 0},
    {1, "SuperSaI", Run, 90, 0},
    {1, "EpxC", Run, 91, 0},
    {1, "EpxB", Run, 92, 0},
    {1, "Epx3", Run, 93, 0},
    {1, "2xSCL", Run, 94, 0},
    {1, "Super2XScl", Run, 95, 0},
    {1, "Ultra2XScl", Run, 96, 0},
    {1, "ScanlineHorizontal", Run, 97, 0},
    {1, "ScanlineVertical", Run, 98, 0},
    {1, "MAME2x", Run, 99, 0},
    {1, "MAME3x", Run, 100, 0},
    {1, "MAME_RGB2x", Run, 101, 0},
    {1, "MAME_RGB3x", Run, 102, 0},
    {1, "Old TV2x", Run, 103, 0},
    {1, "Old TV3x", Run, 104, 0},
    {1, "Mesh", Converter, 0, 0, nullptr, 0, 0, 0, "mesh"},
    {0, "", Separator},
    {0, "Rotate", Submenu},
    {1, "Left", Run, 9, 0},
    {1, "Right", Run, 10, 0},
    {1, "180 Degrees", Run, 8, 0},
    {1, "Any Degree", Dialog, -2, 0, "Rotate", -360, 45, 360},
    {0, "Flip", Submenu},
    {1, "Horizontal", Run, 6, 0},
    {1, "Vertical", Run, 5, 0},
    {1, "Mirror", Run, 69, 0},
    {1, "Kaleidoscope", Run, 68, 0},
    {0, "", Separator},
    {0, "Blur and Sharpen", Submenu},
    {1, "Blur", Dialog, -3, 0, "Blur", 0, 20, 100},
    {1, "Smart Blur", Dialog, 43, 0, "Smart Blur", 0, 20, 100},
    {1, "Intelligent Blur", Dialog, 44, 0, "Intelligent Blur", 0, 20, 100},
    {1, "Sharpen", Dialog, 42, 0, "Sharpen", 0, 20, 100},
    {0, "Undither", Run, 14, 0},
    {0, "", Separator},
    {0, "Edges and Emboss", Submenu},
    {1, "Find Edges", Run, 75, 0},
    {1, "Enhance Edges", Run, 74, 0},
    {1, "Emboss", Run, 76, 0},
    {1, "Enhance Text", Run, 30, 0},
    {0, "Noise", Submenu},
    {1, "Add Noise", Dialog, 72, 0, "Noise", 0, 15, 200},
    {1, "Add Salt && Pepper", Dialog, 73, 0, "Salt && Pepper", 0, 30, 200},
    {1, "Add Film Grain", Dialog, 78, 0, "Film Grain", 0, 30, 200},
    {1, "Despeckle", Converter, 0, 0, nullptr, 0, 0, 0, "despeckle"},
};

}  // namespace

// The span views the static array itself, so every caller sees the same entries in table order,
// and the pointers in them stay valid for the whole run of the program.
std::span<const EffectMenuItem> EffectMenuItems() {
    return kItems;
}

bool OpensPaletteWindow(const EffectMenuItem& item) {
    // Matching is on the exact caption, letter case included. Renaming the "From Palette" row in
    // the table makes this false for it, and EffectMenuItemWorks then reports that item as not
    // working.
    return item.action == EffectMenuAction::Window &&
           std::string_view(item.caption) == "From Palette";
}

bool OpensResizeWindow(const EffectMenuItem& item) {
    // Only the Window row captioned "Resize Image" matches. "Resize Canvas" shares the action and
    // is told apart solely by its caption.
    return item.action == EffectMenuAction::Window &&
           std::string_view(item.caption) == "Resize Image";
}

bool OpensResizeCanvasWindow(const EffectMenuItem& item) {
    // This uses the same exact-caption test as the other two. A row of another action with this
    // caption would not match, because the action is checked first.
    return item.action == EffectMenuAction::Window &&
           std::string_view(item.caption) == "Resize Canvas";
}

bool EffectMenuItemWorks(const EffectMenuItem& item) {
    // Every enumerator has a case, so the result depends only on the action and, for effect rows,
    // on the effect table.
    switch (item.action) {
        case EffectMenuAction::Run:
        case EffectMenuAction::RunDisplay:
        // For Dialog rows only the id is checked. The dialog caption, minimum, default and maximum
        // play no part here.
        case EffectMenuAction::Dialog: {
            // Negative ids, such as -3 for "Blur" or -4 for the colour conversions, go through the
            // same lookup as positive ones. An id with no row in the effect table gives null, and
            // the item counts as not working.
            const EffectRow* row = FindEffect(item.id);
            // A row that is found but not Available also makes the item not work, so being present
            // in the effect table is not enough by itself.
            return row && row->Available();
        }
        case EffectMenuAction::Window:
            // A Window item works only when one of the three caption predicates recognises it. Any
            // other Window caption added to the table comes out false.
            return OpensPaletteWindow(item) || OpensResizeWindow(item) ||
                   OpensResizeCanvasWindow(item);
        case EffectMenuAction::Converter:  // shown only with the converter; the Filters copy
            return true;                   // does nothing without it
        // Submenus and separators have nothing to run and always count as working.
        case EffectMenuAction::Submenu:
        case EffectMenuAction::Separator:
            return true;
    }
    // This is reached only when action holds a value outside the enumerators, for instance an
    // integer cast to the enum. Such an item counts as not working.
    return false;
}
