/*
 * Opens the program's database connection, either from the sysconf row of the local store or from
 * the four boxes of the connection dialog. Both ways end in one connection string, which
 * connectWith opens for the session on the calling thread. The dialog first tries that string
 * through offThread, so a slow server holds up a worker thread instead of the window. accept
 * stores the values only after they have connected, so a failed attempt leaves sysconf as it was.
 */
#include "runtime/connection.h"
#include "core/encrypt.h"
#include "core/uiservices.h"
#include "db/company.h"
#include "db/session.h"
#include "local/localstore.h"

#include <QEventLoop>
#include <QThread>
#include <memory>

namespace rv {

namespace {

// Runs the work on a thread of its own while this thread's events go on.
bool offThread(const std::function<bool()> &work, QEventLoop::ProcessEventsFlags flags)
{
    bool result = false;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = work(); }));
    QEventLoop loop;
    // finished is emitted in the worker, so quit is queued for this thread and still ends the loop
    // when the work is over before exec starts.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec(flags);
    // finished comes shortly before the thread has really ended. Waiting makes it valid to destroy
    // the QThread and to read result.
    thread->wait();
    return result;
}

// The connection string stored in sysconf, empty when there is no row.
QString storedHandleString(LocalStore &local, QString *error)
{
    QString err;
    const QVariantMap row = local.sysconfRow(&err);
    if (row.isEmpty()) {
        // An empty err means the read itself worked and there simply is no row.
        if (error)
            *error = err.isEmpty() ? QStringLiteral("sysconf 中没有记录") : err;
        return {};
    }
    ConnParams p;
    p.kind = kindFromText(row.value(QStringLiteral("driver")).toString());
    QString server = row.value(QStringLiteral("server")).toString().trimmed();
    if (server.isEmpty()) {
        server = computerName();
        local.updateSysconf({{QStringLiteral("server"), server}});
    }
    p.server = storedName(server);
    p.user = storedName(row.value(QStringLiteral("user")).toString());
    p.database = storedName(row.value(QStringLiteral("database")).toString());
    p.password = encrypt(row.value(QStringLiteral("pw")).toString(), false);
    return handleString(p);
}

} // namespace

int connect_1(Session &s, LocalStore &local, QString *error)
{
    // Closed before the row is read, so without a stored connection the session ends with handle
    // -1 and not with its former one.
    closeCompany(s);
    const QString stored = storedHandleString(local, error);
    if (stored.isEmpty()) {
        s.handle = -1;
        return s.handle;
    }
    return connectWith(s, stored, error);
}

bool storedConnectionOpens(LocalStore &local, bool excludeInput, QString *error)
{
    const QString stored = storedHandleString(local, error);
    if (stored.isEmpty())
        return false;
    QString err;
    // Only the finished string goes to the worker; the local store is read on the calling thread.
    const bool opens = offThread([&] { return probeConnection(stored, &err); },
                                 excludeInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    if (error)
        *error = err;
    return opens;
}

Connection::Connection(Session &s, LocalStore &local)
    : m_s(s)
    , m_local(local)
{
}

ConnBoxes Connection::stored() const
{
    const QVariantMap row = m_local.sysconfRow();
    return {row.value(QStringLiteral("server")).toString(), row.value(QStringLiteral("database")).toString(),
            row.value(QStringLiteral("user")).toString(), row.value(QStringLiteral("pw")).toString()};
}

ConnParams Connection::plain(const ConnBoxes &b, DbKind kind)
{
    ConnParams p;
    p.kind = kind;
    p.server = storedName(b.server);
    p.database = storedName(b.database);
    p.user = storedName(b.user);
    p.password = storedName(b.password);
    return p;
}

namespace {

Outcome connected()
{
    return Outcome::notice(QStringLiteral("连接成功!!"), QStringLiteral("提示"), MsgIcon::Information);
}

} // namespace

Outcome Connection::connect(const ConnBoxes &b, ConnParams *plainOut)
{
    if (b.server.trimmed().isEmpty() || b.database.trimmed().isEmpty() || b.user.trimmed().isEmpty())
        return Outcome::refused(QStringLiteral("服务器名称，数据库名称，登录帐号均不能空!"));
    // The dialog has no box for the driver, so it is taken from sysconf.
    const DbKind kind = kindFromText(m_local.sysconfRow().value(QStringLiteral("driver")).toString());
    const ConnParams p = plain(b, kind);
    const QString hs = handleString(p);
    if (status)
        status(QStringLiteral("正在连接服务器..."));
    const bool opens = offThread([&hs] { return probeConnection(hs); }, QEventLoop::AllEvents);
    // A failed probe skips connectWith, so the session is not touched. After a good one the
    // connection is opened again here, for the session.
    const int h = opens ? connectWith(m_s, hs) : -1;
    if (status)
        status(QString());
    ui().statusText(QString(), StatusPlace::Centre);
    if (h <= 0)
        return {QStringLiteral("连接失败，请检查各参数!"), QStringLiteral("失败"), MsgIcon::Stop};
    // Filled only on success; accept relies on it for the values it stores.
    if (plainOut)
        *plainOut = p;
    return {};
}

Outcome Connection::test(const ConnBoxes &boxes)
{
    const Outcome r = connect(boxes, nullptr);
    return r.ok ? connected() : r;
}

Outcome Connection::accept(const ConnBoxes &boxes)
{
    // The password must survive scrambling; an empty one is kept as empty text.
    const QString typedPw = boxes.password.trimmed();
    // A text of exactly 100 characters counts as already scrambled and skips this check.
    if (typedPw.size() != 100 && !typedPw.isEmpty() && !canScramble(typedPw))
        return Outcome::refused(
            QStringLiteral("密码无法保存!\n密码须为3到44个英文字母、数字或符号, 不能含有 _ 和 ' ."));
    ConnParams p;
    if (const Outcome r = connect(boxes, &p); !r.ok)
        return r;
    // Built from the plain values that connected, so a box still holding scrambled text is not
    // scrambled twice.
    QVariantMap fields{{QStringLiteral("server"), storableName(p.server)},
                       {QStringLiteral("database"), storableName(p.database)},
                       {QStringLiteral("user"), storableName(p.user)},
                       {QStringLiteral("pw"), p.password.isEmpty() ? QString() : encrypt(p.password, true)}};
    QString err;
    if (!m_local.updateSysconf(fields, &err))
        return {QStringLiteral("连接参数保存失败!\n%1").arg(err), QStringLiteral("失败"), MsgIcon::Stop};
    return connected();
}

} // namespace rv
