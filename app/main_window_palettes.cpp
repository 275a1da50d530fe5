// The main window's palette commands: "From Palette" with its window, and "From Custom
// Palette" with a palette file.
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "app/logic/palette_commands.h"
#include "app/main_window.h"
#include "tools/palette_window.h"

bool MainWindow::PaletteMenuClick(const EffectMenuItem& item) {
    if (OpensPaletteWindow(item)) {
        ShowPaletteWindow();
        return true;
    }
    if (item.action != EffectMenuAction::RunDisplay || (item.id != -6 && item.id != -7))
        return false;
    ConvertToPaletteFile(item.id == -7);
    return true;
}

void MainWindow::ShowPaletteWindow() {
    auto* window = findChild<PaletteWindow*>();
    if (!window || !pipeline_.HasPicture()) return;
    // The preview and APPLY work on the picture as it is now: the last effect in place, the
    // animation stopped on the frame shown.
    effects_.WaitForEffect();
    pipeline_.AnimationTimer().stop();
    window->Open(pipeline_.Bitmap(), [this](const QString& name, bool dither) {
        RunNamedPalette(effects_, name, dither);
    });
}

void MainWindow::ConvertToPaletteFile(bool dither) {
    if (!pipeline_.HasPicture()) return;
    const QStringList filters = PaletteFileFilters();
    QString filter = filters[1];
    const QString start =
        pipeline_.CurrentFile().isEmpty() ? QString() : QFileInfo(pipeline_.CurrentFile()).path();
    const QString fileName =
        QFileDialog::getOpenFileName(this, "Open Palette", start, filters.join(";;"), &filter);
    if (fileName.isEmpty()) return;
    effects_.WaitForEffect();
    if (!RunPaletteFile(effects_, fileName, dither))
        QMessageBox::warning(this, "Kez's Viewer", "Invalid Palette File");
}
