/*
 * Drives a SANE scanner from the device list to a finished picture. Devices lists the backend's
 * local devices, and Choices opens a device only long enough to read its mode and resolution
 * options. Scan opens the device and applies each ScanSetting through SetOption. It then loops
 * over frames with sane_start, sane_get_parameters and sane_read, checks each frame with
 * FrameUnderstood and copies it into the bitmap with StoreFrame. While the scan runs, its handle
 * is published in handle_ under handleLock_ so that Cancel, called from another thread, can pass
 * it to sane_cancel; cancelled_ is also checked before each frame.
 */
#include "app/logic/sane_scan.h"

#if KEZ_HAVE_SANE

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The largest picture a scan may give, in pixels.
constexpr std::int64_t kMaxScanPixels = std::int64_t(1) << 28;
// Each sane_read asks for at most this many bytes; the size only changes how many calls are made
// and how often progress is reported.
constexpr std::size_t kReadChunk = 64 * 1024;

// Option 0 holds the number of options, so the search starts at 1. The result is null when the
// count cannot be read or no option has that name, and `index` is written only on a match.
const SANE_Option_Descriptor* FindOption(SANE_Handle handle, const char* name, SANE_Int* index) {
    SANE_Int count = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return nullptr;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
        if (option && option->name && std::strcmp(option->name, name) == 0) {
            *index = i;
            return option;
        }
    }
    return nullptr;
}

// Sets a single-valued option from its text; true when the device took it, and also when the
// device has no such active option (nothing to set).
bool SetOption(SANE_Handle handle, const ScanSetting& setting, QString& message) {
    const QByteArray name = setting.name.toUtf8();
    SANE_Int index = 0;
    const SANE_Option_Descriptor* option = FindOption(handle, name.constData(), &index);
    // Options that are present but inactive or read-only are skipped the same way, so such a
    // setting never stops the scan.
    if (!option || !SANE_OPTION_IS_ACTIVE(option->cap) || !SANE_OPTION_IS_SETTABLE(option->cap))
        return true;
    SANE_Status status = SANE_STATUS_INVAL;
    bool number = false;
    // The text is parsed as a number once; only the INT and FIXED cases use the result.
    const double value = setting.value.toDouble(&number);
    switch (option->type) {
        case SANE_TYPE_BOOL: {
            const QString text = setting.value.toLower();
            // Any text other than yes, true or 1 (in any case) switches the option off.
            SANE_Bool on = text == "yes" || text == "true" || text == "1" ? SANE_TRUE : SANE_FALSE;
            status = sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &on, nullptr);
            break;
        }
        case SANE_TYPE_INT:
        case SANE_TYPE_FIXED: {
            // A non-numeric text, or an option shorter than one word, leaves status at
            // SANE_STATUS_INVAL, so the setting is reported as refused. For an INT option, "299.6"
            // becomes 300 through std::lround, while FIXED keeps the fraction through SANE_FIX.
            if (!number || option->size < SANE_Int(sizeof(SANE_Word))) break;
            // A vector option (a gamma table) gets the value in each of its entries.
            std::vector<SANE_Word> words(
                std::size_t(option->size) / sizeof(SANE_Word),
                option->type == SANE_TYPE_INT ? SANE_Word(std::lround(value)) : SANE_FIX(value));
            status =
                sane_control_option(handle, index, SANE_ACTION_SET_VALUE, words.data(), nullptr);
            break;
        }
        case SANE_TYPE_STRING: {
            // The buffer has the option's declared size (at least 1). strncpy copies at most
            // size-1 bytes, so the zero-filled last byte keeps the text terminated and a longer
            // value is cut short.
            std::vector<char> text(std::size_t(std::max(option->size, SANE_Int(1))), '\0');
            std::strncpy(text.data(), setting.value.toUtf8().constData(), text.size() - 1);
            status =
                sane_control_option(handle, index, SANE_ACTION_SET_VALUE, text.data(), nullptr);
            break;
        }
        // Other option types keep SANE_STATUS_INVAL and are reported as refused.
        default:
            break;
    }
    if (status == SANE_STATUS_GOOD) return true;
    // The message becomes result.message of the scan that stops here.
    message = "The scanner refused " + setting.name + " = " + setting.value;
    return false;
}

