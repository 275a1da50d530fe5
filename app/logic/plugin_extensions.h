// The extension lists of the plug-in stages that only take certain formats. Extensions are
// compared upper-case, without the dot.
#pragma once

#include <string>

bool RetroFormatAccepts(const std::string& upperExtension);
bool CameraRawAccepts(const std::string& upperExtension);
bool GeneralConverterAccepts(const std::string& upperExtension);
