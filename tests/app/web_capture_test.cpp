// Pictures from the web against a local server: the typed address checked before anything is
// sent, the video thumbnail's two requests, the screenshot service's answers (a picture, an
// HTTP error, an answer too big, one that is not a PNG or claims a huge one, one that never
// comes), and a page rendered by Chromium.
#include "app/logic/web_capture.h"

#include <QFile>
#include <QTest>

#include "tests/support/local_http_server.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// Draws a solid picture of the given size and colour with ImageMagick's convert, in the format the
// extension names, and returns its bytes; it returns an empty array if convert fails or the file
// cannot be read.
QByteArray Picture(const std::string& size, const std::string& colour, const std::string& type) {
    TempDir dir;
    const std::string path = dir.File("picture." + type);
    if (RunProgram({"convert", "-size", size, "xc:" + colour, path}) != 0) return {};
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PNG chunk with its CRC.
QByteArray Chunk(const QByteArray& type, const QByteArray& data) {
    QByteArray chunk;
    // The chunk starts with the data length as four big-endian bytes; the length counts the data
    // only, not the four type bytes.
    for (int shift = 24; shift >= 0; shift -= 8) chunk += char((data.size() >> shift) & 0xFF);
    // The CRC covers the type and the data but not the length, so the two are checked together.
    const QByteArray checked = type + data;
    // This is the bitwise reflected CRC-32 that PNG uses: start from all ones, fold in each byte
    // bit by bit, then invert at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : checked) {
        crc ^= std::uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    chunk += checked;
    for (int shift = 24; shift >= 0; shift -= 8) chunk += char((crc >> shift) & 0xFF);
    return chunk;
}

// A few hundred bytes that claim 60000 x 60000 RGBA pixels.
QByteArray PngBomb() {
    // The 13 IHDR data bytes are given with an explicit size because the literal holds zero bytes,
    // which would otherwise end it early.
    const QByteArray header("\0\0\xEA\x60\0\0\xEA\x60\x08\x06\0\0\0", 13);
    // The 8-byte PNG signature comes first, then a valid IHDR, a tiny IDAT and an empty IEND, so
    // only the claimed size is extreme.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + Chunk("IHDR", header) +
           Chunk("IDAT", QByteArray("\x78\x9C\x63\0\0\0\x01\0\x01", 9)) + Chunk("IEND", {});
}

// The server's base address without a trailing slash, passed as the service host to the capture
// functions.
QString Host(const LocalHttpServer& server) {
    return server.Url().toString(QUrl::StripTrailingSlash);
}

}  // namespace

class WebCaptureTest : public QObject {
    Q_OBJECT

  private slots:
    // Every refused address contains "http" somewhere other than the scheme, so acceptance must
    // rest on the scheme itself. Surrounding spaces and an upper-case scheme are still accepted.
    void OnlyHttpAddressesWithAHost() {
        for (const char* refused : {"example.com", "ftp://x/http", "file:///etc/passwd?http",
                                    "http://", "javascript:alert('http')", ""})
            QVERIFY2(!WebAddress(refused).isValid(), refused);
        for (const char* taken : {"http://example.com", " HTTPS://a.b/c?d=http#e "})
            QVERIFY2(WebAddress(taken).isValid(), taken);
    }

    void RefusedAddressesSendNothing() {
        LocalHttpServer server;
        WebFetcher fetcher(5);
        for (const char* typed : {"example.com", "ftp://x/http"}) {
            QCOMPARE(VideoThumbnail(fetcher, Host(server), typed).message,
                     QString(kUnsupportedProtocol));
            QCOMPARE(ServiceScreenshot(fetcher, Host(server), typed).message,
                     QString(kUnsupportedProtocol));
        }
        // Both refusals happen before any network use: the server records no request at all.
        QVERIFY(server.Requests().isEmpty());
    }

    // The video address goes whole into one query value; the answer names the JPEG.
    void VideoThumbnailAsksTheSiteThenFetchesThePicture() {
        LocalHttpServer server;
        // The lookup's answer is plain text, the address of a picture on the same server.
        server.Serve("/blog/youtube_thumb.php", server.Url("/thumb.jpg").toString().toUtf8());
        server.Serve("/thumb.jpg", Picture("8x6", "blue", "jpg"));
        WebFetcher fetcher(5);
        const WebCapture capture =
            VideoThumbnail(fetcher, Host(server), "https://v.example/watch?v=a&b=c#t");
        QCOMPARE(int(capture.status), int(WebReply::Ok));
        QCOMPARE(capture.picture.Width(), 8);
        // Red is 0xFFFF0000 (see below), so the low byte holds blue and must be strong here.
        QVERIFY((capture.picture.Pixel(3, 3) & 0xFF) > 200);
        QCOMPARE(server.Requests().size(), 2);
        // The &, ? and # of the video address are percent-encoded, so the whole address stays one
        // value of url.
        QCOMPARE(server.Requests()[0].target,
                 QByteArray("/blog/youtube_thumb.php?url=https%3A%2F%2Fv.example%2Fwatch%3Fv%3Da%"
                            "26b%3Dc%23t"));
    }

