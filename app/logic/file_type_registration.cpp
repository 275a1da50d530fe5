#include "app/logic/file_type_registration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamWriter>
#include <memory>
#include <optional>

#include "app/logic/desktop_entry.h"
#include "app/logic/desktop_icons.h"
#include "app/logic/mimeapps_list.h"
#include "readers/supported_extensions.h"

namespace {

constexpr const char* kFailureMessage = "Could not register file types: ";
constexpr const char* kUnregisterFailureMessage = "Could not unregister file types: ";
// The icon of the picture files the program's own types describe.
constexpr const char* kPictureIconName = "kezsviewer-picture";
// The helper programs that rebuild the desktop's caches take well under a second; a stuck
// one must not hold the window.
constexpr int kToolTimeoutMs = 10000;

// Extensions other programs are expected to keep by default: everyday formats, screen savers
// and web pages.
const QStringList kUntickedByDefault = {"BMP", "JPG", "JPEG", "GIF", "PNG", "SCR", "HTM"};

QString DataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// The icons the program copies, each with its place under the data folder.
struct IconFile {
    QByteArray (*svg)();
    const char* place;
};
constexpr IconFile kIcons[] = {
    {ProgramIconSvg, "icons/hicolor/scalable/apps/kezsviewer.svg"},
    {PictureIconSvg, "icons/hicolor/scalable/mimetypes/kezsviewer-picture.svg"},
};

// What registering has added so far, one "kind value" line each: "extension KOA" for the
// extensions registered, "file PATH" for the files it made (absolute paths),
// "default TYPE" and "added TYPE" for the lines of mimeapps.list it put the program into,
// "section NAME" for the sections of mimeapps.list it started.
struct Record {
    QStringList extensions;
    QStringList files;
    QStringList defaults;
    QStringList added;
    QStringList sections;

    QStringList* ListOf(const QString& kind) {
        if (kind == "extension") return &extensions;
        if (kind == "file") return &files;
        if (kind == "default") return &defaults;
        if (kind == "added") return &added;
        if (kind == "section") return &sections;
        return nullptr;
    }
    QByteArray Text() const {
        QByteArray text;
        const auto write = [&text](const char* kind, const QStringList& values) {
            for (const QString& value : values) text += kind + (" " + value.toUtf8()) + "\n";
        };
        write("extension", extensions);
        write("file", files);
        write("default", defaults);
        write("added", added);
        write("section", sections);
        return text;
    }
};

void AddOnce(QStringList& list, const QString& value) {
    if (!list.contains(value)) list.append(value);
}

Record ReadRecord() {
    Record record;
    QFile file(FileTypeRegistration::RecordPath());
    if (!file.open(QIODevice::ReadOnly)) return record;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        const qsizetype space = text.indexOf(' ');
        if (space <= 0) continue;
        if (QStringList* list = record.ListOf(text.left(space)))
            AddOnce(*list, text.mid(space + 1));
    }
    return record;
}

std::optional<QByteArray> ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// Writes `bytes` to `path` in one step (the old file stays whole until the new one is
// complete); a file that already holds them is not touched. False when it cannot be written.
bool WriteIfChanged(const QString& path, const QByteArray& bytes) {
    if (ReadFile(path) == bytes) return true;
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}

