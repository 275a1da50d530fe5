#!/usr/bin/env python3
"""Writes ops/colour/insta_curves.cpp: the red, green and blue curves of the eighteen InstaLike
looks as 256-entry byte tables.

Each curve is known at the inputs 0, 16, 32, ..., 240 and 255. Between them it follows a
piecewise cubic through those points: with Fritsch-Carlson tangents when the points rise (or
fall) throughout, so that the curve never overshoots and bands; with Catmull-Rom tangents when
they do not. Values are rounded to the nearest integer (halves to even) and limited to 0..255.

Run from the repository root after changing a point:  scripts/make_insta_curves.py
"""

import math
import pathlib

INPUTS = list(range(0, 256, 16)) + [255]

# (look, enumerator, red points, green points, blue points), in effect-id order 45 to 62.
LOOKS = [
    ("X Pro2", "XPro2",
     [0, 8, 19, 32, 49, 67, 87, 109, 131, 151, 173, 192, 211, 226, 239, 248, 255],
     [0, 8, 19, 32, 49, 67, 87, 109, 131, 151, 173, 192, 211, 226, 239, 248, 255],
     [28, 41, 53, 66, 78, 91, 104, 116, 129, 141, 153, 166, 179, 191, 204, 216, 228]),
    ("Brannan", "Brannan",
     [0, 5, 11, 19, 29, 42, 59, 79, 103, 127, 155, 185, 216, 247, 255, 255, 255],
     [0, 14, 28, 43, 60, 79, 99, 121, 142, 162, 181, 199, 214, 227, 237, 246, 254],
     [28, 40, 52, 65, 77, 89, 101, 114, 126, 137, 150, 162, 174, 186, 199, 211, 222]),
    ("Brooklyn", "Brooklyn",
     [0, 52, 77, 91, 98, 110, 126, 139, 155, 171, 185, 201, 220, 240, 248, 251, 253],
     [0, 12, 31, 58, 90, 119, 139, 157, 175, 188, 200, 210, 219, 228, 237, 243, 247],
     [0, 25, 51, 82, 110, 128, 139, 149, 160, 170, 180, 191, 201, 211, 221, 231, 240]),
    ("Charmes", "Charmes",
     [40, 40, 42, 56, 79, 99, 116, 137, 158, 174, 189, 201, 210, 218, 226, 234, 241],
     [7, 7, 9, 19, 39, 64, 91, 119, 143, 159, 172, 184, 196, 208, 219, 230, 240],
     [37, 37, 40, 56, 82, 99, 111, 125, 137, 145, 152, 160, 169, 179, 189, 200, 210]),
    ("Kelvin", "Kelvin",
     [0, 22, 45, 68, 102, 136, 166, 187, 203, 214, 224, 231, 237, 242, 246, 249, 249],
     [0, 17, 34, 51, 68, 88, 109, 130, 152, 171, 190, 209, 226, 242, 255, 255, 255],
     [0, 0, 0, 0, 0, 0, 15, 50, 94, 138, 172, 198, 219, 234, 246, 255, 255]),
    ("Mayfair", "Mayfair",
     [25, 33, 43, 52, 61, 73, 88, 105, 125, 146, 165, 184, 200, 213, 224, 234, 242],
     [14, 27, 39, 49, 60, 72, 88, 108, 128, 148, 166, 180, 193, 202, 212, 219, 226],
     [14, 27, 40, 54, 68, 83, 95, 111, 128, 144, 163, 179, 193, 204, 213, 223, 231]),
    ("Sierra", "Sierra",
     [10, 25, 39, 54, 69, 83, 98, 113, 128, 142, 157, 172, 188, 203, 218, 234, 248],
     [12, 26, 40, 54, 68, 82, 96, 110, 123, 136, 150, 164, 178, 192, 206, 220, 233],
     [27, 39, 51, 64, 76, 88, 100, 112, 124, 136, 148, 160, 172, 184, 197, 209, 220]),
    ("Skyline", "Skyline",
     [0, 18, 33, 46, 57, 72, 94, 123, 146, 163, 176, 187, 198, 210, 224, 240, 254],
     [0, 13, 25, 43, 65, 89, 111, 132, 149, 163, 176, 187, 198, 210, 224, 240, 254],
     [0, 16, 32, 50, 73, 95, 115, 131, 146, 157, 168, 177, 186, 198, 215, 236, 254]),
    ("Stinson", "Stinson",
     [45, 55, 63, 72, 83, 97, 113, 131, 148, 161, 174, 186, 197, 207, 218, 228, 237],
     [40, 48, 54, 62, 73, 86, 102, 120, 138, 152, 165, 177, 188, 199, 209, 219, 228],
     [38, 45, 51, 59, 68, 81, 95, 112, 130, 144, 158, 170, 181, 191, 201, 211, 220]),
    ("Vesper", "Vesper",
     [37, 43, 49, 57, 69, 94, 132, 162, 179, 193, 207, 220, 230, 238, 246, 253, 255],
     [19, 28, 39, 55, 76, 104, 136, 161, 178, 191, 202, 211, 219, 228, 237, 246, 254],
     [21, 42, 58, 75, 92, 112, 133, 149, 158, 167, 180, 195, 207, 218, 229, 239, 249]),
    ("Amaro", "Amaro",
     [27, 39, 52, 68, 83, 103, 125, 144, 161, 174, 184, 194, 202, 212, 224, 238, 254],
     [0, 16, 34, 52, 74, 98, 125, 149, 167, 180, 191, 201, 210, 220, 232, 243, 254],
     [26, 43, 62, 81, 101, 122, 139, 152, 162, 169, 177, 184, 192, 201, 212, 230, 253]),
    ("Hefe", "Hefe",
     [0, 16, 33, 52, 75, 98, 121, 145, 166, 181, 196, 209, 222, 230, 240, 247, 255],
     [0, 10, 22, 35, 53, 72, 97, 122, 145, 166, 184, 199, 213, 225, 235, 244, 253],
     [0, 7, 16, 26, 41, 59, 80, 104, 129, 149, 170, 189, 203, 217, 229, 237, 247]),
    ("Hudson", "Hudson",
     [36, 44, 52, 61, 71, 83, 95, 109, 123, 137, 153, 169, 185, 202, 220, 237, 254],
     [0, 16, 32, 48, 64, 80, 96, 112, 128, 143, 159, 175, 191, 207, 223, 239, 254],
     [0, 20, 40, 60, 79, 98, 117, 135, 152, 167, 183, 197, 210, 223, 234, 245, 254]),
    ("Lo Fi", "LoFi",
     [0, 5, 13, 25, 39, 57, 77, 101, 128, 154, 178, 198, 216, 230, 242, 250, 255],
     [0, 5, 13, 25, 39, 57, 77, 101, 128, 154, 178, 198, 216, 230, 242, 250, 255],
     [0, 5, 13, 25, 39, 57, 77, 101, 128, 154, 178, 198, 216, 230, 242, 250, 255]),
    ("Nashville", "Nashville",
     [0, 6, 13, 19, 26, 74, 111, 136, 157, 175, 194, 211, 226, 236, 242, 249, 255],
     [0, 6, 33, 62, 83, 100, 117, 132, 147, 162, 176, 191, 205, 212, 219, 225, 231],
     [65, 72, 83, 95, 105, 116, 125, 135, 146, 154, 164, 173, 183, 190, 196, 202, 208]),
    ("Rise", "Rise",
     [22, 40, 60, 81, 104, 125, 144, 157, 168, 175, 184, 191, 199, 209, 220, 235, 254],
     [22, 35, 50, 66, 86, 107, 128, 145, 160, 170, 181, 191, 201, 213, 227, 242, 254],
     [32, 44, 57, 70, 83, 100, 114, 128, 141, 152, 164, 175, 186, 197, 210, 228, 254]),
    ("Valencia", "Valencia",
     [30, 50, 66, 81, 95, 107, 121, 133, 146, 158, 170, 182, 193, 206, 217, 229, 240],
     [0, 27, 49, 67, 84, 99, 114, 129, 144, 158, 171, 186, 201, 214, 228, 242, 254],
     [28, 44, 59, 74, 87, 100, 113, 126, 139, 150, 162, 174, 187, 198, 210, 223, 233]),
    ("Walden", "Walden",
     [11, 21, 36, 55, 83, 111, 140, 164, 185, 202, 216, 227, 236, 243, 248, 252, 253],
     [39, 53, 70, 93, 109, 131, 152, 166, 182, 196, 206, 217, 225, 232, 238, 243, 246],
     [90, 98, 111, 121, 137, 147, 158, 166, 176, 183, 190, 198, 203, 212, 216, 222, 226]),
]


