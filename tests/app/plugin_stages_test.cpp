// The plug-in stages with the real programs: PDF, WebP, camera raw, video and the general
// converter, the read-back of PPM output, and what happens when a program is missing, hangs,
// is cancelled or is given a hostile file name.
#include "app/logic/plugin_stages.h"

#include <tiffio.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/logic/open_pipeline.h"
#include "app/logic/plugin_runner.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// Short form used for every std::string to QString conversion.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A one-page PDF of 72 x 36 points holding a red rectangle over its left half.
std::string WritePdf(const TempDir& dir, const std::string& name) {
    // Sets a red fill and fills a 36 x 36 square from the origin, which is the left half of the 72
    // x 36 page.
    const std::string content = "1 0 0 rg 0 0 36 36 re f";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 36] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
    std::string pdf = "%PDF-1.4\n";
    // Byte offset of each object, taken before the object is appended, for the xref table.
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // Five entries: the free head for object 0, then the four objects. Each line is exactly 20
    // bytes: a 10-digit offset, a space, the 5-digit generation, a space, "n", a space and a
    // newline.
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    // startxref gives the byte offset at which the xref keyword begins.
    pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return dir.Write(name, pdf);
}

// A small uncompressed DNG: a 64 x 48 Bayer mosaic with 16-bit samples.
std::string WriteDng(const TempDir& dir, const std::string& name) {
    const std::string path = dir.File(name);
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    const int width = 64, height = 48;
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, 32803);  // colour filter array
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_MAKE, "Kez");
    TIFFSetField(tiff, TIFFTAG_MODEL, "Test");
    // The colour pattern repeats every 2 x 2 pixels.
    const std::uint16_t repeat[2] = {2, 2};
    TIFFSetField(tiff, TIFFTAG_CFAREPEATPATTERNDIM, repeat);
    // Red, green in the first row; green, blue in the second.
    const std::uint8_t pattern[4] = {0, 1, 1, 2};
    TIFFSetField(tiff, TIFFTAG_CFAPATTERN, 4, pattern);
    // Declares DNG version 1.4.0.0.
    const std::uint8_t version[4] = {1, 4, 0, 0};
    TIFFSetField(tiff, TIFFTAG_DNGVERSION, version);
    TIFFSetField(tiff, TIFFTAG_UNIQUECAMERAMODEL, "Kez Test");
    std::vector<std::uint16_t> row(width);
    for (int y = 0; y < height; ++y) {
        // Sample values are built from x and y; the checks below test only the size of the
        // developed image.
        for (int x = 0; x < width; ++x) row[std::size_t(x)] = std::uint16_t(x * 900 + y * 300);
        TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0);
    }
    TIFFClose(tiff);
    return path;
}

