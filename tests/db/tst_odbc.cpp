// The ODBC path of the works' connection string, proved against the test
// PostgreSQL server through psqlODBC registered under a test driver name.
#include "db/company.h"
#include "db/sql.h"
#include "support/testdb.h"

#include <QTest>

using namespace rv;
using namespace rv::test;

class TstOdbc : public QObject {
    Q_OBJECT
private slots:
    void connectsThroughOdbcString()
    {
        RV_NEED_ENGINE(DbKind::PostgreSql);
        const QString driver = qEnvironmentVariable("RAVELYN_TEST_ODBC_DRIVER");
        if (driver.isEmpty()) {
            if (postgresRequired())
                QFAIL("RAVELYN_TEST_ODBC_DRIVER is not set");
            QSKIP("RAVELYN_TEST_ODBC_DRIVER is not set");
        }
        TestCompany c(DbKind::PostgreSql);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        ConnParams p = c.params();
        p.kind = DbKind::SqlServer; // the works' form of the string, another ODBC driver
        p.odbcDriver = driver;
        // psqlODBC reads no port from the server value ("host,port" is the
        // SQL Server driver's form); libpq takes the given one from PGPORT.
        const QString port = p.server.section(QLatin1Char(','), 1, 1).trimmed();
        p.server = p.server.section(QLatin1Char(','), 0, 0);
        if (!port.isEmpty())
            qputenv("PGPORT", port.toLatin1());
        QCOMPARE(handleString(p), QStringLiteral("driver=%1;server=%2;uid=%3;pwd=%4;database=%5")
                                      .arg(driver, p.server, p.user, p.password, p.database));
        Session s;
        QString err;
        QVERIFY2(connectWith(s, handleString(p), &err) > 0, qPrintable(err));
        QCOMPARE(s.sqlDialect().qtDriver(), QStringLiteral("QODBC"));
        QVariantMap row;
        bool found = false;
        QVERIFY2(sql::firstRow(s.db(), QStringLiteral("SELECT yhbh, yhmc FROM yhxxb WHERE yhbh = :c"),
                               {{QStringLiteral("c"), QStringLiteral("ADMIN")}}, &row, &found, &err),
                 qPrintable(err));
        QVERIFY(found);
        QCOMPARE(row.value(QStringLiteral("yhbh")).toString().trimmed(), QStringLiteral("ADMIN"));
        // A wrong password fails without a prompt.
        p.password = QStringLiteral("wrong-password");
        QVERIFY(connectWith(s, handleString(p), &err) <= 0);
        closeCompany(s);
    }
};

QTEST_GUILESS_MAIN(TstOdbc)
#include "tst_odbc.moc"
