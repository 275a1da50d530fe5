// "Register file extensions": the supported extensions in a check list, for the user to pick
// those the desktop opens with the viewer. The first showing ticks the defaults; the ticks
// stay between showings. REGISTER and UNREGISTER hand the work to FileTypeRegistration.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <functional>

#include "tools/tool_window.h"

class RegisterFormatsWindow : public ToolWindow {
    Q_OBJECT

  public:
    static constexpr int kColumns = 5;
    // Where the window tells the user what could not be done; tests replace it.
    using Report = std::function<void(const QStringList& failures)>;

    explicit RegisterFormatsWindow(QWidget* parent);

    // The extensions ticked now, in the list's order, each once.
    QStringList TickedExtensions() const;
    void SetReport(Report report) { report_ = std::move(report); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void TickDefaults();
    void RegisterClicked();
    void UnregisterClicked();
    void Finish(const QStringList& failures);

    QListWidget* extensionList_;
    QLabel* countLabel_;
    QPushButton* registerButton_;
    QPushButton* unregisterButton_;
    QPushButton* cancelButton_;
    bool prepared_ = false;
    Report report_;
};
