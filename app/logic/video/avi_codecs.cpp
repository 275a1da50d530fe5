/*
 * Builds the list of video encoders offered for AVI output. ListAviCodecs walks FFmpeg's
 * registered codecs, keeps the video encoders that the AVI muxer accepts and has a FourCC tag for,
 * and keeps only those that OpenAviEncoder can open at the video's size. The uncompressed
 * "rawvideo" entry always comes first. FindAviCodec matches a user's text, ignoring letter case,
 * against an entry's shown text, its encoder name or its FourCC.
 */
#include "app/logic/video/avi_codecs.h"

#include <string_view>

#include "app/logic/video/avi_encoder.h"
#include "app/logic/video/ffmpeg_handles.h"
#include "core/file_names.h"

// An encoder name longer than 16 characters is cut to 16 after the FourCC and a space. The raw
// entry, which has no FourCC, shows kNoCompression.
std::string AviCodec::Entry() const {
    if (fourcc.empty()) return kNoCompression;
    return fourcc + " " + encoder.substr(0, 16);
}

namespace {

// Encoders that are not offered although they start: the SVT AV1 encoder never returns from
// being closed before it was fed a frame, which trying it at the video's size does (AV1 stays
// on offer through the other AV1 encoders).
constexpr const char* kEncodersLeftOut[] = {"libsvtav1"};

bool LeftOut(const char* name) {
    for (const char* leftOut : kEncodersLeftOut)
        if (std::string_view(name) == leftOut) return true;
    return false;
}

// The first character is taken from the lowest byte. Any byte outside printable ASCII shows as
// '?'.
std::string FourccText(unsigned tag) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const char c = char((tag >> (8 * i)) & 0xFF);
        text += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return text;
}

}  // namespace

std::vector<AviCodec> ListAviCodecs(int width, int height) {
    QuietVideoLibraries();
    std::vector<AviCodec> codecs = {{"", "rawvideo"}};
    const AVOutputFormat* avi = av_guess_format("avi", nullptr, nullptr);
    if (!avi) return codecs;
    void* iterator = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&iterator)) {
        // The raw entry counts toward the limit.
        if (int(codecs.size()) >= kMaxAviCodecs) break;
        if (!av_codec_is_encoder(codec) || codec->type != AVMEDIA_TYPE_VIDEO ||
            codec->id == AV_CODEC_ID_RAWVIDEO || LeftOut(codec->name))
            continue;
        if (codec->capabilities &
            (AV_CODEC_CAP_EXPERIMENTAL | AV_CODEC_CAP_HARDWARE | AV_CODEC_CAP_HYBRID))
            continue;
        // Only a return of exactly 1 means the muxer is known to take the codec; 0 and negative
        // values, meaning no or unknown, are rejected.
        if (avformat_query_codec(avi, codec->id, FF_COMPLIANCE_NORMAL) != 1) continue;
        const unsigned tag = av_codec_get_tag(avi->codec_tag, codec->id);
        if (tag == 0) continue;
        // A trial open at 25 frames a second drops encoders that refuse this size, at the cost of
        // starting each one once.
        if (!OpenAviEncoder(codec, width, height, {1, 25})) continue;
        codecs.push_back({FourccText(tag), codec->name});
    }
    return codecs;
}

const AviCodec* FindAviCodec(const std::vector<AviCodec>& codecs, const std::string& text) {
    const std::string wanted = LowerCase(text);
    // The first match in list order wins. The raw entry's empty FourCC is never compared, so that
    // entry matches only by its shown text or "rawvideo".
    for (const AviCodec& codec : codecs)
        if (LowerCase(codec.Entry()) == wanted || LowerCase(codec.encoder) == wanted ||
            (!codec.fourcc.empty() && LowerCase(codec.fourcc) == wanted))
            return &codec;
    return nullptr;
}
