// kezconv's video conversions: animated GIF to frames and back, AVI to GIF and GIF to AVI.
#pragma once

#include "cli/options.h"

// Runs the conversion that options.command names; messages go to standard error. Returns the
// process exit status: 0 on success, 1 on failure.
int RunVideoConversion(const CliOptions& options);
