/*
 * Sorts each supported extension into one of three groups by asking, in turn, whether a built-in
 * decoder handles it and whether a plug-in program is installed for it. One set of seen keys
 * serves both loops of ListReadableFormats, so a key in both lists is placed only once.
 */
#include "app/logic/format_list.h"

#include <set>

#include "app/logic/jpeg_stages.h"
#include "app/logic/plugin_stages.h"
#include "readers/extension_table.h"
#include "readers/general/general_pack.h"
#include "readers/supported_extensions.h"

bool DecodesNatively(const std::string& upperExtension) {
    return upperExtension == "GIF" || IsJpegExtension(upperExtension) ||
           ReaderDecodes(upperExtension) || GeneralPackDecodes("x." + upperExtension);
}

FormatList ListReadableFormats() {
    FormatList list;
    std::set<std::string> seen;
    for (const char* extension : SupportedExtensions()) {
        const std::string key = extension;
        if (!seen.insert(key).second) continue;
        if (DecodesNatively(key)) {
            list.native.push_back(key);
        } else if (const QString program = PluginProgramFor(key); !program.isEmpty()) {
            list.plugin.push_back({key, program.toStdString()});
        } else {
            list.notYet.push_back(key);
        }
    }
    // A plug-in-only extension whose program is not installed is left out altogether; unlike the
    // first loop, it does not go to notYet.
    for (const std::string& key : PluginOnlyExtensions()) {
        if (!seen.insert(key).second) continue;
        const QString program = PluginProgramFor(key);
        if (!program.isEmpty()) list.plugin.push_back({key, program.toStdString()});
    }
    return list;
}
