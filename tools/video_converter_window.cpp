/*
 * Builds the converter frame and runs a conversion that a subclass supplies on a worker thread.
 * OkClicked asks MakeConversion for the job and makes a ConversionControl whose progress callback
 * queues bar updates back to the window's thread. It then starts a QThread that stores the result
 * in outcome_. QThread::finished brings control back to Finished, which releases the thread and
 * control and acts on the status. Running() is just worker_ being non-null, so Open, OkClicked and
 * reject all key off that pointer, and only Finished clears it.
 */
#include "tools/video_converter_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>

VideoConverterWindow::VideoConverterWindow(const QString& objectName, const QString& title,
                                           QWidget* parent)
    : ToolWindow(objectName, title, parent),
      inputBox_(new QLineEdit(this)),
      outputBox_(new QLineEdit(this)),
      progressBar_(new QProgressBar(this)),
      okButton_(new QPushButton("OK", this)),
      cancelButton_(new QPushButton("Cancel", this)) {
    inputBox_->setObjectName("InputBox");
    outputBox_->setObjectName("OutputBox");
    progressBar_->setObjectName("ProgressBar");
    okButton_->setObjectName("OkButton");
    cancelButton_->setObjectName("CancelButton");
    // Read-only, so the texts change only through SetInputFile and SetOutputFile, which subclasses
    // may override.
    for (QLineEdit* box : {inputBox_, outputBox_}) {
        box->setReadOnly(true);
        box->setMinimumWidth(320);
    }
    auto* inputButton = new QPushButton("...", this);
    auto* outputButton = new QPushButton("...", this);
    inputButton->setObjectName("InputButton");
    outputButton->setObjectName("OutputButton");
    for (QPushButton* button : {inputButton, outputButton}) button->setFixedWidth(32);
    progressBar_->setTextVisible(false);
    // A range of 0 to 1 at value 0 shows an empty bar; a range of 0 to 0 would make Qt show a busy
    // indicator instead.
    progressBar_->setRange(0, 1);
    progressBar_->setValue(0);

    auto* files = new QGridLayout();
    files->addWidget(new QLabel("Input file", this), 0, 0, 1, 2);
    files->addWidget(inputBox_, 1, 0);
    files->addWidget(inputButton, 1, 1);
    files->addWidget(new QLabel("Output file", this), 2, 0, 1, 2);
    files->addWidget(outputBox_, 3, 0);
    files->addWidget(outputButton, 3, 1);
    Body()->addLayout(files);
    Body()->addWidget(progressBar_);
    AddButtonRow({okButton_, cancelButton_});

    connect(inputButton, &QPushButton::clicked, this, [this] {
        const QString name = AskInputFile();
        // An empty name means the dialog was dismissed, so the box keeps its text.
        if (!name.isEmpty()) SetInputFile(name);
    });
    connect(outputButton, &QPushButton::clicked, this, [this] {
        const QString name = AskOutputFile();
        if (!name.isEmpty()) SetOutputFile(name);
    });
    connect(okButton_, &QPushButton::clicked, this, &VideoConverterWindow::OkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &VideoConverterWindow::reject);
}

VideoConverterWindow::~VideoConverterWindow() {
    // The worker's lambda captures this, so the window must not be destroyed under it: Cancel asks
    // the conversion to stop, and wait blocks until the thread has returned.
    if (!worker_) return;
    control_->Cancel();
    worker_->wait();
}

void VideoConverterWindow::Open() {
    // Reopening during a run keeps the bar's current progress.
    if (!Running()) progressBar_->setValue(0);
    // Runs before open so a subclass fills its extra controls before the window shows.
    Opening();
    open();
}

void VideoConverterWindow::SetInputFile(const QString& fileName) {
    inputBox_->setText(fileName);
}

void VideoConverterWindow::SetOutputFile(const QString& fileName) {
    outputBox_->setText(fileName);
}

void VideoConverterWindow::reject() {
    // Only a stop request; the window stays open, and Finished later sees Cancelled and empties
    // the bar.
    if (Running()) {
        control_->Cancel();
        return;
    }
    QDialog::reject();
}

void VideoConverterWindow::OkClicked() {
    if (Running()) return;
    Conversion conversion = MakeConversion();
    // An empty std::function means the boxes name no conversion yet; nothing starts and no message
    // is shown.
    if (!conversion) return;
    lastFailure_.clear();
    okButton_->setEnabled(false);
    progressBar_->setRange(0, 1);
    progressBar_->setValue(0);
    // Progress comes from the worker; it reaches the bar through the window's event queue, and
    // is dropped should the window be gone by then.
    control_ = std::make_shared<ConversionControl>([this](int done, int total) {
        QMetaObject::invokeMethod(
            this,
            [this, done, total] {
                // max(total, 1) keeps the range non-empty: total 0 with done 0 gives 0..1 at 0,
                // not a busy indicator.
                progressBar_->setRange(0, std::max(total, 1));
                progressBar_->setValue(done);
            },
            Qt::QueuedConnection);
    });
    // The thread holds its own share of the control, so the control lives for the whole run even
    // after Finished resets control_.
    worker_ = QThread::create([this, conversion = std::move(conversion), control = control_] {
        outcome_ = conversion(*control);
    });
    // finished is emitted on the worker thread, so this connection is queued and Finished runs on
    // the window's thread after the worker has returned.
    connect(worker_, &QThread::finished, this, &VideoConverterWindow::Finished);
    worker_->start();
}

void VideoConverterWindow::Finished() {
    // Deleted later rather than at once, because the thread's own finished signal is what called
    // this.
    worker_->deleteLater();
    // Clearing worker_ first makes Running() false before the outcome is handled, so Cancel or OK
    // pressed from here on behave as on an idle window.
    worker_ = nullptr;
    control_.reset();
    okButton_->setEnabled(true);
    // Moved out so outcome_ starts the next run empty.
    const ConversionOutcome outcome = std::move(outcome_);
    // Emitted before accept, so listeners learn of the end before the window closes.
    emit ConversionEnded(int(outcome.status));
    switch (outcome.status) {
        case ConversionOutcome::Status::Done:
            progressBar_->setValue(progressBar_->maximum());
            accept();
            break;
        case ConversionOutcome::Status::Failed: {
            lastFailure_ = QString::fromStdString(outcome.message);
            // Shown without waiting for it, so that nothing runs nested under the box.
            auto* box = new QMessageBox(QMessageBox::Warning, "Kez's Viewer", lastFailure_,
                                        QMessageBox::Ok, this);
            box->setObjectName("FailureMessage");
            box->setAttribute(Qt::WA_DeleteOnClose);
            // open returns at once, and WA_DeleteOnClose frees the box once the user closes it.
            box->open();
            break;
        }
        case ConversionOutcome::Status::Cancelled:
            progressBar_->setValue(0);
            break;
    }
}
