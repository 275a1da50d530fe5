/*
 * Adds file conversion and ASCII art export commands to a menu. Each entry of
 * ExecutableConversions gets an item that asks for a file, through a dialog or a test provider,
 * and converts it on the GUI thread, with a warning box on failure. The ASCII art item asks for a
 * save name. ExportAsciiArtTo then writes a copy of the picture on the global thread pool, and a
 * QPromise watched by a QFutureWatcher brings the error text back to the GUI thread. There,
 * ExportFinished clears exportRunning_, restores the busy cursor and emits AsciiArtFinished.
 * exportRunning_ allows one export at a time.
 */
#include "app/conversion_tools.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>

#include "app/logic/open_pipeline.h"
#include "writers/executables/conversions.h"
#include "writers/text/ascii_art.h"

namespace {

constexpr const char* kAsciiArtFilter = "TXT - Ascii Art|*.txt";

// "KOA - Koala Painter|*.koa" as a Qt name filter. Name filters match case-sensitively on some
// systems, so the pattern is offered in lower and upper case.
QString NameFilter(const char* descriptionAndPattern) {
    const QStringList parts = QString::fromLatin1(descriptionAndPattern).split('|');
    // Example: "KOA - Koala Painter|*.koa" becomes "KOA - Koala Painter (*.koa *.KOA)".
    return parts[0] + " (" + parts[1].toLower() + " " + parts[1].toUpper() + ")";
}

}  // namespace

ConversionTools::ConversionTools(QWidget* window, QMenu* menu, OpenPipeline& pipeline)
    : QObject(window), window_(window), pipeline_(pipeline) {
    setObjectName("ConversionTools");
    menu->addSeparator();
    convertFileMenu_ = menu->addMenu("Convert file");
    convertFileMenu_->setObjectName("ConvertFileMenu");
    for (const ExecutableConversion& conversion : ExecutableConversions()) {
        QAction* item = convertFileMenu_->addAction(conversion.menuCaption);
        item->setObjectName(QString(conversion.name) + "Item");
        // The lambda keeps a reference to the table entry, so that entry must stay valid for as
        // long as the item can be triggered.
        connect(item, &QAction::triggered, this,
                [this, &conversion] { ConvertFromDialog(conversion); });
    }
    asciiArtItem_ = menu->addAction("ASCII Art");
    asciiArtItem_->setObjectName("AsciiArtItem");
    connect(asciiArtItem_, &QAction::triggered, this, &ConversionTools::ExportAsciiArt);
    // Offered while a picture is shown and no export is running.
    connect(menu, &QMenu::aboutToShow, this,
            [this] { asciiArtItem_->setEnabled(pipeline_.HasPicture() && !exportRunning_); });
}

ConversionTools::~ConversionTools() {
    // The watcher is a child of this object, and its finished connection uses this object as
    // context, so ExportFinished cannot run once this object is gone. The cursor pushed by
    // ExportAsciiArtTo is popped here instead.
    if (exportRunning_) QApplication::restoreOverrideCursor();
}

QString ConversionTools::StartFolder() const {
    const QString current = pipeline_.CurrentFile();
    // An empty folder leaves the dialog's starting folder to Qt.
    return current.isEmpty() ? QString() : QFileInfo(current).path();
}

void ConversionTools::ConvertFromDialog(const ExecutableConversion& conversion) {
    // ";;" separates the two filters, so the user can switch to "All files" and pick a file of any
    // extension.
    const QString filter = NameFilter(conversion.openFilter) + ";;All files (*)";
    const QString fileName =
        openNameProvider_
            ? openNameProvider_(filter)
            : QFileDialog::getOpenFileName(window_, conversion.menuCaption, StartFolder(), filter);
    // A cancelled dialog or an empty provider answer gives an empty name, and nothing happens.
    if (!fileName.isEmpty()) ConvertFile(conversion, fileName);
}

bool ConversionTools::ConvertFile(const ExecutableConversion& conversion, const QString& fileName) {
    // The conversion runs to its end before this returns, blocking the window meanwhile.
    const ConversionOutcome outcome = ConvertPictureFile(conversion, fileName.toStdString());
    if (outcome.succeeded) return true;
    QMessageBox::warning(window_, "Kez's Viewer", QString::fromStdString(outcome.message));
    return false;
}

void ConversionTools::ExportAsciiArt() {
    if (!pipeline_.HasPicture() || exportRunning_) return;
    QString fileName;
    if (saveNameProvider_) {
        fileName = saveNameProvider_();
    } else {
        QFileDialog dialog(window_, "ASCII Art");
        dialog.setObjectName("AsciiArtDialog");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(NameFilter(kAsciiArtFilter));
        dialog.setDefaultSuffix("txt");
        const QString current = pipeline_.CurrentFile();
        if (!current.isEmpty()) {
            const QFileInfo file(current);
            // Proposes the shown file's folder and base name with ".txt", for example
            // /pics/car.koa becomes /pics/car.txt. completeBaseName keeps inner dots, so a.b.koa
            // gives a.b.txt.
            dialog.selectFile(file.path() + "/" + file.completeBaseName() + ".txt");
        }
        // The list is checked before front() is called, since front() needs a non-empty list.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            fileName = dialog.selectedFiles().front();
    }
    if (!fileName.isEmpty()) ExportAsciiArtTo(fileName);
}

bool ConversionTools::ExportAsciiArtTo(const QString& fileName) {
    // These guards are repeated here because this method is also called directly, not only from
    // ExportAsciiArt.
    if (!pipeline_.HasPicture() || exportRunning_) return false;
    exportRunning_ = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The worker owns a copy of the picture, so the window may open another meanwhile; should
    // the window close first, the worker still completes (or cleanly abandons) its file.
    auto picture = std::make_shared<const TBitmap32>(pipeline_.Bitmap().Clone());
    // The promise is shared with the worker so that it outlives this call. The watcher is deleted
    // after delivering its result.
    auto promise = std::make_shared<QPromise<QString>>();
    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        // An empty string means success, as it does for AsciiArtFinished.
        ExportFinished(watcher->future().resultCount() ? watcher->future().result() : QString());
        watcher->deleteLater();
    });
    // The watcher is attached before the worker starts. Its finished signal reaches this object
    // through the GUI thread's event loop.
    watcher->setFuture(promise->future());
    promise->start();
    // The file name is converted on the GUI thread. The worker captures only copies and shared
    // pointers, never this object.
    QThreadPool::globalInstance()->start([promise, picture, name = fileName.toStdString()] {
        QString error;
        try {
            WriteAsciiArtFile(name, *picture);
        } catch (const std::exception& failure) {
            // A std::exception's message becomes the error text; the worker then still adds its
            // result and finishes.
            error = QString::fromStdString(failure.what());
        }
        // The worker adds one result per run, whether or not the write failed.
        promise->addResult(error);
        promise->finish();
    });
    return true;
}

void ConversionTools::ExportFinished(const QString& error) {
    // The flag is cleared before the signal, so a listener may start another export at once.
    exportRunning_ = false;
    QApplication::restoreOverrideCursor();
    emit AsciiArtFinished(error);
    // The modal box opens after the signal, so listeners have the outcome before the user
    // dismisses it.
    if (!error.isEmpty()) QMessageBox::critical(window_, "Kez's Viewer", error);
}
