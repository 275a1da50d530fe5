// Paint Shop Pro pictures built here from the format's published layout (no Debian program
// reads or writes them): layers of versions 5 and 7, run-length and LZ77 channels, 8-bit
// palette and 24-bit pictures, and the composite image that later versions may store.
#include "readers/general/psp_decoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>

#include "tests/readers/general/decoder_peers.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes little-endian, low byte first, unlike the big-endian helpers of the Photoshop and RLA
// tests: 0x1234 becomes 0x34, 0x12.
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
// Low half then high half, so 0x01020304 is stored as 04 03 02 01.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, std::uint16_t(v));
    Put16(b, std::uint16_t(v >> 16));
}
void Append(Bytes& b, const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
}

// Builds Paint Shop Pro files in one of two layouts; `version5_` picks the block header form, the
// major version written by File and the fields that lead a layer block.
class PspWriter {
  public:
    explicit PspWriter(bool version5) : version5_(version5) {}

    // A 32-byte signature area, zero after the text, then major and minor version words, then the
    // blocks exactly as given with nothing between them.
    Bytes File(const Bytes& blocks) const {
        Bytes b(32, 0);
        const char signature[] = "Paint Shop Pro Image File\n\x1a";
        // The signature text is 27 characters, so the terminating null is not copied and bytes 27
        // to 31 stay zero.
        std::memcpy(b.data(), signature, 27);
        Put16(b, version5_ ? 3 : 5);
        Put16(b, 0);
        Append(b, blocks);
        return b;
    }

    // A block: version 5 takes its fields as initial data; later versions lead them with
    // their size.
    Bytes Block(std::uint16_t id, const Bytes& fields, const Bytes& children = {}) const {
        // Each block header starts with "~BK" and a zero byte, then the block id.
        Bytes b = {'~', 'B', 'K', 0};
        Put16(b, id);
        Bytes body;
        // In the later layout the fields carry their own length, counting the 4-byte length
        // itself: 10 bytes of fields are led by 14.
        if (!version5_) Put32(body, std::uint32_t(fields.size() + 4));
        Append(body, fields);
        Append(body, children);
        // The version 5 header holds the fields' length before the body length; the body counts
        // fields and children, so 12 bytes of fields over 30 child bytes give 12 then 42 in
        // version 5, and 46 with the leading length in the later layout.
        if (version5_) Put32(b, std::uint32_t(fields.size()));
        Put32(b, std::uint32_t(body.size()));
        Append(b, body);
        return b;
    }

    // Image attributes, block id 0; the compression given here is the one the channel data must
    // use.
    Bytes Attributes(int width, int height, std::uint16_t compression, std::uint16_t depth,
                     bool grey = false) const {
        Bytes f;
        Put32(f, std::uint32_t(width));
        Put32(f, std::uint32_t(height));
        f.insert(f.end(), 9, 0);  // resolution and unit
        Put16(f, compression);
        Put16(f, depth);
        Put16(f, 1);
        // Pictures of 24 bits get a colour count of 0, all others 256.
        Put32(f, depth == 24 ? 0 : 256);
        f.push_back(grey ? 1 : 0);
        f.insert(f.end(), 10, 0);  // total size, active layer, layer count
        return Block(0, f);
    }

    // Block id 5: packed length, unpacked size, bitmap type and channel type, with the packed
    // bytes following as the block's children.
    Bytes Channel(const Bytes& packed, std::size_t size, std::uint16_t bitmapType,
                  std::uint16_t channelType) const {
        Bytes f;
        Put32(f, std::uint32_t(packed.size()));
        Put32(f, std::uint32_t(size));
        Put16(f, bitmapType);
        Put16(f, channelType);
        return Block(5, f, packed);
    }

    // The rectangle is left, top, right, bottom, written twice; version 5 leads with a 256-byte
    // name field and a zero byte, the later layout with a length of 4 and the name "Layr".
    Bytes Layer(int left, int top, int right, int bottom, std::uint8_t opacity,
                const Bytes& channels) const {
        Bytes rect;
        for (int v : {left, top, right, bottom}) Put32(rect, std::uint32_t(v));
        Bytes f;
        if (version5_) {
            f.insert(f.end(), 256, 0);
            f.push_back(0);
        } else {
            Put16(f, 4);
            Append(f, {'L', 'a', 'y', 'r'});
            f.push_back(1);
        }
        Append(f, rect);  // layer rectangle
        Append(f, rect);  // saved rectangle
        f.push_back(opacity);
        f.push_back(0);  // normal blending
        f.push_back(1);  // visible
        f.insert(f.end(), 8, 0);
        // In version 5 the channel blocks follow the layer fields directly as children.
        if (version5_) {
            Put16(f, 1);
            Put16(f, std::uint16_t(channels.size()));
            return Block(4, f, channels);
        }
        // The later layout puts an 8-byte chunk, its length then the words 1 and 3, between the
        // layer fields and the channel blocks.
        Bytes info = {};
        Put32(info, 8);
        Put16(info, 1);
        Put16(info, 3);
        Bytes children = info;
        Append(children, channels);
        return Block(4, f, children);
    }

  private:
    bool version5_;
};

