// The ordered table that maps an upper-case format key (the extension without its dot) to the
// writer of that format.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "writers/writer.h"

struct WriterRow {
    const char* keys;       // upper-case keys separated by spaces
    WriterFunction writer;  // nullptr while the family is not written yet
};

// Every row, in order.
std::span<const WriterRow> WriterTable();

// True when the table lists the key, whether or not its writer exists yet.
bool WriterTableKnows(std::string_view key);

// The writer for the key, or nullptr when there is none (yet).
WriterFunction FindWriter(std::string_view key);

// The keys that have a writer, in table order.
std::vector<std::string> WritableKeys();
