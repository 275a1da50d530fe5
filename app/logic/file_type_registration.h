// Registers the extensions the viewer opens with the user's desktop, and takes the
// registration back. Everything goes to the user's own folders: a MIME package for the
// extensions no other program has claimed, the program's desktop entry and icons, and the
// program's lines in mimeapps.list. A record of what was added lets "unregister" take out
// exactly that.
#pragma once

#include <QString>
#include <QStringList>

// What registering an extension does with it.
struct ExtensionAssociation {
    // The types files of the extension have: the program's own type when nobody claims the
    // extension, else the picture types of the shared MIME database that claim it, else the
    // other types that claim it.
    QStringList types;
    // Own or picture types: the program becomes their default. Other programs' types (C
    // headers, RPM packages) only get the program added to their list.
    bool makeDefault = true;
    bool ownType = true;
};

class FileTypeRegistration {
  public:
    // `program`: the executable the desktop entry runs.
    explicit FileTypeRegistration(QString program);

    // The association of an upper-case extension, from the shared MIME database as it is now
    // (the program's own types in it do not count).
    static ExtensionAssociation AssociationOf(const QString& extension);
    // Ticked at the window's first showing: every extension but the everyday ones other
    // programs open (BMP, JPG, JPEG, GIF, PNG, SCR, HTM) and those another program's
    // non-picture type claims.
    static bool TickedByDefault(const QString& extension);
    // The supported extensions ticked by default, each once.
    static QStringList DefaultExtensions();

    // Registers `extensions` together with those registered before, then has the desktop
    // read the changes. Files that cannot be written are left out and reported, one message
    // each; an empty list means everything was written. Registering the same extensions
    // again leaves every file as it was.
    QStringList Register(const QStringList& extensions);
    // Takes out what registering added, and nothing else; the messages as for Register.
    QStringList Unregister();

    // Where the files go, from the XDG folders of the moment.
    static QString MimePackagePath();
    static QString DesktopEntryPath();
    static QString MimeAppsListPath();
    static QString RecordPath();
    static QStringList IconPaths();

  private:
    QString program_;
};