int ResolutionValue(const SANE_Option_Descriptor& option, SANE_Word word) {
    // FIXED resolutions are rounded to whole dots per inch, so 299.5 becomes 300.
    return option.type == SANE_TYPE_FIXED ? int(std::lround(SANE_UNFIX(word))) : int(word);
}

// A 16-bit sample (in the machine's byte order) scaled to 8 bits, rounded.
std::uint8_t Sample16(const std::uint8_t* bytes) {
    std::uint16_t value;
    std::memcpy(&value, bytes, 2);
    // Rounded scaling: 65535 gives 255, and 32768 gives (32768*255 + 32767) / 65535 = 128.
    return std::uint8_t((std::uint32_t(value) * 255 + 32767) / 65535);
}

// One channel sample `index` of a line of `depth`-bit samples. A 1-bit gray sample set means
// black; in colour it means full intensity.
std::uint8_t SampleAt(const std::uint8_t* line, int depth, std::size_t index, bool gray) {
    if (depth == 16) return Sample16(line + 2 * index);
    if (depth == 8) return line[index];
    // Bits are taken from the most significant bit first; for example, index 9 is bit 6 of byte 1.
    const bool set = (line[index / 8] >> (7 - index % 8)) & 1;
    // In gray, a set bit gives 0 and a clear bit gives 255; in colour, a set bit gives 255.
    return (set != gray) ? 255 : 0;
}

// Puts a frame's lines into the picture: the whole pixel for gray and RGB frames, one channel
// for the frames of a three-pass scan.
void StoreFrame(const SANE_Parameters& frame, const std::vector<std::uint8_t>& data, int lines,
                TBitmap32& picture) {
    // Width and line count are clipped to the picture made from the first frame, so a later pass
    // with other dimensions cannot write outside it.
    const int width = std::min(frame.pixels_per_line, picture.Width());
    lines = std::min(lines, picture.Height());
    for (int y = 0; y < lines; ++y) {
        // Lines are stepped by bytes_per_line, not by the packed sample size, because a line may
        // carry extra bytes that FrameUnderstood allows.
        const std::uint8_t* line = data.data() + std::size_t(y) * std::size_t(frame.bytes_per_line);
        TPixel* out = picture.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(x);
            switch (frame.format) {
                case SANE_FRAME_GRAY: {
                    const TPixel v = SampleAt(line, frame.depth, i, true);
                    out[x] = 0xFF000000u | v << 16 | v << 8 | v;
                    break;
                }
                case SANE_FRAME_RGB:
                    out[x] = 0xFF000000u | TPixel(SampleAt(line, frame.depth, 3 * i, false)) << 16 |
                             TPixel(SampleAt(line, frame.depth, 3 * i + 1, false)) << 8 |
                             SampleAt(line, frame.depth, 3 * i + 2, false);
                    break;
                // Each pass of a three-pass scan ORs its own channel, plus full alpha, into the
                // pixel and leaves the channels that other passes wrote.
                case SANE_FRAME_RED:
                    out[x] |= 0xFF000000u | TPixel(SampleAt(line, frame.depth, i, false)) << 16;
                    break;
                case SANE_FRAME_GREEN:
                    out[x] |= 0xFF000000u | TPixel(SampleAt(line, frame.depth, i, false)) << 8;
                    break;
                case SANE_FRAME_BLUE:
                    out[x] |= 0xFF000000u | SampleAt(line, frame.depth, i, false);
                    break;
                default:
                    break;
            }
        }
    }
}

