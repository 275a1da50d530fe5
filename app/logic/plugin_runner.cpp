/*
 * Finds plug-in programs and runs them synchronously from the caller's point of view. FindProgram
 * searches the plug-in folders, then the search path; both lists can be overridden through
 * setters. RunAndWait starts a QProcess and spins a local event loop until the process ends, fails
 * to start, hits the time limit or is cancelled. running_ counts the processes currently inside
 * that loop.
 */
#include "app/logic/plugin_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

PluginRunner& PluginRunner::Instance() {
    static PluginRunner runner;
    return runner;
}

QStringList PluginRunner::PluginFolders() const {
    if (pluginFolders_) return *pluginFolders_;
    QStringList folders = {QCoreApplication::applicationDirPath() + "/KezsViewer"};
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty()) folders << data + "/KezsViewer";
    return folders;
}

QStringList PluginRunner::SearchPath() const {
    if (searchPath_) return *searchPath_;
    // PATH is split with the platform's list separator, and empty entries are dropped.
    return qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
}

namespace {
bool IsExecutableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}
}  // namespace

QString PluginRunner::FindProgram(const QString& pluginName, const QString& systemName) const {
    for (const QString& folder : PluginFolders()) {
        // Within each folder the bare name is tried before the ".exe" name, and every plug-in
        // folder is searched before the search path.
        for (const QString& name : {pluginName, pluginName + ".exe"}) {
            const QString path = QDir(folder).filePath(name);
            if (IsExecutableFile(path)) return path;
        }
    }
    if (systemName.isEmpty()) return QString();
    for (const QString& folder : SearchPath()) {
        const QString path = QDir(folder).filePath(systemName);
        if (IsExecutableFile(path)) return path;
    }
    return QString();
}

bool PluginRunner::RunAndWait(const QString& program, const QStringList& arguments,
                              const QString& outputFile, int* exitCode) {
    // Set up front, so every early return leaves -1.
    if (exitCode) *exitCode = -1;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(outputFile.isEmpty() ? QProcess::nullDevice() : outputFile);
    process.setStandardErrorFile(QProcess::nullDevice());

    bool stopped = false;  // killed at the time limit or cancelled
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Other process errors do not end the wait; only a failure to start would otherwise leave the
    // loop waiting for a finished signal that never comes.
    connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) loop.quit();
    });
    auto stop = [&] {
        stopped = true;
        process.kill();
    };
    connect(&limit, &QTimer::timeout, &loop, stop);
    // One Cancel reaches every RunAndWait currently waiting, nested ones included, since each
    // connects its own stop.
    connect(this, &PluginRunner::CancelRequested, &loop, stop);

    process.start();
    // A program that has not started within 10 seconds fails without touching running_ or emitting
    // any signal.
    if (!process.waitForStarted(10000)) return false;
    ++running_;
    emit ProcessStarted();
    limit.start(timeLimitMs_);
    // The window keeps painting while the program works; another open may run nested here.
    if (process.state() != QProcess::NotRunning) loop.exec();
    // After a kill, this waits up to 5 seconds for the process to end before its status is read.
    if (process.state() != QProcess::NotRunning) process.waitForFinished(5000);
    --running_;
    emit ProcessFinished();
    // A crash counts as not ended, just like a kill, and leaves exitCode at -1.
    const bool ended = !stopped && process.exitStatus() == QProcess::NormalExit;
    if (ended && exitCode) *exitCode = process.exitCode();
    return ended;
}

void PluginRunner::Cancel() {
    emit CancelRequested();
}
