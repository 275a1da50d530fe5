/*
 * Provides the frame that every tool window derives from: a frameless dialog with a title panel
 * holding a close button, and a body layout below it. Subclasses fill the body through Body, and
 * may finish it with AddButtonRow.
 */
#include "tools/tool_window.h"

#include <QLabel>
#include <QLayout>
#include <QToolButton>

#include "app/icons.h"
#include "app/title_panel.h"

// Being frameless, the dialog has no system title bar, so the title panel and the close button
// take its place.
ToolWindow::ToolWindow(const QString& objectName, const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      titlePanel_(new TitlePanel(title, this)),
      body_(new QVBoxLayout) {
    setObjectName(objectName);
    setWindowTitle(title);
    titlePanel_->setObjectName("TitlePanel");
    titlePanel_->setAttribute(Qt::WA_StyledBackground);  // the theme colours it as the main one
    auto* close = new QToolButton(titlePanel_);
    close->setObjectName("CloseButton");
    close->setAutoRaise(true);
    // The icon is drawn once, in the text colour the palette has when the window is built.
    close->setIcon(DrawButtonIcon(ButtonPicture::Close, palette().color(QPalette::WindowText)));
    close->setToolTip("Close");
    titlePanel_->layout()->addWidget(close);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // The one-pixel margin leaves a border around the title panel and the body.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(titlePanel_);
    body_->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(body_);
}

void ToolWindow::AddButtonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout();
    // The leading stretch pushes the buttons to the right edge, in the order given.
    row->addStretch(1);
    for (QWidget* button : buttons) row->addWidget(button);
    body_->addLayout(row);
}
