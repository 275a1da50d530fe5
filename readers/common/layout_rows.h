// Families whose formats are rows of a table give each row its own reader function: the row's
// keys are a template argument, and the row is looked up while compiling, so the table stays
// the one place that describes the format (e.g. {"KOA KLA", ReadC64Multicolour<"KOA KLA">}).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// The keys of a table row as a template argument.
template <std::size_t N>
struct LayoutRowKeys {
    char text[N];
    consteval LayoutRowKeys(const char (&keys)[N]) { std::copy_n(keys, N, text); }
    constexpr std::string_view View() const { return {text, N - 1}; }
};

// The row of `rows` whose `keys` member equals `keys`; a name no row has stops the build.
template <typename Layout, std::size_t Rows>
consteval const Layout& FindLayoutRow(const Layout (&rows)[Rows], std::string_view keys) {
    for (const Layout& row : rows)
        if (row.keys == keys) return row;
    throw "no row of the table has these keys";
}
