// "AVI to GIF": every second frame of a video, at most 1000 of them, as an animated GIF that
// plays at the video's speed and loops for ever.
#pragma once

#include <string>

#include "app/logic/video/video_conversion.h"

inline constexpr const char* kUnsupportedVideoMessage = "Conversion Failed. Unsupported codec";
inline constexpr int kMaxGifFramesFromVideo = 1000;

// The GIF's frame count for a video of `videoFrames` frames: every second one, at most 1000.
int GifFramesFromVideo(long long videoFrames);
// Each GIF frame stands for two video frames: 2 / rate seconds, in hundredths, rounded to the
// nearest (halves to even).
int GifDelayForVideoRate(double framesPerSecond);

// Video frames 0, 2, 4, ... of the first video stream become the GIF's frames. A file that
// cannot be opened, has no video stream or no decoder for it, is larger than a GIF can be, or a
// frame that cannot be decoded gives kUnsupportedVideoMessage; nothing is written then, nor
// when cancelled.
ConversionOutcome ConvertAviToGif(const std::string& aviName, const std::string& gifName,
                                  ConversionControl& control);
