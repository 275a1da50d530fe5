// Scanning through SANE: the scanners it knows, the mode and resolution they offer, and one
// scan into a picture. Gray (1, 8 and 16 bits), colour (8 and 16 bits a channel) and scanners
// that deliver red, green and blue in three passes are understood; a hand scanner, which does
// not know its length in advance, may give up to 2^28 pixels.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/bitmap32.h"

struct ScannerDevice {
    QString name;         // what SANE opens, "test:0"
    QString description;  // vendor and model, for the user
};

// An option set by its name before the scan; the value as text ("Color", "300", "yes").
struct ScanSetting {
    QString name;
    QString value;
};

// The device's choices for the scan dialog; empty or zero where it has no such option.
struct ScanChoices {
    QStringList modes;
    QString mode;
    int minResolution = 0;
    int maxResolution = 0;
    int resolution = 0;
};

enum class ScanStatus { Ok, Cancelled, Failed };

struct ScanResult {
    ScanStatus status = ScanStatus::Failed;
    TBitmap32 picture;
    QString message;  // what went wrong, for Failed
};

// SANE from sane_init to sane_exit. Scan() may run on a worker thread while Cancel() is
// called from the window's.
class SaneScanner {
  public:
    SaneScanner();
    ~SaneScanner();
    SaneScanner(const SaneScanner&) = delete;
    SaneScanner& operator=(const SaneScanner&) = delete;

    // False when SANE could not start (or the program was built without it).
    bool Available() const { return available_; }
    std::vector<ScannerDevice> Devices() const;
    ScanChoices Choices(const QString& device) const;
    // Scans one picture; `progress` gets 0..100 when the length is known.
    ScanResult Scan(const QString& device, const std::vector<ScanSetting>& settings,
                    const std::function<void(int)>& progress = {});
    void Cancel();

  private:
    bool available_ = false;
    std::atomic<bool> cancelled_{false};
    std::mutex handleLock_;
    void* handle_ = nullptr;  // the device being scanned, for Cancel
};
