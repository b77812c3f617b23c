#include "db/company.h"
#include "db/session.h"

#include <QSqlError>
#include <QSqlQuery>

namespace rv {

namespace {
int g_nextHandle = 0;
}

bool openConnection(const ConnParams &p, const QString &name, QString *error)
{
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    const auto dialect = Dialect::create(p.kind);
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect->qtDriver(), name);
    if (!dialect->configure(db, p, error)) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return false;
    }
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    return true;
}

int connectWith(Session &s, const QString &handlestring, QString *error)
{
    closeCompany(s);
    s.handlestring = handlestring;
    ConnParams p;
    if (!parseHandleString(handlestring, &p)) {
        if (error)
            *error = QStringLiteral("bad connection string");
        s.handle = -1;
        return s.handle;
    }
    s.dialect = Dialect::create(p.kind);
    s.connectionName = QStringLiteral("ravelyn_company_%1").arg(g_nextHandle + 1);
    if (!openConnection(p, s.connectionName, error)) {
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
}

} // namespace rv
