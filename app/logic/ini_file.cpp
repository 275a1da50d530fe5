/*
 * Keeps the file as a list of Line records, each holding its text as read plus its section and,
 * for key=value lines, the parsed key and value. Lookups scan this list in file order. SetValue
 * and RemoveEntries edit it in place, rewriting only the lines they touch. Text joins the stored
 * texts back, so untouched lines come out unchanged except that every line now ends in LF.
 */
#include "app/logic/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool IniFile::Load(const QString& path) {
    lines_.clear();
    QFile file(path);
    // lines_ was already cleared, so a failed load leaves no lines behind.
    if (!file.open(QIODevice::ReadOnly)) return false;
    Parse(QString::fromUtf8(file.readAll()));
    return true;
}

void IniFile::Parse(const QString& text) {
    lines_.clear();
    QString section;
    for (QString line : text.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        // A header line records the section it opens, set below; every other line records the
        // current section. Lines before any header have an empty section.
        Line parsed{line, section, QString(), QString()};
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            parsed.section = section;
        } else if (!trimmed.startsWith(';') && line.contains('=')) {
            const qsizetype equals = line.indexOf('=');
            parsed.key = line.left(equals).trimmed();
            parsed.value = line.mid(equals + 1);
        }
        lines_.push_back(parsed);
    }
    // The text's final line end leaves an empty last line that is no line of the file.
    if (!lines_.empty() && lines_.back().text.isEmpty()) lines_.pop_back();
}

QString IniFile::Value(const QString& section, const QString& key, const QString& fallback) const {
    for (const Line& line : lines_)
        if (!line.key.isEmpty() && SameName(line.section, section) && SameName(line.key, key))
            return line.value;
    return fallback;
}

std::vector<std::pair<QString, QString>> IniFile::Entries(const QString& section) const {
    std::vector<std::pair<QString, QString>> entries;
    for (const Line& line : lines_)
        if (!line.key.isEmpty() && SameName(line.section, section))
            entries.emplace_back(line.key, line.value);
    return entries;
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value) {
    std::size_t lastOfSection = lines_.size();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (!SameName(line.section, section)) continue;
        if (!line.key.isEmpty() && SameName(line.key, key)) {
            line.value = value;
            // The rewritten line drops any blanks that stood around "=".
            line.text = line.key + "=" + value;
            return;
        }
        // Blank lines at a section's end stay between it and the next one.
        if (!line.text.trimmed().isEmpty()) lastOfSection = i;
    }
    const Line added{key + "=" + value, section, key, value};
    // No line belongs to the section, so it is appended with its header, after a blank separator
    // line unless the file already ends in one.
    if (lastOfSection == lines_.size()) {
        if (!lines_.empty() && !lines_.back().text.isEmpty())
            lines_.push_back({QString(), lines_.back().section, QString(), QString()});
        lines_.push_back({"[" + section + "]", section, QString(), QString()});
        lines_.push_back(added);
        return;
    }
    lines_.insert(lines_.begin() + std::ptrdiff_t(lastOfSection) + 1, added);
}

void IniFile::RemoveEntries(const QString& section) {
    std::erase_if(lines_, [&](const Line& line) {
        return !line.key.isEmpty() && SameName(line.section, section);
    });
}

QString IniFile::Text() const {
    QString text;
    for (const Line& line : lines_) text += line.text + '\n';
    return text;
}

bool IniFile::Save(const QString& path, QString* error) const {
    // The result of mkpath is not checked; a folder that could not be made shows up as a failed
    // open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray bytes = Text().toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error) *error = file.errorString();
    return false;
}
