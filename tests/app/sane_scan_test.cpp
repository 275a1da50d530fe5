// Scanning with SANE's test backend, compared pixel for pixel with what scanimage writes for
// the same options: colour, 16-bit gray, line art, three passes and a hand scanner, whose
// length is not known in advance.
#include "app/logic/sane_scan.h"

#include <QTest>
#include <cstdlib>

#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

// Every slot builds its own SaneScanner, while configuration_ lives as long as the test object, so
// SANE_CONFIG_DIR keeps pointing at a folder that still exists for the whole run.
class SaneScanTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Only the test backend: the machine's own scanners stay out of it.
        configuration_.Write("dll.conf", std::string("test\n"));
        // The last argument 1 replaces any SANE_CONFIG_DIR already in the environment. This runs
        // before any slot constructs a SaneScanner, so every scan in this file sees only the
        // dll.conf written above.
        setenv("SANE_CONFIG_DIR", configuration_.Path().c_str(), 1);
    }

    void ListsTheTestScannerWithItsChoices() {
        SaneScanner scanner;
        if (!scanner.Available()) QSKIP("SANE is not available");
        const std::vector<ScannerDevice> devices = scanner.Devices();
        QVERIFY(!devices.empty());
        // "test:0" is the first device of SANE's test backend; the first entry is checked because
        // the configuration lists no other backend.
        QCOMPARE(devices.front().name, QString("test:0"));
        const ScanChoices choices = scanner.Choices("test:0");
        QCOMPARE(choices.modes, (QStringList{"Gray", "Color"}));
        QCOMPARE(choices.mode, QString("Gray"));
        // Only bounds are checked, so the test does not depend on the backend's exact resolution
        // range.
        QVERIFY(choices.minResolution >= 1 && choices.maxResolution >= 600);
        QVERIFY(choices.resolution >= choices.minResolution &&
                choices.resolution <= choices.maxResolution);
    }

    void ScansAsScanimageDoes_data() {
        QTest::addColumn<QStringList>("options");  // name, value, name, value, ...
        QTest::newRow("colour 8") << QStringList{"mode", "Color",        "depth",
                                                 "8",    "test-picture", "Color pattern"};
        QTest::newRow("gray 16") << QStringList{"mode", "Gray",         "depth",
                                                "16",   "test-picture", "Color pattern"};
        QTest::newRow("line art") << QStringList{"mode", "Gray",         "depth",
                                                 "1",    "test-picture", "Grid"};
        QTest::newRow("three passes")
            << QStringList{"mode", "Color", "three-pass", "yes",          "three-pass-order",
                           "GBR",  "depth", "8",          "test-picture", "Color pattern"};
        QTest::newRow("hand scanner")
            << QStringList{"mode", "Gray", "hand-scanner", "yes", "test-picture", "Grid"};
    }

    void ScansAsScanimageDoes() {
        QFETCH(QStringList, options);
        if (!HaveProgram("scanimage")) QSKIP("scanimage is not installed");
        SaneScanner scanner;
        if (!scanner.Available()) QSKIP("SANE is not available");
        // Both the settings and the scanimage command start with the same 25 dpi, which keeps the
        // pictures small, so the two scans are asked for the same thing.
        std::vector<ScanSetting> settings{{"resolution", "25"}};
        std::vector<std::string> command{"scanimage",    "-d",           "test",
                                         "--format=pnm", "--resolution", "25"};
        // The loop steps through name/value pairs; i + 1 < size drops a trailing name that has no
        // value. For the six entries of "colour 8", i takes 0, 2 and 4, and the command gains
        // "--mode=Color", "--depth=8" and "--test-picture=Color pattern".
        for (int i = 0; i + 1 < options.size(); i += 2) {
            settings.push_back({options[i], options[i + 1]});
            command.push_back("--" + options[i].toStdString() + "=" + options[i + 1].toStdString());
        }
        // Starting at -1 means a scan that never reports progress fails the check for 100 at the
        // end.
        int lastProgress = -1;
        const ScanResult scan =
            scanner.Scan("test:0", settings, [&](int percent) { lastProgress = percent; });
        QCOMPARE(int(scan.status), int(ScanStatus::Ok));

        TempDir dir;
        const std::string pnm = dir.File("scan.pnm");
        // The exit code must be 0 before the picture it wrote into scan.pnm is decoded as the
        // reference.
        QCOMPARE(RunProgram(command, pnm), 0);
        TQBitmap expected;
        QVERIFY(PeerDecode(pnm, expected));
        QCOMPARE(scan.picture.Width(), expected.Width());
        QCOMPARE(scan.picture.Height(), expected.Height());
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x) {
                const TPixel ours = scan.picture.Pixel(x, y), theirs = expected.GetPixel(x, y);
                // Bits 0–7, 8–15 and 16–23 are compared as separate channels, with a difference of
                // 1 allowed for rounding, such as 16-bit gray brought down to 8 bits. For example,
                // 0x7F against 0x80 passes, while 0x7E against 0x80 fails.
                for (int shift : {0, 8, 16})
                    if (std::abs(int((ours >> shift) & 255) - int((theirs >> shift) & 255)) > 1)
                        QFAIL(qPrintable(QString("pixel %1,%2: %3 against %4")
                                             .arg(x)
                                             .arg(y)
                                             .arg(ours, 8, 16)
                                             .arg(theirs, 8, 16)));
                // Alpha is checked apart from the colour channels: every scanned pixel must be
                // fully opaque.
                QCOMPARE(ours >> 24, 255u);
            }
        // A hand scanner's length is not known ahead of time, so it is not required to report 100.
        if (!options.contains("hand-scanner")) QCOMPARE(lastProgress, 100);
    }

    void CancelStopsTheScan() {
        SaneScanner scanner;
        if (!scanner.Available()) QSKIP("SANE is not available");
        // The callback cancels on its first progress report.
        const ScanResult scan =
            scanner.Scan("test:0", {{"resolution", "300"}}, [&](int) { scanner.Cancel(); });
        QCOMPARE(int(scan.status), int(ScanStatus::Cancelled));
        // A cancelled scan hands back no picture at all, not a partial one.
        QVERIFY(scan.picture.Empty());
    }

    void UnknownDeviceFailsWithAMessage() {
        SaneScanner scanner;
        if (!scanner.Available()) QSKIP("SANE is not available");
        // No progress callback is passed here, so Scan must also work without one.
        const ScanResult scan = scanner.Scan("test:nonesuch", {});
        QCOMPARE(int(scan.status), int(ScanStatus::Failed));
        QVERIFY(!scan.message.isEmpty());
    }

  private:
    // Holds dll.conf for the whole run; its path is what initTestCase exports.
    TempDir configuration_;
};

// No window is needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(SaneScanTest)
#include "sane_scan_test.moc"
