// The user's mimeapps.list, edited line by line: the program puts its entry into the lines of
// the types it opens and takes it out again, and leaves every other section, line, comment
// and entry as it was written, so that taking it out gives back the bytes of before.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class MimeAppsList {
  public:
    static constexpr const char* kDefaultApplications = "Default Applications";
    static constexpr const char* kAddedAssociations = "Added Associations";

    explicit MimeAppsList(const QByteArray& text = {});
    QByteArray Text() const;

    // Puts `entry` first in the line of `type` in [Default Applications]; the entries that were
    // there follow it. A line that already starts with it is left alone. True when `entry` was
    // not in the line before.
    bool MakeDefault(const QString& type, const QString& entry);
    // Adds `entry` at the end of the line of `type` in [Added Associations], where programs the
    // user picked keep their place before it. True when it was not there before.
    bool AddAssociation(const QString& type, const QString& entry);
    // Takes `entry` out of the line of `type` in `section`; a line left empty goes.
    void Remove(const QString& section, const QString& type, const QString& entry);

    bool HasSection(const QString& section) const { return SectionStart(section) >= 0; }
    // Drops the header of `section` when no line follows it up to the next section.
    void RemoveSectionIfEmpty(const QString& section);

  private:
    // The line index of the section's header, or -1.
    int SectionStart(const QString& section) const;
    // The index after the section's last line.
    int SectionEnd(int start) const;
    // The line of `type` in the section, or -1.
    int TypeLine(int start, const QString& type) const;
    // The line of `type` in `section`, made (and the section with it) when missing.
    int EnsureTypeLine(const QString& section, const QString& type);
    // Where the value of a "type=entries" line starts, after "=" and the blanks after it.
    qsizetype ValueStart(int line) const;
    QStringList Entries(int line) const;
    // Cuts `entry` with its ";" out of the line, leaving the rest as written; false when the
    // line does not name it.
    bool CutEntry(int line, const QString& entry);

    QStringList lines_;
};
