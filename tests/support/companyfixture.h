#pragma once
// A company database on one engine with a workstation connected to it and
// its session installed as the program-wide one; optionally an operator of
// the company with given rights, logged in.
//
//     void saves_data() { rv::test::addEngineColumn(); }
//     void saves()
//     {
//         RV_COMPANY(c);
//         c.logIn(rv::test::granting({"a1", "b1"}));
//         ...
//     }
#include "support/testdb.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

namespace rv {
class Dialect;
}

namespace rv::test {

// The right fields of an operator row.
const QStringList &operatorRights();
// Right values that grant the named right fields (1).
QVariantMap granting(const QStringList &granted);
// Every right field granted.
QVariantMap allRights();

class CompanyFixture {
public:
    // connect false: the workstation's sysconf points at the company, but the
    // session has no connection yet (the program's start-up makes it).
    explicit CompanyFixture(DbKind kind = DbKind::Sqlite, bool connect = true);
    bool ok() const { return company.ok() && ws.ok(); }
    QString error() const { return company.error() + ws.error(); }

    Session &session() { return ws.session(); }
    LocalStore &local() { return ws.local(); }
    QSqlDatabase db() { return ws.session().db(); }
    const Dialect &dialect() { return ws.session().sqlDialect(); }

    // Adds an operator row with the given right values (1, 0, NULL, ...);
    // right fields not named hold 0. Its key, or -1 (the test failed) when
    // the row could not be added.
    qint64 addOperator(const QString &code, const QString &name, const QVariantMap &rightValues,
                       const QString &password = QStringLiteral("pass1"));
    // Adds the operator and logs it in as the login does: the session holds
    // its row as the server gives it, login time included. The row, or an
    // empty map (the test failed).
    QVariantMap logIn(const QVariantMap &rightValues, const QString &code = QStringLiteral("T1"),
                      const QString &name = QStringLiteral("张三"));
    // Logs in the operator of the company that has the code (ADMIN, or one
    // added before) as the login does.
    QVariantMap logInAs(const QString &code);

    TestCompany company;
    TestWorkstation ws;
};

} // namespace rv::test

// In a data-driven test with the engine column: the fixture on the row's
// engine, skipped when that engine is not configured, failed when not made.
#define RV_COMPANY(name)                                                                                           \
    QFETCH(int, engine);                                                                                           \
    RV_NEED_ENGINE(rv::test::engineOf(engine));                                                                    \
    rv::test::CompanyFixture name{rv::test::engineOf(engine)};                                                     \
    QVERIFY2(name.ok(), qPrintable(name.error()))
