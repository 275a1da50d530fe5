// The picture addresses of a web page, found by a plain scan of its text for "<img" tags, and
// the file name each address is saved under.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The pieces of a page address that relative picture addresses are resolved against.
struct PageAddress {
    QString scheme;  // the text before "://"
    QString host;    // after "://" up to the path, the query or the fragment
    QString base;    // the address up to and including the last "/" of its path
};

// True when the address has "://" and its scheme is http or https (any letter case).
bool IsWebPageAddress(const QString& address);
PageAddress SplitPageAddress(const QString& address);

// At most this many "<img" tags of a page are looked at.
constexpr int kMaxImageTags = 10000;

// Every "<img" tag (exactly these lower-case letters) of `page`, up to kMaxImageTags: its
// src="..." (or src='...') value resolved against `pageAddress`. A tag without a source gives
// the base address itself. Duplicates are dropped; the list is sorted by code unit.
QStringList CollectImageAddresses(const QByteArray& page, const QString& pageAddress);

// The file name a picture address is saved under: its text after the last "/", "\" or ":".
// Empty when that cannot name a file of the folder: empty, "." or "..", a NUL, or more than
// 255 bytes.
QString TargetName(const QString& address);