QByteArray MimePackage(const QList<std::pair<QString, QString>>& ownTypes) {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    writer.writeStartElement("mime-info");
    writer.writeDefaultNamespace("http://www.freedesktop.org/standards/shared-mime-info");
    for (const auto& [extension, type] : ownTypes) {
        writer.writeStartElement("mime-type");
        writer.writeAttribute("type", type);
        writer.writeTextElement("comment", extension + " Picture");
        writer.writeEmptyElement("glob");
        writer.writeAttribute("pattern", "*." + extension.toLower());
        writer.writeEmptyElement("icon");
        writer.writeAttribute("name", kPictureIconName);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

QByteArray DesktopEntry(const QString& program, const QStringList& types) {
    QString text =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Kez's Viewer\n"
        "GenericName=Image Viewer\n"
        "Comment=View and convert pictures, from today's formats to those of old home "
        "computers\n"
        "Exec=" +
        DesktopExecValue(program) +
        "\n"
        "Icon=kezsviewer\n"
        "Terminal=false\n"
        "Categories=Graphics;Viewer;\n";
    if (!types.isEmpty()) text += "MimeType=" + types.join(';') + ";\n";
    return text.toUtf8();
}

// One of the programs that rebuild the desktop's caches, run on one folder.
struct CacheTool {
    QString name;
    QString folder;
    std::unique_ptr<QProcess> process;
    QString failure;
};

// Has the desktop read the MIME packages and the desktop entries again. The programs run side
// by side, and every time, not only after a change, so that a run that failed before is made
// good. Their failures come back as messages.
QStringList RunTools() {
    CacheTool tools[] = {{"update-mime-database", DataHome() + "/mime", nullptr, {}},
                         {"update-desktop-database", DataHome() + "/applications", nullptr, {}}};
    for (CacheTool& tool : tools) {
        if (!QFileInfo(tool.folder).isDir()) continue;
        const QString program = QStandardPaths::findExecutable(tool.name);
        if (program.isEmpty()) {
            tool.failure = tool.name + " is not installed";
            continue;
        }
        tool.process = std::make_unique<QProcess>();
        // The caches are made from the packages again on every run: syncing each of the
        // several hundred files they write to disk would cost seconds and save nothing.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PKGSYSTEM_ENABLE_FSYNC", "0");
        tool.process->setProcessEnvironment(environment);
        tool.process->start(program, {tool.folder});
    }
    QStringList failures;
    for (CacheTool& tool : tools) {
        if (QProcess* process = tool.process.get()) {
            if (!process->waitForFinished(kToolTimeoutMs)) {
                tool.failure = process->error() == QProcess::FailedToStart
                                   ? tool.name + " did not start"
                                   : tool.name + " did not finish";
                process->kill();
                process->waitForFinished();
            } else if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
                tool.failure = tool.name + " failed: " +
                               QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
            }
        }
        if (!tool.failure.isEmpty())
            failures.append("Could not update the desktop's file types: " + tool.failure);
    }
    return failures;
}

}  // namespace

FileTypeRegistration::FileTypeRegistration(QString program) : program_(std::move(program)) {}

QString FileTypeRegistration::MimePackagePath() {
    return DataHome() + "/mime/packages/kezsviewer.xml";
}

QString FileTypeRegistration::DesktopEntryPath() {
    return DataHome() + "/applications/" + kDesktopEntryName;
}

QString FileTypeRegistration::MimeAppsListPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/mimeapps.list";
}

QString FileTypeRegistration::RecordPath() {
    return DataHome() + "/kezsviewer/registered-file-types";
}

QStringList FileTypeRegistration::IconPaths() {
    QStringList paths;
    for (const IconFile& icon : kIcons) paths.append(DataHome() + "/" + icon.place);
    return paths;
}

ExtensionAssociation FileTypeRegistration::AssociationOf(const QString& extension) {
    static const QMimeDatabase database;
    QStringList pictureTypes;
    QStringList otherTypes;
    for (const QMimeType& type : database.mimeTypesForFileName("x." + extension.toLower())) {
        const QString name = type.name();
        if (IsOwnMimeType(name)) continue;
        AddOnce(name.startsWith("image/") ? pictureTypes : otherTypes, name);
    }
    if (!pictureTypes.isEmpty()) return {pictureTypes, true, false};
    if (!otherTypes.isEmpty()) return {otherTypes, false, false};
    return {{OwnMimeTypeFor(extension)}, true, true};
}

bool FileTypeRegistration::TickedByDefault(const QString& extension) {
    return !kUntickedByDefault.contains(extension) && AssociationOf(extension).makeDefault;
}

QStringList FileTypeRegistration::DefaultExtensions() {
    QStringList extensions;
    for (const char* extension : SupportedExtensions())
        if (TickedByDefault(extension)) AddOnce(extensions, extension);
    return extensions;
}

