// The event log, the presence report and the orderly exit.
#include "runtime/eventlog.h"
#include "db/company.h"
#include "db/sql.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include <QTest>
#include <csignal>

using namespace rv;
using namespace rv::test;

namespace {

// Puts the ADMIN operator's row into the session, as a login would. A failed QVERIFY leaves only
// this helper: the test is marked as failed, but its caller runs on.
void logIn(Session &s)
{
    QVariantMap row;
    bool found = false;
    QVERIFY(s.sqlDialect().yhdl(s.db(), QStringLiteral("ADMIN"), &row, &found, nullptr));
    QVERIFY(found);
    s.yhxxb = row;
}

} // namespace

class TstEventLog : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The quit state has to be reset because quitting
    // works once per process, and the end of the program is replaced by a counter so that the test
    // survives it.
    void init()
    {
        resetQuitForTest();
        setEndProgram([this] { ++ends; });
        ends = 0;
    }

    void logOnlyWithOperatorAndSwitch_data() { addEngineColumn(); }
    void logOnlyWithOperatorAndSwitch()
    {
        RV_COMPANY(w);
        Session &s = w.session();
        // The switch is already on here, so the missing operator alone must keep the first entry
        // out.
        s.dnbhb = {{QStringLiteral("b1"), 1}};
        s.p_lip = QStringLiteral("10.0.0.7");
        s.p_mac = QStringLiteral("AA:BB:CC:DD:EE:FF");
        const QString count = QStringLiteral("SELECT COUNT(*) FROM MGLOG");

        yhlog(QStringLiteral("用户登录"), QStringLiteral("before login"));
        QCOMPARE(scalarInt(s.db(), count), 0);
        logIn(s);
        // Now the operator is there and the switch is off: the other half of the condition.
        s.dnbhb = {{QStringLiteral("b1"), 0}};
        yhlog(QStringLiteral("登录系统"), QStringLiteral("switch off"));
        QCOMPARE(scalarInt(s.db(), count), 0);
        s.dnbhb = {{QStringLiteral("b1"), 1}};
        yhlog(QStringLiteral("登录系统"), QStringLiteral("登录成功"));
        QVariantMap row;
        // "window" is quoted because it is a reserved word in PostgreSQL. The values are looked up
        // by lower-case names, however the select spells them.
        QVERIFY(sql::firstRow(s.db(), QStringLiteral("SELECT yhmc, Lip, Mac, Hname, \"window\", Event FROM MGLOG"),
                              {}, &row));
        QCOMPARE(row.value(QStringLiteral("window")).toString(), QStringLiteral("登录系统"));
        QCOMPARE(row.value(QStringLiteral("event")).toString(), QStringLiteral("登录成功"));
        QCOMPARE(row.value(QStringLiteral("lip")).toString(), QStringLiteral("10.0.0.7"));
        QCOMPARE(row.value(QStringLiteral("hname")).toString(), s.netId);
        QVERIFY(row.value(QStringLiteral("hname")).toString().contains(QStringLiteral(" # ")));

        // A failed try with an unknown code, without a public address: empty
        // texts, not NULL.
        s.yhxxb = QVariantMap();
        s.p_nip = QString();
        yhlog(QStringLiteral("用户登录"), QStringLiteral("unknown"));
        QCOMPARE(scalarInt(s.db(), QStringLiteral("SELECT COUNT(*) FROM MGLOG WHERE Event = 'unknown' "
                                                  "AND yhmc = '' AND Nip = ''")),
                 1);

        // A broken connection never stops the caller.
        closeCompany(s);
        // There is nothing to compare: the test passes if the call returns.
        yhlog(QStringLiteral("x"), QStringLiteral("y"));
    }

    void quitReportsAbsenceOnce_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("signal"); // 0: "退出" calls myquit
        // Two engines with three ways to quit give six rows.
        for (int engine : {int(DbKind::Sqlite), int(DbKind::PostgreSql)})
            for (int sig : {0, SIGTERM, SIGHUP})
                QTest::addRow("%s %s", engine == int(DbKind::Sqlite) ? "sqlite" : "postgresql",
                              sig == 0 ? "exit" : sig == SIGTERM ? "SIGTERM" : "SIGHUP")
                    << engine << sig;
    }
    void quitReportsAbsenceOnce()
    {
        QFETCH(int, engine);
        QFETCH(int, signal);
        RV_NEED_ENGINE(engineOf(engine));
        TestCompany c(engineOf(engine));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // A connection of its own, because quitting closes the one of the session. It is read
        // after the inner block, when the workstation is gone.
        QSqlDatabase check = c.open(QStringLiteral("check"));
        {
            TestWorkstation w(c);
            QVERIFY(w.ok());
            Session &s = w.session();
            s.dnbhb = {{QStringLiteral("b1"), 1}};
            logIn(s);
            if (signal) {
                // Must come before the raise, since the default action of these signals would end
                // the test process.
                installOrderlyEnd();
                ::raise(signal);
                // Waits with a running event loop, as the quit need not have happened yet when
                // raise returns.
                QTRY_COMPARE(ends, 1);
            } else {
                myquit();
            }
            myquit(); // a second caller does nothing
            QCOMPARE(ends, 1);
            // The session keeps its handle although its database is closed.
            QVERIFY(s.handle > 0 && !s.db().isOpen());
        }
        // Exactly one row each, although myquit was called again after the first quit.
        QCOMPARE(scalarInt(check, QStringLiteral("SELECT COUNT(*) FROM yhvar WHERE flag = 0")), 1);
        QCOMPARE(scalarInt(check, QStringLiteral("SELECT COUNT(*) FROM MGLOG WHERE Event = '退出系统！'")), 1);
    }

    // The switch is on, so the missing operator is the reason that neither table gets a row. The
    // program must still end.
    void quitWithoutOperatorReportsNothing()
    {
        TestCompany c(DbKind::Sqlite);
        QSqlDatabase check = c.open(QStringLiteral("check2"));
        {
            TestWorkstation w(c);
            w.session().dnbhb = {{QStringLiteral("b1"), 1}};
            myquit();
            QCOMPARE(ends, 1);
        }
        QCOMPARE(scalarInt(check, QStringLiteral("SELECT COUNT(*) FROM yhvar")), 0);
        QCOMPARE(scalarInt(check, QStringLiteral("SELECT COUNT(*) FROM MGLOG")), 0);
    }

private:
    int ends = 0;
};

QTEST_MAIN(TstEventLog)
#include "tst_eventlog.moc"
