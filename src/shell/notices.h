#pragma once
// Notices addressed to one workstation in the table `msg`: the first waiting
// one for the workstation's addresses, and its marking as shown.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace rv {
class Dialect;
}

namespace rv::shell {

// A notice fetched from `msg` (`msg_tmp`) and waiting to be shown.
struct WaitingNotice {
    QVariant id;
    QString msg;
    QString http;

    // As the window shows them: blanks removed.
    QString text() const { return msg.trimmed(); }
    QString link() const { return http.trimmed(); }
};

class NoticeBox {
public:
    NoticeBox(QSqlDatabase db, const Dialect &dialect);

    // The waiting notice with the lowest ID whose Lip and Nip are the given
    // addresses. false when the statement fails or none waits. A workstation
    // without a local address is addressed by no notice.
    bool next(const QString &lip, const QString &nip, WaitingNotice *out) const;
    // Sets bz 1 and dt2 to the server's time. false when the statement fails
    // or the notice was already marked (by another copy with the same
    // addresses): then it is not to be shown here.
    bool markShown(const QVariant &id) const;
    // Both: the notice to show now, if any.
    bool take(const QString &lip, const QString &nip, WaitingNotice *out) const;

private:
    QSqlDatabase m_db;
    const Dialect &m_dialect;
};

} // namespace rv::shell
