/*
 * Turns an animated GIF into an AVI video. The GIF is decoded from a mapped file. Each frame is
 * composed on a GifCanvas, flattened onto black, converted by swscale from 32-bit pixels into the
 * encoder's format, encoded and muxed. AviOutput writes to a randomly named temporary file beside
 * the target and renames it over the target only after the trailer is written, so every early
 * return or exception deletes the partial file. Handles and AviOutput own the FFmpeg objects, and
 * timestamps count frames in one time base shared by encoder and stream.
 */
#include "app/logic/video/gif_to_avi.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "app/logic/video/avi_encoder.h"
#include "app/logic/video/ffmpeg_handles.h"
#include "core/file_names.h"
#include "core/mapped_file.h"
#include "readers/general/gif_decoder.h"

namespace fs = std::filesystem;

namespace {

// The size limit handed to MappedFile is 2^31 bytes; any status other than Ok is reported as "not
// a valid GIF".
constexpr std::int64_t kMaxGifFileSize = std::int64_t(1) << 31;

// The AVI being written: a temporary file beside the target, removed unless Commit() put it in
// the target's place.
class AviOutput {
  public:
    explicit AviOutput(const std::string& target) : target_(PathFromUtf8(target)) {
        std::random_device random;
        temporary_ = target_;
        // The suffix is .tmp followed by up to 24 random bits in decimal, such as
        // out.avi.tmp1234567, so two runs on one target seldom share a temporary name.
        temporary_ += ".tmp" + std::to_string(random() & 0xFFFFFF);
    }
    ~AviOutput() {
        // The file is closed before it is removed. The error_code overload of remove keeps the
        // destructor from throwing.
        Close();
        std::error_code error;
        if (!committed_) fs::remove(temporary_, error);
    }
    AviOutput(const AviOutput&) = delete;
    AviOutput& operator=(const AviOutput&) = delete;

    bool Start() {
        // The muxer is chosen by the format name "avi"; the null test covers a call that reports
        // success but makes no context.
        if (avformat_alloc_output_context2(&muxer_, nullptr, "avi", nullptr) < 0 || !muxer_)
            return false;
        return avio_open(&muxer_->pb, Utf8FromPath(temporary_).c_str(), AVIO_FLAG_WRITE) >= 0;
    }
    AVFormatContext* Muxer() const { return muxer_; }
    void Commit() {
        // The file is closed, and its buffered output flushed, before the rename.
        Close();
        fs::rename(temporary_, target_);  // throws filesystem_error, leaving the target alone
        committed_ = true;
    }

  private:
    void Close() {
        if (!muxer_) return;
        // The I/O context is closed before the format context is freed. Nulling muxer_ makes a
        // second Close do nothing, which the destructor relies on after Commit.
        avio_closep(&muxer_->pb);
        avformat_free_context(muxer_);
        muxer_ = nullptr;
    }
    fs::path target_, temporary_;
    AVFormatContext* muxer_ = nullptr;
    bool committed_ = false;
};

// Hands the encoder's finished packets to the muxer; false when writing fails.
bool WritePackets(AVCodecContext* encoder, AVFormatContext* muxer, AVStream* stream,
                  AVPacket* packet) {
    for (;;) {
        const int received = avcodec_receive_packet(encoder, packet);
        // EAGAIN means the encoder wants more input. EOF means it has been drained after the null
        // frame. Both end this round without error.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
        if (received < 0) return false;
        // Packets carry timestamps in the encoder's time base; they are rescaled to the stream's,
        // which avformat_write_header may have changed.
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(muxer, packet) < 0) return false;
    }
}

// The screen as 32-bit pixels without transparency: what shows through is black.
void OnBlack(const TQBitmap& screen, std::vector<TPixel>& pixels) {
    pixels.resize(screen.PixelCount());
    const TPixel* from = screen.Bits();
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (from[i] >> 24) == 0 ? 0xFF000000u : (from[i] | 0xFF000000u);
}

}  // namespace

int AviFrameTime(int firstDelay) {
    // Any delay below 1, negative included, falls back to 10 hundredths. A delay of 7 stays 7.
    return firstDelay > 0 ? firstDelay : 10;
}

