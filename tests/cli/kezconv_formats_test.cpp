// kezconv --list-formats tells the truth: every extension it lists under "read:" opens, and
// every extension of the supported list is in one of its groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "readers/c64/layouts.h"
#include "readers/extension_table.h"
#include "readers/read_image.h"
#include "readers/supported_extensions.h"
#include "tests/cli/kezconv_run.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// The words after `title` on the line that starts with it.
std::vector<std::string> ListedKeys(const std::string& listing, const std::string& title) {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(title, 0) != 0) continue;
        std::istringstream words(line.substr(title.size()));
        std::vector<std::string> keys;
        for (std::string word; words >> word;) keys.push_back(word.substr(0, word.find('(')));
        return keys;
    }
    return {};
}

// Formats ImageMagick writes, by our key: the coder it writes them with.
const std::map<std::string, std::string> kPeerCoders = {
    {"BMP", "BMP3"}, {"GIF", "GIF"},   {"JPG", "JPEG"}, {"JPEG", "JPEG"},
    {"JPE", "JPEG"}, {"JFIF", "JPEG"}, {"JFI", "JPEG"}, {"PNG", "PNG"},
    {"TIF", "TIFF"}, {"TIFF", "TIFF"}, {"TGA", "TGA"},  {"PCX", "PCX"},
    {"SGI", "SGI"},  {"RAS", "SUN"},   {"PSD", "PSD"},  {"PCD", "PCD"},
};

using Bytes = std::vector<std::uint8_t>;

Bytes Zeros(std::size_t count, std::initializer_list<std::uint8_t> start = {}) {
    Bytes bytes(std::max(count, start.size()));
    std::copy(start.begin(), start.end(), bytes.begin());
    return bytes;
}

// Files that no peer writes, made from their layouts: for most, any bytes of the right size
// are a picture.
std::map<std::string, Bytes> LayoutFixtures() {
    std::map<std::string, Bytes> fixtures;
    const auto add = [&](std::string_view keys, const Bytes& bytes) {
        for (std::size_t at = 0; at < keys.size();) {
            const std::size_t space = std::min(keys.find(' ', at), keys.size());
            fixtures.emplace(std::string(keys.substr(at, space - at)), bytes);
            at = space + 1;
        }
    };
    for (const C64MulticolourLayout& layout : kC64MulticolourLayouts)
        add(layout.keys, Zeros(layout.minSize));
    for (const C64HiresLayout& layout : kC64HiresLayouts) add(layout.keys, Zeros(layout.minSize));
    add("GG", Zeros(10003));  // packed without a single run
    add("AMI", Zeros(10259));
    add("JJ", Zeros(9000));
    add("DRL", Zeros(18242));
    add("MCI", Zeros(19434));
    add("CUT", Zeros(1188));
    add("GHG", Zeros(11, {6, 0, 8}));                           // 8 x 8, one byte a row
    add("BM", Zeros(10, {0x21, 0x21, 0, 16, 0, 2}));            // a 16 x 2 word bitmap
    add("VBM", Zeros(12, {0x42, 0x4D, 0xCB, 0, 0, 16, 0, 2}));  // the same as a VDC bitmap
    add("CEL", Zeros(32 + 768 + 8, {0x19, 0x91, 4, 0, 2, 0, 0, 0, 0, 0, 8}));  // 4 x 2
    add("HS2", Zeros(94815));  // longer than any input the fuzz target takes
    // Workstation dumps known by their size alone, too large for fuzz seeds.
    add("HRZ", Zeros(184320));
    add("DAP", Zeros(77568));
    add("RWL RWH", Zeros(64000));
    Bytes drazlace = Zeros(100, {0, 0x58});
    const std::string_view signature = "DRAZLACE! 1.0";
    std::copy(signature.begin(), signature.end(), drazlace.begin() + 2);
    drazlace[15] = 0xFE;
    add("DLP", drazlace);
    add("640", Zeros(921600));  // 640 x 480 RGB bytes, too large for a fuzz seed
    // Atari screens larger than a fuzz seed may be.
    add("XGA", Zeros(153600));
    add("FTC", Zeros(184320));
    add("DU2", Zeros(113576));
    return fixtures;
}

// Extensions the general formats decode with one decoder, without a table reader to tell.
const std::vector<std::set<std::string>> kGeneralSiblings = {
    {"TIF", "TIFF"},
    {"PCX", "PCC"},
    {"PSD", "PDD"},
    {"RLA", "RPF"},
    {"PNG", "PNG00", "PNG8", "PNG24", "PNG32", "PNG48", "PNG64"},
};

