/*
 * Finds the workstation's IPv4 address and its MAC address from the network interfaces, and its
 * public address from a web page. The public lookup has two steps: start sends the request and
 * returns, and wait later runs an event loop for whatever time is left. The reply's bytes gather
 * in m_body, are decoded by pageText and cut out by extractBetween. Failures give an empty text,
 * with no reason.
 */
#include "runtime/addresses.h"
#include "db/session.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace rv {

namespace {

bool usable(const QHostAddress &a)
{
    return a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isNull();
}

} // namespace

QString getip()
{
    const QHostInfo info = QHostInfo::fromName(computerName());
    for (const QHostAddress &a : info.addresses())
        if (usable(a))
            return a.toString();
    for (const QNetworkInterface &itf : QNetworkInterface::allInterfaces()) {
        const auto flags = itf.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : itf.addressEntries())
            if (usable(e.ip()))
                return e.ip().toString();
    }
    return {};
}

QString getmac(const QString &ip)
{
    // Text that is no address parses to a null address, which matches no interface, so the result
    // is empty.
    const QHostAddress want(ip);
    for (const QNetworkInterface &itf : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry &e : itf.addressEntries()) {
            if (e.ip() == want) {
                QString mac = itf.hardwareAddress();
                mac.replace(QLatin1Char('.'), QLatin1Char(':'));
                // Six pairs of digits and five separators make 17 characters; a longer hardware
                // address is cut to that.
                return mac.left(17).toUpper();
            }
        }
    }
    return {};
}

QString extractBetween(const QString &body, const QString &open, const QString &close)
{
    if (open.isEmpty() || close.isEmpty())
        return {};
    const int a = body.indexOf(open);
    if (a < 0)
        return {};
    const int start = a + open.size();
    const int b = body.indexOf(close, start);
    if (b < 0)
        return {};
    return body.mid(start, b - start);
}

QString pageText(const QByteArray &body)
{
    // Stateless makes a sequence broken off at the end of the body count as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (utf8.hasError()) {
        QStringDecoder gb("GB18030");
        if (gb.isValid())
            text = gb.decode(body);
    }
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        // The full-width forms lie 0xFEE0 above ASCII: U+FF11 becomes U+0031, the digit 1. The
        // ideographic space lies outside that block and needs its own case. Markers are compared
        // after this step, so they must be given in half-width form.
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
    }
    return text;
}

PublicAddress::PublicAddress(QObject *parent)
    : QObject(parent)
{
}

PublicAddress::~PublicAddress()
{
    if (m_reply)
        m_reply->abort();
}

void PublicAddress::start(const QString &url, const QString &open, const QString &close)
{
    m_open = open.trimmed();
    m_close = close.trimmed();
    QElapsedTimer t;
    t.start();
    // Milliseconds on the timer's own clock, so wait can subtract them from a second timer's
    // reading. With 12000 allowed and 4000 gone since start, 8000 are left.
    m_started = t.msecsSinceReference();
    const QUrl u(url.trimmed());
    if (!u.isValid() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")))
        return;
    m_net = new QNetworkAccessManager(this);
    QNetworkRequest req(u);
    // This limit concerns a stalled transfer; wait bounds the total time. Both read m_timeoutMs,
    // so call setTimeout before start.
    req.setTransferTimeout(m_timeoutMs);
    req.setMaximumRedirectsAllowed(3);
    m_reply = m_net->get(req);
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        m_body += m_reply->readAll();
        if (m_body.size() > kMaxBody) {
            // Aborting finishes the reply, which also ends the loop in wait.
            m_tooBig = true;
            m_reply->abort();
        }
    });
}

QString PublicAddress::wait()
{
    if (!m_reply)
        return {};
    QElapsedTimer now;
    now.start();
    const qint64 left = m_timeoutMs - (now.msecsSinceReference() - m_started);
    if (!m_reply->isFinished() && left > 0) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(m_reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        timer.start(int(left));
        // Keyboard and mouse events are held back meanwhile, so the user cannot set off other
        // actions from inside this call.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!m_reply->isFinished() || m_tooBig || m_reply->error() != QNetworkReply::NoError) {
        m_reply->abort();
        return {};
    }
    m_body += m_reply->readAll();
    return extractBetween(pageText(m_body), m_open, m_close);
}

} // namespace rv
