// The machine-code viewers read back by a 6502 disassembler (cc65's da65): every jump and
// branch lands inside the viewer, each Commodore 64 viewer ends in a loop on itself, and the
// Atari viewer's interrupt vector and self-written jump point where its code expects.
#include "writers/executables/viewer_programs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <span>

#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

struct Instruction {
    int address = 0;
    std::string mnemonic, operand;
};

struct Listing {
    std::vector<Instruction> lines;
    std::map<std::string, int> labels;

    const Instruction* At(int address) const {
        for (const Instruction& line : lines)
            if (line.address == address) return &line;
        return nullptr;
    }
    // The address an operand such as "L0861" or "$D40F" names.
    int Address(const std::string& operand) const {
        const auto label = labels.find(operand);
        if (label != labels.end()) return label->second;
        return operand.size() == 5 && operand[0] == '$' ? std::stoi(operand.substr(1), nullptr, 16)
                                                        : -1;
    }
};

// Disassembles `code` placed at `start`; an empty listing when da65 is missing or fails.
Listing Disassemble(std::span<const std::uint8_t> code, int start) {
    Listing listing;
    TempDir dir;
    const std::string input =
        dir.Write("code.bin", std::vector<std::uint8_t>(code.begin(), code.end()));
    char startText[8];
    std::snprintf(startText, sizeof startText, "0x%04X", start);
    if (RunProgram({"da65", "--start-addr", startText, "--comments", "4", input},
                   dir.File("code.s")) != 0)
        return listing;
    // "L0861:  jmp     L0861                ; 0861 4C 61 08   La."
    const std::regex line(R"(^(?:(\w+):)?\s+([.\w]+)\s*([^;]*?)\s*;\s*([0-9A-F]{4}) )");
    std::ifstream text(dir.File("code.s"));
    for (std::string row; std::getline(text, row);) {
        std::smatch match;
        if (!std::regex_search(row, match, line)) continue;
        const int address = std::stoi(match[4].str(), nullptr, 16);
        if (match[1].matched) listing.labels[match[1].str()] = address;
        listing.lines.push_back({address, match[2].str(), match[3].str()});
    }
    return listing;
}

// Every branch and jump of the listing goes to an address in [first, end).
void ExpectJumpsInside(const Listing& listing, int first, int end) {
    const std::regex transfer("^(b(cc|cs|eq|mi|ne|pl|vc|vs)|jmp|jsr)$");
    int transfers = 0;
    for (const Instruction& line : listing.lines) {
        if (!std::regex_match(line.mnemonic, transfer)) continue;
        ++transfers;
        const int target = listing.Address(line.operand);
        EXPECT_TRUE(target >= first && target < end)
            << line.mnemonic << " " << line.operand << " at " << std::hex << line.address;
    }
    EXPECT_GT(transfers, 0);
}

// The value each address is given by an "lda #$xx" followed by "sta address".
std::map<int, int> ImmediateStores(const Listing& listing) {
    std::map<int, int> stores;
    for (std::size_t i = 1; i < listing.lines.size(); ++i) {
        const Instruction& load = listing.lines[i - 1];
        const Instruction& store = listing.lines[i];
        if (load.mnemonic == "lda" && load.operand.rfind("#$", 0) == 0 && store.mnemonic == "sta")
            stores[listing.Address(store.operand)] = std::stoi(load.operand.substr(2), nullptr, 16);
    }
    return stores;
}

class ViewerPrograms : public testing::Test {
  protected:
    void SetUp() override {
        if (!HaveProgram("da65")) GTEST_SKIP() << "da65 (cc65) is not installed";
    }
};

// The Commodore 64 viewers load at 0801; their code starts at 080D, after the BASIC line.
TEST_F(ViewerPrograms, CommodoreViewersStayInsideAndLoopOnThemselves) {
    const struct {
        const char* name;
        std::span<const std::uint8_t> viewer;
        int loop;
    } cases[] = {{"Koala", kKoalaViewer, 0x0861}, {"Art Studio", kArtStudioViewer, 0x0852}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr int kCode = 0x080D, kCodeOffset = 2 + (0x080D - 0x0801);
        const int end = 0x0801 + int(c.viewer.size()) - 2;
        const Listing listing = Disassemble(c.viewer.subspan(kCodeOffset), kCode);
        ASSERT_FALSE(listing.lines.empty());
        ExpectJumpsInside(listing, kCode, end);
        const Instruction& last = listing.lines.back();
        EXPECT_EQ(last.address, c.loop);
        EXPECT_EQ(last.mnemonic, "jmp");
        EXPECT_EQ(listing.Address(last.operand), c.loop);
        EXPECT_EQ(last.address + 3, end);  // the loop is the viewer's last instruction
    }
}

TEST_F(ViewerPrograms, AtariViewerInstallsItsHandlerAndReturns) {
    constexpr int kCode = 0x4000 + int(kScreen8DisplayList.size());
    ASSERT_EQ(kCode, 0x40CA);
    const int end = kCode + int(kScreen8ViewerCode.size());
    const Listing listing = Disassemble(kScreen8ViewerCode, kCode);
    ASSERT_FALSE(listing.lines.empty());
    ExpectJumpsInside(listing, kCode, end);

    const auto mnemonicAt = [&](int address) {
        const Instruction* line = listing.At(address);
        return line ? line->mnemonic + (line->operand.empty() ? "" : " " + line->operand) : "";
    };
    // The main code returns to the loader; the RTI before the handler serves the jump that
    // leaves any interrupt other than the vertical blank; the handler ends in its own RTI.
    EXPECT_EQ(mnemonicAt(0x411F), "rts");
    EXPECT_EQ(mnemonicAt(0x4120), "rti");
    EXPECT_EQ(mnemonicAt(0x4121), "bit $D40F");
    EXPECT_EQ(mnemonicAt(end - 1), "rti");

    const std::map<int, int> stores = ImmediateStores(listing);
    ASSERT_TRUE(stores.contains(0xFFFA) && stores.contains(0xFFFB));
    EXPECT_EQ(stores.at(0xFFFA) | stores.at(0xFFFB) << 8, 0x4121);  // the interrupt vector
    // The jump at 4126 (which the disassembler shows as bytes, its operand being a target of
    // stores) is given the address 4120, the same that the file already holds there.
    const int jump = 0x4126 - kCode;
    EXPECT_EQ(kScreen8ViewerCode[std::size_t(jump)], 0x4C);
    ASSERT_TRUE(stores.contains(0x4127) && stores.contains(0x4128));
    EXPECT_EQ(stores.at(0x4127) | stores.at(0x4128) << 8, 0x4120);
    EXPECT_EQ(
        kScreen8ViewerCode[std::size_t(jump + 1)] | kScreen8ViewerCode[std::size_t(jump + 2)] << 8,
        0x4120);
}

}  // namespace
