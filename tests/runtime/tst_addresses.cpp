// The workstation's addresses: local, public (from a page on a local test server) and MAC.
#include "runtime/addresses.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace rv;

namespace {

// Answers every request with the given body; with an empty body it never answers.
class PageServer : public QTcpServer {
public:
    // Serves from the test's own thread, so requests are answered only while an event loop runs,
    // for example inside the lookup's wait.
    explicit PageServer(QByteArray body)
        : m_body(std::move(body))
    {
        // No port is given, so the system picks a free one and test runs do not collide; url()
        // asks for it afterwards.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                s->readAll();
                // The request is read but the connection stays open without a reply, which leaves
                // the client to its own time limit.
                if (m_body.isEmpty())
                    return;
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                         + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                // Closes only after the pending bytes are written, so the reply is not cut short.
                s->disconnectFromHost();
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/ip").arg(serverPort()); }

private:
    QByteArray m_body;
};

// Runs one complete lookup and blocks until it ends. The time limit is set before the start so
// that it holds for this request; an empty result means that no address was found.
QString lookup(const QString &url, const QString &open, const QString &close, int timeoutMs = 3000)
{
    PublicAddress nip;
    nip.setTimeout(timeoutMs);
    nip.start(url, open, close);
    return nip.wait();
}

} // namespace

class TstAddresses : public QObject {
    Q_OBJECT
private slots:
    // The closing marker is "]" in each row. Without it the result is empty, not the rest of the
    // page.
    void extract_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both markers") << "<p>IP: [1.2.3.4] from" << "IP: [" << "1.2.3.4";
        QTest::newRow("no closing") << "<p>IP: [1.2.3.4" << "IP: [" << "";
        QTest::newRow("no opening") << "1.2.3.4]" << "[" << "";
        // The closing marker is searched for behind the opening one: the first "]" is passed over
        // and the text between "[" and the last "]" is returned.
        QTest::newRow("closing before opening") << "]x[5.6.7.8]" << "[" << "5.6.7.8";
        QTest::newRow("case sensitive") << "<P>IP:[9.9.9.9]" << "<p>IP:[" << "";
    }
    void extract()
    {
        QFETCH(QString, body);
        QFETCH(QString, open);
        QFETCH(QString, expected);
        QCOMPARE(extractBetween(body, open, QStringLiteral("]")), expected);
    }

    // No encoding is passed along, so pageText has to tell UTF-8 from GB18030 by the bytes
    // themselves. Full-width letters, digits and signs become ASCII, while the Chinese characters
    // stay.
    void fullWidthAndGbkPages()
    {
        QCOMPARE(pageText(QStringLiteral("ＩＰ：１．２").toUtf8()), QStringLiteral("IP:1.2"));
        QStringEncoder gbk("GB18030");
        const QByteArray gb = gbk.encode(QStringLiteral("地址[1.2.3.4]"));
        QCOMPARE(pageText(gb), QStringLiteral("地址[1.2.3.4]"));
    }

    void publicAddressFromPage()
    {
        // The first marker below ends in a space that the page does not have after the bracket, so
        // it matches only if markers are trimmed.
        PageServer page("<html>当前 IP：[203.0.113.9] 中国</html>");
        // Full-width colon in the page becomes the ASCII one.
        QCOMPARE(lookup(page.url(), QStringLiteral(" IP:[ "), QStringLiteral("]")), QStringLiteral("203.0.113.9"));
        QCOMPARE(lookup(page.url(), QStringLiteral("IP:["), QStringLiteral("}")), QString());
    }

    void unusableAddressesGiveEmpty()
    {
        QCOMPARE(lookup(QString(), QStringLiteral("["), QStringLiteral("]")), QString());
        // An account file usually has an "r" followed later by a colon, so reading it would give a
        // text that is not empty; the empty result shows that a file address is not looked up.
        QCOMPARE(lookup(QStringLiteral("file:///etc/passwd"), QStringLiteral("r"), QStringLiteral(":")), QString());
        // A page that never answers gives up at the time limit.
        PageServer silent{QByteArray()};
        QElapsedTimer t;
        t.start();
        QCOMPARE(lookup(silent.url(), QStringLiteral("["), QStringLiteral("]"), 600), QString());
        // The 600 ms passed in must be what ended the wait. The bound leaves room for a slow
        // machine and still lies below the default of 3000.
        QVERIFY(t.elapsed() < 3000);
        // An oversized page is dropped.
        PageServer huge(QByteArray(PublicAddress::kMaxBody + 10, 'x') + "[1.1.1.1]");
        // The address stands behind more than kMaxBody bytes of filler, so it could be found only
        // if the oversized page were used after all.
        QCOMPARE(lookup(huge.url(), QStringLiteral("["), QStringLiteral("]")), QString());
    }

    // Depends on the machine's network, so it checks the form of the addresses and not their
    // values. A MAC may be empty, but otherwise has six pairs of upper-case hex digits with
    // colons.
    void localAndMac()
    {
        const QString ip = getip();
        if (ip.isEmpty())
            QSKIP("no network interface besides loopback");
        QVERIFY(!ip.startsWith(QStringLiteral("127.")));
        QVERIFY(QHostAddress(ip).protocol() == QAbstractSocket::IPv4Protocol);
        const QString mac = getmac(ip);
        QVERIFY2(mac.isEmpty() || QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$")).match(mac).hasMatch(),
                 qPrintable(mac));
    }
};

QTEST_GUILESS_MAIN(TstAddresses)
#include "tst_addresses.moc"
