// "Register file extensions": the supported extensions in a check list, for the user to pick
// those the desktop opens with the viewer. The first showing ticks the defaults; the ticks
// stay between showings. REGISTER and UNREGISTER hand the work to FileTypeRegistration.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "tools/tool_window.h"

class RegisterFormatsWindow : public ToolWindow {
    Q_OBJECT

  public:
    static constexpr int kColumns = 5;

    explicit RegisterFormatsWindow(QWidget* parent);

    // The extensions ticked now, in the list's order, each once.
    QStringList TickedExtensions() const;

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
};
