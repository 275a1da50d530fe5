// The "Register file extensions" window: the list and its first ticks, the ticks kept by
// CANCEL, REGISTER and UNREGISTER on the user's folders (temporary ones here), and a file
// that cannot be written told in a message box.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "app/logic/file_type_registration.h"
#include "app/main_window.h"
#include "tests/support/temp_dir.h"
#include "tools/tool_windows.h"

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main window with its tool windows, writing into folders of its own.
struct RegisterFixture {
    TempDir dir;
    MainWindow form{{}};
    RegisterFormatsWindow* window = nullptr;

    RegisterFixture() {
        setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
        setenv("PKGSYSTEM_ENABLE_FSYNC", "0", 1);
        CreateToolWindows(&form);
        window = form.findChild<RegisterFormatsWindow*>();
        if (!window) qFatal("no register window");
    }
    template <typename T>
    T* Part(const char* name) {
        T* part = window->findChild<T*>(name);
        if (!part) qFatal("no part named %s", name);
        return part;
    }
    QListWidget* List() { return Part<QListWidget>("ExtensionList"); }
    void Open() {
        form.findChild<QAction*>("RegisterFormatsItem")->trigger();
        if (!QTest::qWaitForWindowExposed(window)) qFatal("the window did not show");
    }
    void Click(const char* button) { QTest::mouseClick(Part<QPushButton>(button), Qt::LeftButton); }
    void TickOnly(const QStringList& extensions) {
        for (int row = 0; row < List()->count(); ++row) {
            QListWidgetItem* item = List()->item(row);
            item->setCheckState(extensions.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    Qt::CheckState Tick(const QString& extension) {
        return List()->findItems(extension, Qt::MatchExactly).front()->checkState();
    }
};

}  // namespace

class RegisterFormatsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Unticked with "0 formats" until shown; the first showing ticks all but the everyday
    // formats and says how many there are; the user's ticks survive CANCEL and the next
    // showing. Duplicates stay in the list and are registered once.
    void FirstShowingTicksTheDefaultsAndCancelKeepsTheTicks() {
        RegisterFixture fixture;
        QListWidget* list = fixture.List();
        QCOMPARE(fixture.Part<QLabel>("CountLabel")->text(), QString("0 formats"));
        QCOMPARE(list->count(), 338);
        QCOMPARE(list->findItems("BM", Qt::MatchExactly).size(), 2);
        QStringList texts;
        for (int row = 0; row < list->count(); ++row) {
            QCOMPARE(list->item(row)->checkState(), Qt::Unchecked);
            texts << list->item(row)->text();
        }
        QStringList sorted = texts;
        sorted.sort();
        QCOMPARE(texts, sorted);

        fixture.Open();
        QCOMPARE(fixture.Part<QLabel>("CountLabel")->text(), QString("Supported: 338+ formats"));
        for (const char* extension : {"BMP", "JPG", "JPEG", "GIF", "PNG", "SCR", "HTM"})
            QVERIFY2(fixture.Tick(extension) == Qt::Unchecked, extension);
        for (const char* extension : {"KOA", "B&W", "TGA"})
            QVERIFY2(fixture.Tick(extension) == Qt::Checked, extension);
        for (QListWidgetItem* item : list->findItems("BM", Qt::MatchExactly))
            QCOMPARE(item->checkState(), Qt::Checked);
        // Five columns: the sixth entry starts the second row under the first.
        const QRect first = list->visualItemRect(list->item(0));
        for (int column = 1; column < RegisterFormatsWindow::kColumns; ++column) {
            const QRect cell = list->visualItemRect(list->item(column));
            QVERIFY(cell.top() == first.top() && cell.left() > first.left());
        }
        const QRect sixth = list->visualItemRect(list->item(RegisterFormatsWindow::kColumns));
        QVERIFY(sixth.left() == first.left() && sixth.top() > first.top());

        list->findItems("KOA", Qt::MatchExactly).front()->setCheckState(Qt::Unchecked);
        list->findItems("PNG", Qt::MatchExactly).front()->setCheckState(Qt::Checked);
        fixture.Click("CancelButton");
        QVERIFY(!fixture.window->isVisible());
        fixture.Open();
        QCOMPARE(fixture.Tick("KOA"), Qt::Unchecked);
        QCOMPARE(fixture.Tick("PNG"), Qt::Checked);
        const QStringList ticked = fixture.window->TickedExtensions();
        QCOMPARE(ticked.count("BM"), 1);
        QVERIFY(!ticked.contains("KOA") && ticked.contains("PNG"));
        QVERIFY(!QFileInfo::exists(FileTypeRegistration::MimePackagePath()));
    }

    // REGISTER writes the ticked extensions and closes; UNREGISTER takes them back and closes.
    void RegisterAndUnregisterChangeTheUsersFolders() {
        RegisterFixture fixture;
        fixture.Open();
        fixture.TickOnly({"KOA", "B&W"});
        fixture.Click("RegisterButton");
        QVERIFY(!fixture.window->isVisible());
        const QByteArray package = Contents(FileTypeRegistration::MimePackagePath());
        QVERIFY(package.contains("image/x-kezsviewer-koa") &&
                package.contains("image/x-kezsviewer-b-26w"));
        QCOMPARE(package.count("<mime-type "), 2);
        QVERIFY(Contents(FileTypeRegistration::MimeAppsListPath())
                    .contains("image/x-kezsviewer-koa=kezsviewer.desktop;"));

        fixture.Open();
        fixture.Click("UnregisterButton");
        QVERIFY(!fixture.window->isVisible());
        QVERIFY(!QFileInfo::exists(FileTypeRegistration::MimePackagePath()));
        QVERIFY(!QFileInfo::exists(FileTypeRegistration::MimeAppsListPath()));
    }

    // A file that cannot be written is named in a message box once the window has closed;
    // the rest is written.
    void UnwritableFileIsToldInAMessageBox() {
        RegisterFixture fixture;
        const QString blocked = Q(fixture.dir.Write("config-is-a-file", std::string("x")));
        setenv("XDG_CONFIG_HOME", qPrintable(blocked), 1);
        fixture.Open();
        fixture.TickOnly({"KOA"});
        QString message;
        QTimer::singleShot(0, [&message] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) qFatal("no message box came up");
            message = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        fixture.Click("RegisterButton");
        QCOMPARE(message, "Could not register file types: " + blocked + "/mimeapps.list");
        QVERIFY(!fixture.window->isVisible());
        QVERIFY(Contents(FileTypeRegistration::MimePackagePath()).contains("*.koa"));
    }
};

QTEST_MAIN(RegisterFormatsWindowTest)
#include "register_formats_window_test.moc"
