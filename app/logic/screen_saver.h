// "Create Screen Saver": the screen-saver runtime program, fetched from the program's web site
// and checked against the SHA-256 digest in the settings, with the picture appended as a
// 32-bit top-down BMP and, last, the BMP's length (4 bytes, little-endian), so the runtime
// finds the picture by stepping back from its own end.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/bitmap32.h"

class WebFetcher;

// The message of a runtime that could not be fetched or did not match its digest.
inline constexpr const char* kRuntimeMissing = "Could not download required components";

// The length of the appended BMP (54 + 4 x width x height), or nothing when it does not fit the
// 4-byte fields of the file.
std::optional<std::uint32_t> ScreenSaverBmpSize(int width, int height);
// The BMP and its length as they follow the runtime; empty when the picture is too big.
QByteArray ScreenSaverTail(const TBitmap32& picture);
// True when `runtime` has the SHA-256 digest `expectedHex`; an empty digest matches nothing.
bool RuntimeMatches(const QByteArray& runtime, const QString& expectedHex);
// Fetches "/blog/Projector.exe" from `server` and checks it; empty on any failure.
QByteArray DownloadRuntime(WebFetcher& fetcher, const QString& server, const QString& expectedHex);
// Writes runtime and tail to `fileName` in one step (nothing is left of a failed write); an
// empty string on success, else the message.
QString WriteScreenSaver(const QString& fileName, const QByteArray& runtime,
                         const TBitmap32& picture);
