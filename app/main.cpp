// Kez's Viewer: for now a plain window showing the picture named on the command line.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "core/bitmap32.h"
#include "readers/read_image.h"

namespace {

// The display bitmap wrapped as a QImage without copying; the bitmap must outlive the image.
QImage WrapBitmap(const TBitmap32& bitmap) {
    return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                  bitmap.Width() * 4, QImage::Format_ARGB32);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Kez's Viewer");

    QWidget window;
    window.setWindowTitle("Kez's Viewer");
    auto* layout = new QVBoxLayout(&window);
    auto* scroll = new QScrollArea;
    auto* picture = new QLabel;
    auto* status = new QLabel;
    scroll->setWidget(picture);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setStyleSheet("background: black");
    layout->addWidget(scroll);
    layout->addWidget(status);

    TBitmap32 bitmap;
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const std::string fileName = arguments[1].toStdString();
        TQBitmap raster;
        ReadResult result;
        std::string message;
        try {
            result = ReadImage(fileName, "", raster);
            if (result != kReadOk) message = ReadResultMessage(result, fileName);
        } catch (const std::exception& error) {
            result = ReadResult(255);
            message = ReadResultMessage(result, fileName) + ": " + error.what();
        }
        if (result == kReadOk) {
            bitmap = QBitmapToBitmap32(raster);
            picture->setPixmap(QPixmap::fromImage(WrapBitmap(bitmap)));
            picture->adjustSize();
            status->setText(QString("%1    %2x%3")
                                .arg(arguments[1].section('/', -1))
                                .arg(bitmap.Width())
                                .arg(bitmap.Height()));
        } else {
            status->setStyleSheet("color: red");
            status->setText(QString::fromStdString(message));
        }
    } else {
        status->setText("Usage: kezview PICTURE");
    }
    window.resize(900, 650);
    window.show();
    return application.exec();
}
