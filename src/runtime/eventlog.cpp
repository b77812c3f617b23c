/*
 * Writes operator events to MGLOG and takes the program through a single orderly exit. A signal
 * only puts one byte into a socket pair; the notifier reads it in the event loop and calls myquit,
 * the same function other callers use. myquit logs first and closes the session afterwards,
 * because yhlog needs an open handle.
 */
#include "runtime/eventlog.h"
#include "db/company.h"
#include "db/session.h"
#include "db/sql.h"
#include "local/localstore.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace rv {

namespace {
bool g_quitRan = false;
std::function<void()> g_end;
int g_signalPipe[2] = {-1, -1};

// A signal handler may only write to the pipe; the event loop does the rest.
void onEndSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}
} // namespace

void yhlog(const QString &windowText, const QString &eventText)
{
    if (!hasSession())
        return;
    Session &s = session();
    // yhxxb is dereferenced further down, so the login test has to come first.
    if (!s.loggedIn() || s.dnbhb.value(QStringLiteral("b1")).toInt() != 1 || s.handle <= 0)
        return;
    sql::run(s.db(),
             QStringLiteral("INSERT INTO MGLOG (yhmc, Lip, Nip, Mac, Hname, \"window\", Event) "
                            "VALUES (:yhmc, :lip, :nip, :mac, :hname, :win, :ev)"),
             {{QStringLiteral("yhmc"), textOrEmpty(s.yhxxb->value(QStringLiteral("yhmc")).toString().trimmed())},
              {QStringLiteral("lip"), textOrEmpty(s.p_lip)},
              {QStringLiteral("nip"), textOrEmpty(s.p_nip)},
              {QStringLiteral("mac"), textOrEmpty(s.p_mac)},
              {QStringLiteral("hname"), textOrEmpty(s.netId)},
              {QStringLiteral("win"), textOrEmpty(windowText)},
              {QStringLiteral("ev"), textOrEmpty(eventText)}});
}

void myquit()
{
    if (g_quitRan)
        return;
    // Set before the work starts, so a second call arriving during it returns at once.
    g_quitRan = true;
    yhlog(QStringLiteral("退出系统！"), QStringLiteral("退出系统！"));
    if (hasSession()) {
        Session &s = session();
        if (s.loggedIn() && !s.sys_option.isEmpty() && s.handle > 0) {
            // Needs the open database, hence its place before closeCompany.
            s.sqlDialect().xYhver(s.db(), s.p_lip, s.p_nip, s.netId,
                                  s.yhxxb->value(QStringLiteral("yhmc")).toString().trimmed(),
                                  s.sys_option.value(QStringLiteral("ver1")).toString().trimmed(), 0, false,
                                  nullptr);
        }
        closeCompany(s);
        if (s.local)
            s.local->close();
    }
    // A function set here replaces the process end, and control then returns to the caller of
    // myquit.
    if (g_end) {
        g_end();
        return;
    }
    QCoreApplication::exit(0);
    // _exit does not flush the stdio buffers, so it is done by hand.
    std::fflush(stdout);
    std::fflush(stderr);
    // Nested dialogs may still be running: end here, everything is closed.
    _exit(0);
}

void installOrderlyEnd()
{
    // A valid descriptor marks the earlier installation. The application object is needed as the
    // notifier's parent.
    if (g_signalPipe[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char c = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &c, 1);
        myquit();
    });
    // The handlers come last, when the descriptor they write to exists. SA_RESTART lets
    // interrupted system calls resume.
    struct sigaction sa = {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &sa, nullptr);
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
