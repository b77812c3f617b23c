/*
 * Changes one operator's password in yhxxb, by a manager's reset or by the operator himself. load
 * settles the target's key and reads its code and scrambled password; confirm checks the typed
 * texts, scrambles the new password and updates the row. keepInStep then carries the result into
 * the operator window's working copy and the logged-in operator's row. load has to run before
 * confirm, since an own change gets its key and the password to compare with from there.
 */
#include "shell/password.h"
#include "core/encrypt.h"
#include "db/session.h"
#include "db/sql.h"
#include "fenkclass/ca.h"

namespace rv::shell {

namespace {

const QString kYhid = QStringLiteral("yhid");
const QString kYhbh = QStringLiteral("yhbh");
const QString kYhmm = QStringLiteral("yhmm");

// Keys are compared as numbers, so the text "12" equals the number 12. A value that does not
// convert matches nothing, not even itself.
bool sameKey(const QVariant &a, const QVariant &b)
{
    bool okA = false, okB = false;
    const qlonglong x = a.toLongLong(&okA), y = b.toLongLong(&okB);
    return okA && okB && x == y;
}

// Zero counts as no key, as does a value that is not a number. ok stands after the call because it
// is read only once toLongLong has set it.
bool hasKey(const QVariant &yhid)
{
    bool ok = false;
    return yhid.toLongLong(&ok) != 0 && ok;
}

} // namespace

// A mode other than 1 becomes Own, so an unknown value such as 7 still asks for the old password.
Password::Password(Session &s, int mode, const QVariant &yhid, ca *operators)
    : m_s(s)
    , m_mode(mode == Reset ? Reset : Own)
    , m_yhid(yhid)
    , m_operators(operators)
{
}

int Password::copyRow() const
{
    if (!m_operators || !hasKey(m_yhid))
        return -1;
    for (int r = 0; r < m_operators->rows(); ++r)
        if (sameKey(m_operators->value(r, kYhid), m_yhid))
            return r;
    return -1;
}

Outcome Password::load()
{
    // Cleared first, so that a refused or repeated load leaves nothing of an earlier target.
    m_code.clear();
    m_stored.clear();
    if (m_mode == Own) {
        if (!m_s.loggedIn())
            return Outcome::refused({});
        m_yhid = m_s.yhxxb->value(kYhid);
        m_code = m_s.yhxxb->value(kYhbh).toString().trimmed().toUpper();
        m_stored = m_s.yhxxb->value(kYhmm).toString().trimmed();
        return {};
    }
    // A row without a key (none chosen, or added and not saved) has no stored
    // password to reset; the update then finds no row.
    if (!hasKey(m_yhid))
        return {};
    if (const int r = copyRow(); r >= 0) {
        m_code = m_operators->value(r, kYhbh).toString().trimmed().toUpper();
        m_stored = m_operators->value(r, kYhmm).toString().trimmed();
        return {};
    }
    QVariantMap row;
    bool found = false;
    QString error;
    if (!sql::firstRow(m_s.db(), QStringLiteral("SELECT yhbh, yhmm FROM yhxxb WHERE yhid = :yhid"),
                       {{kYhid, m_yhid.toLongLong()}}, &row, &found, &error))
        return Outcome::refused(QStringLiteral("读取用户数据失败!\n%1").arg(error));
    m_code = row.value(kYhbh).toString().trimmed().toUpper();
    m_stored = row.value(kYhmm).toString().trimmed();
    return {};
}

Outcome Password::confirm(const QString &oldTyped, const QString &newTyped)
{
    // A reset asks no old password: only the new one is checked.
    const bool own = m_mode == Own;
    const QString oldPw = oldTyped.trimmed(), newPw = newTyped.trimmed();
    const QString oldBox = QStringLiteral("old"), newBox = QStringLiteral("new");
    // The old box is disabled in a reset, so the focus goes to the new one.
    const QString quoteFocus = own ? oldBox : newBox;

    if (newPw.isEmpty() || (own && oldPw.isEmpty()))
        return Outcome::refused(QStringLiteral("数据输入不完整,请检查!"));
    if (newPw.contains(QLatin1Char('\'')) || (own && oldPw.contains(QLatin1Char('\''))))
        return Outcome::refused(QStringLiteral("密码含有单引号,请检查!"), quoteFocus);
    if (newPw.startsWith(QLatin1Char('_')) || (own && oldPw.startsWith(QLatin1Char('_'))))
        return Outcome::refused(QStringLiteral("密码不能以下划线开头,请检查!"));
    // Only the new password has to be fit for scrambling; the old one is merely compared.
    if (!canScramble(newPw))
        return Outcome::refused(QStringLiteral("密码须为3到44个英文字母、数字或符号, 不能含有下划线,请检查!"), newBox);
    // The stored text is unscrambled and compared exactly, case included.
    if (own) {
        const QString restored = encrypt(m_stored, false);
        if (restored.isEmpty() || restored != oldPw)
            return Outcome::refused(QStringLiteral("输入的旧密码不正确,请检查!"), oldBox);
    }

    const QString scrambled = encrypt(newPw, true);
    int affected = 0;
    // Without a key no statement runs. A failed update and one that meets no row end in the same
    // refusal.
    const bool ran = hasKey(m_yhid)
        && sql::run(m_s.db(), QStringLiteral("UPDATE yhxxb SET yhmm = :yhmm WHERE yhid = :yhid"),
                    {{kYhmm, scrambled}, {kYhid, m_yhid.toLongLong()}}, &affected);
    if (!ran || affected < 1)
        return Outcome::refused(QStringLiteral("更新数据失败,密码未修改!"));
    // Only after the table has taken the password, so the copies in memory do not run ahead of it.
    keepInStep(scrambled);
    return Outcome::notice(QStringLiteral("密码已成功修改!\n\n请记住新密码!"), QStringLiteral("完成"),
                           MsgIcon::Information);
}

void Password::keepInStep(const QString &scrambled)
{
    m_stored = scrambled;
    if (const int r = copyRow(); r >= 0)
        m_operators->setValue(r, kYhmm, scrambled);
    // The logged-in operator's copy, also when a manager resets his own password.
    if (m_s.loggedIn() && sameKey(m_s.yhxxb->value(kYhid), m_yhid))
        m_s.yhxxb->insert(kYhmm, scrambled);
}

} // namespace rv::shell
