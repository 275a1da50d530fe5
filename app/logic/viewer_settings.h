// The viewer's settings file "KezsViewer.ini": the view settings, the colour theme, the
// programs the user added to "Open with", and a few service values other tools read.
#pragma once

#include <QString>
#include <QStringList>

class IniFile;

struct ViewerSettings {
    bool statusBar = true;
    bool toolbar = true;
    bool antialiasing = false;
    QString theme = "SM";
    QString editor;        // the program "Associated Editor" runs; empty: the associated one
    QStringList programs;  // user-added programs, in the order they were added

    // [Services], read only: the program's web site (empty: no page is opened, no request
    // made), how long a plug-in program or a network request may take, and the largest
    // picture a download may bring.
    QString server;
    // A web-page screenshot service ("https://host"); empty: pages are rendered by Chromium.
    QString screenshotService;
    // The SHA-256 digest (hex) the downloaded screen-saver runtime must have; empty: none is
    // trusted, and no screen saver is made.
    QString screensaverRuntimeSha256;
    int pluginTimeoutSeconds = 60;
    int networkTimeoutSeconds = 15;
    int maxDownloadMB = 256;
    // The SHA-256 of the plug-in archive this release installs, in hexadecimal; empty: no
    // archive is trusted.
    QString pluginsSha256;
};

// Where the settings live: beside the program when a writable "KezsViewer.ini" is already
// there (a portable copy), else in the user's configuration folder. A new file is never
// made in the program's folder, which may be a system folder.
QString SettingsFilePath();

// The settings the file holds, with the defaults for what it lacks. The programs come in file
// order whatever their key names.
ViewerSettings ReadSettings(const IniFile& file);
// Puts the settings into the file, keeping every line it does not own; "Program" keys beyond
// the current count are left as they are.
void WriteSettings(const ViewerSettings& settings, IniFile& file);
