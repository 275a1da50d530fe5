// Animated GIFs to single pictures and back: "GIF to frames" writes every frame of an
// animation as a picture of its own, "frames to GIF" joins the GIF files of a folder into one
// animation.
#pragma once

#include <string>
#include <vector>

#include "app/logic/video/video_conversion.h"

// The placeholder that the frame number replaces in the output name of SplitGifIntoFrames.
inline constexpr const char* kFrameNumberMark = "[NUM]";
// The frames of a joined animation are shown at 15 a second: 1000 / 15 / 10 hundredths of a
// second, rounded.
inline constexpr int kJoinedFrameDelay = 7;

// The name of frame `index` (from 0): the first "[NUM]" of the pattern replaced by index + 1.
std::string FrameFileName(const std::string& pattern, int index);

// Writes frame k of the animation, as the screen shows it once frame k has been drawn (earlier
// frames' disposal applied, transparent parts black), to FrameFileName(pattern, k); the
// pattern's extension picks the format (.gif: 256 colours, Floyd-Steinberg). A file already
// there is replaced. A cancelled run keeps the frame files it completed.
ConversionOutcome SplitGifIntoFrames(const std::string& gifName, const std::string& pattern,
                                     ConversionControl& control);

// The GIF files of a folder in the order they are joined: every file whose name ends in .gif
// in any case, hidden ones included, sorted by name without regard to case. `leaveOut` (the
// animation being made, when it lies in that folder) is not one of them.
std::vector<std::string> ListGifFiles(const std::string& folder, const std::string& leaveOut);

// Joins the first frame of every file ListGifFiles finds into an animation that loops for
// ever, kJoinedFrameDelay between frames, on a screen of the first file's size. A file that is
// not a GIF stops the run with its name; nothing is written then, nor when cancelled.
ConversionOutcome JoinGifs(const std::string& folder, const std::string& gifName,
                           ConversionControl& control);