// A byte above 128 repeats the next byte (byte − 128) times; the run is capped at 127 so 128 + 127
// still fits. {5, 5, 5, 9} packs to {131, 5, 1, 9}.
Bytes RunLength(const Bytes& plain) {
    // Runs of equal bytes as repeat packets, everything else as single-byte copies.
    Bytes b;
    for (std::size_t i = 0; i < plain.size();) {
        std::size_t run = 1;
        while (i + run < plain.size() && run < 127 && plain[i + run] == plain[i]) ++run;
        if (run > 1) {
            b.push_back(std::uint8_t(128 + run));
            b.push_back(plain[i]);
        } else {
            b.push_back(1);
            b.push_back(plain[i]);
        }
        i += run;
    }
    return b;
}

// zlib's compress into a buffer of compressBound size, trimmed to the length compress reports.
Bytes Lz77(const Bytes& plain) {
    uLongf size = compressBound(uLong(plain.size()));
    Bytes b(size);
    compress(b.data(), &size, plain.data(), uLong(plain.size()));
    b.resize(size);
    return b;
}

// Row-major with x fastest, so the sample for (x, y) sits at y * width + x.
Bytes Plane(int width, int height, const std::function<std::uint8_t(int, int)>& value) {
    Bytes b;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) b.push_back(value(x, y));
    return b;
}

// A flat 50 for the first ten columns gives the run-length packer real runs; beyond that the value
// wraps in 8 bits, e.g. x 36, y 22 gives 202.
std::uint8_t RedAt(int x, int y) {
    return std::uint8_t(x < 10 ? 50 : x * 5 + y);
}
std::uint8_t GreenAt(int, int y) {
    return std::uint8_t(y * 11);
}
std::uint8_t BlueAt(int x, int y) {
    return std::uint8_t(x ^ y);
}

// A full-size layer at the origin, fully opaque, with red, green and blue as channel types 1 to 3;
// the size passed is the unpacked width * height bytes.
Bytes RgbLayer(const PspWriter& w, int width, int height,
               const std::function<Bytes(const Bytes&)>& pack) {
    Bytes channels;
    const std::size_t size = std::size_t(width) * std::size_t(height);
    Append(channels, w.Channel(pack(Plane(width, height, RedAt)), size, 0, 1));
    Append(channels, w.Channel(pack(Plane(width, height, GreenAt)), size, 0, 2));
    Append(channels, w.Channel(pack(Plane(width, height, BlueAt)), size, 0, 3));
    return w.Layer(0, 0, width, height, 255, channels);
}

// Each case pairs the compression code in the attributes with its packer: 0 plain, 1 run-length, 2
// LZ77.
TEST(PspDecoderFixtures, TrueColourLayersOfEachVersionAndPacking) {
    struct Case {
        const char* name;
        bool version5;
        std::uint16_t compression;
        std::function<Bytes(const Bytes&)> pack;
    };
    const Case cases[] = {
        {"version 5 plain", true, 0, [](const Bytes& b) { return b; }},
        {"version 5 run-length", true, 1, RunLength},
        {"version 7 run-length", false, 1, RunLength},
        {"version 7 LZ77", false, 2, Lz77},
    };
    for (const Case& c : cases) {
        const PspWriter w(c.version5);
        Bytes blocks = w.Attributes(37, 23, c.compression, 24);
        // A layer bank, block id 3, with no fields of its own, holding the one layer.
        Append(blocks, w.Block(3, {}, RgbLayer(w, 37, 23, c.pack)));
        TQBitmap image;
        ASSERT_EQ(ReadBytesThroughPack(w.File(blocks), ".psp", image), kReadOk) << c.name;
        ASSERT_EQ(image.Width(), 37) << c.name;
        ASSERT_EQ(image.Height(), 23) << c.name;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(image.GetPixel(x, y),
                          PackARGB(RedAt(x, y), GreenAt(x, y), BlueAt(x, y), 255))
                    << c.name << " " << x << "," << y;
    }
}

// A second layer at an offset, half opaque, with a transparency mask that hides its left half,
// painted over the first.
TEST(PspDecoderFixtures, LayersPaintOverOneAnother) {
    // The top layer is 4 x 4 at columns 10 to 13 and rows 3 to 6, red 200 at opacity 128; its
    // fourth channel, bitmap type 1, is 0 over columns 10 and 11 and 255 over 12 and 13.
    const PspWriter w(false);
    Bytes blocks = w.Attributes(20, 10, 0, 24);
    Bytes top;
    Append(top, w.Channel(Bytes(16, 200), 16, 0, 1));
    Append(top, w.Channel(Bytes(16, 0), 16, 0, 2));
    Append(top, w.Channel(Bytes(16, 0), 16, 0, 3));
    Append(top, w.Channel(Plane(4, 4, [](int x, int) { return std::uint8_t(x < 2 ? 0 : 255); }), 16,
                          1, 0));
    Bytes layers = RgbLayer(w, 20, 10, [](const Bytes& b) { return b; });
    Append(layers, w.Layer(10, 3, 14, 7, 128, top));
    Append(blocks, w.Block(3, {}, layers));
    TQBitmap image;
    ASSERT_EQ(ReadBytesThroughPack(w.File(blocks), ".psp", image), kReadOk);
    // Column 10 is under the mask's zero half, so the first layer shows unchanged.
    EXPECT_EQ(image.GetPixel(10, 4), PackARGB(RedAt(10, 4), GreenAt(10, 4), BlueAt(10, 4), 255));
    // At (12, 4) the half-opaque red mixes with the first layer: red (200 + 64) / 2 = 132, green
    // 44 / 2 = 22, and alpha stays 255 over the opaque base.
    const TPixel mixed = image.GetPixel(12, 4);
    EXPECT_NEAR(RedOf(mixed), (200 + RedAt(12, 4)) / 2, 1);
    EXPECT_NEAR(GreenOf(mixed), GreenAt(12, 4) / 2, 1);
    EXPECT_EQ(AlphaOf(mixed), 255);
    // Column 15 lies past the top layer's right edge of 14.
    EXPECT_EQ(image.GetPixel(15, 4), PackARGB(RedAt(15, 4), GreenAt(15, 4), BlueAt(15, 4), 255));
}

