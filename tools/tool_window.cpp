#include "tools/tool_window.h"

#include <QLabel>
#include <QLayout>
#include <QToolButton>

#include "app/icons.h"
#include "app/title_panel.h"

TToolWindow::TToolWindow(const QString& objectName, const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      topPanel_(new TitlePanel(title, this)),
      body_(new QVBoxLayout) {
    setObjectName(objectName);
    setWindowTitle(title);
    topPanel_->setObjectName("TopPanel");
    auto* close = new QToolButton(topPanel_);
    close->setObjectName("CloseButton");
    close->setAutoRaise(true);
    close->setIcon(DrawButtonIcon(ButtonPicture::Close, palette().color(QPalette::WindowText)));
    close->setToolTip("Close");
    topPanel_->layout()->addWidget(close);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(topPanel_);
    body_->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(body_);
}
