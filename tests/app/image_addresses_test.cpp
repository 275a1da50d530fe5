// The picture addresses of a page: the plain "<img" scan with its four ways of resolving a
// source, the tag cap, and the file names addresses are saved under.
#include "app/logic/image_addresses.h"

#include <QTest>

namespace {

const QString kPage = "http://h.org/dir/page.html";

}  // namespace

class ImageAddressesTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row pairs a page's raw bytes with the exact list expected back. Order and repeats
    // count, because Collect compares whole lists.
    void Collect_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QStringList>("addresses");
        const QString base = "http://h.org/dir/";
        QTest::newRow("relative") << QByteArray("<p><img src=\"a.png\"></p>")
                                  << QStringList{base + "a.png"};
        QTest::newRow("root") << QByteArray("<img src=\"/img/b.png\">")
                              << QStringList{"http://h.org/img/b.png"};
        // The source supplies the host, while the scheme "http:" comes from kPage.
        QTest::newRow("scheme-relative")
            << QByteArray("<img src=\"//c.org/c.png\">") << QStringList{"http://c.org/c.png"};
        // The scheme is matched in any case and kept as written. "http:e.png" counts as absolute
        // even without "//", so it is passed through untouched.
        QTest::newRow("absolute, any case")
            << QByteArray("<img src=\"HTTPS://d.org/d.png\"><img src=\"http:e.png\">")
            << QStringList{"HTTPS://d.org/d.png", "http:e.png"};
        QTest::newRow("single quotes")
            << QByteArray("<img alt=x src='e.png'>") << QStringList{base + "e.png"};
        // The value ends at the first quote of either kind. So "f.png" stops at the single quote,
        // although it opened with a double quote.
        QTest::newRow("value ends at either quote")
            << QByteArray("<img src=\"f.png' title=\"y\">") << QStringList{base + "f.png"};
        // Only lowercase "<img" starts a tag, so neither tag yields anything, not even the base.
        QTest::newRow("capitals are not tags")
            << QByteArray("<IMG SRC=\"g.png\"><Img src=\"g.png\">") << QStringList{};
        // A tag without a quoted src still yields the base folder. Both tags give the same base,
        // which is kept once.
        QTest::newRow("no source gives the base")
            << QByteArray("<img><img src=unquoted.png>") << QStringList{base};
        // Without a closing ">" the src is not read, yet the text still counts as a tag and yields
        // the base.
        QTest::newRow("no closing bracket gives the base")
            << QByteArray("<img src=\"h.png\"") << QStringList{base};
        // The src search stops at the tag's ">", so text after the tag is ignored.
        QTest::newRow("source outside the tag is not read")
            << QByteArray("<img alt=1> src=\"i.png\"") << QStringList{base};
        // Ordering by UTF-16 code unit puts "B" (0x42) before "a" (0x61). The second a.png is
        // dropped.
        QTest::newRow("duplicates once, sorted by code unit")
            << QByteArray(
                   "<img src=\"b.png\"><img src=\"a.png\"><img src=\"B.png\">"
                   "<img src=\"a.png\">")
            << QStringList{base + "B.png", base + "a.png", base + "b.png"};
    }
    void Collect() {
        QFETCH(QByteArray, page);
        QFETCH(QStringList, addresses);
        QCOMPARE(CollectImageAddresses(page, kPage), addresses);
    }

    // The folder relative sources resolve against: the path's last "/", not one in the query,
    // and the root for an address of the host alone.
    void SplitPage_data() {
        // Each row gives an address, the host expected from it (port included when present) and
        // the folder that relative sources resolve against.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("base");
        // The path "/a/b.html" is cut after its last "/", giving "/a/".
        QTest::newRow("path") << "https://h.org:8080/a/b.html"
                              << "h.org:8080"
                              << "https://h.org:8080/a/";
        QTest::newRow("folder") << "http://h.org/a/"
                                << "h.org"
                                << "http://h.org/a/";
        QTest::newRow("host alone") << "http://h.org"
                                    << "h.org"
                                    << "http://h.org/";
        // The slashes in "?u=x/y" and "#z/w" are ignored, so the path "/p.php" leaves only the
        // root.
        QTest::newRow("query with slashes") << "http://h.org/p.php?u=x/y#z/w"
                                            << "h.org"
                                            << "http://h.org/";
        // The query follows the host directly, with no path, so the base is the root.
        QTest::newRow("host and query") << "http://h.org?u=x/y"
                                        << "h.org"
                                        << "http://h.org/";
    }
    void SplitPage() {
        QFETCH(QString, address);
        QFETCH(QString, host);
        QFETCH(QString, base);
        const PageAddress parts = SplitPageAddress(address);
        QCOMPARE(parts.host, host);
        QCOMPARE(parts.base, base);
        QStringList expected{address.left(address.indexOf("://")) + "://" + host + "/r.png",
                             base + "n.png"};
        // Sorted because CollectImageAddresses returns its list in sorted order.
        expected.sort();
        QCOMPARE(CollectImageAddresses("<img src=\"/r.png\"><img src=\"n.png\">", address),
                 expected);
    }

    void OnlyWebAddressesArePages() {
        for (const char* good : {"http://h.org", "HTTPS://h.org/x", "Http://h"})
            QVERIFY2(IsWebPageAddress(good), good);
        // "http:/h.org" fails for its single slash, and the empty string fails too.
        for (const char* bad : {"ftp://x", "example.com", "file:///etc/passwd", "http:/h.org", ""})
            QVERIFY2(!IsWebPageAddress(bad), bad);
    }

    void AtMostTenThousandTags() {
        QByteArray page;
        // Builds kMaxImageTags + 1 tags numbered from 0. The hard-coded names below take the cap
        // as 10000, so the last tag is 10000.png.
        for (int i = 0; i <= kMaxImageTags; ++i)
            page += "<img src=\"" + QByteArray::number(i) + ".png\">";
        const QStringList addresses = CollectImageAddresses(page, kPage);
        // Every address is distinct, so the count equals the cap exactly. Only the final tag is
        // left out.
        QCOMPARE(addresses.size(), kMaxImageTags);
        QVERIFY(!addresses.contains("http://h.org/dir/10000.png"));
        QVERIFY(addresses.contains("http://h.org/dir/9999.png"));
    }

    // Each row gives an address and the file name it is saved under. An empty name means the
    // address gives no usable name.
    void TargetNames_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "http://h/a/b.png"
                               << "b.png";
        // The query stays part of the name.
        QTest::newRow("query kept") << "http://h/p.php?id=3"
                                    << "p.php?id=3";
        // Backslashes act as separators, so only "passwd" after the last one is kept.
        QTest::newRow("backslashes") << "http://h/..\\..\\etc\\passwd"
                                     << "passwd";
        // A colon also acts as a separator, leaving "evil.png".
        QTest::newRow("colon") << "http://h/c:evil.png"
                               << "evil.png";
        // A path ending in "/" leaves nothing to name the file.
        QTest::newRow("folder") << "http://h/dir/"
                                << "";
        QTest::newRow("dot dot") << "http://h/.."
                                 << "";
        QTest::newRow("dot") << "http://h/a/."
                             << "";
        // A NUL anywhere in the name empties it.
        QTest::newRow("NUL") << QString("http://h/a") + QChar(0) + ".png"
                             << "";
        // 251 + 4 = 255 bytes is accepted.
        QTest::newRow("255 bytes")
            << "http://h/" + QString(251, 'n') + ".png" << QString(251, 'n') + ".png";
        // 252 + 4 = 256 bytes is one too many.
        QTest::newRow("256 bytes") << "http://h/" + QString(252, 'n') + ".png"
                                   << "";
        // 128 é characters take 2 UTF-8 bytes each, which is 256 bytes, so the limit counts bytes,
        // not characters.
        QTest::newRow("256 bytes in UTF-8") << "http://h/" + QString(128, QChar(0xe9)) << "";
    }
    void TargetNames() {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(TargetName(address), name);
    }
};

// A QCoreApplication is enough here, so no display is needed.
QTEST_GUILESS_MAIN(ImageAddressesTest)
#include "image_addresses_test.moc"
