// The supported-extension list offered by the open dialog, the file-type registration window
// and `kezconv --list-formats`: upper-case extensions without the dot, in a fixed order, with
// the duplicates the list has always had.
#pragma once

#include <span>

std::span<const char* const> SupportedExtensions();
