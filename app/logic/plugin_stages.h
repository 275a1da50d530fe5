// The external decoder stages: each hands the file to one plug-in program, reads back the
// picture it wrote into a private temporary folder, and returns 0 with the picture or 2.
#pragma once

#include <string>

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
