// The company database on each engine: required rows, the two procedures and
// what the dialect says differently.
#include "core/dates.h"
#include "core/encrypt.h"
#include "db/schema.h"
#include "db/dialect.h"
#include "db/sql.h"
#include "support/testdb.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace rv;
using namespace rv::test;

// Builds a fresh company database through TestCompany in each test, opens connections to it under
// separate names and checks by plain SQL what the set-up and the dialect left there. Three of the
// tests take their engine from a data function. The refusal and file permission tests run on
// SQLite alone, where the database is a file. Within a test the steps build on one another, since
// rows inserted and counters moved early on stay in the database for the later checks.
class TstSchema : public QObject {
    Q_OBJECT
private slots:
    void requiredRows_data() { addEngineColumn(); }
    void requiredRows()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        TestCompany c(engineOf(engine));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QSqlDatabase db = c.open(QStringLiteral("req"));
        // Exactly one row matters beyond this test: the statements further down update dnbhb
        // without a WHERE and read it back with firstRow.
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM dnbhb")), 1);
        QVariantMap row;
        QVERIFY(sql::firstRow(db, QStringLiteral("SELECT gydbh, jxdbh, fzdbh, chdbh, b1 FROM dnbhb"), {}, &row));
        // The pattern needs at least one digit and nothing else, so a counter that is null, empty
        // or padded with blanks fails here.
        for (const char *counter : {"gydbh", "jxdbh", "fzdbh", "chdbh"})
            QVERIFY(row.value(QLatin1String(counter)).toString().contains(QRegularExpression(QStringLiteral("^[0-9]+$"))));
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM bgsxxb")), 1);
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM pfxxb WHERE sh = '0000'")), 1);
        // Each stage must be there exactly once, so a doubled row fails as well as a missing one.
        // Further stages in gxb would pass.
        for (const char *stage : {"染色", "煮炼", "氧漂", "增白", "洗水", "中和", "还原清洗"})
            QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM gxb WHERE gx = :g"),
                               {{QStringLiteral("g"), QString::fromUtf8(stage)}}),
                     1);
        QVERIFY(sql::firstRow(db, QStringLiteral("SELECT yhmm FROM yhxxb WHERE yhbh = 'ADMIN'"), {}, &row));
        // The column holds the scrambled form; calling encrypt with false turns it back into the
        // readable password.
        QCOMPARE(encrypt(row.value(QStringLiteral("yhmm")).toString(), false), QStringLiteral("admin"));
        // Operator codes and sheet numbers are unique.
        QVERIFY(!sql::run(db, QStringLiteral("INSERT INTO yhxxb (yhbh, yhmc, yhmm) VALUES ('ADMIN', 'x', 'y')")));
        // This first insert has to succeed: it proves the statement valid, so the failure of the
        // same statement below can only come from the repeated number.
        QVERIFY(sql::run(db, QStringLiteral("INSERT INTO gydxxb (dh) VALUES ('2026122601')")));
        QVERIFY(!sql::run(db, QStringLiteral("INSERT INTO gydxxb (dh) VALUES ('2026122601')")));
    }

    void initRefusesBadPasswordAndSecondRun()
    {
        // A two-character ADMIN password makes the set-up fail, with an error that names the
        // operator.
        TestCompany weak(DbKind::Sqlite, QStringLiteral("ab"));
        QVERIFY(!weak.ok());
        QVERIFY(weak.error().contains(QStringLiteral("ADMIN")));
        TestCompany c(DbKind::Sqlite);
        QVERIFY(c.ok());
        QString err;
        // The database already exists and is complete, so the set-up must refuse it and not fill
        // it a second time.
        QVERIFY(!initCompanyDatabase(c.params(), QStringLiteral("admin"), &err));
        QSqlDatabase db = c.open(QStringLiteral("again"));
        // The same refusal one level lower, on a connection already open. The error has to name
        // dnbhb, a table that is already there.
        QVERIFY(!createCompanySchema(db, DbKind::Sqlite, QStringLiteral("admin"), &err));
        QVERIFY(err.contains(QStringLiteral("dnbhb")));
        // Still the one operator of the first set-up: neither refused call added another ADMIN.
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM yhxxb")), 1);
    }

    // The embedded company file and its journal: owner-only, since yhxxb holds
    // the scrambled operator passwords.
    void embeddedFileOwnerOnly()
    {
        // The mask holds every group and other bit. The comparisons below want none of them left,
        // whatever the owner's bits are.
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        TestCompany c(DbKind::Sqlite);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        const QString file = c.params().database;
        QCOMPARE(QFileInfo(file).permissions() & others, QFileDevice::Permissions());
        QVERIFY(QFileInfo(file).permissions().testFlag(QFileDevice::WriteOwner));
        QSqlDatabase db = c.open(QStringLiteral("perm"));
        const auto d = Dialect::create(DbKind::Sqlite);
        // SQLite keeps its rollback journal beside the database only while a transaction has
        // written something. Hence the order: begin, change a row, look at the journal, and roll
        // back last.
        QVERIFY(d->begin(db));
        QVERIFY(sql::run(db, QStringLiteral("UPDATE dnbhb SET a7 = 'x'")));
        const QFileInfo journal(file + QStringLiteral("-journal"));
        QVERIFY(journal.exists());
        QCOMPARE(journal.permissions() & others, QFileDevice::Permissions());
        d->rollback(db);
    }

    void procedures_data() { addEngineColumn(); }
    void procedures()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        TestCompany c(engineOf(engine));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QSqlDatabase db = c.open(QStringLiteral("proc"));
        const auto d = Dialect::create(c.kind());
        QVariantMap row;
        bool found = false;
        QString err;
        // The blanks around the code are deliberate: an operator code typed with stray blanks must
        // still find its row.
        QVERIFY2(d->yhdl(db, QStringLiteral(" ADMIN "), &row, &found, &err), qPrintable(err));
        QVERIFY(found);
        QCOMPARE(row.value(QStringLiteral("yhbh")).toString().trimmed(), QStringLiteral("ADMIN"));
        QVERIFY(row.contains(QStringLiteral("yhmm")));
        QVERIFY(row.contains(QStringLiteral("o1")));
        // dlsj has to arrive as text in exactly this form. A typed date-time would become text
        // with a T between date and time and fail to parse.
        QVERIFY(QDateTime::fromString(row.value(QStringLiteral("dlsj")).toString(),
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
        // An unknown operator is no error: the call itself succeeds and only found tells that
        // there is no such row.
        QVERIFY(d->yhdl(db, QStringLiteral("NOBODY"), &row, &found, &err));
        QVERIFY(!found);

        // Presence: one row per workstation, flag as last reported.
        QVERIFY2(d->xYhver(db, QStringLiteral("10.1.2.3"), QString(), QStringLiteral("PC1 # op"),
                           QStringLiteral("张三"), QStringLiteral("1.0"), 1, true, &err),
                 qPrintable(err));
        // Same workstation again, now with 0 and false in place of 1 and true. One row with flag 0
        // afterwards shows that the second report replaced the first and did not add to it.
        QVERIFY(d->xYhver(db, QStringLiteral("10.1.2.3"), QString(), QStringLiteral("PC1 # op"),
                          QStringLiteral("张三"), QStringLiteral("1.0"), 0, false, &err));
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM yhvar")), 1);
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT flag FROM yhvar WHERE hname = 'PC1 # op'")), 0);
    }

    void dialect_data() { addEngineColumn(); }
    void dialect()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        TestCompany c(engineOf(engine));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QSqlDatabase db = c.open(QStringLiteral("dia"));
        const auto d = Dialect::create(c.kind());

        // The key of this connection's own insert, not the greatest one.
        QSqlDatabase other = c.open(QStringLiteral("dia2"));
        QVariant k1, k2;
        QString err;
        QVERIFY2(d->insertReturningKey(db, QStringLiteral("blcfb"), {{QStringLiteral("blcf"), QStringLiteral("棉")}},
                                       QStringLiteral("blid"), &k1, &err),
                 qPrintable(err));
        // Inserted through the second connection, so that the two keys come from different
        // sessions on the same table.
        QVERIFY(d->insertReturningKey(other, QStringLiteral("blcfb"), {{QStringLiteral("blcf"), QStringLiteral("涤")}},
                                      QStringLiteral("blid"), &k2, &err));
        QVERIFY(k2.toInt() > k1.toInt());
        // Looked up after the other insert: k1 must still lead to the row this connection wrote.
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM blcfb WHERE blid = :k AND blcf = '棉'"),
                           {{QStringLiteral("k"), k1}}),
                 1);

        // Counter advance inside a transaction; a rollback leaves it.
        QVERIFY(sql::run(db, d->beginSql()));
        // counterNextExpr gives only the right-hand side, an expression over the column itself, so
        // the database reads and advances the counter in one statement.
        QVERIFY(sql::run(db, QStringLiteral("UPDATE dnbhb SET gydbh = %1").arg(d->counterNextExpr(QStringLiteral("gydbh")))));
        QVERIFY(sql::run(db, d->rollbackSql()));
        // The counter is a text column; the cast compares its number, not its spelling. Without a
        // working transaction the advance above would have stayed and this would read 1.
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT CAST(gydbh AS INTEGER) FROM dnbhb")), 0);
        // From '9' the next value has to be 10: the text is counted as a number and may grow by a
        // digit. The trim below allows for a column that pads its text.
        QVERIFY(sql::run(db, QStringLiteral("UPDATE dnbhb SET gydbh = '9'")));
        QVERIFY(sql::run(db, QStringLiteral("UPDATE dnbhb SET gydbh = %1").arg(d->counterNextExpr(QStringLiteral("gydbh")))));
        QVariantMap row;
        QVERIFY(sql::firstRow(db, QStringLiteral("SELECT gydbh FROM dnbhb"), {}, &row));
        QCOMPARE(row.value(QStringLiteral("gydbh")).toString().trimmed(), QStringLiteral("10"));

        // Sums over amount texts never fail on a text that is not a number.
        QVERIFY(sql::run(db, QStringLiteral("INSERT INTO gydmxb (gydid, gylb, scyl) VALUES (1, 1, '12.5'), "
                                            "(1, 1, 'abc'), (1, 1, ' 3kg'), (1, 1, ''), (1, 1, '-0.5')")));
        // Adds up as 12.5 + 0 + 3 + 0 - 0.5 = 15. A text without a leading number counts 0, while
        // ' 3kg' counts 3: leading blanks are skipped and the unit after the number is dropped.
        // Were it counted as 0, the sum would be 12.
        QVERIFY(sql::firstRow(db, QStringLiteral("SELECT SUM(%1) AS s FROM gydmxb").arg(d->numExpr(QStringLiteral("scyl"))),
                              {}, &row, nullptr, &err));
        QCOMPARE(row.value(QStringLiteral("s")).toDouble(), 15.0);

        // Typed %, _ and [ are literal inside a contains pattern.
        for (const char *name : {"100%棉", "100棉", "a_b", "axb", "[x]", "x"})
            QVERIFY(sql::run(db, QStringLiteral("INSERT INTO cpxxb (cpmc) VALUES (:n)"),
                             {{QStringLiteral("n"), QString::fromUtf8(name)}}));
        // likeClause names the placeholder p, and likeContains prepares the value bound to it. The
        // two belong together: the escapes in the value mean something only to the clause built
        // here.
        const QString like = QStringLiteral("SELECT COUNT(*) FROM cpxxb WHERE ") + d->likeClause(QStringLiteral("cpmc"), QStringLiteral("p"));
        // Finds only "100%棉". Taken as a wildcard, the percent sign would match all six names.
        QCOMPARE(scalarInt(db, like, {{QStringLiteral("p"), Dialect::likeContains(QStringLiteral("%"))}}), 1);
        // Finds only "a_b"; as a wildcard the underscore stands for any one character and would
        // match every name.
        QCOMPARE(scalarInt(db, like, {{QStringLiteral("p"), Dialect::likeContains(QStringLiteral("_"))}}), 1);
        // On SQL Server an unescaped [ opens a character set, so this text would no longer find
        // "[x]".
        QCOMPARE(scalarInt(db, like, {{QStringLiteral("p"), Dialect::likeContains(QStringLiteral("[x"))}}), 1);
        // The quote travels as a bound value and cannot end the SQL text. No name contains one,
        // hence 0.
        QCOMPARE(scalarInt(db, like, {{QStringLiteral("p"), Dialect::likeContains(QStringLiteral("'"))}}), 0);

        // The server's time.
        QVERIFY(sql::firstRow(db, QStringLiteral("SELECT %1 AS t").arg(d->nowExpr()), {}, &row));
        QVERIFY(readDateTime(row.value(QStringLiteral("t"))).isValid());
    }
};

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
