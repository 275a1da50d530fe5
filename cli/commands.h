// What kezconv does for each command; each returns the process exit status.
#pragma once

#include "cli/options.h"

int RunInfo(const CliOptions& options);
int RunConvert(const CliOptions& options);
int RunConvertMany(const CliOptions& options);
int RunListFormats();
int RunListEffects();
