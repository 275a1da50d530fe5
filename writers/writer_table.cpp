/*
 * Maps format keys to writer functions. Each table row holds one or more keys separated by spaces,
 * which ForEachKey splits apart. KeyIndex builds a lookup from each key to its row's writer once,
 * on first use. The public functions answer lookups from that index or hand out the table itself.
 */
#include "writers/writer_table.h"

#include <unordered_map>

#include "writers/c64/writer.h"
#include "writers/colour/writer.h"
#include "writers/one_bit/writer.h"
#include "writers/text/txt_writer.h"

namespace {

// One row per writer; a family not written yet has one row for all its keys.
constexpr WriterRow kWriterRows[] = {
    // One bit per pixel.
    {"PBM", WriteOneBit<"PBM">},
    {"XBM", WriteOneBit<"XBM">},
    {"HGB", WriteOneBit<"HGB">},
    {"DRG", WriteOneBit<"DRG">},
    {"DOO", WriteOneBit<"DOO">},
    {"CUT", WriteOneBit<"CUT">},
    {"GP", WriteOneBit<"GP">},
    {"DA4", WriteOneBit<"DA4">},
    {"PG", WriteOneBit<"PG">},
    {"PI3", WriteOneBit<"PI3">},
    {"SKP", WriteOneBit<"SKP">},
    {"KFX", WriteOneBit<"KFX">},
    {"GFB", WriteOneBit<"GFB">},
    {"MAX", WriteOneBit<"MAX">},
    {"P41", WriteOneBit<"P41">},
    {"PSC", WriteOneBit<"PSC">},
    {"VBM", WriteOneBit<"VBM">},
    {"GHG", WriteOneBit<"GHG">},
    {"MBG", WriteOneBit<"MBG">},
    {"PSA", WriteOneBit<"PSA">},
    {"PSB", WriteOneBit<"PSB">},
    {"ISH", WriteOneBit<"ISH">},
    {"MON", WriteOneBit<"MON">},
    {"DD", WriteOneBit<"DD">},
    {"FGS", WriteOneBit<"FGS">},
    {"GCD", WriteOneBit<"GCD">},
    {"GIH", WriteOneBit<"GIH">},
    {"HBM", WriteOneBit<"HBM">},
    {"HIR", WriteOneBit<"HIR">},
    {"HED", WriteOneBit<"HED">},
    {"IPH", WriteOneBit<"IPH">},
    {"BB4", WriteOneBit<"BB4">},
    {"NLM", WriteOneBit<"NLM">},
    {"OTB", WriteOneBit<"OTB">},
    {"NGG", WriteOneBit<"NGG">},
    {"NOL", WriteOneBit<"NOL">},
    {"BRU", WriteOneBit<"BRU">},
    {"SIF", WriteOneBit<"SIF">},
    // Character output.
    {"TXT", WriteTxt},
    // Commodore 64 multicolour.
    {"KOA GIG IPT RPM", WriteC64Multicolour<"KOA GIG IPT RPM">},
    {"FPT", WriteC64Multicolour<"FPT">},
    {"CWG", WriteC64Multicolour<"CWG">},
    {"CDU", WriteC64Multicolour<"CDU">},
    {"A64", WriteC64Multicolour<"A64">},
    {"CHE", WriteC64Multicolour<"CHE">},
    {"DOL", WriteC64Multicolour<"DOL">},
    {"DRZ", WriteC64Multicolour<"DRZ">},
    {"ISM", WriteC64Multicolour<"ISM">},
    {"MIL", WriteC64Multicolour<"MIL">},
    {"OCP", WriteC64Multicolour<"OCP">},
    {"P64", WriteC64Multicolour<"P64">},
    {"PI", WriteC64Multicolour<"PI">},
    {"PMG", WriteC64Multicolour<"PMG">},
    {"RP", WriteC64Multicolour<"RP">},
    {"SAR", WriteC64Multicolour<"SAR">},
    // Gray and colour.
    {"PNM", WriteColour<"PNM">},
    {"PGM", WriteColour<"PGM">},
    {"HRZ", WriteColour<"HRZ">},
    {"RWL", WriteColour<"RWL">},
    {"B_W", WriteColour<"B_W">},
    {"VOLLABEL", WriteColour<"VOLLABEL">},
    {"M_G", WriteColour<"M_G">},
    {"CSV", WriteColour<"CSV">},
    {"GR9", WriteColour<"GR9">},
    {"LUM", WriteColour<"LUM">},
    {"AAI", WriteColour<"AAI">},
    {"AVS", WriteColour<"AVS">},
    {"IIM", WriteColour<"IIM">},
    {"MTV", WriteColour<"MTV">},
    {"VST", WriteColour<"VST">},
    {"IPI", WriteColour<"IPI">},
    {"565", WriteColour<"565">},
    {"XGA", WriteColour<"XGA">},
    {"PAT", WriteColour<"PAT">},
    {"PSD", WriteColour<"PSD">},
    {"PCX", WriteColour<"PCX">},
    {"DIS", WriteColour<"DIS">},
    {"RAD", WriteColour<"RAD">},
    {"WRL", WriteColour<"WRL">},
    {"GBR", WriteColour<"GBR">},
    {"HTM", WriteColour<"HTM">},
    {"233", WriteColour<"233">},
    {"2B", WriteColour<"2B">},
    {"3CH", WriteColour<"3CH">},
    {"640", WriteColour<"640">},
    {"B32", WriteColour<"B32">},
    {"FPI", WriteColour<"FPI">},
    {"HX3", WriteColour<"HX3">},
    {"I64", WriteColour<"I64">},
    {"I99", WriteColour<"I99">},
};

// Empty pieces, such as those between two spaces, are skipped; "KOA GIG IPT RPM" yields four keys
// sharing one writer.
template <typename Visit>
void ForEachKey(Visit visit) {
    for (const WriterRow& row : kWriterRows) {
        std::string_view keys = row.keys;
        while (!keys.empty()) {
            const auto space = keys.find(' ');
            const std::string_view key = keys.substr(0, space);
            if (!key.empty()) visit(key, row.writer);
            // npos means the last key has been read, so the view is emptied to end the loop.
            keys = space == std::string_view::npos ? std::string_view() : keys.substr(space + 1);
        }
    }
}

const std::unordered_map<std::string, WriterFunction>& KeyIndex() {
    // A function-local static is built on the first call only, and C++ runs its initialiser once
    // even when several threads call at the same time.
    static const auto index = [] {
        std::unordered_map<std::string, WriterFunction> built;
        ForEachKey([&](std::string_view key, WriterFunction writer) {
            built.emplace(std::string(key), writer);  // first row wins
        });
        return built;
    }();
    return index;
}

}  // namespace

std::span<const WriterRow> WriterTable() {
    // The span covers the constant array, which lasts for the whole program, so callers may keep
    // it.
    return kWriterRows;
}

bool WriterTableKnows(std::string_view key) {
    // The key is copied into a std::string for each lookup because the map's key type is
    // std::string; matching is exact, case included.
    return KeyIndex().contains(std::string(key));
}

WriterFunction FindWriter(std::string_view key) {
    const auto found = KeyIndex().find(std::string(key));
    // Unknown keys give nullptr, which callers must check before calling.
    return found == KeyIndex().end() ? nullptr : found->second;
}

std::vector<std::string> WritableKeys() {
    std::vector<std::string> keys;
    ForEachKey([&](std::string_view key, WriterFunction writer) {
        // A key is listed when its row has a writer and the index resolves the key to that same
        // writer, so a key shadowed by an earlier row with another writer is left out; keys come
        // in table order.
        if (writer && FindWriter(key) == writer) keys.emplace_back(key);
    });
    return keys;
}
