#pragma once
// The engines of the sheet tests and small statement helpers; the company
// itself is the shared fixture.
#include "db/sql.h"
#include "support/companyfixture.h"

#include <QTest>

namespace sheettest {

inline const QList<std::pair<const char *, rv::DbKind>> &engines()
{
    static const QList<std::pair<const char *, rv::DbKind>> list = {{"sqlite", rv::DbKind::Sqlite},
                                                                    {"postgresql", rv::DbKind::PostgreSql}};
    return list;
}

inline void run(QSqlDatabase db, const QString &sql, const QVariantMap &p = {})
{
    QString err;
    QVERIFY2(rv::sql::run(db, sql, p, nullptr, &err), qPrintable(err));
}

inline QString text(QSqlDatabase db, const QString &sql, const QVariantMap &p = {})
{
    QVariantMap row;
    bool found = false;
    rv::sql::firstRow(db, sql, p, &row, &found);
    return found ? row.first().toString() : QStringLiteral("<none>");
}

// Customers can be read but no customer can be added: the table stands
// behind a view that takes no insert, on every engine.
inline void refuseCustomerInserts(QSqlDatabase db)
{
    run(db, QStringLiteral("ALTER TABLE khxxb RENAME TO khxxb_kept"));
    run(db, QStringLiteral("CREATE VIEW khxxb AS SELECT * FROM khxxb_kept UNION ALL "
                           "SELECT * FROM khxxb_kept WHERE 1 = 0"));
}

inline void allowCustomerInserts(QSqlDatabase db)
{
    run(db, QStringLiteral("DROP VIEW khxxb"));
    run(db, QStringLiteral("ALTER TABLE khxxb_kept RENAME TO khxxb"));
}

// The text columns of a saved header and of its lines.
inline const QStringList &headerTexts()
{
    static const QStringList cols = QStringLiteral("dh bc jh kdr sh cpmc zl ps qtcl yswd yssj ysbz zlwd zlsj ypwd "
                                                   "ypsj zbwd zbsj xswd xssj zhwd zhsj hywd hysj bz ja")
                                        .split(u' ');
    return cols;
}
inline const QStringList &lineTexts()
{
    static const QStringList cols = QStringLiteral("clbh1 clbh clmc dw jbyl zk scyl").split(u' ');
    return cols;
}

// The columns among those named that hold no value in a row of the sheet
// gydid: its header, or any of its lines.
inline QStringList nullColumns(QSqlDatabase db, const QString &table, qint64 gydid, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        if (text(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE gydid = :g AND %2 IS NULL").arg(table, c),
                 {{QStringLiteral("g"), gydid}})
            != QLatin1String("0"))
            out << c;
    return out;
}

// Takes the value of the texts an edit writes (of columns), but those the
// checks need, and of the copies on the sheet's lines.
inline void dropTexts(QSqlDatabase db, qint64 gydid, const QStringList &columns)
{
    const QVariantMap key = {{QStringLiteral("g"), gydid}};
    for (const QString &c : headerTexts())
        if (columns.contains(c) && !QStringList{"zl", "ps", "kdr", "zlwd", "zlsj"}.contains(c))
            run(db, QStringLiteral("UPDATE gydxxb SET %1 = NULL WHERE gydid = :g").arg(c), key);
    run(db, QStringLiteral("UPDATE gydmxb SET clbh1 = NULL, clmc = NULL, dw = NULL WHERE gydid = :g"), key);
}

} // namespace sheettest

