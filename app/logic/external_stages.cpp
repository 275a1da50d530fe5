#include "app/logic/external_stages.h"

#include "app/logic/jpeg_stages.h"

namespace {

// Plug-in programs are not wired up yet: every program stage reports "can't be opened" at once,
// as it does when its program is not installed.
ReadResult ProgramNotInstalled(const std::string&, TBitmap32&) {
    return kReadCannotOpen;
}

struct ExtensionStage {
    const char* extension;
    NamedStage stage;
};

constexpr ExtensionStage kStagesByExtension[] = {
    {".pdf", {"PDF", ProgramNotInstalled}},    {".webp", {"WebP", ProgramNotInstalled}},
    {".flif", {"FLIF", ProgramNotInstalled}},  {".bpg", {"BPG", ProgramNotInstalled}},
    {".lep", {"Lepton", ProgramNotInstalled}}, {".bmf", {"BMF", ProgramNotInstalled}},
};
constexpr NamedStage kRetroFormatStage = {"retro formats", ProgramNotInstalled};

constexpr NamedStage kFixedStages[] = {
    {"camera raw", ProgramNotInstalled},    {"video frame", ProgramNotInstalled},
    {"BMP converter", ProgramNotInstalled}, {"archive extractor", ProgramNotInstalled},
    {"embedded JPEG", ScanEmbeddedJpeg},    {"general converter", ProgramNotInstalled},
};

}  // namespace

std::vector<NamedStage> ExternalChain(const std::string& lowerExtension) {
    std::vector<NamedStage> chain = {kRetroFormatStage};
    for (const ExtensionStage& row : kStagesByExtension)
        if (lowerExtension == row.extension) chain.front() = row.stage;
    chain.insert(chain.end(), std::begin(kFixedStages), std::end(kFixedStages));
    return chain;
}
