#include "app/logic/short_file_name.h"

QString ShortenFileName(const QString& name, const std::function<int(const QString&)>& textWidth,
                        int width) {
    if (textWidth(name) <= width) return name;
    const int dot = name.lastIndexOf('.');
    const QString extension = dot >= 0 ? name.mid(dot) : QString();
    QString base = dot >= 0 ? name.left(dot) : name;
    // Characters leave the base one at a time, starting with one gone.
    while (!base.isEmpty()) {
        base.chop(1);
        if (base.isEmpty()) break;
        if (textWidth(base + "..." + extension) <= width) return base + "..." + extension;
    }
    return "?";
}
