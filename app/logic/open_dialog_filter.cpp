#include "app/logic/open_dialog_filter.h"

#include <QSet>
#include <QStringList>

#include "readers/supported_extensions.h"

// Name filters match case-sensitively on some systems, so each extension is offered in upper
// and lower case; the list's duplicates are offered once.
QString OpenDialogFilter() {
    QStringList patterns;
    QSet<QString> seen;
    auto add = [&](const QString& extension) {
        if (seen.contains(extension)) return;
        seen.insert(extension);
        patterns << "*." + extension << "*." + extension.toLower();
    };
    for (const char* extension : SupportedExtensions()) add(QString::fromLatin1(extension));
    add("BMP");
    return "All files (*);;All supported images (" + patterns.join(' ') + ")";
}
