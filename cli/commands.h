// What kezconv does for each command; each returns the process exit status.
#pragma once

#include "cli/options.h"

int RunInfo(const CliOptions& options);
int RunConvert(const CliOptions& options);
int RunConvertMany(const CliOptions& options);
int RunListFormats(const CliOptions& options);
int RunListEffects();
// --to-prg and --to-xex: the picture file made into a program beside it.
int RunToProgram(const CliOptions& options);
// The program's version and those of the libraries it uses.
int RunVersion();
// --download-images: the pictures of a web page saved into a folder, as the viewer's
// "Download images from Webpage" does; 1 when the page or any picture failed.
int RunDownloadImages(const CliOptions& options);
