// The colour names of the X Window System, as X pixmaps use them ("red", "light grey",
// "gray50").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace portable {

// The colour as 0xRRGGBB; case and spaces in the name do not matter. None for an unknown name.
std::optional<std::uint32_t> X11ColourByName(std::string_view name);

}  // namespace portable
