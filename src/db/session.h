#pragma once
// The program-wide values: the company connection, the two settings rows, the
// workstation's addresses, the task bar and the logged-in operator.
#include "db/connparams.h"
#include "db/dialect.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace rv {

class LocalStore;

struct Session {
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Company connection: handle > 0 when the last attempt succeeded.
    int handle = 0;
    QString handlestring;
    // The dialect and the Qt connection behind handle. A reconnect reopens the
    // same connection, so copies of db() and references to the dialect taken
    // before it go on working after it.
    const Dialect *dialect;
    QString connectionName;

    QSqlDatabase db() const;
    const Dialect &sqlDialect() const { return *dialect; }

    // Copy of the local settings row, and the local tables kept open beside it.
    QVariantMap sys_option;
    LocalStore *local = nullptr;

    // Copy of the database settings row plus the server's time p_today, and the
    // date of start-up.
    QVariantMap dnbhb;
    QDate p_today;

    QString p_lip, p_nip, p_mac;
    // The workstation's network identification: computer name, " # ", user name.
    QString netId;

    // The window task bar, once it is open.
    QPointer<QObject> p_tools;

    // The logged-in operator; set means an operator is logged in.
    std::optional<QVariantMap> yhxxb;
    bool loggedIn() const { return yhxxb.has_value(); }
};

Session &session();
// Installs the program-wide session (the program's, or a test's own).
void setSession(Session *s);
bool hasSession();

// The computer name, " # " and the user's login name.
QString networkIdentification();
// The part of the network identification before "#", trimmed.
QString computerName();

} // namespace rv
