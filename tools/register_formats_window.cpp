/*
 * Lists every supported extension as a checkbox item in a five-column grid. The default ticks are
 * applied on the first showing only, so the user's choices survive later showings. REGISTER passes
 * the ticked extensions, with duplicates removed, to a FileTypeRegistration bound to this
 * executable's path. UNREGISTER ignores the ticks. Either button closes the window and then
 * reports any failures.
 */
#include "tools/register_formats_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QScrollBar>

#include "app/logic/file_type_registration.h"
#include "readers/supported_extensions.h"

RegisterFormatsWindow::RegisterFormatsWindow(QWidget* parent)
    : ToolWindow("RegisterFormatsWindow", "Register file extensions", parent),
      extensionList_(new QListWidget(this)),
      countLabel_(new QLabel("0 formats", this)),
      registerButton_(new QPushButton("REGISTER", this)),
      unregisterButton_(new QPushButton("UNREGISTER", this)),
      cancelButton_(new QPushButton("CANCEL", this)) {
    extensionList_->setObjectName("ExtensionList");
    countLabel_->setObjectName("CountLabel");
    registerButton_->setObjectName("RegisterButton");
    unregisterButton_->setObjectName("UnregisterButton");
    cancelButton_->setObjectName("CancelButton");

    // The whole list, duplicates too, sorted and unticked until the first showing.
    for (const char* extension : SupportedExtensions()) {
        auto* item = new QListWidgetItem(extension, extensionList_);
        // The item is checkable but not selectable, so a click only toggles its tick.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The sort orders items by their text, which puts duplicates next to each other.
    extensionList_->sortItems();
    // Five columns, filled row by row, scrolled down.
    extensionList_->setFlow(QListView::LeftToRight);
    extensionList_->setWrapping(true);
    extensionList_->setResizeMode(QListView::Adjust);
    extensionList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    extensionList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QFontMetrics metrics = extensionList_->fontMetrics();
    // A cell is the width of the text "VOLLABEL" plus 40 pixels, and one text line plus 6 pixels
    // high.
    const QSize cell(metrics.horizontalAdvance("VOLLABEL") + 40, metrics.height() + 6);
    extensionList_->setGridSize(cell);
    // The fixed width holds exactly kColumns cells, plus the always-shown scroll bar, the frame on
    // both sides and 4 spare pixels. Wrapping then breaks the rows after the fifth column.
    extensionList_->setFixedWidth(kColumns * cell.width() +
                                  extensionList_->verticalScrollBar()->sizeHint().width() +
                                  2 * extensionList_->frameWidth() + 4);
    // Shows at least 16 rows before scrolling.
    extensionList_->setMinimumHeight(16 * cell.height());

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(countLabel_);
    buttons->addStretch(1);
    buttons->addWidget(registerButton_);
    buttons->addWidget(unregisterButton_);
    buttons->addWidget(cancelButton_);
    Body()->addWidget(extensionList_);
    Body()->addLayout(buttons);

    connect(registerButton_, &QPushButton::clicked, this, &RegisterFormatsWindow::RegisterClicked);
    connect(unregisterButton_, &QPushButton::clicked, this,
            &RegisterFormatsWindow::UnregisterClicked);
    // The ticks stay as they are for the next showing.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void RegisterFormatsWindow::showEvent(QShowEvent* event) {
    // Defaults are applied only once, so ticks the user changed stay as they were on later
    // showings.
    if (!prepared_) TickDefaults();
    ToolWindow::showEvent(event);
}

void RegisterFormatsWindow::TickDefaults() {
    // The flag is set first, so the defaults run once even if the loop below is interrupted.
    prepared_ = true;
    for (int row = 0; row < extensionList_->count(); ++row) {
        QListWidgetItem* item = extensionList_->item(row);
        item->setCheckState(FileTypeRegistration::TickedByDefault(item->text()) ? Qt::Checked
                                                                                : Qt::Unchecked);
    }
    // The count includes duplicate items, which is why it is shown as a lower bound with "+".
    countLabel_->setText(QString("Supported: %1+ formats").arg(extensionList_->count()));
}

QStringList RegisterFormatsWindow::TickedExtensions() const {
    QStringList ticked;
    for (int row = 0; row < extensionList_->count(); ++row) {
        const QListWidgetItem* item = extensionList_->item(row);
        // The contains check drops repeats, keeping the first one in list order. It is a linear
        // search per item.
        if (item->checkState() == Qt::Checked && !ticked.contains(item->text()))
            ticked.append(item->text());
    }
    return ticked;
}

void RegisterFormatsWindow::RegisterClicked() {
    FileTypeRegistration registration(QCoreApplication::applicationFilePath());
    Finish(registration.Register(TickedExtensions()));
}

void RegisterFormatsWindow::UnregisterClicked() {
    FileTypeRegistration registration(QCoreApplication::applicationFilePath());
    // Unregistering does not depend on the ticks.
    Finish(registration.Unregister());
}

void RegisterFormatsWindow::Finish(const QStringList& failures) {
    // The window closes before the warning appears. The warning is parented to the main window, so
    // it does not depend on this hidden dialog. An empty failure list shows nothing.
    accept();
    if (!failures.isEmpty())
        QMessageBox::warning(parentWidget(), "Kez's Viewer", failures.join('\n'));
}
