// "About": the program's name, version and notices, a link to its web page, and UPDATE?, which
// asks the web site whether a newer version exists.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "app/logic/update_check.h"
#include "tools/tool_window.h"

// A label that reads as a link: red under the mouse, black otherwise; a click calls back.
class LinkLabel : public QLabel {
    Q_OBJECT

  public:
    explicit LinkLabel(QWidget* parent);

  signals:
    void Clicked();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Colour(const char* colour);
};

class AboutWindow : public ToolWindow {
    Q_OBJECT

  public:
    explicit AboutWindow(QWidget* parent);

    // The web site the link and the update check use (empty: the link is hidden and the check
    // fails at once), and how long the check may take.
    void SetService(const QString& server, int timeoutMs);
    UpdateCheck& Check() { return check_; }

  private:
    void UpdateClicked();
    void CheckFinished(UpdateCheck::Outcome outcome);
    void OpenPage();
    // Where the window goes for its next showing: the middle of the main window.
    void CentreOnParent();

    UpdateCheck check_;
    QString server_;
    int timeoutMs_ = 15000;
    QLabel* versionLabel_;
    LinkLabel* link_;
    QPushButton* updateButton_;
};
