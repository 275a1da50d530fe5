/*
 * Opens an FFmpeg encoder for the GIF-to-AVI path. It picks the pixel format nearest to 24-bit BGR
 * that the codec lists and the scaler can write, sets size and timing, adds per-codec quality
 * settings and opens the encoder. Any failure returns an empty handle, which frees a half-built
 * context.
 */
#include "app/logic/video/avi_encoder.h"

extern "C" {
#include <libavutil/opt.h>
}

CodecContextHandle OpenAviEncoder(const AVCodec* codec, int width, int height, AVRational timeBase,
                                  bool globalHeader) {
    AVPixelFormat format = AV_PIX_FMT_BGR24;
    if (codec->pix_fmts)
        format = avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, AV_PIX_FMT_BGR24, 0, nullptr);
    // A codec that lists no formats is tried with BGR24 itself, and that choice still has to pass
    // the scaler check.
    if (format == AV_PIX_FMT_NONE || !sws_isSupportedOutput(format)) return nullptr;
    CodecContextHandle context(avcodec_alloc_context3(codec));
    if (!context) return nullptr;
    context->width = width;
    context->height = height;
    context->pix_fmt = format;
    context->time_base = timeBase;
    // The frame rate is the time base turned over: a base of 7/100 s gives 100/7 frames a second.
    context->framerate = av_inv_q(timeBase);
    if (globalHeader) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The best quality each codec offers: the finest quantiser for the JPEG and MPEG-4 kinds,
    // a visually lossless rate factor for H.264 and H.265.
    if (codec->id == AV_CODEC_ID_MJPEG || codec->id == AV_CODEC_ID_MPEG4 ||
        codec->id == AV_CODEC_ID_MSMPEG4V2 || codec->id == AV_CODEC_ID_MSMPEG4V3 ||
        codec->id == AV_CODEC_ID_MPEG1VIDEO || codec->id == AV_CODEC_ID_MPEG2VIDEO) {
        context->flags |= AV_CODEC_FLAG_QSCALE;
        context->global_quality = FF_QP2LAMBDA * 2;
    }
    if ((codec->id == AV_CODEC_ID_H264 || codec->id == AV_CODEC_ID_HEVC) && context->priv_data)
        av_opt_set(context->priv_data, "crf", "18", 0);
    if (avcodec_open2(context.get(), codec, nullptr) < 0) return nullptr;
    return context;
}
