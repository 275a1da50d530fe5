// The settings file's INI text: sections in square brackets and key=value lines, read and
// written in file order. Section and key names compare without regard to letter case, as
// INI files always have; values are taken verbatim up to the line's end (the first "="
// splits a line, so values may hold "=", "," and "\"). Lines this program does not know
// about stay as they are when the file is written back.
#pragma once

#include <QString>
#include <utility>
#include <vector>

class IniFile {
  public:
    // Reads the file; false (and an empty file) when it is missing or unreadable.
    bool Load(const QString& path);
    // Parses INI text (LF or CR LF line ends).
    void Parse(const QString& text);

    // The value of the first `key` in `section`, or `fallback`.
    QString Value(const QString& section, const QString& key,
                  const QString& fallback = QString()) const;
    // Every key=value line of `section`, in file order.
    std::vector<std::pair<QString, QString>> Entries(const QString& section) const;

    // Replaces the value of the first `key` in `section`, or adds the line at the end of the
    // section (a new section goes at the end of the file).
    void SetValue(const QString& section, const QString& key, const QString& value);

    // Drops every key=value line of `section`; its header and comments stay.
    void RemoveEntries(const QString& section);

    QString Text() const;
    // Writes the text atomically, making the folder when it is missing. False with `error`
    // set on failure; the old file is then left as it was.
    bool Save(const QString& path, QString* error = nullptr) const;

  private:
    struct Line {
        QString text;     // as it stands in the file
        QString section;  // the section it lies in
        QString key;      // empty for section headers, comments and blank lines
        QString value;
    };
    std::vector<Line> lines_;
};