// An 8-bit picture whose file also stores a composite image: the composite is shown, through
// the palette, and a thumbnail composite before it is passed over.
TEST(PspDecoderFixtures, CompositeImageThroughThePalette) {
    const PspWriter w(false);
    Bytes blocks = w.Attributes(8, 2, 2, 8);
    Bytes palette;
    Put32(palette, 256);
    // Entry i stores {i, 255 − i, 7, 0}, and the expected pixel has red 7 and blue i, so the first
    // byte is read as blue and the third as red.
    for (int i = 0; i < 256; ++i) Append(palette, {std::uint8_t(i), std::uint8_t(255 - i), 7, 0});
    Append(blocks, w.Block(2, palette));
    // A layer of index 0 everywhere, which the composite replaces.
    Append(blocks, w.Block(3, {}, w.Layer(0, 0, 8, 2, 255, w.Channel(Bytes(16, 0), 16, 0, 0))));
    // Composite attributes, block id 17, ending in a type word; the first composite is 4 x 1 with
    // type 1, the second the full 8 x 2 with type 0.
    auto attributes = [&](int width, int height, std::uint16_t type) {
        Bytes f;
        Put32(f, std::uint32_t(width));
        Put32(f, std::uint32_t(height));
        Put16(f, 8);
        Put16(f, 2);
        Put16(f, 1);
        Put32(f, 256);
        Put16(f, type);
        return w.Block(17, f);
    };
    // Index x * 30 + y: at (7, 1) it is 211, shown as red 7, green 44, blue 211.
    const Bytes indices = Plane(8, 2, [](int x, int y) { return std::uint8_t(x * 30 + y); });
    Bytes compositeFields;
    Put16(compositeFields, 1);
    Put16(compositeFields, 1);
    Bytes bank;
    Append(bank, attributes(4, 1, 1));
    // A thumbnail of all 9s, so a decoder that took it would show entry 9 everywhere.
    Append(bank, w.Block(9, compositeFields, w.Channel(Lz77(Bytes(4, 9)), 4, 0, 0)));
    Append(bank, attributes(8, 2, 0));
    Append(bank, w.Block(9, compositeFields, w.Channel(Lz77(indices), 16, 0, 0)));
    Bytes bankFields;
    // The bank's count of 2 matches the two composites it holds.
    Put32(bankFields, 2);
    Append(blocks, w.Block(16, bankFields, bank));
    TQBitmap image;
    ASSERT_EQ(ReadBytesThroughPack(w.File(blocks), ".psp", image), kReadOk);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t i = std::uint8_t(x * 30 + y);
            EXPECT_EQ(image.GetPixel(x, y), PackARGB(7, std::uint8_t(255 - i), i, 255)) << x;
        }
}

// Every file carries the same 37 x 23 run-length layer, so only the attribute fields differ
// between cases.
TEST(PspDecoderFailures, UndecodedAndDamagedFiles) {
    const PspWriter w(false);
    auto file = [&](int width, int height, std::uint16_t compression, std::uint16_t depth) {
        Bytes blocks = w.Attributes(width, height, compression, depth);
        Append(blocks, w.Block(3, {}, RgbLayer(w, 37, 23, RunLength)));
        return w.File(blocks);
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes signature = file(37, 23, 1, 24);
    // Byte 5 lies inside the signature text.
    signature[5] = 'X';
    const Case cases[] = {
        {"signature", signature},
        {"JPEG compression", file(37, 23, 3, 24)},
        {"16-bit", file(37, 23, 1, 16)},
        {"4-bit", file(37, 23, 1, 4)},
        {"a gigapixel", file(40000, 40000, 1, 24)},
        {"no attributes", w.File({})},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesThroughPack(c.bytes, ".psp", image), kReadUnsupportedFormat) << c.name;
    }
    const Bytes good = file(37, 23, 1, 24);
    // Damaged copies of a valid run-length file must give a count above 25.
    EXPECT_GT(DecodeDamagedCopies(good, ".psp", 30, good.size()), 25);
}

}  // namespace
