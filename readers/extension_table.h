// The ordered table that maps an upper-case file-name extension to its reader.
#pragma once

#include <span>
#include <string_view>

#include "readers/reader.h"

struct ReaderRow {
    const char* keys;  // upper-case extensions without the dot, separated by spaces
    ReaderFunction reader;
};

// Every row, in order; where a key appears in two rows the first one wins.
std::span<const ReaderRow> ReaderTable();

// The reader of the first row holding `key`, or nullptr when no row does.
ReaderFunction FindReader(std::string_view key);

// True when the key's reader decodes files today: the table holds the key and its row is not
// the stand-in of a family still to be written.
bool ReaderDecodes(std::string_view key);
