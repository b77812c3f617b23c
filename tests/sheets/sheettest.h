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

} // namespace sheettest

