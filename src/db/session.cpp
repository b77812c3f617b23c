#include "db/session.h"

#include <QHostInfo>
#include <QSysInfo>
#include <QtGlobal>

#include <pwd.h>
#include <unistd.h>

namespace rv {

namespace {
Session *g_session = nullptr;
}

Session::Session()
    : dialect(&Dialect::of(DbKind::SqlServer))
{
}

Session::~Session()
{
    if (g_session == this)
        g_session = nullptr;
}

QSqlDatabase Session::db() const
{
    return QSqlDatabase::database(connectionName, false);
}

Session &session()
{
    Q_ASSERT(g_session);
    return *g_session;
}

void setSession(Session *s)
{
    g_session = s;
}

bool hasSession()
{
    return g_session != nullptr;
}

QString networkIdentification()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) {
        if (const passwd *pw = getpwuid(getuid()))
            user = QString::fromLocal8Bit(pw->pw_name);
    }
    return QHostInfo::localHostName() + QStringLiteral(" # ") + user;
}

QString computerName()
{
    const QString id = networkIdentification();
    return id.left(id.indexOf(QLatin1Char('#'))).trimmed();
}

} // namespace rv
