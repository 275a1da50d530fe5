#include "app/logic/open_dialog_filter.h"

#include <QStringList>

#include "app/logic/format_list.h"

// Name filters match case-sensitively on some systems, so each extension is offered in upper
// and lower case. Only extensions that open today are offered: natively or through a plug-in
// installed now.
QString OpenDialogFilter() {
    const FormatList formats = ListReadableFormats();
    QStringList patterns;
    const auto add = [&patterns](const std::string& key) {
        const QString extension = QString::fromStdString(key);
        patterns << "*." + extension << "*." + extension.toLower();
    };
    for (const std::string& key : formats.native) add(key);
    for (const PluginFormat& format : formats.plugin) add(format.key);
    return "All files (*);;All supported images (" + patterns.join(' ') + ")";
}