QStringList FileTypeRegistration::Register(const QStringList& extensions) {
    Record record = ReadRecord();
    const Record before = record;
    for (const QString& extension : extensions) AddOnce(record.extensions, extension.toUpper());

    QList<std::pair<QString, QString>> ownTypes;
    QStringList defaultTypes;
    QStringList addedTypes;
    for (const QString& extension : record.extensions) {
        const ExtensionAssociation association = AssociationOf(extension);
        if (association.ownType) ownTypes.append({extension, association.types.front()});
        for (const QString& type : association.types)
            AddOnce(association.makeDefault ? defaultTypes : addedTypes, type);
    }

    QStringList failures;
    // Writes one of the files the program owns, noting it when registering made it.
    const auto writeOwnFile = [&](const QString& path, const QByteArray& bytes) {
        const bool existed = QFileInfo::exists(path);
        if (!WriteIfChanged(path, bytes))
            failures.append(kFailureMessage + path);
        else if (!existed)
            AddOnce(record.files, path);
    };
    if (!ownTypes.isEmpty()) writeOwnFile(MimePackagePath(), MimePackage(ownTypes));
    for (const IconFile& icon : kIcons) writeOwnFile(DataHome() + "/" + icon.place, icon.svg());
    writeOwnFile(DesktopEntryPath(), DesktopEntry(program_, defaultTypes));

    const QString listPath = MimeAppsListPath();
    const std::optional<QByteArray> oldList = ReadFile(listPath);
    MimeAppsList list(oldList.value_or(QByteArray()));
    Record listRecord = record;
    for (const char* section :
         {MimeAppsList::kDefaultApplications, MimeAppsList::kAddedAssociations}) {
        const bool existed = list.HasSection(section);
        const QStringList& types =
            section == MimeAppsList::kDefaultApplications ? defaultTypes : addedTypes;
        for (const QString& type : types) {
            const bool added = section == MimeAppsList::kDefaultApplications
                                   ? list.MakeDefault(type, kDesktopEntryName)
                                   : list.AddAssociation(type, kDesktopEntryName);
            if (added)
                AddOnce(section == MimeAppsList::kDefaultApplications ? listRecord.defaults
                                                                      : listRecord.added,
                        type);
        }
        if (!existed && list.HasSection(section)) AddOnce(listRecord.sections, section);
    }
    if (!oldList && list.Text().isEmpty()) {
        // Nothing to say in a file that is not there.
    } else if (WriteIfChanged(listPath, list.Text())) {
        if (!oldList) AddOnce(listRecord.files, listPath);
        record = listRecord;
    } else {
        failures.append(kFailureMessage + listPath);
    }

    if (record.Text() != before.Text() && !WriteIfChanged(RecordPath(), record.Text()))
        failures.append(kFailureMessage + RecordPath());
    failures += RunTools();
    return failures;
}

QStringList FileTypeRegistration::Unregister() {
    const Record record = ReadRecord();
    QStringList failures;
    const QString listPath = MimeAppsListPath();
    bool listEmptied = false;
    if (const std::optional<QByteArray> oldList = ReadFile(listPath)) {
        MimeAppsList list(*oldList);
        for (const QString& type : record.defaults)
            list.Remove(MimeAppsList::kDefaultApplications, type, kDesktopEntryName);
        for (const QString& type : record.added)
            list.Remove(MimeAppsList::kAddedAssociations, type, kDesktopEntryName);
        for (const QString& section : record.sections) list.RemoveSectionIfEmpty(section);
        listEmptied = list.Text().isEmpty();
        // A list registering made goes when nothing but the program's lines was in it.
        if (!(listEmptied && record.files.contains(listPath)) &&
            !WriteIfChanged(listPath, list.Text()))
            failures.append(kUnregisterFailureMessage + listPath);
    }
    for (const QString& path : record.files) {
        if (path == listPath && !listEmptied) continue;
        if (QFileInfo::exists(path) && !QFile::remove(path))
            failures.append(kUnregisterFailureMessage + path);
    }

    // The record stays while anything it names is still there, so that another try can
    // finish the job.
    if (failures.isEmpty() && QFile::exists(RecordPath()) && !QFile::remove(RecordPath()))
        failures.append(kUnregisterFailureMessage + RecordPath());
    failures += RunTools();
    return failures;
}
