/*
 * Sets FFmpeg's global log level to quiet, for every later library call.
 */
#include "app/logic/video/ffmpeg_handles.h"

extern "C" {
#include <libavutil/log.h>
}

void QuietVideoLibraries() {
    av_log_set_level(AV_LOG_QUIET);
}
