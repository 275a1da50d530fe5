// Files that travel with a picture: the same folder and base name with another extension, as
// a palette "x.pl5" beside "x.sr5" or the second field "x.s17" of an interlaced "x.sc7".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The companion of `fileName` with `extension` (without the dot). The pictures come from
// systems whose names ignore case, so the extension may be spelt in any case; the spelling
// given is tried first. Only a regular file counts: a folder or a device of that name is no
// companion.
std::optional<std::string> FindCompanionFile(const std::string& fileName,
                                             std::string_view extension);

// The first `count` bytes of the companion (fewer when it is shorter), or nothing when there
// is no companion or it cannot be read. The rest of the file is never loaded.
std::optional<std::vector<std::uint8_t>> ReadCompanionStart(const std::string& fileName,
                                                            std::string_view extension,
                                                            std::size_t count);
