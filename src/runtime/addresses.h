#pragma once
// The workstation's local, public and MAC addresses.
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace rv {

// The local IPv4 address: the computer name's address when it is not a
// loopback one (Debian maps the host name to 127.0.1.1), else the first
// IPv4 address of an interface that is up and not a loopback. Empty when none.
QString getip();
// The MAC address of the interface holding that address, "AA:BB:CC:DD:EE:FF";
// empty when none.
QString getmac(const QString &ip);

// The text between the first opening marker and the first closing marker after
// it (case-sensitive); empty when either is missing.
QString extractBetween(const QString &body, const QString &open, const QString &close);
// A page body as text: UTF-8 when it is valid UTF-8, else GB18030; full-width
// forms turned into half-width ones.
QString pageText(const QByteArray &body);

// The public address: an HTTP(S) GET of the configured page, polled until it is
// complete or 12 seconds have passed since it was sent.
class PublicAddress : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 12000;
    static constexpr qint64 kMaxBody = 256 * 1024;

    explicit PublicAddress(QObject *parent = nullptr);
    ~PublicAddress() override;
    void setTimeout(int ms) { m_timeoutMs = ms; }
    // Sends the request; a non-http(s) or empty address sends nothing.
    void start(const QString &url, const QString &open, const QString &close);
    // Waits for the answer (at most until 12 s after start) and returns the
    // address, or the empty text.
    QString wait();

private:
    QNetworkAccessManager *m_net = nullptr;
    QPointer<QNetworkReply> m_reply;
    QString m_open, m_close;
    qint64 m_started = 0;
    int m_timeoutMs = kTimeoutMs;
    QByteArray m_body;
    bool m_tooBig = false;
};

} // namespace rv
