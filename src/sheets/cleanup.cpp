/*
 * Checks the ADMIN password and deletes the sheets dated before a cutoff, lines and headers
 * together. The two steps are independent: deleteOld does not ask for the password itself, so its
 * caller must have had checkPassword succeed first.
 */
#include "sheets/cleanup.h"
#include "core/dates.h"
#include "core/encrypt.h"
#include "db/session.h"
#include "db/sql.h"
#include "sheets/sheetmodel.h"

namespace rv::sheets {

namespace {

const QString kTitle = QStringLiteral("提示");

// Finds the lines through their headers' dates, so it must run before kDeleteHeaders. The
// comparison is strict: with a cutoff of 2020-01-01 00:00:00 a sheet dated exactly then stays.
const QString kDeleteLines = QStringLiteral(
    "DELETE FROM gydmxb WHERE gydid IN (SELECT gydid FROM gydxxb WHERE rq < :cutoff)");
const QString kDeleteHeaders = QStringLiteral("DELETE FROM gydxxb WHERE rq < :cutoff");

} // namespace

Cleanup::Cleanup(Session &s) : m_s(s) {}

bool Cleanup::adminPassword(const QString &typed, bool *fetchFailed) const
{
    if (fetchFailed)
        *fetchFailed = false;
    QVariantMap row;
    bool found = false;
    // A failed query sets fetchFailed; a missing ADMIN row does not, and ends below as a wrong
    // password.
    if (!m_s.sqlDialect().yhdl(m_s.db(), QStringLiteral("ADMIN"), &row, &found, nullptr)) {
        if (fetchFailed)
            *fetchFailed = true;
        return false;
    }
    const QString password = typed.trimmed();
    const QString stored =
        found ? encrypt(row.value(QStringLiteral("yhmm")).toString().trimmed(), false) : QString();
    // An empty stored password matches nothing, so without one on record the deletion stays
    // refused.
    return !password.isEmpty() && !stored.isEmpty() && stored == password;
}

bool Cleanup::deleteBefore(QSqlDatabase db, const Dialect &dialect, const QString &cutoff, QString *error)
{
    // Bound as a time value: a date text would be read by the login's date format.
    const QVariantMap p{{QStringLiteral("cutoff"), dialect.timeParam(readDateTime(cutoff))}};
    return sql::run(db, kDeleteLines, p, nullptr, error) && sql::run(db, kDeleteHeaders, p, nullptr, error);
}

Outcome Cleanup::checkPassword(const QString &typed) const
{
    bool fetchFailed = false;
    if (adminPassword(typed, &fetchFailed))
        return {};
    if (fetchFailed)
        return {QStringLiteral("获取数据失败！"), kTitle, MsgIcon::Warning};
    return {QStringLiteral("密码错误！"), kTitle, MsgIcon::Warning};
}

QString Cleanup::confirmQuestion()
{
    return QStringLiteral("确实要删除数据吗？");
}

Outcome Cleanup::deleteOld(const QString &cutoff) const
{
    SheetTransaction t(m_s.db(), m_s.sqlDialect());
    if (!t.begin()) {
        t.rollback();
        return {QStringLiteral("连接错误\n\nSQL事务不能启动"), kTitle, MsgIcon::Warning};
    }
    // A failed commit is handled like a failed delete, so success is reported only for committed
    // work.
    if (!deleteBefore(m_s.db(), m_s.sqlDialect(), cutoff) || !t.commit()) {
        t.rollback();
        return {QStringLiteral("删除数据失败\n\n数据未删除!"), kTitle, MsgIcon::Warning};
    }
    return Outcome::notice(QStringLiteral("数据已成功删除！"), QStringLiteral("完成"), MsgIcon::Information);
}

} // namespace rv::sheets
