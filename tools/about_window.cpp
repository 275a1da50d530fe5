/*
 * Builds the About dialog from the program's name and version, the notice, a link to the web page
 * and the UPDATE? and OK buttons, all stacked into the tool window's body. SetService sets the
 * server that both the link and the update check use, and the link's visibility follows the page
 * built from it. UPDATE? disables itself and starts check_. When check_ reports Finished,
 * CheckFinished re-enables the button and shows the outcome, offering the page when a newer
 * version exists. Whenever the dialog finishes it is moved to the middle of its parent, ready for
 * its next showing.
 */
#include "tools/about_window.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QUrl>

#include "app/logic/open_with.h"

namespace {

constexpr const char* kProgramName = "Kez's Viewer";
// Joined to the server by ServerPage both for the link's text and for the address OpenPage opens,
// so what the user reads is what gets opened.
constexpr const char* kPagePath = "/blog/viewer";

constexpr const char* kNotice =
    "Kez's Viewer comes with no warranty: it is offered as it is, and you use it at your own "
    "risk. Its author answers for no loss of data, damage or other harm that using it may "
    "cause, and promises nothing about what it is fit for.\n\n"
    "Kez's Viewer is freeware. You may use it at home and at work without paying for it, and "
    "give copies to others, as long as the copies are unchanged and nothing is charged.";

}  // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);  // the address comes from the settings file
    setCursor(Qt::PointingHandCursor);
    // Black is the resting colour, the one leaveEvent returns to.
    Colour("black");
}

void LinkLabel::Colour(const char* colour) {
    // The whole style sheet is rewritten on each change, so the underline is restated with every
    // colour.
    setStyleSheet(QString("color: %1; text-decoration: underline;").arg(colour));
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    Colour("red");
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    Colour("black");
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click counts only when the left button is released inside the label, so pressing and
    // dragging off it opens nothing; the base handler runs either way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
    QLabel::mouseReleaseEvent(event);
}

AboutWindow::AboutWindow(QWidget* parent)
    : ToolWindow("AboutWindow", "About", parent),
      versionLabel_(new QLabel(QString("version ") + kProgramVersion, this)),
      link_(new LinkLabel(this)),
      updateButton_(new QPushButton("UPDATE?", this)) {
    auto* name = new QLabel(kProgramName, this);
    name->setObjectName("ProgramNameLabel");
    name->setStyleSheet("font-size: 16pt; font-weight: bold;");
    Body()->addWidget(name);
    versionLabel_->setObjectName("VersionLabel");
    Body()->addWidget(versionLabel_);

    auto* notice = new QPlainTextEdit(kNotice, this);
    notice->setObjectName("NoticeText");
    notice->setReadOnly(true);
    notice->setMinimumSize(380, 150);
    Body()->addWidget(notice);

    link_->setObjectName("WebsiteLink");
    Body()->addWidget(link_);

    auto* buttons = new QHBoxLayout;
    updateButton_->setObjectName("UpdateButton");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OkButton");
    buttons->addWidget(updateButton_);
    buttons->addStretch();
    buttons->addWidget(ok);
    Body()->addLayout(buttons);

    // Runs once link_ exists, with the default timeout, so the link's text and visibility are set
    // before any caller's own SetService.
    SetService(QString(), timeoutMs_);
    connect(link_, &LinkLabel::Clicked, this, &AboutWindow::OpenPage);
    connect(updateButton_, &QPushButton::clicked, this, &AboutWindow::UpdateClicked);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(&check_, &UpdateCheck::Finished, this, &AboutWindow::CheckFinished);
    // finished fires for OK, Escape and the close button alike, so the position for the next
    // showing is set however the window was closed.
    connect(this, &QDialog::finished, this, &AboutWindow::CentreOnParent);
}

void AboutWindow::SetService(const QString& server, int timeoutMs) {
    server_ = server;
    timeoutMs_ = timeoutMs;
    const QString page = ServerPage(server_, kPagePath);
    link_->setText(page);
    // An empty page hides the link rather than leaving a blank underlined label.
    link_->setVisible(!page.isEmpty());
}

void AboutWindow::UpdateClicked() {
    // A click while a check is still running is ignored, besides the button being disabled.
    if (check_.Busy()) return;
    updateButton_->setEnabled(false);
    // The version sent is the one the window shows, without its "version " prefix.
    check_.Start(server_, versionLabel_->text().remove("version "), timeoutMs_);
}

void AboutWindow::CheckFinished(UpdateCheck::Outcome outcome) {
    // Re-enabled before any message box, since the boxes wait for the user.
    updateButton_->setEnabled(true);
    switch (outcome) {
        case UpdateCheck::Outcome::UpToDate:
            QMessageBox::information(this, kProgramName, "Your version is up-to-date");
            return;
        case UpdateCheck::Outcome::NewVersion:
            // Only Yes opens the page; No or closing the question leaves everything as it was.
            if (QMessageBox::question(this, kProgramName,
                                      "New version is available. Do you want to download?",
                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
                OpenPage();
            return;
        case UpdateCheck::Outcome::CouldNotConnect:
            QMessageBox::critical(this, kProgramName, "Could not connect to the server");
            return;
    }
}

void AboutWindow::OpenPage() {
    const QString page = ServerPage(server_, kPagePath);
    // Nothing opens when there is no page, as when no server has been set.
    if (!page.isEmpty()) QDesktopServices::openUrl(QUrl(page));
}

void AboutWindow::CentreOnParent() {
    if (QWidget* main = parentWidget()) {
        const QRect frame = main->frameGeometry();
        // Puts this window's centre on the parent frame's centre: a frame at (100,100) of 800 x
        // 600 has centre (499,399), a 400 x 300 window has rect centre (199,149), so it moves to
        // (300,250).
        move(frame.center() - rect().center());
    }
}
