/*
 * Path and name helpers on UTF-8 std::strings. Conversions to and from std::filesystem::path go
 * through u8string, so non-ASCII names keep their meaning. Names and extensions are split at the
 * platform's separators, case changes touch ASCII letters only, and a size query turns errors into
 * the values -1 and 0.
 */
#include "core/file_names.h"

#include <algorithm>
#include <system_error>

std::filesystem::path PathFromUtf8(const std::string& name) {
    // The bytes are copied one for one into char8_t, so the path is read as UTF-8 whatever the
    // locale.
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

namespace {
bool IsSeparator(char c) {
#ifdef _WIN32
    // ':' counts as a separator, so "C:photo.png" yields "photo.png".
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}
}  // namespace

std::string ExtractFileName(const std::string& name) {
    // base() of the reverse iterator points just after the last separator, or at the start when
    // there is none.
    auto it = std::find_if(name.rbegin(), name.rend(), IsSeparator);
    return std::string(it.base(), name.end());
}

std::string ExtractFileExt(const std::string& name) {
    const std::string file = ExtractFileName(name);
    const auto dot = file.rfind('.');
    // The extension keeps its dot: "archive.tar.gz" gives ".gz", ".bashrc" gives ".bashrc" and a
    // name without a dot gives an empty string.
    return dot == std::string::npos ? std::string() : file.substr(dot);
}

std::string ChangeFileExt(const std::string& name, const std::string& extension) {
    // ChangeFileExt("a/b.png", ".gif") gives "a/b.gif"; a name without an extension gets the new
    // one appended.
    return name.substr(0, name.size() - ExtractFileExt(name).size()) + extension;
}

std::string UpperCase(std::string text) {
    // Only ASCII letters change; bytes outside 'a' to 'z', including those of multi-byte UTF-8
    // characters, stay as they are.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string LowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::int64_t ImageFileSize(const std::string& name) {
    std::error_code error;
    const auto path = PathFromUtf8(name);
    const auto status = std::filesystem::status(path, error);
    // Returns -1 for a missing file or a failed status query, and 0 for a folder or a failed size
    // query.
    if (error || !std::filesystem::exists(status)) return -1;
    if (std::filesystem::is_directory(status)) return 0;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}
