// Starting an FFmpeg video encoder the way "GIF to AVI" uses it: at the video's size, fed from
// 24-bit frames, at the codec's best quality.
#pragma once

#include "app/logic/video/ffmpeg_handles.h"

// The encoder opened for width x height frames with the given time base, in the pixel format
// nearest to 24-bit BGR that it takes and the scaler can make; null when it does not start.
// `globalHeader` asks for the codec's headers out of band, as containers that want them say.
CodecContextHandle OpenAviEncoder(const AVCodec* codec, int width, int height, AVRational timeBase,
                                  bool globalHeader = false);