std::string WriteScript(const TempDir& dir, const std::string& name, const std::string& body) {
    const std::string path = dir.Write(name, "#!/bin/sh\n" + body + "\n");
    // Owner read, write and execute, so the runner can start the script directly through its #!
    // line.
    QFile::setPermissions(Q(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

class PluginStagesTest : public QObject {
    Q_OBJECT

  private slots:
    // QTest runs init before every test function; it resets the shared runner because tests change
    // its folders, search path and time limit.
    void init() {
        // Only the system's own programs; no plug-in folder.
        PluginRunner::Instance().SetPluginFolders({});
        PluginRunner::Instance().SetSearchPath({"/usr/bin", "/bin"});
        PluginRunner::Instance().SetTimeLimitMs(60000);
    }

    // A program's portable-map output is read back by the portable-map reader: plain files
    // with comments too, and nothing that is not a portable map.
    void PortableMapOutputIsReadBack() {
        TempDir dir;
        // The temp folder becomes the plug-in folder, so the script named dwebp there is the one
        // started.
        PluginRunner::Instance().SetPluginFolders({Q(dir.Path())});
        const std::string webp = dir.Write("x.webp", std::string("RIFF"));
        TBitmap32 bitmap;
        // The script writes a plain (P3) map with a comment line and a CRLF ending to its fourth
        // argument, the output path; the reader must skip both.
        WriteScript(
            dir, "dwebp",
            "printf 'P3\\n# written by a plug-in\\r\\n2 1 255\\n255 0 0  0 0 255' > \"$4\"");
        QCOMPARE(int(WebpStage(webp, bitmap)), int(kReadOk));
        QCOMPARE(bitmap.Width(), 2);
        QCOMPARE(bitmap.Height(), 1);
        QCOMPARE(bitmap.Pixel(0, 0), PackARGB(255, 0, 0, 255));
        QCOMPARE(bitmap.Pixel(1, 0), PackARGB(0, 0, 255, 255));

        // A width of 0 is refused, so the stage fails.
        WriteScript(dir, "dwebp", "printf 'P6\\n0 5\\n255\\n' > \"$4\"");
        QCOMPARE(int(WebpStage(webp, bitmap)), int(kReadCannotOpen));
    }

    void MissingProgramsFailAtOnceWithoutStartingAnything() {
        // With no search path and no plug-in folder, no stage finds its program, and the spy shows
        // that no process starts.
        PluginRunner::Instance().SetSearchPath({});
        TempDir dir;
        const std::string file = dir.Write("x.pdf", std::string("%PDF-1.4"));
        QSignalSpy started(&PluginRunner::Instance(), &PluginRunner::ProcessStarted);
        TBitmap32 bitmap;
        for (auto stage : {PdfStage, FlifStage, WebpStage, BpgStage, CameraRawStage, BmfStage,
                           BmpConverterStage, GeneralConverterStage, LeptonStage, VideoFrameStage,
                           RetroFormatStage, ArchiveExtractorStage})
            QCOMPARE(int(stage(file, bitmap)), int(kReadCannotOpen));
        QCOMPARE(started.count(), 0);
    }

    void PdfRendersPageOneAt150Dpi() {
        TempDir dir;
        TBitmap32 bitmap;
        QCOMPARE(int(PdfStage(WritePdf(dir, "page.pdf"), bitmap)), int(kReadOk));
        // 72 points at 150/72 pixels per point give 150; 36 points give 75.
        QCOMPARE(bitmap.Width(), 150);  // 72 points at 150 dots per inch
        QCOMPARE(bitmap.Height(), 75);
        // x = 10 lies in the red half; x = 140 lies in the white half.
        QCOMPARE(bitmap.Pixel(10, 40), PackARGB(255, 0, 0, 255));
        QCOMPARE(bitmap.Pixel(140, 40), PackARGB(255, 255, 255, 255));
    }

    void WebpDecodesToThePixelsItHolds() {
        TempDir dir;
        const std::string png = dir.File("source.png");
        // A 31 x 17 test picture; it is encoded losslessly, so the decode must match the reference
        // exactly.
        QVERIFY(WritePlasma(png, 31, 17, 4));
        const std::string webp = dir.File("picture.webp");
        QCOMPARE(RunProgram({"cwebp", "-quiet", "-lossless", png, "-o", webp}), 0);
        TBitmap32 bitmap;
        QCOMPARE(int(WebpStage(webp, bitmap)), int(kReadOk));
        TQBitmap expected;
        QVERIFY(PeerDecode(png, expected));
        QCOMPARE(FirstDifference(expected, Bitmap32ToQBitmap(bitmap)), std::string());
    }

    void CameraRawIsDeveloped() {
        TempDir dir;
        TBitmap32 bitmap;
        QCOMPARE(int(CameraRawStage(WriteDng(dir, "shot.dng"), bitmap)), int(kReadOk));
        QCOMPARE(bitmap.Width(), 64);
        QCOMPARE(bitmap.Height(), 48);
        // Other extensions are not the raw developer's.
        QCOMPARE(int(CameraRawStage(WriteDng(dir, "shot.tif"), bitmap)), int(kReadCannotOpen));
    }

    void ShortVideoGivesItsFirstFrame() {
        TempDir dir;
        const std::string video = dir.File("clip.avi");
        // One second of solid red at 40 x 30 and 5 frames per second, stored with the lossless
        // FFV1 codec.
        QCOMPARE(RunProgram({"ffmpeg", "-nostdin", "-f", "lavfi", "-i",
                             "color=c=red:size=40x30:rate=5", "-t", "1", "-c:v", "ffv1", video}),
                 0);
        TBitmap32 bitmap;
        QCOMPARE(int(VideoFrameStage(video, bitmap)), int(kReadOk));
        QCOMPARE(bitmap.Width(), 40);
        QCOMPARE(bitmap.Height(), 30);
        // A threshold rather than exact equality, allowing for rounding in colour conversion.
        QCOMPARE(RedOf(bitmap.Pixel(20, 15)) > 200, true);
    }

    void FormatOnlyTheConverterReadsOpensThroughThePipeline() {
        TempDir dir;
        const std::string miff = dir.File("picture.miff");
        // A 9 x 7 image in one colour, in a format that only the general converter is expected to
        // read.
        QCOMPARE(RunProgram({"convert", "-size", "9x7", "xc:#2080c0", miff}), 0);
        OpenPipeline pipeline;
        QVERIFY(pipeline.OpenImage(Q(miff), true));
        QCOMPARE(pipeline.DecodedBy(), QString("general converter"));
        QCOMPARE(pipeline.Bitmap().Pixel(4, 3), PackARGB(0x20, 0x80, 0xC0, 255));
    }

    void HangingProgramIsKilledAtTheTimeLimit() {
        TempDir dir;
        const std::string folder = dir.Path();
        WriteScript(dir, "pdftoppm", "sleep 30");
        PluginRunner::Instance().SetPluginFolders({Q(folder)});
        PluginRunner::Instance().SetTimeLimitMs(500);
        QElapsedTimer clock;
        clock.start();
        TBitmap32 bitmap;
        QCOMPARE(int(PdfStage(WritePdf(dir, "slow.pdf"), bitmap)), int(kReadCannotOpen));
        // Ending well under the script's 30 seconds shows that the program was killed.
        QVERIFY(clock.elapsed() < 10000);
    }

    void CancelEndsTheRunningProgram() {
        TempDir dir;
        WriteScript(dir, "dwebp", "sleep 30");
        PluginRunner::Instance().SetPluginFolders({Q(dir.Path())});
        // The timer can fire only if the runner keeps the event loop running while it waits for
        // the program.
        QTimer::singleShot(300, &PluginRunner::Instance(), &PluginRunner::Cancel);
        QElapsedTimer clock;
        clock.start();
        TBitmap32 bitmap;
        QCOMPARE(int(WebpStage(dir.Write("x.webp", std::string("RIFF")), bitmap)),
                 int(kReadCannotOpen));
        QVERIFY(clock.elapsed() < 10000);
    }

    // Names reach the program as one argument each: quotes, spaces and $(...) stay text.
    void HostileFileNameIsOnlyAName() {
        TempDir dir;
        const std::string png = dir.File("source.png");
        QCOMPARE(RunProgram({"convert", "-size", "5x5", "xc:red", png}), 0);
        // Through a shell, this name would create the files pwned and pwned2.webp in the current
        // folder.
        const std::string name = "a \"b\" $(touch pwned) 'c'; touch pwned2.webp";
        const std::string webp = dir.File(name);
        QCOMPARE(RunProgram({"cwebp", "-quiet", "-lossless", png, "-o", webp}), 0);
        OpenPipeline pipeline;
        const QString current = QDir::currentPath();
        // The temp folder becomes current so that any such file would land where the checks below
        // look; the old folder is restored before the checks.
        QDir::setCurrent(Q(dir.Path()));
        const bool opened = pipeline.OpenImage(Q(webp), true);
        QDir::setCurrent(current);
        QVERIFY(opened);
        QCOMPARE(pipeline.DecodedBy(), QString("WebP"));
        QVERIFY(!QFile::exists(Q(dir.File("pwned"))));
        QVERIFY(!QFile::exists(Q(dir.File("pwned2.webp"))));
    }

    // A relative name reaches a program as a full path, never as something that starts like
    // an option ("-") or a command for the converter ("|").
    void ProgramsGetFullPaths() {
        TempDir dir;
        PluginRunner::Instance().SetPluginFolders({Q(dir.Path())});
        WriteScript(dir, "convert", "printf '%s' \"$1\" > \"" + dir.File("argument") + "\"");
        const QString current = QDir::currentPath();
        QDir::setCurrent(Q(dir.Path()));
        // One name that starts like an option and one that starts with "|"; each must arrive as
        // the absolute path of the file.
        for (const std::string name : {"-help.tga", "|touch pwned.tga"}) {
            dir.Write(name, std::string("not a targa"));
            TBitmap32 bitmap;
            // The stage's result is ignored; only the argument the program received is checked.
            GeneralConverterStage(name, bitmap);
            const auto argument = ReadWholeFile(dir.File("argument"));
            QCOMPARE(std::string(argument.begin(), argument.end()), dir.File(name));
        }
        QDir::setCurrent(current);
    }
};

QTEST_GUILESS_MAIN(PluginStagesTest)
#include "plugin_stages_test.moc"
