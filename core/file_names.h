// File-name helpers. Names travel through the program as UTF-8 strings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

std::filesystem::path PathFromUtf8(const std::string& name);
std::string Utf8FromPath(const std::filesystem::path& path);

// The name without its folder.
std::string ExtractFileName(const std::string& name);
// The extension from the last dot of the name part, dot included ("" when there is none).
std::string ExtractFileExt(const std::string& name);
// The name with its extension (as ExtractFileExt finds it) replaced by `extension`, which
// brings its own dot; a name without one gains it.
std::string ChangeFileExt(const std::string& name, const std::string& extension);
// ASCII upper and lower case; other bytes are kept.
std::string UpperCase(std::string text);
std::string LowerCase(std::string text);

// Size of the file in bytes, or -1 when nothing of that name exists.
std::int64_t ImageFileSize(const std::string& name);
