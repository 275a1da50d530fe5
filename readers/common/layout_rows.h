// Families whose formats are rows of one table give each row its own reader function by
// naming the row's keys as a template argument: {"73I", ReadCalculatorPicture<"73I">} in the
// extension table. The table stays the one place that describes a format, and a key with no
// row stops the build.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// A row's keys as a template argument.
template <std::size_t N>
struct RowKeys {
    char text[N];
    consteval RowKeys(const char (&keys)[N]) { std::copy_n(keys, N, text); }
    constexpr std::string_view View() const { return {text, N - 1}; }
};

// The row whose `keys` field is exactly `keys`.
template <typename Layout, std::size_t Rows>
consteval const Layout& FindLayoutRow(const Layout (&rows)[Rows], std::string_view keys) {
    for (const Layout& row : rows)
        if (row.keys == keys) return row;
    throw "no row of the table has these keys";  // stops the build
}
