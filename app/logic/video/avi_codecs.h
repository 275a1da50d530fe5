// The codecs "GIF to AVI" offers: uncompressed frames first, then every video encoder that the
// AVI container takes and that starts at the video's size from 24-bit frames.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kNoCompression = "No Compression";
inline constexpr int kMaxAviCodecs = 201;

struct AviCodec {
    std::string fourcc;   // the four-character code AVI files name the codec by; "" uncompressed
    std::string encoder;  // FFmpeg's encoder name
    // The list entry: "No Compression", or the code, a space and the encoder's name cut to 16
    // characters.
    std::string Entry() const;
};

// The codecs for a width x height video, "No Compression" first, at most kMaxAviCodecs; each
// was tried at that size. Experimental and hardware encoders are left out.
std::vector<AviCodec> ListAviCodecs(int width, int height);

// The codec a list entry, a four-character code or an encoder name stands for (letter case
// ignored; the first match in list order), or null.
const AviCodec* FindAviCodec(const std::vector<AviCodec>& codecs, const std::string& text);
