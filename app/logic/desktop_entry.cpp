#include "app/logic/desktop_entry.h"

namespace {

constexpr const char* kOwnTypePrefix = "image/x-kezsviewer-";

// Characters after which a desktop reads an Exec argument as more than a plain word.
bool NeedsQuoting(const QString& argument) {
    static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    for (const QChar character : argument)
        if (kReserved.contains(character)) return true;
    return argument.isEmpty();
}

}  // namespace

QString OwnMimeTypeFor(const QString& extension) {
    QString type = kOwnTypePrefix;
    for (const QChar character : extension.toLower()) {
        const char16_t code = character.unicode();
        if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') || code == '_') {
            type += character;
        } else {
            // Extensions come from a fixed list of ASCII names; anything wider keeps its low
            // byte, which still gives a valid name.
            type += QStringLiteral("-%1").arg(code & 0xFF, 2, 16, QChar('0'));
        }
    }
    return type;
}

bool IsOwnMimeType(const QString& type) {
    return type.startsWith(kOwnTypePrefix);
}

QString DesktopExecValue(const QString& program) {
    QString argument;
    if (NeedsQuoting(program)) {
        argument = "\"";
        for (const QChar character : program) {
            if (character == '"' || character == '`' || character == '$' || character == '\\')
                argument += '\\';
            argument += character;
        }
        argument += "\"";
    } else {
        argument = program;
    }
    argument.replace("%", "%%");
    // The string escape of desktop entry values comes on top of the quoting.
    QString value;
    for (const QChar character : argument) {
        if (character == '\\')
            value += "\\\\";
        else if (character == '\n')
            value += "\\n";
        else if (character == '\t')
            value += "\\t";
        else if (character == '\r')
            value += "\\r";
        else
            value += character;
    }
    // Desktops built on GLib look for the program named by Exec's first word before they read
    // the "%%" escape, and would find none for a path with "%" in it: env is the first word
    // then. (env would take a path with "=" in it for a variable.)
    if (program.contains('%') && !program.contains('=')) value.prepend("env ");
    return value + " %f";
}
