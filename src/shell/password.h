#pragma once
// The password change of one operator: a reset by a manager (mode 1, no old
// password asked) or the logged-in operator's own change (mode 2).
#include "core/outcome.h"

#include <QString>
#include <QVariant>

namespace rv {
struct Session;
class ca;
} // namespace rv

namespace rv::shell {

class Password {
public:
    enum Mode { Reset = 1, Own = 2 };

    // operators: the operator window's working copy gl_yhxxb when it is open;
    // a reset keeps its row in step. Mode 2 ignores yhid.
    Password(Session &s, int mode, const QVariant &yhid = {}, ca *operators = nullptr);

    // Reads the target's code and stored password: from the working copy, the
    // logged-in operator's row or the database. Refused when a reset's row
    // could not be read (with the message), or, silently, when no operator is
    // logged in for an own change.
    Outcome load();

    int mode() const { return m_mode; }
    QVariant yhid() const { return m_yhid; }
    QString code() const { return m_code; }
    // The target's password as stored (scrambled).
    QString stored() const { return m_stored; }

    // "确定(&O)" with the texts as typed: checks and stores; ok when the new
    // password is stored. A refusal may put the focus on the box "old" or "new".
    Outcome confirm(const QString &oldTyped, const QString &newTyped);

private:
    void keepInStep(const QString &scrambled);
    int copyRow() const;

    Session &m_s;
    int m_mode;
    QVariant m_yhid;
    ca *m_operators;
    QString m_code;
    QString m_stored;
};

} // namespace rv::shell
