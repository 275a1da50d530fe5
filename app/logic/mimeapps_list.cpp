#include "app/logic/mimeapps_list.h"

namespace {

bool IsHeader(const QString& line) {
    return line.trimmed().startsWith('[');
}

QString HeaderOf(const QString& section) {
    return "[" + section + "]";
}

// The key of a "type=entries" line, without the blanks the format allows around "=".
QString KeyOf(const QString& line) {
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || line.trimmed().startsWith('#')) return {};
    return line.left(equals).trimmed();
}

}  // namespace

MimeAppsList::MimeAppsList(const QByteArray& text) {
    if (text.isEmpty()) return;
    lines_ = QString::fromUtf8(text).split('\n');
    // The newline that ends the last line does not start another one.
    if (lines_.back().isEmpty()) lines_.removeLast();
}

QByteArray MimeAppsList::Text() const {
    QByteArray text;
    for (const QString& line : lines_) text += line.toUtf8() + '\n';
    return text;
}

int MimeAppsList::SectionStart(const QString& section) const {
    const QString header = HeaderOf(section);
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].trimmed() == header) return i;
    return -1;
}

int MimeAppsList::SectionEnd(int start) const {
    int end = start + 1;
    while (end < lines_.size() && !IsHeader(lines_[end])) ++end;
    return end;
}

int MimeAppsList::TypeLine(int start, const QString& type) const {
    const int end = SectionEnd(start);
    for (int i = start + 1; i < end; ++i)
        if (KeyOf(lines_[i]) == type) return i;
    return -1;
}

int MimeAppsList::EnsureTypeLine(const QString& section, const QString& type) {
    int start = SectionStart(section);
    if (start < 0) {
        if (!lines_.isEmpty() && !lines_.back().trimmed().isEmpty()) lines_.append(QString());
        lines_.append(HeaderOf(section));
        start = lines_.size() - 1;
    }
    if (const int line = TypeLine(start, type); line >= 0) return line;
    // After the section's last line that is not blank, so a blank line before the next
    // section stays where it is.
    int at = SectionEnd(start);
    while (at > start + 1 && lines_[at - 1].trimmed().isEmpty()) --at;
    lines_.insert(at, type + "=");
    return at;
}

qsizetype MimeAppsList::ValueStart(int line) const {
    const QString& text = lines_[line];
    qsizetype at = text.indexOf('=') + 1;
    while (at < text.size() && text[at].isSpace()) ++at;
    return at;
}

QStringList MimeAppsList::Entries(int line) const {
    QStringList entries;
    for (const QString& entry : lines_[line].mid(ValueStart(line)).split(';'))
        if (!entry.trimmed().isEmpty()) entries.append(entry.trimmed());
    return entries;
}

bool MimeAppsList::CutEntry(int line, const QString& entry) {
    QString& text = lines_[line];
    const qsizetype valueStart = ValueStart(line);
    // The blanks at the end of the line (a CR of CR LF line ends among them) stay.
    qsizetype end = text.size();
    while (end > valueStart && text[end - 1].isSpace()) --end;
    for (qsizetype from = valueStart; from < end;) {
        qsizetype to = text.indexOf(';', from);
        if (to < 0 || to > end) to = end;
        if (text.mid(from, to - from).trimmed() == entry) {
            if (to < end)
                text.remove(from, to - from + 1);  // with its ";"
            else if (from > valueStart && text[from - 1] == ';')
                text.remove(from - 1, to - from + 1);  // the last one, with the ";" before it
            else
                text.remove(from, to - from);
            return true;
        }
        from = to + 1;
    }
    return false;
}

bool MimeAppsList::MakeDefault(const QString& type, const QString& entry) {
    const int line = EnsureTypeLine(kDefaultApplications, type);
    const QStringList entries = Entries(line);
    if (!entries.isEmpty() && entries.front() == entry) return false;
    const bool added = !CutEntry(line, entry);
    lines_[line].insert(ValueStart(line), entry + ';');
    return added;
}

bool MimeAppsList::AddAssociation(const QString& type, const QString& entry) {
    const int line = EnsureTypeLine(kAddedAssociations, type);
    if (Entries(line).contains(entry)) return false;
    // The entries before stay as they are written; a last one without its ";" gets one
    // before the program's, which goes with it again.
    // Before the blanks at the end of the line (a CR of CR LF line ends among them).
    QString& text = lines_[line];
    qsizetype end = text.size();
    while (end > ValueStart(line) && text[end - 1].isSpace()) --end;
    if (Entries(line).isEmpty() || text[end - 1] == ';')
        text.insert(end, entry + ';');
    else
        text.insert(end, ';' + entry);
    return true;
}

void MimeAppsList::Remove(const QString& section, const QString& type, const QString& entry) {
    const int start = SectionStart(section);
    if (start < 0) return;
    const int line = TypeLine(start, type);
    if (line < 0 || !CutEntry(line, entry)) return;
    if (Entries(line).isEmpty()) lines_.removeAt(line);
}

void MimeAppsList::RemoveSectionIfEmpty(const QString& section) {
    const int start = SectionStart(section);
    if (start < 0) return;
    const int end = SectionEnd(start);
    for (int i = start + 1; i < end; ++i)
        if (!lines_[i].trimmed().isEmpty()) return;
    // The header goes with the blank lines up to the next section; at the end of the file,
    // the blank line that parted it from the section before goes too.
    int first = start;
    if (end == lines_.size() && first > 0 && lines_[first - 1].trimmed().isEmpty()) --first;
    lines_.erase(lines_.begin() + first, lines_.begin() + end);
}
