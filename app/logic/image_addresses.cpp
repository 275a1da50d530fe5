/*
 * Finds picture addresses by plain byte search, not by parsing HTML. CollectImageAddresses splits
 * the page address once with SplitPageAddress. For each "<img" it cuts the tag out up to the next
 * ">", takes its source with SourceValue and resolves that against the split parts with Resolve.
 * TargetName stands apart and turns one address into a file name.
 */
#include "app/logic/image_addresses.h"

#include <QByteArrayMatcher>
#include <QSet>
#include <algorithm>

namespace {

constexpr int kMaxFileNameBytes = 255;

// The source value of one tag: after the first src=" (a src=' counts as one), up to the next
// quote of either kind, or to the end of the tag when none follows.
QByteArray SourceValue(QByteArray tag) {
    const qsizetype single = tag.indexOf("src='");
    // Only this local copy is changed: the first src=' becomes src=", so the search below finds
    // whichever of the two forms comes first.
    if (single >= 0) tag[single + 4] = '"';
    const qsizetype start = tag.indexOf("src=\"");
    if (start < 0) return {};
    // 5 is the length of src=" and skips past the opening quote.
    const qsizetype from = start + 5;
    qsizetype end = from;
    while (end < tag.size() && tag[end] != '"' && tag[end] != '\'') ++end;
    return tag.mid(from, end - from);
}

QString Resolve(const QString& value, const PageAddress& page) {
    if (value.startsWith("//")) return page.scheme + ":" + value;
    if (value.startsWith('/')) return page.scheme + "://" + page.host + value;
    if (value.startsWith("http:", Qt::CaseInsensitive) ||
        value.startsWith("https:", Qt::CaseInsensitive))
        return value;
    return page.base + value;
}

}  // namespace

bool IsWebPageAddress(const QString& address) {
    const qsizetype marker = address.indexOf("://");
    if (marker < 0) return false;
    const QString scheme = address.left(marker).toLower();
    return scheme == "http" || scheme == "https";
}

PageAddress SplitPageAddress(const QString& address) {
    PageAddress parts;
    const qsizetype marker = address.indexOf("://");
    parts.scheme = marker < 0 ? QString() : address.left(marker);
    const qsizetype hostStart = marker < 0 ? 0 : marker + 3;
    // The query and the fragment may hold "/" too; they are not part of the folder.
    qsizetype pathEnd = address.size();
    // The path ends at the earlier of "?" and "#", so a "/" inside the query cannot move the
    // folder.
    for (const QChar stop : {QChar('?'), QChar('#')}) {
        const qsizetype at = address.indexOf(stop, hostStart);
        if (at >= 0) pathEnd = std::min(pathEnd, at);
    }
    const qsizetype slash = address.indexOf('/', hostStart);
    const qsizetype hostEnd = slash >= 0 && slash < pathEnd ? slash : pathEnd;
    parts.host = address.mid(hostStart, hostEnd - hostStart);
    // An address of the host alone ("http://example.org") has the root as its folder.
    if (hostEnd == pathEnd)
        parts.base = address.left(hostEnd) + "/";
    else
        parts.base = address.left(address.lastIndexOf('/', pathEnd - 1) + 1);
    return parts;
}

QStringList CollectImageAddresses(const QByteArray& page, const QString& pageAddress) {
    const PageAddress parts = SplitPageAddress(pageAddress);
    static const QByteArrayMatcher kTagStart("<img");
    QSet<QString> seen;
    QStringList addresses;
    qsizetype position = 0;
    for (int tags = 0; tags < kMaxImageTags; ++tags) {
        const qsizetype found = kTagStart.indexIn(page, position);
        if (found < 0) break;
        const qsizetype close = page.indexOf('>', found);
        // A "<img" with no ">" after it gives an empty tag and therefore the base address.
        const QByteArray tag = close < 0 ? QByteArray() : page.mid(found, close - found + 1);
        const QString address = Resolve(QString::fromUtf8(SourceValue(tag)), parts);
        if (!seen.contains(address)) {
            seen.insert(address);
            addresses << address;
        }
        // Searching again 4 bytes on, past "<img", keeps the same tag from being found twice;
        // every tag counts toward the limit, duplicates included.
        position = found + 4;
    }
    std::sort(addresses.begin(), addresses.end());
    return addresses;
}

QString TargetName(const QString& address) {
    qsizetype last = -1;
    for (const QChar separator : {QChar('/'), QChar('\\'), QChar(':')})
        last = std::max(last, address.lastIndexOf(separator));
    const QString name = address.mid(last + 1);
    if (name.isEmpty() || name == "." || name == ".." || name.contains(QChar(0)) ||
        name.toUtf8().size() > kMaxFileNameBytes)
        return {};
    return name;
}
