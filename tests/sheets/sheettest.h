#pragma once
// A company database with a connected workstation, per engine.
#include "db/sql.h"
#include "support/testdb.h"

#include <QTest>

namespace sheettest {

inline const QList<std::pair<const char *, rv::DbKind>> &engines()
{
    static const QList<std::pair<const char *, rv::DbKind>> list = {{"sqlite", rv::DbKind::Sqlite},
                                                                    {"postgresql", rv::DbKind::PostgreSql}};
    return list;
}

struct Desk {
    explicit Desk(rv::DbKind kind) : company(kind), ws(company) {}
    bool ok() const { return company.ok() && ws.ok(); }
    QSqlDatabase db() { return ws.session().db(); }
    const rv::Dialect &dialect() { return ws.session().sqlDialect(); }
    rv::test::TestCompany company;
    rv::test::TestWorkstation ws;
};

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

#define SHEET_DESK(d)                                                                                              \
    QFETCH(int, engine);                                                                                           \
    RV_NEED_ENGINE(rv::DbKind(engine));                                                                            \
    sheettest::Desk d{rv::DbKind(engine)};                                                                         \
    QVERIFY2(d.ok(), qPrintable(d.company.error() + d.ws.error()))
