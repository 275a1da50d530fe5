#include "app/logic/viewer_settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/logic/ini_file.h"

namespace {

constexpr const char* kFileName = "KezsViewer.ini";
constexpr const char* kViewer = "KezsViewer";
constexpr const char* kPrograms = "CustomEditors";
constexpr const char* kServices = "Services";

// Booleans are written 1 and 0; any other number reads as true, anything else as the default.
bool ReadBoolean(const IniFile& file, const char* key, bool fallback) {
    bool number = false;
    const int value = file.Value(kViewer, key).trimmed().toInt(&number);
    return number ? value != 0 : fallback;
}

// A positive whole number of [Services]; anything else gives the default.
int ReadPositive(const IniFile& file, const char* key, int fallback) {
    bool number = false;
    const int value = file.Value(kServices, key).trimmed().toInt(&number);
    return number && value > 0 ? value : fallback;
}

}  // namespace

QString SettingsFilePath() {
    const QString beside = QCoreApplication::applicationDirPath() + "/" + kFileName;
    const QFileInfo portable(beside);
    if (portable.isFile() && portable.isWritable()) return beside;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/KezsViewer/" + kFileName;
}

ViewerSettings ReadSettings(const IniFile& file) {
    ViewerSettings settings;
    settings.statusBar = ReadBoolean(file, "Statusbar", settings.statusBar);
    settings.toolbar = ReadBoolean(file, "Toolbar", settings.toolbar);
    // The key keeps the spelling the settings files have always had.
    settings.antialiasing = ReadBoolean(file, "AntialisingOnZoom", settings.antialiasing);
    settings.theme = file.Value(kViewer, "Theme", settings.theme);
    settings.editor = file.Value(kViewer, "Editor");
    for (const auto& [key, value] : file.Entries(kPrograms)) settings.programs << value;
    settings.server = file.Value(kServices, "Server", QStringLiteral(KEZ_SERVER));
    settings.screenshotService = file.Value(kServices, "ScreenshotService").trimmed();
    settings.screensaverRuntimeSha256 = file.Value(kServices, "ScreensaverRuntimeSha256").trimmed();
    settings.pluginTimeoutSeconds =
        ReadPositive(file, "PluginTimeout", settings.pluginTimeoutSeconds);
    settings.networkTimeoutSeconds =
        ReadPositive(file, "NetworkTimeout", settings.networkTimeoutSeconds);
    settings.maxDownloadMB = ReadPositive(file, "MaxDownloadMB", settings.maxDownloadMB);
    settings.pluginsSha256 =
        file.Value(kServices, "PluginsSha256", QStringLiteral(KEZ_PLUGINS_SHA256)).trimmed();
    return settings;
}

void WriteSettings(const ViewerSettings& settings, IniFile& file) {
    const auto boolean = [](bool value) {
        return value ? QStringLiteral("1") : QStringLiteral("0");
    };
    file.SetValue(kViewer, "Statusbar", boolean(settings.statusBar));
    file.SetValue(kViewer, "Toolbar", boolean(settings.toolbar));
    file.SetValue(kViewer, "AntialisingOnZoom", boolean(settings.antialiasing));
    file.SetValue(kViewer, "Theme", settings.theme);
    // Every line of the section was read as a program, so the list replaces them all; keys
    // left over from a longer list (or odd names such as Program10) would come back twice.
    file.RemoveEntries(kPrograms);
    for (qsizetype i = 0; i < settings.programs.size(); ++i)
        file.SetValue(kPrograms, "Program" + QString::number(i + 1), settings.programs[i]);
}
