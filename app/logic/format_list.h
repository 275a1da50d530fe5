// Which file-name extensions the viewer opens today: with its own decoders, through a plug-in
// program installed now, or not yet (their readers are still to be written). The open
// dialog's filter and `kezconv --list-formats` both tell the user this.
#pragma once

#include <string>
#include <vector>

struct PluginFormat {
    std::string key;      // upper-case extension without the dot
    std::string program;  // the plug-in program that opens it
};

struct FormatList {
    std::vector<std::string> native;   // decoded by the program itself
    std::vector<PluginFormat> plugin;  // decoded by an installed plug-in program
    std::vector<std::string> notYet;   // listed as supported, with no decoder yet
};

// Every key of the supported-extension list once, in its order, sorted into the three
// groups; then the extensions only plug-ins know, when their program is installed.
FormatList ListReadableFormats();

// True when the program itself decodes files of this upper-case extension.
bool DecodesNatively(const std::string& upperExtension);
