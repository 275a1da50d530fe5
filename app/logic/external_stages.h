// The external decoder stages of the open pipeline: plug-in programs that turn files no
// built-in reader takes into pictures. Each stage returns 0 with a new picture, or 2.
#pragma once

#include <string>
#include <vector>

#include "core/bitmap32.h"
#include "readers/read_result.h"

using ExternalStage = ReadResult (*)(const std::string& fileName, TBitmap32& bitmap);

struct NamedStage {
    const char* name;
    ExternalStage run;
};

// The stages tried for a file with the given lower-case extension (dot included), in order:
// the one chosen by the extension, then the fixed ones. The embedded-JPEG scan stands between
// the archive extractor and the general converter.
std::vector<NamedStage> ExternalChain(const std::string& lowerExtension);
