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

} // namespace sheettest