def monotone(points):
    steps = [b - a for a, b in zip(points, points[1:])]
    return all(s >= 0 for s in steps) or all(s <= 0 for s in steps)


def fritsch_carlson_tangents(xs, ys):
    n = len(xs)
    secants = [(ys[k + 1] - ys[k]) / (xs[k + 1] - xs[k]) for k in range(n - 1)]
    tangents = [secants[0]] + [
        0.0 if secants[k - 1] * secants[k] <= 0 else (secants[k - 1] + secants[k]) / 2
        for k in range(1, n - 1)] + [secants[-1]]
    for k, secant in enumerate(secants):
        if secant == 0:
            tangents[k] = tangents[k + 1] = 0.0
            continue
        alpha, beta = tangents[k] / secant, tangents[k + 1] / secant
        length = math.hypot(alpha, beta)
        if length > 3:
            tangents[k] = 3 / length * alpha * secant
            tangents[k + 1] = 3 / length * beta * secant
    return tangents


def catmull_rom_tangents(xs, ys):
    n = len(xs)
    return [(ys[min(k + 1, n - 1)] - ys[max(k - 1, 0)]) / (xs[min(k + 1, n - 1)] - xs[max(k - 1, 0)])
            for k in range(n)]


def curve(points):
    xs, ys = INPUTS, points
    tangents = (fritsch_carlson_tangents if monotone(points) else catmull_rom_tangents)(xs, ys)
    table = []
    for x in range(256):
        k = min(max(i for i in range(len(xs) - 1) if xs[i] <= x), len(xs) - 2)
        h = xs[k + 1] - xs[k]
        t = (x - xs[k]) / h
        value = ((2 * t**3 - 3 * t**2 + 1) * ys[k] + (t**3 - 2 * t**2 + t) * h * tangents[k] +
                 (-2 * t**3 + 3 * t**2) * ys[k + 1] + (t**3 - t**2) * h * tangents[k + 1])
        table.append(min(max(round(value), 0), 255))
    assert all(table[x] == y for x, y in zip(xs, ys)), "the curve must pass through its points"
    return table


def rows(table):
    for first in range(0, 256, 16):
        yield "        " + ", ".join("%3d" % v for v in table[first:first + 16]) + ","


def main():
    out = [
        "// The InstaLike looks' curves, one byte per input value. Generated by",
        "// scripts/make_insta_curves.py from the curves' points at every 16th input; change the",
        "// points there and run it again rather than editing these tables.",
        '#include "ops/colour/insta_filter.h"',
        "",
        "namespace {",
        "",
        "// clang-format off",
        "const CurveSet kCurveSets[kInstaLookCount] = {",
    ]
    for name, enumerator, red, green, blue in LOOKS:
        out.append("    // %s" % name)
        out.append("    {{")
        for channel in (red, green, blue):
            out.extend(rows(curve(channel)))
            out.append("    }, {")
        out[-1] = "    }},"
    out += [
        "};",
        "// clang-format on",
        "",
        "}  // namespace",
        "",
        "const CurveSet& InstaCurves(InstaLook look) {",
        "    return kCurveSets[static_cast<int>(look)];",
        "}",
        "",
    ]
    target = pathlib.Path(__file__).resolve().parent.parent / "ops/colour/insta_curves.cpp"
    target.write_text("\n".join(out))


if __name__ == "__main__":
    main()
