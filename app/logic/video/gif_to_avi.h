// "GIF to AVI": the composed frames of an animated GIF as an AVI video, uncompressed or
// through one of the codecs ListAviCodecs offers.
#pragma once

#include <string>

#include "app/logic/video/avi_codecs.h"
#include "app/logic/video/video_conversion.h"

// Every frame lasts as long as the first frame's delay; a first frame without one (or with
// delay 0) lasts 1/10 s, as web browsers show it. Returned in hundredths of a second.
int AviFrameTime(int firstDelay);

// Writes every frame of the GIF (earlier frames' disposal applied, transparent parts black) to
// an AVI file of the GIF's screen size with `codec` (ListAviCodecs' first entry for
// uncompressed 24-bit frames). The file appears under its name only when complete: failures and
// Cancel leave nothing there and harm no file that was there.
ConversionOutcome ConvertGifToAvi(const std::string& gifName, const std::string& aviName,
                                  const AviCodec& codec, ConversionControl& control);