// The keys whose files another key's fixture stands for: the same table reader, or the same
// general-formats decoder.
std::set<std::string> Siblings(const std::string& key) {
    std::set<std::string> siblings = {key};
    if (ReaderDecodes(key))
        for (const char* other : SupportedExtensions())
            if (FindReader(other) == FindReader(key)) siblings.insert(other);
    for (const auto& group : kGeneralSiblings)
        if (group.count(key)) siblings.insert(group.begin(), group.end());
    return siblings;
}

// The seeds of the reader fuzz target: "KEY\n" and the file's bytes.
std::multimap<std::string, std::vector<std::uint8_t>> CorpusByKey() {
    std::multimap<std::string, std::vector<std::uint8_t>> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(KEZ_CORPUS_DIR)) {
        const auto bytes = ReadWholeFile(entry.path().string());
        const auto newline =
            std::find(bytes.begin(), bytes.begin() + std::min<long>(9, long(bytes.size())), '\n');
        if (newline == bytes.end() || newline - bytes.begin() >= 9) continue;
        seeds.emplace(std::string(bytes.begin(), newline),
                      std::vector<std::uint8_t>(newline + 1, bytes.end()));
    }
    return seeds;
}

// A file named *.key that should open: written by ImageMagick for a sibling it writes, else a
// corpus seed of a sibling that our readers decode. Empty when there is none.
std::string Fixture(const TempDir& dir, const std::string& key,
                    const std::multimap<std::string, std::vector<std::uint8_t>>& corpus) {
    static const std::map<std::string, Bytes> layouts = LayoutFixtures();
    const std::string name = dir.File("fixture." + key);
    if (const auto made = layouts.find(key); made != layouts.end())
        return dir.Write("fixture." + key, made->second);
    for (const std::string& sibling : Siblings(key)) {
        const auto coder = kPeerCoders.find(sibling);
        if (coder == kPeerCoders.end()) continue;
        if (RunProgram({"convert", "-size", "12x8", "plasma:", "-depth", "8",
                        coder->second + ":" + name}) == 0)
            return name;
    }
    for (const std::string& sibling : Siblings(key)) {
        const auto [first, last] = corpus.equal_range(sibling);
        for (auto seed = first; seed != last; ++seed) {
            dir.Write("fixture." + key, seed->second);
            TQBitmap picture;
            if (ReadImage(name, "", picture) == kReadOk) return name;
        }
    }
    return std::string();
}

TEST(KezconvFormats, EveryListedReadKeyOpens) {
    TempDir dir;
    const Outcome listing = Kezconv(dir, {"--list-formats"});
    ASSERT_EQ(listing.status, 0);
    const auto read = ListedKeys(listing.out, "read:");
    const auto withPlugins = ListedKeys(listing.out, "read with plug-ins:");
    const auto notYet = ListedKeys(listing.out, "not yet:");
    ASSERT_FALSE(read.empty());

    // Every supported extension is in exactly one group.
    std::map<std::string, int> groups;
    for (const auto* list : {&read, &withPlugins, &notYet})
        for (const std::string& key : *list) ++groups[key];
    for (const char* key : SupportedExtensions()) EXPECT_EQ(groups[key], 1) << key;

    const auto corpus = CorpusByKey();
    std::vector<std::string> arguments = {"--info"};
    std::string missing;
    for (const std::string& key : read) {
        const std::string fixture = Fixture(dir, key, corpus);
        if (fixture.empty()) {
            missing += " " + key;
            continue;
        }
        const std::string kept = dir.File("open." + key);
        std::filesystem::rename(fixture, kept);
        arguments.push_back(kept);
    }
    EXPECT_EQ(missing, "") << "no fixture for these keys";
    const Outcome info = Kezconv(dir, arguments);
    EXPECT_EQ(info.status, 0) << info.err;
    // Each line names a decoder of the program's own, never a plug-in.
    std::istringstream lines(info.out);
    int opened = 0;
    for (std::string line; std::getline(lines, line); ++opened)
        EXPECT_TRUE(line.ends_with("(reader)") || line.ends_with("(general formats)") ||
                    line.ends_with("(JPEG)") || line.ends_with("(GIF)") ||
                    line.ends_with("(JPEG signature)"))
            << line;
    EXPECT_EQ(opened, int(arguments.size()) - 1);
}

TEST(KezconvFormats, JsonListsTheSameGroups) {
    TempDir dir;
    const Outcome text = Kezconv(dir, {"--list-formats"});
    const Outcome json = Kezconv(dir, {"--list-formats", "--json"});
    ASSERT_EQ(json.status, 0);
    EXPECT_EQ(json.out.rfind("{\"read\": [", 0), 0u) << json.out;
    for (const char* field : {"\"readWithPlugins\": [", "\"notYet\": [", "\"write\": [\"BMP\""})
        EXPECT_NE(json.out.find(field), std::string::npos) << field;
    for (const std::string& key : ListedKeys(text.out, "read:"))
        EXPECT_NE(json.out.find("\"" + key + "\""), std::string::npos) << key;
}

}  // namespace
