#include "db/company.h"
#include "db/session.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace rv {

namespace {
int g_nextHandle = 0;
}

namespace {

int g_nextConnection = 0;

bool configureAndOpen(QSqlDatabase &db, const Dialect &dialect, const ConnParams &p, QString *error)
{
    if (!dialect.configure(db, p, error))
        return false;
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool openConnection(const ConnParams &p, const QString &name, QString *error)
{
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    const Dialect &dialect = Dialect::of(p.kind);
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect.qtDriver(), name);
    return configureAndOpen(db, dialect, p, error);
}

bool probeConnection(const QString &handlestring, QString *error)
{
    static QAtomicInt probes;
    ConnParams p;
    if (!parseHandleString(handlestring, &p)) {
        if (error)
            *error = QStringLiteral("bad connection string");
        return false;
    }
    const QString name = QStringLiteral("ravelyn_probe_%1").arg(probes.fetchAndAddRelaxed(1) + 1);
    bool opened = false;
    {
        const Dialect &dialect = Dialect::of(p.kind);
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect.qtDriver(), name);
        opened = configureAndOpen(db, dialect, p, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return opened;
}

int connectWith(Session &s, const QString &handlestring, QString *error)
{
    s.handlestring = handlestring;
    ConnParams p;
    if (!parseHandleString(handlestring, &p)) {
        closeCompany(s);
        if (error)
            *error = QStringLiteral("bad connection string");
        s.handle = -1;
        return s.handle;
    }
    const Dialect &dialect = Dialect::of(p.kind);
    s.dialect = &dialect;
    // The session's connection is closed and opened again in place, so that
    // every copy of it taken before sees the new one.
    QSqlDatabase db = s.connectionName.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(s.connectionName, false);
    if (db.isValid() && db.driverName() == dialect.qtDriver()) {
        db.close();
    } else {
        closeCompany(s);
        s.connectionName = QStringLiteral("ravelyn_company_%1").arg(++g_nextConnection);
        db = QSqlDatabase::addDatabase(dialect.qtDriver(), s.connectionName);
    }
    if (!configureAndOpen(db, dialect, p, error)) {
        s.handle = -1;
        return s.handle;
    }
    s.handle = ++g_nextHandle;
    return s.handle;
}

int connectionTest(Session &s, const std::function<void(const QString &)> &status)
{
    status(QStringLiteral("正在连接服务器..."));
    bool broken = false;
    if (s.handle <= 0 || !s.db().isOpen()) {
        broken = true;
    } else {
        QSqlQuery q(s.db());
        if (!q.exec(s.sqlDialect().pingSql())) {
            status(QStringLiteral("服务器连接不上,正在重试..."));
            broken = true;
        }
    }
    if (!broken) {
        status(QString());
        return 1;
    }
    status(QStringLiteral("服务器连接不上,正在重新连接,请稍候..."));
    connectWith(s, s.handlestring);
    status(QString());
    return s.handle <= 0 ? -1 : 1;
}

void closeCompany(Session &s)
{
    if (s.connectionName.isEmpty())
        return;
    if (QSqlDatabase::contains(s.connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(s.connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(s.connectionName);
    }
    s.connectionName.clear();
}

} // namespace rv
