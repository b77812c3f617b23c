#pragma once
// A database server that hangs: it takes every connection on the local host
// and never answers, so that a client waits for its first answer until it
// gives up, or until the test drops the connections.
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

namespace rv::test {

class SilentServer : public QTcpServer {
public:
    SilentServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (hasPendingConnections())
                held << nextPendingConnection();
        });
    }
    // host,port as the server box takes it.
    QString address() const { return QStringLiteral("127.0.0.1,%1").arg(serverPort()); }
    // Ends the connections: the waiting client learns at once that it failed.
    void dropAll()
    {
        for (QTcpSocket *s : std::as_const(held))
            if (s)
                s->abort();
    }
    // Once a client waits, a timer of this thread ticks every 10 ms; at the
    // twentieth tick (the thread went on with its events while the client
    // waited) atWait runs and the connections are dropped.
    void dropAfterTwentyTicks(std::function<void()> atWait)
    {
        m_atWait = std::move(atWait);
        connect(&m_tick, &QTimer::timeout, this, [this] {
            if (held.isEmpty() || ++m_ticks != 20)
                return;
            if (m_atWait)
                m_atWait();
            dropAll();
        });
        m_tick.start(10);
    }
    int ticks() const { return m_ticks; }

    QList<QPointer<QTcpSocket>> held;

private:
    QTimer m_tick;
    int m_ticks = 0;
    std::function<void()> m_atWait;
};

} // namespace rv::test
