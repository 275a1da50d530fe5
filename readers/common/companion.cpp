/*
 * Finds a file beside a picture that has the same base name but another extension, then reads its
 * start. ExtensionSpellings orders the case variants of the extension. FindCompanionFile tests
 * each variant for a regular file. ReadCompanionStart opens the first one found.
 */
#include "readers/common/companion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/file_names.h"

namespace {

// Mixed spellings are tried for extensions of up to this many letters (16 names at most).
constexpr std::size_t kMaxMixedCaseLetters = 4;

// Every spelling of the extension that differs only in the case of its letters, the given
// one first, then upper and lower case, then the mixed ones.
std::vector<std::string> ExtensionSpellings(std::string_view extension) {
    const std::string given(extension);
    const std::string upper = UpperCase(given);
    const std::string lower = LowerCase(given);
    std::vector<std::string> spellings = {given, upper, lower};
    std::vector<std::size_t> letters;
    for (std::size_t i = 0; i < given.size(); ++i)
        if (upper[i] != lower[i]) letters.push_back(i);
    // Longer extensions get only the given, upper and lower spellings. For "pl5" the masks 0 to 3
    // give pl5, Pl5, pL5 and PL5; once duplicates go, the order is pl5, PL5, Pl5, pL5.
    if (letters.size() <= kMaxMixedCaseLetters) {
        for (unsigned mask = 0; mask < (1u << letters.size()); ++mask) {
            std::string spelling = lower;
            for (std::size_t bit = 0; bit < letters.size(); ++bit)
                if (mask & (1u << bit)) spelling[letters[bit]] = upper[letters[bit]];
            spellings.push_back(std::move(spelling));
        }
    }
    std::vector<std::string> distinct;
    for (std::string& spelling : spellings)
        if (std::find(distinct.begin(), distinct.end(), spelling) == distinct.end())
            distinct.push_back(std::move(spelling));
    return distinct;
}

bool IsRegularFile(const std::string& name) {
    // The error_code overload reports a failure as false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(PathFromUtf8(name), error);
}

}  // namespace

std::optional<std::string> FindCompanionFile(const std::string& fileName,
                                             std::string_view extension) {
    const std::string base = fileName.substr(0, fileName.size() - ExtractFileExt(fileName).size());
    for (const std::string& spelling : ExtensionSpellings(extension)) {
        std::string candidate = base + "." + spelling;
        if (IsRegularFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadCompanionStart(const std::string& fileName,
                                                            std::string_view extension,
                                                            std::size_t count) {
    const std::optional<std::string> companion = FindCompanionFile(fileName, extension);
    if (!companion) return std::nullopt;
    std::ifstream in(PathFromUtf8(*companion), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(count));
    // gcount gives what was actually read, so a shorter companion yields fewer bytes, and an empty
    // one an empty vector rather than nothing.
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}
