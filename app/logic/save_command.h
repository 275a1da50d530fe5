// Save As without the window: the dialog's filter, the default extension, and the save of the
// picture the pipeline holds with what follows a successful one.
#pragma once

#include <QString>

class OpenPipeline;

// The save dialog's filter, one entry per writable format, in the form the file dialog takes.
QString SaveDialogFilter();

// The extension a name typed without one receives.
inline constexpr const char* kSaveDefaultExtension = "bmp";

// What the save dialog starts with: the shown file's name with its format's entry chosen when
// the program writes that format; else the name with ".bmp" and BMP chosen; with no file, no
// name and BMP.
struct SaveSuggestion {
    QString fileName;  // full path, or empty
    QString filter;    // an entry of SaveDialogFilter()
};
SaveSuggestion SuggestSaveName(const QString& currentFile);

// `fileName` with ".bmp" appended when it has no extension.
QString WithDefaultExtension(const QString& fileName);

// Saves the pipeline's picture under `fileName` by its extension. On success the undo copy is
// emptied and Modified cleared, and the result is an empty string; on failure nothing changes
// (no file is created or harmed) and the result is the message to show.
QString SavePicture(OpenPipeline& pipeline, const QString& fileName);
