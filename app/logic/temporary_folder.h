// A private folder (readable by this user only, created under a fresh name so nobody can
// prepare it in advance) for the temporary files of one run of a plug-in program; it goes,
// with whatever the program left in it, when the run ends.
#pragma once

#include <QDir>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

struct TemporaryFolder {
    QTemporaryDir folder{QDir::tempPath() + "/TmpImg_XXXXXX"};
    // "TmpImg_" and a random number below 16777216, inside the folder, without extension.
    QString TempName() const {
        return folder.filePath("TmpImg_" +
                               QString::number(QRandomGenerator::global()->bounded(16777216)));
    }
};
