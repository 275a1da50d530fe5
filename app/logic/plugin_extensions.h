// The extension lists of the plug-in stages that only take certain formats. Extensions are
// compared upper-case, without the dot.
#pragma once

#include <span>
#include <string>

bool RetroFormatAccepts(const std::string& upperExtension);
bool CameraRawAccepts(const std::string& upperExtension);
bool GeneralConverterAccepts(const std::string& upperExtension);

// The camera raw extensions, for the list of formats the viewer opens.
std::span<const char* const> CameraRawExtensions();
