// The main menu's "Convert file" submenu, which makes a Commodore 64 or Atari program of a
// picture file beside it, and its "ASCII Art" item, which writes the shown picture as text.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QString>
#include <functional>

class OpenPipeline;
struct ExecutableConversion;

class ConversionTools : public QObject {
    Q_OBJECT

  public:
    // Adds the submenu and the item to `menu`. Dialogs and messages belong to `window`; the
    // ASCII art is made of the picture `pipeline` shows.
    ConversionTools(QWidget* window, QMenu* menu, OpenPipeline& pipeline);
    // A window closed during an export gives the cursor back; the worker finishes on its own.
    ~ConversionTools() override;

    QMenu* ConvertFileMenu() const { return convertFileMenu_; }
    QAction* AsciiArtItem() const { return asciiArtItem_; }

    // A conversion's menu item: the open dialog with its filter, then ConvertFile.
    void ConvertFromDialog(const ExecutableConversion& conversion);
    // Writes the program beside `fileName`; shows the message and returns false when the file
    // is not of the conversion's size, cannot be read, or the program cannot be written.
    bool ConvertFile(const ExecutableConversion& conversion, const QString& fileName);

    // "ASCII Art": the save dialog, then ExportAsciiArtTo.
    void ExportAsciiArt();
    // Starts writing the shown picture as text to `fileName` with the extension ".txt". The
    // text is built and written on a worker thread from a copy of the picture, under a busy
    // cursor; AsciiArtFinished reports the end. False when no picture is shown or an export
    // is still running.
    bool ExportAsciiArtTo(const QString& fileName);
    bool ExportRunning() const { return exportRunning_; }

    // Tests answer the dialogs with these instead: the open dialog gets its filter.
    void SetOpenNameProvider(std::function<QString(const QString& filter)> provider) {
        openNameProvider_ = std::move(provider);
    }
    void SetSaveNameProvider(std::function<QString()> provider) {
        saveNameProvider_ = std::move(provider);
    }

  signals:
    // An export ended: `error` is empty when the file was written, else shown to the user.
    void AsciiArtFinished(const QString& error);

  private:
    void ExportFinished(const QString& error);
    QString StartFolder() const;

    QWidget* window_;
    OpenPipeline& pipeline_;
    QMenu* convertFileMenu_ = nullptr;
    QAction* asciiArtItem_ = nullptr;
    bool exportRunning_ = false;
    std::function<QString(const QString&)> openNameProvider_;
    std::function<QString()> saveNameProvider_;
};
