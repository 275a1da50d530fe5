/*
 * Helpers for "Open with": writing the picture to a kept temporary BMP, starting another program
 * detached with one argument, and building a user program's caption and a site page address from
 * settings text.
 */
#include "app/logic/open_with.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <algorithm>

#include "writers/standard/standard_encoders.h"

QString WriteTemporaryBmp(const TBitmap32& bitmap) {
    QTemporaryFile file(QDir::tempPath() + "/TmpBmp_XXXXXX.bmp");
    // Without this the file would be deleted when the QTemporaryFile goes out of scope, before the
    // other program reads it.
    file.setAutoRemove(false);
    if (!file.open()) return QString();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodeBmp(bitmap);
    } catch (const std::exception&) {
        // A failed encode removes the partly made file and returns an empty name.
        file.remove();
        return QString();
    }
    if (file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) !=
            qint64(bytes.size()) ||
        !file.flush()) {
        file.remove();
        return QString();
    }
    return file.fileName();
}

bool StartProgramWith(const QString& program, const QString& file) {
    return QProcess::startDetached(program, {file});
}

bool IsProgram(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QString OpenWithCaption(const QString& program) {
    // The settings file may come from a Windows copy of the program, so both separators count.
    const qsizetype slash = std::max(program.lastIndexOf('/'), program.lastIndexOf('\\'));
    QString name = program.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf('.');
    // dot > 0 keeps a name that only starts with a dot; "C:\Tools\edit.exe" gives "edit".
    if (dot > 0) name.truncate(dot);
    return "Open with " + name;
}

QString ServerPage(const QString& server, const QString& path) {
    if (server.isEmpty()) return QString();
    QString page = server;
    while (page.endsWith('/')) page.chop(1);
    return page + path;
}
