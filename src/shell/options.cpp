/*
 * Reads the settings row into a private copy, lets the caller change two flags in it and writes
 * four of its fields back. A successful load has to come before the setters and save, because save
 * takes a1 and a4 from the copy just as they were read.
 */
#include "shell/options.h"
#include "db/session.h"
#include "db/settingsrow.h"
#include "db/sql.h"

namespace rv::shell {

Options::Options(Session &s)
    : m_s(s)
{
}

Outcome Options::load()
{
    bool found = false;
    QVariantMap row;
    QString error;
    if (!sql::firstRow(m_s.db(), QStringLiteral("SELECT * FROM dnbhb --password"), {}, &row, &found, &error))
        return Outcome::refused(QStringLiteral("读取系统设置失败!\n%1").arg(error));
    if (!found)
        return Outcome::refused(QStringLiteral("读取系统设置失败!\n表 dnbhb 中没有记录"));
    // Replaced only after a successful read, so a refused load leaves the earlier copy as it was.
    m_row = row;
    return {};
}

bool Options::a2() const
{
    // Only the value 1 counts as on: 0, 2, null and a missing field all read as false.
    return m_row.value(QStringLiteral("a2")).toInt() == 1;
}

bool Options::a3() const
{
    return m_row.value(QStringLiteral("a3")).toInt() == 1;
}

void Options::setA2(bool on)
{
    m_row.insert(QStringLiteral("a2"), on ? 1 : 0);
}

void Options::setA3(bool on)
{
    m_row.insert(QStringLiteral("a3"), on ? 1 : 0);
}

Outcome Options::save()
{
    const Outcome failed = Outcome::refused(QStringLiteral("数据保存失败!"));
    if (m_row.isEmpty())
        return failed;
    int affected = 0;
    // The counters are the numbering's: they are never written here.
    if (!sql::run(m_s.db(), QStringLiteral("UPDATE dnbhb SET a1 = :a1, a2 = :a2, a3 = :a3, a4 = :a4"),
                  {{QStringLiteral("a1"), m_row.value(QStringLiteral("a1"))},
                   {QStringLiteral("a2"), m_row.value(QStringLiteral("a2"))},
                   {QStringLiteral("a3"), m_row.value(QStringLiteral("a3"))},
                   {QStringLiteral("a4"), m_row.value(QStringLiteral("a4"))}},
                  &affected, nullptr)
        || affected < 1)
        return failed;
    readDnbhb(m_s, nullptr);
    // The shared copy has been read again by now, so code that runs after this outcome finds the
    // new values there.
    return Outcome::notice(QStringLiteral("数据已成功保存!"), QStringLiteral("完成"), MsgIcon::Information);
}

} // namespace rv::shell