ConversionOutcome ConvertGifToAvi(const std::string& gifName, const std::string& aviName,
                                  const AviCodec& codec, ConversionControl& control) {
    try {
        QuietVideoLibraries();
        std::optional<GifAnimation> animation;
        {
            MappedFile file(PathFromUtf8(gifName), kMaxGifFileSize);
            if (file.GetStatus() == MappedFile::Status::Ok)
                animation = DecodeGif(file.Bytes().data(), file.Bytes().size());
        }
        if (!animation)
            return ConversionOutcome::Failed("Image \"" + ExtractFileName(gifName) +
                                             "\" is not a valid GIF file");
        const int width = animation->screenWidth, height = animation->screenHeight;
        const AVRational frameTime = {AviFrameTime(animation->frames.front().delay), 100};

        const AVCodec* encoderCodec = avcodec_find_encoder_by_name(codec.encoder.c_str());
        AviOutput output(aviName);
        // An encoder name FFmpeg does not know is reported as a write failure. output already
        // exists here, so every return from this point removes its temporary file.
        if (!encoderCodec || !output.Start())
            return ConversionOutcome::Failed("Cannot write \"" + ExtractFileName(aviName) + "\"");
        AVFormatContext* muxer = output.Muxer();
        CodecContextHandle encoder =
            OpenAviEncoder(encoderCodec, width, height, frameTime,
                           (muxer->oformat->flags & AVFMT_GLOBALHEADER) != 0);
        if (!encoder)
            return ConversionOutcome::Failed("The codec " + codec.Entry() + " cannot encode a " +
                                             std::to_string(width) + " x " +
                                             std::to_string(height) + " video");
        AVStream* stream = avformat_new_stream(muxer, nullptr);
        // The stream takes its parameters from the opened encoder, so it records the size, pixel
        // format and extradata the encoder settled on.
        if (!stream || avcodec_parameters_from_context(stream->codecpar, encoder.get()) < 0)
            return ConversionOutcome::Failed("Out of memory");
        stream->time_base = frameTime;
        // The rate is the inverse of the frame time: 7/100 s gives 100/7 frames a second.
        stream->avg_frame_rate = stream->r_frame_rate = av_inv_q(frameTime);
        if (avformat_write_header(muxer, nullptr) < 0)
            return ConversionOutcome::Failed("Cannot write \"" + ExtractFileName(aviName) + "\"");

        // Input and output sizes match: the scaler only converts 32-bit pixels into the encoder's
        // pixel format.
        ScalerHandle scaler(sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height,
                                           encoder->pix_fmt, SWS_BICUBIC, nullptr, nullptr,
                                           nullptr));
        FrameHandle frame(av_frame_alloc());
        PacketHandle packet(av_packet_alloc());
        if (!scaler || !frame || !packet) return ConversionOutcome::Failed("Out of memory");
        frame->format = encoder->pix_fmt;
        frame->width = width;
        frame->height = height;
        // Alignment 0 lets FFmpeg choose the row padding, so frame->linesize can exceed the bytes
        // a row needs.
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            return ConversionOutcome::Failed("Out of memory");

        const auto writeFailed = [&] {
            return ConversionOutcome::Failed("Cannot write \"" + ExtractFileName(aviName) + "\"");
        };
        GifCanvas canvas(*animation);
        std::vector<TPixel> pixels;
        const int count = int(animation->frames.size());
        control.Report(0, count);
        for (int k = 0; k < count; ++k) {
            // A cancel returns before Commit, so the partial temporary file is removed.
            if (control.Cancelled()) return ConversionOutcome::Stopped();
            OnBlack(canvas.Compose(k), pixels);
            // The encoder may still hold a reference to the previous frame's buffer. Making the
            // frame writable gives it a buffer of its own first, so that earlier frame is not
            // overwritten.
            if (av_frame_make_writable(frame.get()) < 0) return writeFailed();
            // The pixel vector is one packed plane of 4 bytes per pixel, so rows lie width * 4
            // bytes apart.
            const std::uint8_t* planes[4] = {reinterpret_cast<const std::uint8_t*>(pixels.data())};
            const int strides[4] = {width * 4};
            sws_scale(scaler.get(), planes, strides, 0, height, frame->data, frame->linesize);
            // pts counts frames in the frameTime base: with 7/100 s per frame, frame 3 starts at
            // 0.21 s.
            frame->pts = k;
            if (avcodec_send_frame(encoder.get(), frame.get()) < 0 ||
                !WritePackets(encoder.get(), muxer, stream, packet.get()))
                return writeFailed();
            control.Report(k + 1, count);
        }
        // The null frame drains the encoder, and its last packets are written before the trailer.
        if (avcodec_send_frame(encoder.get(), nullptr) < 0 ||
            !WritePackets(encoder.get(), muxer, stream, packet.get()) ||
            av_write_trailer(muxer) < 0)
            return writeFailed();
        // Commit can throw when the rename fails. The catch below turns that into a Failed
        // outcome, and the destructor removes the temporary file because committed_ stays false.
        output.Commit();
        return ConversionOutcome::Done();
    } catch (const std::bad_alloc&) {
        return ConversionOutcome::Failed("Out of memory");
    } catch (const std::exception& error) {
        return ConversionOutcome::Failed(error.what());
    }
}
