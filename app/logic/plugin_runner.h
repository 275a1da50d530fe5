// Where plug-in programs are found and how they are run: as child processes with an argument
// list (never through a shell), standard input closed, within a time limit, cancellable, while
// the window keeps handling its events.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

class PluginRunner : public QObject {
    Q_OBJECT

  public:
    static PluginRunner& Instance();

    // Folders searched first for a program under its plug-in file name (with or without
    // ".exe"): "KezsViewer" next to the program, then in the user's data folder.
    QStringList PluginFolders() const;
    void SetPluginFolders(const QStringList& folders) { pluginFolders_ = folders; }
    // Folders searched next for programs whose system names are unambiguous; by default the
    // folders of PATH.
    QStringList SearchPath() const;
    void SetSearchPath(const QStringList& folders) { searchPath_ = folders; }

    // A process still running after this long is killed and its stage fails.
    int TimeLimitMs() const { return timeLimitMs_; }
    void SetTimeLimitMs(int milliseconds) { timeLimitMs_ = milliseconds; }

    // Full path of an executable program: `pluginName` in the plug-in folders, then
    // `systemName` (when not empty) on the search path; empty when neither is there.
    QString FindProgram(const QString& pluginName, const QString& systemName) const;

    // Runs the program and waits for it; standard output goes to `outputFile` when given.
    // True when it ran to its end; false when it could not start, was killed at the time
    // limit or was cancelled. `exitCode`, when given, receives the program's exit status
    // (-1 when it did not run to its end).
    bool RunAndWait(const QString& program, const QStringList& arguments,
                    const QString& outputFile = QString(), int* exitCode = nullptr);

    bool Running() const { return running_ > 0; }

  public slots:
    // Ends the running program; its stage fails.
    void Cancel();

  signals:
    void ProcessStarted();
    void ProcessFinished();
    void CancelRequested();

  private:
    PluginRunner() = default;

    std::optional<QStringList> pluginFolders_;
    std::optional<QStringList> searchPath_;
    int timeLimitMs_ = 60000;
    std::atomic<int> running_ = 0;  // kezconv runs plug-ins on several threads
};
