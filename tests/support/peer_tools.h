// Running the peer programs (ImageMagick, netpbm) that write fixtures and decode pictures
// for comparison. Programs are started with an argument list, never through a shell.
#pragma once

#include <string>
#include <vector>

#include "core/qbitmap.h"

// True when `program` is found on PATH.
bool HaveProgram(const std::string& program);

// Runs the program with its arguments and returns its exit status (-1 when it cannot start).
// Standard output and standard error go to the files given, else are discarded; standard
// input comes from `stdinFile`, else is empty.
int RunProgram(const std::vector<std::string>& arguments, const std::string& stdoutFile = "",
               const std::string& stderrFile = "", const std::string& stdinFile = "");

// Writes ImageMagick's plasma picture, 8 bits a channel, of the given size; the seed makes it
// the same picture every time. False when ImageMagick fails.
bool WritePlasma(const std::string& file, int width, int height, int seed = 7);

// What ImageMagick's `identify -format` prints for `file`, or empty when it fails.
std::string PeerIdentify(const std::string& file, const std::string& format);

// Decodes `file` with ImageMagick (`convert`) into a raster of 32-bit ARGB pixels; the extra
// arguments go between the input and the output (for example "-coalesce"). Returns false when
// the peer fails.
bool PeerDecode(const std::string& file, TQBitmap& image,
                const std::vector<std::string>& extraArguments = {});

// Reads a netpbm PAM/PPM/PGM file (8-bit samples) into a raster.
bool ReadNetpbm(const std::string& file, TQBitmap& image);

// The first pixel where two rasters differ by more than `tolerance` per channel, as text, or
// empty when they agree (sizes included).
std::string FirstDifference(const TQBitmap& expected, const TQBitmap& actual, int tolerance = 0);