bool FrameUnderstood(const SANE_Parameters& frame) {
    // A frame with no pixels or no bytes per line is refused before any arithmetic depends on it.
    if (frame.pixels_per_line <= 0 || frame.bytes_per_line <= 0) return false;
    const int channels = frame.format == SANE_FRAME_RGB ? 3 : 1;
    // Formats after SANE_FRAME_BLUE are not handled by StoreFrame.
    if (frame.format > SANE_FRAME_BLUE) return false;
    if (frame.depth != 1 && frame.depth != 8 && frame.depth != 16) return false;
    // 1-bit depth is accepted only for single-channel frames.
    if (frame.depth == 1 && frame.format == SANE_FRAME_RGB) return false;
    // For example, 100 RGB pixels at 16 bits need 4800 bits, so bytes_per_line must be at least
    // 600. This check keeps StoreFrame's reads inside each line.
    const std::int64_t lineBits = std::int64_t(frame.pixels_per_line) * channels * frame.depth;
    return std::int64_t(frame.bytes_per_line) * 8 >= lineBits;
}

QString StatusText(SANE_Status status) {
    return QString::fromUtf8(sane_strstatus(status));
}

}  // namespace

// available_ records whether sane_init succeeded. The other SANE calls are made only when it is
// true, and the destructor calls sane_exit only in that case.
SaneScanner::SaneScanner() {
    SANE_Int version = 0;
    available_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
}

SaneScanner::~SaneScanner() {
    if (available_) sane_exit();
}

std::vector<ScannerDevice> SaneScanner::Devices() const {
    std::vector<ScannerDevice> devices;
    const SANE_Device** list = nullptr;
    // Passing SANE_TRUE asks SANE for local devices only; any failure gives an empty list.
    if (!available_ || sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD || !list)
        return devices;
    for (; *list; ++list) {
        const SANE_Device& device = **list;
        // The name is kept as SANE gives it for sane_open, and the description adds vendor and
        // model in front of it.
        devices.push_back(
            {QString::fromUtf8(device.name), QString::fromUtf8(device.vendor) + " " +
                                                 QString::fromUtf8(device.model) + " (" +
                                                 QString::fromUtf8(device.name) + ")"});
    }
    return devices;
}

ScanChoices SaneScanner::Choices(const QString& device) const {
    ScanChoices choices;
    SANE_Handle handle = nullptr;
    // When SANE is unavailable or the device cannot be opened, the default ScanChoices are
    // returned: no modes and all resolutions 0.
    if (!available_ || sane_open(device.toUtf8().constData(), &handle) != SANE_STATUS_GOOD)
        return choices;
    SANE_Int index = 0;
    const SANE_Option_Descriptor* mode = FindOption(handle, SANE_NAME_SCAN_MODE, &index);
    if (mode && mode->type == SANE_TYPE_STRING &&
        mode->constraint_type == SANE_CONSTRAINT_STRING_LIST && SANE_OPTION_IS_ACTIVE(mode->cap)) {
        for (const SANE_String_Const* item = mode->constraint.string_list; *item; ++item)
            choices.modes.append(QString::fromUtf8(*item));
        // One byte beyond the option's size guarantees a terminating zero for QString::fromUtf8.
        std::vector<char> value(std::size_t(std::max(mode->size, SANE_Int(1))) + 1, '\0');
        if (sane_control_option(handle, index, SANE_ACTION_GET_VALUE, value.data(), nullptr) ==
            SANE_STATUS_GOOD)
            choices.mode = QString::fromUtf8(value.data());
    }
    const SANE_Option_Descriptor* resolution =
        FindOption(handle, SANE_NAME_SCAN_RESOLUTION, &index);
    if (resolution && SANE_OPTION_IS_ACTIVE(resolution->cap) &&
        (resolution->type == SANE_TYPE_INT || resolution->type == SANE_TYPE_FIXED) &&
        resolution->size == SANE_Int(sizeof(SANE_Word))) {
        SANE_Word word = 0;
        if (sane_control_option(handle, index, SANE_ACTION_GET_VALUE, &word, nullptr) ==
            SANE_STATUS_GOOD)
            choices.resolution = ResolutionValue(*resolution, word);
        if (resolution->constraint_type == SANE_CONSTRAINT_RANGE) {
            choices.minResolution = ResolutionValue(*resolution, resolution->constraint.range->min);
            choices.maxResolution = ResolutionValue(*resolution, resolution->constraint.range->max);
        } else if (resolution->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
            const SANE_Word* list = resolution->constraint.word_list;
            // A word list stores its length in entry 0, so the values are entries 1..list[0]. The
            // minimum starts from the first value, and the maximum from the default 0.
            for (SANE_Word i = 1; i <= list[0]; ++i) {
                const int value = ResolutionValue(*resolution, list[i]);
                choices.minResolution = i == 1 ? value : std::min(choices.minResolution, value);
                choices.maxResolution = std::max(choices.maxResolution, value);
            }
        }
        // Some backends report a value outside their own range; offer the nearest choice.
        if (choices.maxResolution >= choices.minResolution && choices.maxResolution > 0)
            choices.resolution =
                std::clamp(choices.resolution, choices.minResolution, choices.maxResolution);
    }
    sane_close(handle);
    return choices;
}

