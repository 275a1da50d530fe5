#include "app/logic/video/avi_to_gif.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "app/logic/video/animated_gif_writer.h"
#include "app/logic/video/ffmpeg_handles.h"
#include "core/bitmap32.h"
#include "core/file_names.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace {

// Decodes the frames of one video stream in order and hands each as 32-bit pixels of the
// stream's size.
class VideoFrames {
  public:
    // False when the file, its first video stream or a decoder for it cannot be had.
    bool Open(const std::string& fileName) {
        AVFormatContext* opened = nullptr;
        if (avformat_open_input(&opened, Utf8FromPath(PathFromUtf8(fileName)).c_str(), nullptr,
                                nullptr) < 0)
            return false;
        input_.reset(opened);
        if (avformat_find_stream_info(opened, nullptr) < 0) return false;
        for (unsigned i = 0; i < opened->nb_streams && !stream_; ++i)
            if (opened->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
                stream_ = opened->streams[i];
        if (!stream_) return false;
        const AVCodec* decoder = avcodec_find_decoder(stream_->codecpar->codec_id);
        if (!decoder) return false;
        decoder_.reset(avcodec_alloc_context3(decoder));
        if (!decoder_ || avcodec_parameters_to_context(decoder_.get(), stream_->codecpar) < 0 ||
            avcodec_open2(decoder_.get(), decoder, nullptr) < 0)
            return false;
        packet_.reset(av_packet_alloc());
        frame_.reset(av_frame_alloc());
        return packet_ && frame_;
    }

    int Width() const { return stream_->codecpar->width; }
    int Height() const { return stream_->codecpar->height; }
    // The stream's frames a second: the inverse of its time base (rate / scale in AVI terms).
    double Rate() const {
        const AVRational base = stream_->time_base;
        return base.num > 0 && base.den > 0 ? double(base.den) / base.num : 0.0;
    }
    // The frame count the file states, else its duration in frames.
    long long FrameCount() const {
        if (stream_->nb_frames > 0) return stream_->nb_frames;
        if (stream_->duration != AV_NOPTS_VALUE && stream_->duration > 0) return stream_->duration;
        if (input_->duration > 0)
            return (long long)(double(input_->duration) * Rate() / AV_TIME_BASE);
        return 0;
    }

    // Decodes the next frame in display order and, unless `picture` is null, stores it there
    // (Width() x Height()). False at the end of the stream or when a frame cannot be decoded.
    bool Next(TBitmap32* picture) {
        for (;;) {
            const int received = avcodec_receive_frame(decoder_.get(), frame_.get());
            if (received == 0) {
                if (picture) return Convert(*picture);
                av_frame_unref(frame_.get());
                return true;
            }
            if (received != AVERROR(EAGAIN)) return false;  // the end, or damage
            if (!Feed()) return false;
        }
    }

  private:
    // Sends the decoder the stream's next packet, or the end of the stream.
    bool Feed() {
        if (ended_) return false;
        for (;;) {
            const int read = av_read_frame(input_.get(), packet_.get());
            if (read < 0) {
                ended_ = true;
                return avcodec_send_packet(decoder_.get(), nullptr) >= 0;
            }
            const bool ours = packet_->stream_index == stream_->index;
            const int sent = ours ? avcodec_send_packet(decoder_.get(), packet_.get()) : 0;
            av_packet_unref(packet_.get());
            if (sent < 0) return false;
            if (ours) return true;
        }
    }

    bool Convert(TBitmap32& picture) {
        scaler_.reset(sws_getCachedContext(
            scaler_.release(), frame_->width, frame_->height, AVPixelFormat(frame_->format),
            Width(), Height(), AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr, nullptr));
        if (!scaler_) return false;
        picture.SetSize(Width(), Height());
        std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(picture.Bits())};
        int strides[4] = {Width() * 4};
        const int rows = sws_scale(scaler_.get(), frame_->data, frame_->linesize, 0, frame_->height,
                                   planes, strides);
        av_frame_unref(frame_.get());
        if (rows != Height()) return false;
        TPixel* pixels = picture.Bits();
        for (std::size_t i = 0; i < picture.PixelCount(); ++i) pixels[i] |= 0xFF000000u;
        return true;
    }

    InputHandle input_;
    AVStream* stream_ = nullptr;
    CodecContextHandle decoder_;
    PacketHandle packet_;
    FrameHandle frame_;
    ScalerHandle scaler_;
    bool ended_ = false;
};

}  // namespace

int GifFramesFromVideo(long long videoFrames) {
    return int(std::clamp<long long>(videoFrames / 2, 0, kMaxGifFramesFromVideo));
}

int GifDelayForVideoRate(double framesPerSecond) {
    if (!(framesPerSecond > 0)) return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    return int(std::clamp(std::nearbyint(1000.0 / framesPerSecond / 10 * 2), 0.0, 65535.0));
}

ConversionOutcome ConvertAviToGif(const std::string& aviName, const std::string& gifName,
                                  ConversionControl& control) {
    const ConversionOutcome unsupported = ConversionOutcome::Failed(kUnsupportedVideoMessage);
    try {
        QuietVideoLibraries();
        VideoFrames video;
        if (!video.Open(aviName)) return unsupported;
        if (video.Width() < 1 || video.Height() < 1 || video.Width() > 65535 ||
            video.Height() > 65535 || video.Rate() <= 0)
            return unsupported;
        const int count = GifFramesFromVideo(video.FrameCount());
        if (count == 0) return ConversionOutcome::Failed("The video has fewer than two frames");
        const int delay = GifDelayForVideoRate(video.Rate());
        AnimatedGifWriter writer(gifName, video.Width(), video.Height());
        TBitmap32 picture;
        control.Report(0, count);
        for (int i = 0; i < count; ++i) {
            if (control.Cancelled()) return ConversionOutcome::Stopped();
            // Video frame 2i; frame 2i - 1 before it is decoded and dropped.
            if ((i > 0 && !video.Next(nullptr)) || !video.Next(&picture)) return unsupported;
            writer.AddFrame(picture, delay);
            control.Report(i + 1, count);
        }
        writer.Finish();
        return ConversionOutcome::Done();
    } catch (const std::bad_alloc&) {
        return ConversionOutcome::Failed("Out of memory");
    } catch (const std::exception& error) {
        return ConversionOutcome::Failed(error.what());
    }
}
