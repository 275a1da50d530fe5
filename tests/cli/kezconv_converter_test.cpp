// kezconv -e despeckle, mesh and seam-carving: the effects of ImageMagick's convert, and the
// failure when it is missing or fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/kezconv_run.h"
#include "tests/support/peer_tools.h"

namespace {

TEST(KezconvConverterEffects, ResultsHaveTheEffectsSizes) {
    TempDir dir;
    ASSERT_TRUE(WritePlasma(dir.File("in.png"), 100, 50));
    const struct {
        const char* effect;
        const char* size;
    } cases[] = {{"despeckle", "100x50"}, {"mesh", "200x100"}, {"seam-carving", "500x500"}};
    for (const auto& c : cases) {
        const std::string out = dir.File(std::string(c.effect) + ".png");
        const Outcome run = Kezconv(dir, {"-e", c.effect, dir.File("in.png"), out});
        EXPECT_EQ(run.status, 0) << c.effect << ": " << run.err;
        EXPECT_EQ(PeerIdentify(out, "%wx%h"), c.size) << c.effect;
    }
    // The converter effects are listed with the others.
    const Outcome listed = Kezconv(dir, {"--list-effects"});
    EXPECT_NE(listed.out.find("   -  seam-carving  (through ImageMagick's convert)\n"),
              std::string::npos);
}

// Without the converter, or with one that fails, the conversion fails and writes nothing.
TEST(KezconvConverterEffects, MissingOrFailingConverterFails) {
    TempDir dir, data, empty;
    dir.Write("in.pbm", std::string("P1\n2 2\n1 0\n0 1\n"));
    const std::string out = dir.File("out.png");
    // XDG_DATA_HOME holds the user's plug-in folder, "KezsViewer".
    const auto run = [&] {
        Outcome result;
        result.status = RunProgram({"env", "PATH=" + empty.Path(), "XDG_DATA_HOME=" + data.Path(),
                                    KEZCONV_PATH, "-e", "despeckle", dir.File("in.pbm"), out},
                                   dir.File("stdout.txt"), dir.File("stderr.txt"));
        result.err = FileText(dir.File("stderr.txt"));
        return result;
    };
    Outcome missing = run();
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Effect failed"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("not installed"), std::string::npos) << missing.err;

    std::filesystem::create_directory(data.File("KezsViewer"));
    const std::string script = data.Write("KezsViewer/convert", "#!/bin/sh\nexit 1\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const Outcome failing = run();
    EXPECT_EQ(failing.status, 1);
    EXPECT_NE(failing.err.find("Effect failed"), std::string::npos) << failing.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
