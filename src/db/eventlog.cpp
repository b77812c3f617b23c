#include "db/eventlog.h"
#include "db/company.h"
#include "db/session.h"
#include "db/sql.h"
#include "local/localstore.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

namespace rv {

namespace {
bool g_quitRan = false;
std::function<void()> g_end;
} // namespace

void yhlog(const QString &windowText, const QString &eventText)
{
    if (!hasSession())
        return;
    Session &s = session();
    if (!s.loggedIn() || s.dnbhb.value(QStringLiteral("b1")).toInt() != 1 || s.handle <= 0)
        return;
    sql::run(s.db(),
             QStringLiteral("INSERT INTO MGLOG (yhmc, Lip, Nip, Mac, Hname, \"window\", Event) "
                            "VALUES (:yhmc, :lip, :nip, :mac, :hname, :win, :ev)"),
             {{QStringLiteral("yhmc"), s.yhxxb->value(QStringLiteral("yhmc")).toString().trimmed()},
              {QStringLiteral("lip"), s.p_lip},
              {QStringLiteral("nip"), s.p_nip},
              {QStringLiteral("mac"), s.p_mac},
              {QStringLiteral("hname"), s.netId},
              {QStringLiteral("win"), windowText},
              {QStringLiteral("ev"), eventText}});
}

void myquit()
{
    if (g_quitRan)
        return;
    g_quitRan = true;
    yhlog(QStringLiteral("退出系统！"), QStringLiteral("退出系统！"));
    if (hasSession()) {
        Session &s = session();
        if (s.loggedIn() && !s.sys_option.isEmpty() && s.handle > 0) {
            s.sqlDialect().xYhver(s.db(), s.p_lip, s.p_nip, s.netId,
                                  s.yhxxb->value(QStringLiteral("yhmc")).toString().trimmed(),
                                  s.sys_option.value(QStringLiteral("ver1")).toString().trimmed(), 0, false,
                                  nullptr);
        }
        closeCompany(s);
        if (s.local)
            s.local->close();
    }
    if (g_end) {
        g_end();
        return;
    }
    QCoreApplication::exit(0);
    std::fflush(stdout);
    std::fflush(stderr);
    // Nested dialogs may still be running: end here, everything is closed.
    _exit(0);
}

void setEndProgram(std::function<void()> end)
{
    g_end = std::move(end);
}

void resetQuitForTest()
{
    g_quitRan = false;
}

bool quitHasRun()
{
    return g_quitRan;
}

} // namespace rv