ScanResult SaneScanner::Scan(const QString& device, const std::vector<ScanSetting>& settings,
                             const std::function<void(int)>& progress) {
    ScanResult result;
    // The flag is cleared so that a Cancel from an earlier scan does not stop this one.
    cancelled_ = false;
    SANE_Handle handle = nullptr;
    if (!available_) {
        result.message = "SANE is not available";
        return result;
    }
    SANE_Status status = sane_open(device.toUtf8().constData(), &handle);
    if (status != SANE_STATUS_GOOD) {
        result.message = "Could not open the scanner: " + StatusText(status);
        return result;
    }
    // The first refused setting closes the device and returns with SetOption's message before any
    // frame is read.
    for (const ScanSetting& setting : settings)
        if (!SetOption(handle, setting, result.message)) {
            sane_close(handle);
            return result;
        }
    {
        // handle_ is published only after the settings are applied. A Cancel before this point
        // only sets the flag, which the loop checks before starting each frame.
        const std::lock_guard lock(handleLock_);
        handle_ = handle;
    }
    // Frames follow one another until the last; a three-pass scan sends red, green and blue.
    std::vector<std::uint8_t> data;
    bool first = true;
    bool done = false;
    int frameNumber = 0;
    while (!done) {
        if (cancelled_) {
            status = SANE_STATUS_CANCELLED;
            break;
        }
        status = sane_start(handle);
        SANE_Parameters frame{};
        if (status == SANE_STATUS_GOOD) status = sane_get_parameters(handle, &frame);
        if (status != SANE_STATUS_GOOD) break;
        if (!FrameUnderstood(frame)) {
            result.message = "The scanner delivers a picture format the program does not know";
            status = SANE_STATUS_UNSUPPORTED;
            break;
        }
        // The line limit is kMaxScanPixels divided by the width, capped by the announced line
        // count when it is known. A 10000-pixel-wide hand scan (lines -1) may give 26843 lines.
        const std::int64_t maxLines =
            std::min<std::int64_t>(kMaxScanPixels / frame.pixels_per_line,
                                   frame.lines >= 0 ? frame.lines : kMaxScanPixels);
        const std::size_t maxBytes = std::size_t(maxLines) * std::size_t(frame.bytes_per_line);
        data.clear();
        // Memory is reserved only when the length is known, so a hand scan does not allocate the
        // whole cap up front.
        if (frame.lines > 0) data.reserve(maxBytes);
        std::vector<std::uint8_t> chunk(kReadChunk);
        bool tooBig = false;
        for (;;) {
            SANE_Int got = 0;
            status = sane_read(handle, chunk.data(), SANE_Int(chunk.size()), &got);
            if (status != SANE_STATUS_GOOD) break;
            // data never grows past maxBytes, because each read is cut to the room left, so this
            // subtraction cannot wrap.
            const std::size_t room = maxBytes - data.size();
            // With a known length, extra bytes are dropped and reading goes on to EOF. With an
            // unknown length, reaching the cap ends the scan as too big.
            if (std::size_t(got) > room) {
                // Lines beyond the announced length are dropped; an endless one is too big.
                if (frame.lines < 0) tooBig = true;
                got = SANE_Int(room);
            }
            data.insert(data.end(), chunk.begin(), chunk.begin() + got);
            if (tooBig) break;
            // In a three-pass scan, the second frame half read reports (1*100 + 50) / 3 = 50.
            if (progress && frame.lines > 0 && maxBytes > 0) {
                const int passes =
                    frame.format == SANE_FRAME_GRAY || frame.format == SANE_FRAME_RGB ? 1 : 3;
                progress(
                    int((frameNumber * 100 + 100.0 * double(data.size()) / maxBytes) / passes));
            }
        }
        if (tooBig) {
            result.message = "The scanned picture is too big";
            status = SANE_STATUS_NO_MEM;
            break;
        }
        // EOF is the normal end of a frame; any other status leaves the loop with that status.
        if (status != SANE_STATUS_EOF) break;
        status = SANE_STATUS_GOOD;
        // Bytes of a trailing partial line are ignored.
        const int lines = int(data.size() / std::size_t(frame.bytes_per_line));
        if (lines == 0) {
            result.message = "The scanner delivered no picture";
            status = SANE_STATUS_IO_ERROR;
            break;
        }
        // The picture's size comes from the first frame only; later passes are clipped to it in
        // StoreFrame.
        if (first) {
            result.picture = TBitmap32(frame.pixels_per_line, lines);
            first = false;
        }
        StoreFrame(frame, data, lines, result.picture);
        ++frameNumber;
        // At most three frames are read, even if the backend never sets last_frame.
        done = frame.last_frame || frameNumber >= 3;
    }
    {
        // handle_ is cleared before the device is closed, so Cancel cannot pass a closed handle to
        // sane_cancel.
        const std::lock_guard lock(handleLock_);
        handle_ = nullptr;
    }
    sane_cancel(handle);  // ends the scan, also after the last frame
    sane_close(handle);
    // Only a finished loop with a good status counts as Ok; cancelled and failed scans drop any
    // partial picture.
    if (status == SANE_STATUS_GOOD && done) {
        result.status = ScanStatus::Ok;
    } else if (status == SANE_STATUS_CANCELLED || cancelled_) {
        result.status = ScanStatus::Cancelled;
        result.picture = TBitmap32();
    } else {
        // A specific message set earlier in the loop is kept rather than replaced.
        if (result.message.isEmpty()) result.message = "Scan failed: " + StatusText(status);
        result.picture = TBitmap32();
    }
    return result;
}

void SaneScanner::Cancel() {
    // The flag is set before the lock is taken, so a scan that has not yet published its handle
    // still stops before its next frame.
    cancelled_ = true;
    const std::lock_guard lock(handleLock_);
    if (handle_) sane_cancel(static_cast<SANE_Handle>(handle_));
}

#else  // built without SANE: no scanner is ever found

// Without SANE, available_ stays false, Devices and Choices return empty results, and Scan always
// fails with a message.
SaneScanner::SaneScanner() = default;
SaneScanner::~SaneScanner() = default;
std::vector<ScannerDevice> SaneScanner::Devices() const {
    return {};
}
ScanChoices SaneScanner::Choices(const QString&) const {
    return {};
}
ScanResult SaneScanner::Scan(const QString&, const std::vector<ScanSetting>&,
                             const std::function<void(int)>&) {
    return {ScanStatus::Failed, TBitmap32(), "SANE is not available"};
}
void SaneScanner::Cancel() {
    cancelled_ = true;
}

#endif
