#include "shell/login.h"
#include "runtime/addresses.h"
#include "runtime/eventlog.h"
#include "core/encrypt.h"
#include "db/session.h"

namespace rv::shell {

namespace {
const QString kWindow = QStringLiteral("用户登录");
}

Login::Login(Session &s)
    : m_s(s)
{
}

Outcome Login::login(const QString &typedCode, const QString &typedPassword, Result *result)
{
    const QString code = typedCode.trimmed().toUpper();
    const QString password = typedPassword.trimmed();
    *result = Result::Refused;
    if (code.isEmpty() || password.isEmpty())
        return Outcome::refused(QStringLiteral("没有输入用户名或密码，请重新输入!"));

    QVariantMap row;
    bool found = false;
    if (!m_s.sqlDialect().yhdl(m_s.db(), code, &row, &found, nullptr)) {
        *result = Result::Error;
        return Outcome::refused(QStringLiteral("Error"));
    }
    // The fetched row (empty when no operator has the code) is open while the
    // try is logged, so that the log row carries its operator name.
    m_s.yhxxb = found ? row : QVariantMap();
    const QString stored = found ? encrypt(row.value(QStringLiteral("yhmm")).toString().trimmed(), false) : QString();
    if (stored.isEmpty() || stored != password)
        return failed(code, result);

    *result = Result::LoggedIn;
    Outcome in;
    QString error;
    if (!m_s.sqlDialect().xYhver(m_s.db(), getip(), m_s.p_nip, m_s.netId,
                                 row.value(QStringLiteral("yhmc")).toString().trimmed(),
                                 m_s.sys_option.value(QStringLiteral("ver1")).toString().trimmed(), 1, true,
                                 &error))
        in = Outcome::notice(QStringLiteral("未更新数据"), QStringLiteral("提示"), MsgIcon::Warning);
    yhlog(QStringLiteral("登录系统"), QStringLiteral("登录成功"));
    return in;
}

Outcome Login::failed(const QString &code, Result *result)
{
    yhlog(kWindow, QStringLiteral("用户名:%1  第 %2 次登录失败").arg(code, QString::number(m_dlcs + 1)));
    const QString title = QStringLiteral("密码错误");
    Outcome a{QStringLiteral("用户编号或密码错误，请重新输入!"), title, MsgIcon::Warning, QStringLiteral("code")};
    *result = Result::Failed;
    ++m_dlcs;
    if (m_dlcs >= kTries) {
        yhlog(kWindow, QStringLiteral("用户名:") + code + QStringLiteral(" 连续3次登录失败,系统退出!"));
        *result = Result::Ended;
        a.focus.clear();
        a.tell({QStringLiteral("连续输入 3 次密码错误，按'确定'退出系统！"), title, MsgIcon::Stop});
    }
    m_s.yhxxb.reset();
    return a;
}

} // namespace rv::shell
