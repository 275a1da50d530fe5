// The external decoder stages: each hands the file to one plug-in program, reads back the
// picture it wrote into a private temporary folder, and returns 0 with the picture or 2.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "core/bitmap32.h"
#include "readers/read_result.h"

ReadResult PdfStage(const std::string& fileName, TBitmap32& bitmap);
ReadResult FlifStage(const std::string& fileName, TBitmap32& bitmap);
ReadResult WebpStage(const std::string& fileName, TBitmap32& bitmap);
ReadResult BpgStage(const std::string& fileName, TBitmap32& bitmap);
ReadResult CameraRawStage(const std::string& fileName, TBitmap32& bitmap);
ReadResult BmfStage(const std::string& fileName, TBitmap32& bitmap);
ReadResult BmpConverterStage(const std::string& fileName, TBitmap32& bitmap);
ReadResult GeneralConverterStage(const std::string& fileName, TBitmap32& bitmap);
ReadResult LeptonStage(const std::string& fileName, TBitmap32& bitmap);
ReadResult VideoFrameStage(const std::string& fileName, TBitmap32& bitmap);
ReadResult RetroFormatStage(const std::string& fileName, TBitmap32& bitmap);
ReadResult ArchiveExtractorStage(const std::string& fileName, TBitmap32& bitmap);

// The plug-in program that opens files of this upper-case extension (without the dot) and is
// installed now: the one its extension chooses, else the retro formats, camera raw and the
// general converter, each only for the extensions it lists. Empty when none is. The stages
// that try every file (video frames, archives) are not counted: they open only some.
QString PluginProgramFor(const std::string& upperExtension);
// The extensions outside the viewer's own list that a dedicated plug-in opens.
std::vector<std::string> PluginOnlyExtensions();
