#!/usr/bin/env python3
"""Times whole kezconv processes against ImageMagick's convert on the same conversions.

The script writes its own input pictures with ImageMagick (a plasma photo at 2000 x 1500 and
4000 x 3000, as BMP, TGA, PNG and JPEG), then runs each conversion as a pair of processes,
kezconv and convert in turn, several times. Running them alternately keeps the ratio fair when
the machine's speed drifts. For every row it prints the median wall time of each program, the
median of the per-pair ratios (kezconv / convert) and each program's peak memory.

Only the Python standard library is used. Usage:
    bench/compare_with_imagemagick.py [--runs N] [--kezconv PATH] [--convert PATH]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

SIZES = ["2000x1500", "4000x3000"]

# (label, input format, output extension, extra convert options)
ROWS = [
    ("BMP -> BMP", "bmp", "bmp", []),
    ("TGA -> BMP", "tga", "bmp", []),
    ("PNG -> BMP", "png", "bmp", []),
    ("JPEG -> BMP", "jpg", "bmp", []),
    ("BMP -> PNG", "bmp", "png", []),
    # kezconv writes JPEG at its fixed quality of 95; ImageMagick is asked for 90.
    ("BMP -> JPEG (quality 90)", "bmp", "jpg", ["-quality", "90"]),
]


def run_timed(command):
    """Runs a command and returns (wall seconds, peak resident MiB, exit status)."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    return wall, usage.ru_maxrss / 1024.0, process.returncode


def make_inputs(convert, folder, size):
    """Writes the photo of `size` in every input format; returns {format: path}."""
    base = os.path.join(folder, "photo-" + size)
    png = base + ".png"
    subprocess.run([convert, "-seed", "3", "-size", size, "plasma:", "-depth", "8", png],
                   check=True)
    inputs = {"png": png}
    for extension, options, prefix in [("bmp", ["-type", "TrueColor"], "BMP3:"),
                                       ("tga", [], ""),
                                       ("jpg", ["-quality", "90"], "")]:
        path = base + "." + extension
        subprocess.run([convert, png] + options + [prefix + path], check=True)
        inputs[extension] = path
    return inputs


def compare(kezconv, convert, source, extension, options, folder, runs):
    ours_out = os.path.join(folder, "kezconv-out." + extension)
    theirs_out = os.path.join(folder, "convert-out." + extension)
    ours = [kezconv, source, ours_out]
    theirs = [convert, source] + options + [theirs_out]
    # One run of each that is not counted: it brings the files into the cache.
    for command in (ours, theirs):
        _, _, status = run_timed(command)
        if status != 0:
            sys.exit("failed: " + " ".join(command))
    walls_a, walls_b, ratios, peak_a, peak_b = [], [], [], 0.0, 0.0
    for _ in range(runs):
        wall_a, rss_a, _ = run_timed(ours)
        wall_b, rss_b, _ = run_timed(theirs)
        walls_a.append(wall_a)
        walls_b.append(wall_b)
        ratios.append(wall_a / wall_b)
        peak_a, peak_b = max(peak_a, rss_a), max(peak_b, rss_b)
    return (statistics.median(walls_a), statistics.median(walls_b), statistics.median(ratios),
            peak_a, peak_b)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5, help="pairs of runs per row (5)")
    parser.add_argument("--kezconv", default=os.path.join(root, "build", "bin", "kezconv"))
    parser.add_argument("--convert", default="convert", help="ImageMagick's convert")
    arguments = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="kez-compare-") as folder:
        print("%-26s %-10s %10s %10s %8s %9s %9s" %
              ("work", "size", "kezconv s", "convert s", "ratio", "kez MiB", "IM MiB"))
        for size in SIZES:
            inputs = make_inputs(arguments.convert, folder, size)
            for label, source, extension, options in ROWS:
                a, b, ratio, peak_a, peak_b = compare(arguments.kezconv, arguments.convert,
                                                      inputs[source], extension, options, folder,
                                                      arguments.runs)
                print("%-26s %-10s %10.3f %10.3f %7.2fx %9.1f %9.1f" %
                      (label, size, a, b, ratio, peak_a, peak_b))
                sys.stdout.flush()


if __name__ == "__main__":
    main()