    void VideoThumbnailAnswersThatAreNotAPicture() {
        const struct {
            QByteArray answer;
            QByteArray thumbnail;
        } cases[] = {
            {"no address here", {}},
            {"file:///etc/passwd", {}},
            {"THUMB", "not a JPEG"},
        };
        // Each case gets its own server, so the served routes and recorded requests of one case
        // never reach the next.
        for (const auto& c : cases) {
            LocalHttpServer server;
            QByteArray answer = c.answer;
            // The server's port is only known once it exists, so THUMB is swapped for its real
            // picture address here.
            answer.replace("THUMB", server.Url("/thumb.jpg").toString().toUtf8());
            server.Serve("/blog/youtube_thumb.php", answer);
            server.Serve("/thumb.jpg", c.thumbnail);
            WebFetcher fetcher(5);
            const WebCapture capture = VideoThumbnail(fetcher, Host(server), "http://v.example/");
            QCOMPARE(int(capture.status), int(WebReply::Failed));
            QCOMPARE(capture.message, QString(kWebCaptureError));
        }
    }

    void ScreenshotServiceAnswers() {
        LocalHttpServer server;
        WebFetcher fetcher(1);
        server.Serve("/kezseditor/index.php", Picture("5x4", "red", "png"));
        WebCapture capture = ServiceScreenshot(fetcher, Host(server), "http://a.example/?x=1&y");
        QCOMPARE(int(capture.status), int(WebReply::Ok));
        // Pixel (4, 3) is the bottom-right corner of the 5 x 4 picture.
        QCOMPARE(capture.picture.Pixel(4, 3), TPixel(0xFFFF0000));
        QCOMPARE(server.Requests().front().method, QByteArray("POST"));
        QCOMPARE(server.Requests().front().body,
                 QByteArray("url=http%3A%2F%2Fa.example%2F%3Fx%3D1%26y"));

        const struct {
            LocalHttpServer::Reply reply;
            const char* message;  // empty: any message
            // The oversized answer gets 60 seconds, so the size cap and not the timeout must end
            // it. The silent server gets 1 second to keep the test short.
            int timeoutSeconds;
        } failures[] = {
            {{500, "broken", {}, false, 1}, "", 5},
            {{200, QByteArray(kMaxWebAnswerBytes + 1, 'x'), {}, false, 4},
             "The answer is too big",
             60},
            {{200, "not a PNG", {}, false, 1}, kWebCaptureError, 5},
            {{200, PngBomb(), {}, false, 1}, kWebCaptureError, 5},
            {{200, {}, {}, true, 1}, "The server did not answer in time", 1},
        };
        for (const auto& failure : failures) {
            // The same route is served again with each failure's reply.
            server.Serve("/kezseditor/index.php", failure.reply);
            WebFetcher limited(failure.timeoutSeconds);
            capture = ServiceScreenshot(limited, Host(server), "http://a.example/");
            QCOMPARE(int(capture.status), int(WebReply::Failed));
            QVERIFY(capture.picture.Empty());
            if (*failure.message) QCOMPARE(capture.message, QString(failure.message));
            QVERIFY(!capture.message.isEmpty());
        }
    }

    void ChromiumRendersAPage() {
        if (FindChromium().isEmpty()) QSKIP("Chromium is not installed");
        LocalHttpServer server;
        server.Serve("/page.html",
                     "<html><body style='margin:0;background:#fff'><div style='width:200px;"
                     "height:100px;background:#f00'></div></body></html>");
        const WebCapture capture = ChromiumScreenshot(server.Url("/page.html").toString());
        QCOMPARE(int(capture.status), int(WebReply::Ok));
        QCOMPARE(capture.picture.Width(), 1280);
        // (10, 10) lies inside the 200 x 100 red block at the page's corner, and (300, 300) lies
        // on the white page below it. The mask drops the alpha byte.
        QCOMPARE(capture.picture.Pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
        QCOMPARE(capture.picture.Pixel(300, 300) & 0xFFFFFF, 0xFFFFFFu);
    }
};

// Runs the test slots with a non-GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(WebCaptureTest)
#include "web_capture_test.moc"
