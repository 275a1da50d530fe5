/*
 * Builds the ordered list of external decoder stages for one file. A first stage is picked by
 * extension, with the retro-format reader as the fallback, and six fixed stages follow in the same
 * order for every file.
 */
#include "app/logic/external_stages.h"

#include "app/logic/jpeg_stages.h"
#include "app/logic/plugin_stages.h"

namespace {

// Pairs a lower-case extension, dot included, with the stage that takes the first slot for it.
struct ExtensionStage {
    const char* extension;
    NamedStage stage;
};

// The first stage is chosen by the extension; every other file goes to the retro formats.
constexpr ExtensionStage kStagesByExtension[] = {
    {".pdf", {"PDF", PdfStage}}, {".webp", {"WebP", WebpStage}},    {".flif", {"FLIF", FlifStage}},
    {".bpg", {"BPG", BpgStage}}, {".lep", {"Lepton", LeptonStage}}, {".bmf", {"BMF", BmfStage}},
};
constexpr NamedStage kRetroFormatStage = {"retro formats", RetroFormatStage};

constexpr NamedStage kFixedStages[] = {
    {"camera raw", CameraRawStage},       {"video frame", VideoFrameStage},
    {"BMP converter", BmpConverterStage}, {"archive extractor", ArchiveExtractorStage},
    {"embedded JPEG", ScanEmbeddedJpeg},  {"general converter", GeneralConverterStage},
};

}  // namespace

std::vector<NamedStage> ExternalChain(const std::string& lowerExtension) {
    std::vector<NamedStage> chain = {kRetroFormatStage};
    for (const ExtensionStage& row : kStagesByExtension)
        if (lowerExtension == row.extension) chain.front() = row.stage;
    chain.insert(chain.end(), std::begin(kFixedStages), std::end(kFixedStages));
    return chain;
}
