// "Scan Image": a scanner chosen among those SANE finds, its mode and resolution, and the
// scan on a worker thread with its progress and Cancel.
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSpinBox>
#include <QThread>
#include <memory>

#include "app/logic/sane_scan.h"
#include "app/main_window.h"

namespace {

// The mode and resolution of the scan; false when the user cancels.
bool AskScanSettings(QWidget* parent, const ScanChoices& choices,
                     std::vector<ScanSetting>& settings) {
    // When the device offers neither modes nor a resolution range, no dialog appears, settings
    // stay empty and the scan goes ahead.
    if (choices.modes.isEmpty() && choices.maxResolution <= 0) return true;
    QDialog dialog(parent);
    dialog.setObjectName("ScanSettingsDialog");
    dialog.setWindowTitle("Scan Image");
    auto* form = new QFormLayout(&dialog);
    auto* mode = new QComboBox(&dialog);
    mode->setObjectName("ScanMode");
    mode->addItems(choices.modes);
    // On this non-editable combo box, a mode not in the list leaves the current item unchanged.
    mode->setCurrentText(choices.mode);
    if (!choices.modes.isEmpty()) form->addRow("Mode", mode);
    auto* resolution = new QSpinBox(&dialog);
    resolution->setObjectName("ScanResolution");
    // The range is set first so that setValue clamps the starting resolution into it; for example,
    // a range of 75–600 turns 1200 into 600.
    resolution->setRange(choices.minResolution, choices.maxResolution);
    resolution->setValue(choices.resolution);
    resolution->setSuffix(" dpi");
    if (choices.maxResolution > 0) form->addRow("Resolution", resolution);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Only rows that were shown become settings, as name/value strings; the resolution is sent as
    // its number without " dpi".
    if (!choices.modes.isEmpty()) settings.push_back({"mode", mode->currentText()});
    if (choices.maxResolution > 0)
        settings.push_back({"resolution", QString::number(resolution->value())});
    return true;
}

}  // namespace

// The scanner is held by a shared_ptr because the Cancel slot captures a copy of it.
void MainWindow::ScanImage() {
    auto scanner = std::make_shared<SaneScanner>();
    const std::vector<ScannerDevice> devices = scanner->Devices();
    if (devices.empty()) {
        QMessageBox::warning(this, "Kez's Viewer", "Please install SANE drivers for your scanner");
        return;
    }
    QStringList names;
    for (const ScannerDevice& device : devices) names.append(device.description);
    bool chosen = false;
    const QString name =
        QInputDialog::getItem(this, "Scan Image", "Scanner", names, 0, false, &chosen);
    if (!chosen) return;
    // When two scanners share a description, indexOf returns the first match, so the first device
    // with that text is used.
    const QString device = devices[std::size_t(names.indexOf(name))].name;
    std::vector<ScanSetting> settings;
    if (!AskScanSettings(this, scanner->Choices(device), settings)) return;

    // Updates are capped at 99 (see below). A QProgressDialog resets itself on reaching its
    // maximum, so it stays open until the scan returns.
    QProgressDialog progress("Scanning...", "Cancel", 0, 100, this);
    progress.setObjectName("ScanProgress");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    connect(&progress, &QProgressDialog::canceled, this, [scanner] { scanner->Cancel(); });
    ScanResult result;
    QEventLoop waiting;
    // Scan runs on a worker thread and writes result by reference. The function does not leave
    // until the thread is waited for, so result, settings and device are still there when the
    // thread uses them.
    QThread* worker = QThread::create([&] {
        result = scanner->Scan(device, settings, [&progress](int percent) {
            // Each percentage is posted to the dialog's own GUI thread. After Cancel the dialog's
            // value stops changing.
            QMetaObject::invokeMethod(&progress, [&progress, percent] {
                if (!progress.wasCanceled()) progress.setValue(std::min(percent, 99));
            });
        });
    });
    // The local loop keeps the dialog and its Cancel button responsive until the thread finishes.
    // wait() then makes sure it has ended before delete.
    connect(worker, &QThread::finished, &waiting, &QEventLoop::quit);
    worker->start();
    waiting.exec();
    worker->wait();
    delete worker;
    // Progress updates still queued refer to the dialog: they run before it goes.
    QCoreApplication::processEvents();
    progress.reset();
    // Only Failed shows a message; any other status that is not Ok, such as a cancelled scan,
    // returns silently.
    if (result.status == ScanStatus::Failed) {
        QMessageBox::warning(this, "Kez's Viewer", result.message);
        return;
    }
    if (result.status != ScanStatus::Ok) return;
    effects_.WaitForEffect();
    effects_.ClearUndo();
    pipeline_.ShowCapturedPicture(std::move(result.picture), false);
}
