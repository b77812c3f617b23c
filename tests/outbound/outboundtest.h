/*
 * Writes customers, process sheets and outbound rows straight into a fixture's tables, so a test
 * starts from a known stored state. The keys chain the helpers: addCustomer returns the khid that
 * addSheet stores, and addSheet returns the gydid that ship and ja take. The two read helpers look
 * at the tables directly, past any list a test holds. refuseDeletes belongs after the deletions
 * that must succeed, because its trigger stays in the database.
 */
#pragma once
// Customers, process sheets and outbound rows for the outbound tests.
#include "core/dates.h"
#include "db/dialect.h"
#include "sheets/sheettest.h"

namespace outboundtest {

inline qint64 addCustomer(rv::test::CompanyFixture &d, const QString &khbh, const QString &khmc)
{
    // A failed insert only logs a warning, and a key left unset converts to 0, so the caller goes
    // on with khid 0.
    QVariant key;
    QString err;
    if (!d.dialect().insertReturningKey(d.db(), QStringLiteral("khxxb"),
                                        {{QStringLiteral("khbh"), khbh}, {QStringLiteral("khmc"), khmc},
                                         {QStringLiteral("dz"), QStringLiteral("柯桥区66号")},
                                         {QStringLiteral("dh"), QStringLiteral("0575-1234")}},
                                        QStringLiteral("khid"), &key, &err))
        qWarning("customer: %s", qPrintable(err));
    return key.toLongLong();
}

// A process sheet (kind 0) dated `rq`; a null ja stays NULL in the table.
inline qint64 addSheet(rv::test::CompanyFixture &d, const QString &dh, qint64 khid, const QString &zl, const QVariant &ja,
                       const QDateTime &rq = QDateTime::currentDateTime(), int djlb = 0)
{
    QVariant key;
    QString err;
    // zl goes in as text, which lets a test store a weight such as "100.3kg".
    QVariantMap v = {{QStringLiteral("dh"), dh},
                     {QStringLiteral("rq"), rv::dateTimeText(rq)},
                     {QStringLiteral("khid"), khid},
                     {QStringLiteral("zl"), zl},
                     {QStringLiteral("cpmc"), QStringLiteral("全棉汗布 ") + dh},
                     {QStringLiteral("djlb"), djlb}};
    if (!d.dialect().insertReturningKey(d.db(), QStringLiteral("gydxxb"), v, QStringLiteral("gydid"), &key, &err))
        qWarning("sheet: %s", qPrintable(err));
    // ja is written by its own UPDATE, which replaces whatever the insert left there. A null
    // becomes a typed null string, so the column ends up NULL and not empty text.
    sheettest::run(d.db(), QStringLiteral("UPDATE gydxxb SET ja = :ja WHERE gydid = :id"),
                   {{QStringLiteral("ja"), ja.isNull() ? QVariant(QMetaType(QMetaType::QString)) : ja},
                    {QStringLiteral("id"), key}});
    return key.toLongLong();
}

// Rows with the same chdh form one outbound sheet. gydid is not checked, so a row can point at a
// process sheet that does not exist.
inline void ship(rv::test::CompanyFixture &d, const QString &chdh, qint64 gydid, const QString &chsl,
                 const QDate &chrq = QDate::currentDate())
{
    sheettest::run(d.db(),
                   QStringLiteral("INSERT INTO chmxb (chdh, chrq, gydid, cpmc, chsl, yhid) "
                                  "VALUES (:chdh, :chrq, :gydid, :cpmc, :chsl, 0)"),
                   {{QStringLiteral("chdh"), chdh},
                    {QStringLiteral("chrq"), rv::dateTimeText(QDateTime(chrq, QTime(0, 0)))},
                    {QStringLiteral("gydid"), gydid},
                    {QStringLiteral("cpmc"), QStringLiteral("发货")},
                    {QStringLiteral("chsl"), chsl}});
}

// Every later DELETE on chmxb fails, on either engine.
inline void refuseDeletes(rv::test::CompanyFixture &d)
{
    // SQLite raises the error inside the trigger body, while PostgreSQL needs the function to
    // exist before the trigger can name it. Both fire per row, so a DELETE that matches nothing
    // still succeeds.
    if (d.company.kind() == rv::DbKind::Sqlite) {
        sheettest::run(d.db(), QStringLiteral("CREATE TRIGGER keep_chmxb BEFORE DELETE ON chmxb "
                                              "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    } else {
        sheettest::run(d.db(), QStringLiteral("CREATE FUNCTION keep_chmxb() RETURNS trigger AS $$ "
                                              "BEGIN RAISE EXCEPTION 'kept'; END $$ LANGUAGE plpgsql"));
        sheettest::run(d.db(), QStringLiteral("CREATE TRIGGER keep_chmxb BEFORE DELETE ON chmxb "
                                              "FOR EACH ROW EXECUTE FUNCTION keep_chmxb()"));
    }
}

// Reads a NULL as '<null>', which keeps it apart from an empty ja.
inline QString ja(rv::test::CompanyFixture &d, qint64 gydid)
{
    return sheettest::text(d.db(), QStringLiteral("SELECT COALESCE(ja, '<null>') FROM gydxxb WHERE gydid = :id"),
                           {{QStringLiteral("id"), gydid}});
}

inline int count(rv::test::CompanyFixture &d, const QString &sql, const QVariantMap &p = {})
{
    return rv::test::scalarInt(d.db(), sql, p);
}

} // namespace outboundtest
