// What the dialect runs on a real database: lenient numbers inside SQL, the
// checked commit, and the counters of the settings row.
#include "core/numtext.h"
#include "db/company.h"
#include "db/counter.h"
#include "db/dialect.h"
#include "db/sql.h"
#include "support/companyfixture.h"

#include <QTest>

using namespace rv;
using namespace rv::test;

namespace {

// Runs the dialect's SQL on SQLite and PostgreSQL and compares what comes back with fixed
// expectations. This table multiplies the hand-written cases by engine; the kind travels through
// the data column as an int, and engineOf turns it back in the test. The tests prepare rows, call
// the dialect or the code built on it, and then query the tables again, so a wrong answer and a
// wrong stored state both show. The class keeps no fields, so nothing passes from one test to the
// next through it.
const std::pair<const char *, DbKind> kEngines[] = {{"sqlite", DbKind::Sqlite}, {"postgresql", DbKind::PostgreSql}};

// Reads the counter back after a draw. The query's own result is not checked: without a gydbh
// value in the map the text is empty, which cannot equal the non-empty number the caller compares
// it with.
QString counterText(QSqlDatabase db)
{
    QVariantMap row;
    sql::firstRow(db, QStringLiteral("SELECT gydbh FROM dnbhb"), {}, &row);
    return row.value(QStringLiteral("gydbh")).toString();
}

} // namespace

// Qt Test calls a slot once for each row its _data partner adds, so the two names must stay
// paired, and QFETCH must use the column names and types given there.
class TstDialect : public QObject {
    Q_OBJECT
private slots:
    // Every hostile text reads inside SQL as the client's lenient reader reads it.
    void lenientNumbers_data() { addEngineColumn(); }
    void lenientNumbers()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        TestCompany c(engineOf(engine));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QSqlDatabase db = c.open(QStringLiteral("num"));
        const auto d = Dialect::create(c.kind());
        // The text is a QVariant so that a NULL can be stored beside the empty string; both have
        // to read as 0.
        struct Case {
            QVariant text;
            const char *expected;
        };
        // Reading skips leading spaces, tabs and the ideographic space, but not a newline, and
        // then takes the longest plain decimal of ASCII digits. So "1.2.3" stops at the second
        // point and gives 1.2, "1e3" stops at the e and gives 1, and "0x1A" gives the 0 before the
        // x.
        const Case cases[] = {
            {QStringLiteral(" 12"), "12"},
            {QStringLiteral("\u300012"), "12"},
            {QStringLiteral("\t 12.5 "), "12.5"},
            {QStringLiteral("12kg"), "12"},
            {QStringLiteral("1e3"), "1"},
            {QStringLiteral("1E3"), "1"},
            {QStringLiteral("1.2.3"), "1.2"},
            {QStringLiteral("-"), "0"},
            {QStringLiteral("+"), "0"},
            {QStringLiteral("."), "0"},
            {QStringLiteral(""), "0"},
            {QVariant(), "0"},
            {QStringLiteral("abc"), "0"},
            {QStringLiteral("\u0663"), "0"},
            {QStringLiteral("\uff11\uff12"), "0"},
            {QStringLiteral("\n12"), "0"},
            {QStringLiteral("- 5"), "0"},
            {QStringLiteral("-.5"), "-0.5"},
            {QStringLiteral("+7"), "7"},
            {QStringLiteral("12."), "12"},
            {QStringLiteral("0x1A"), "0"},
            {QStringLiteral("Infinity"), "0"},
            {QStringLiteral("NaN"), "0"},
            {QStringLiteral("-0"), "0"},
            {QStringLiteral("007.250"), "7.25"},
            {QStringLiteral("0.205公斤"), "0.205"},
            // Edges of the plain-digit fast path.
            {QStringLiteral("12"), "12"},
            {QStringLiteral("012"), "12"},
            {QStringLiteral("3.25"), "3.25"},
            {QStringLiteral(".5"), "0.5"},
            {QStringLiteral("12 "), "12"},
            {QStringLiteral("12\n"), "12"},
            {QStringLiteral("-3"), "-3"},
            {QStringLiteral("+3"), "3"},
            {QStringLiteral("1..5"), "1"},
            {QStringLiteral("1.5."), "1.5"},
            {QStringLiteral("1\u0663"), "1"},
            {QStringLiteral("1\uff12"), "1"},
        };
        // A temporary table belongs to the connection that made it, so the inserts and both
        // queries have to go through db.
        QVERIFY(sql::run(db, QStringLiteral("CREATE TEMPORARY TABLE hostile (k integer, v varchar(50))")));
        // The index is stored as k, and the query orders by it. That pairs rows[i] with cases[i]
        // below; without the order a database may return rows in any sequence.
        for (int i = 0; i < int(std::size(cases)); ++i)
            QVERIFY(sql::run(db, QStringLiteral("INSERT INTO hostile (k, v) VALUES (:k, :v)"),
                             {{QStringLiteral("k"), i}, {QStringLiteral("v"), cases[i].text}}));
        QList<QVariantMap> rows;
        QString err;
        QVERIFY2(sql::rows(db, QStringLiteral("SELECT k, %1 AS n FROM hostile ORDER BY k").arg(d->numExpr("v")), {},
                           &rows, &err),
                 qPrintable(err));
        QCOMPARE(rows.size(), int(std::size(cases)));
        for (int i = 0; i < rows.size(); ++i) {
            const Case &k = cases[i];
            const Decimal expected = Decimal::lenient(QString::fromLatin1(k.expected));
            // The client's reader is held to the expected value first, then the number computed in
            // SQL, so a failure tells which of the two disagrees. Decimals are compared rather
            // than texts: "007.250" has to equal 7.25.
            QVERIFY2(numberOf(k.text) == expected, qPrintable(k.text.toString()));
            QVERIFY2(numberOf(rows[i].value(QStringLiteral("n"))) == expected,
                     qPrintable(QStringLiteral("\"%1\" gave %2").arg(k.text.toString(),
                                                                   rows[i].value(QStringLiteral("n")).toString())));
        }
        // In a sum, next to a number column, a text column never fails the statement.
        QVariantMap row;
        QVERIFY(sql::firstRow(db, QStringLiteral("SELECT SUM(%1) AS s FROM hostile").arg(d->numExpr("v")), {}, &row));
        // The total of the expected column: the first seven cases give 51.7, those up to 0.205
        // bring it to 77.655, and the fast-path cases add 56.25. A case added or changed above
        // changes this number too.
        QCOMPARE(numberOf(row.value(QStringLiteral("s"))), Decimal::lenient(QStringLiteral("133.905")));
    }

    // A commit after a statement the server answered by ending the
    // transaction is a failure, and nothing of the transaction is kept.
    void commitAfterFailure_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("committed");
        // The test inserts this dh before its transaction begins, so this second insert meets a
        // row that is already there and has to fail.
        const QString dup = QStringLiteral("INSERT INTO gydxxb (dh) VALUES ('2026010101')");
        for (const auto &[name, kind] : kEngines) {
            const int e = int(kind);
            QTest::addRow("%s none", name) << e << QString() << true;
            // PostgreSQL aborts the transaction on any failed statement; SQLite
            // on a conflict whose resolution is a rollback.
            QTest::addRow("%s duplicate", name)
                << e
                << (kind == DbKind::Sqlite ? QStringLiteral("INSERT OR ROLLBACK INTO gydxxb (dh) VALUES ('2026010101')")
                                           : dup)
                << false;
            // SQLite gets no such row because a statement it cannot prepare leaves the open
            // transaction intact, and the commit after it would succeed.
            if (kind == DbKind::PostgreSql)
                QTest::addRow("%s no table", name) << e << QStringLiteral("SELECT * FROM no_such_table") << false;
        }
    }
    void commitAfterFailure()
    {
        QFETCH(int, engine);
        QFETCH(QString, failing);
        QFETCH(bool, committed);
        RV_NEED_ENGINE(engineOf(engine));
        TestCompany c(engineOf(engine));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QSqlDatabase db = c.open(QStringLiteral("commit"));
        const auto d = Dialect::create(c.kind());
        // Runs before begin, so it is outside the transaction and still there for the duplicate to
        // collide with.
        QVERIFY(sql::run(db, QStringLiteral("INSERT INTO gydxxb (dh) VALUES ('2026010101')")));
        QVERIFY(d->begin(db));
        QVERIFY(sql::run(db, QStringLiteral("INSERT INTO blcfb (blcf) VALUES ('棉')")));
        if (!failing.isEmpty())
            QVERIFY(!sql::run(db, failing));
        QString err;
        // PostgreSQL answers COMMIT in an aborted transaction with a rollback and no error, so the
        // dialect cannot go by the absence of an error alone. After INSERT OR ROLLBACK SQLite has
        // no transaction left to commit.
        QCOMPARE(d->commit(db, &err), committed);
        QCOMPARE(err.isEmpty(), committed);
        // Also runs after a successful commit, where it must not undo anything: the count below
        // still expects the committed row.
        d->rollback(db);
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM blcfb WHERE blcf = '棉'")), committed ? 1 : 0);
        // The connection goes on working after either answer.
        QVERIFY(d->begin(db));
        QVERIFY(sql::run(db, QStringLiteral("INSERT INTO blcfb (blcf) VALUES ('涤')")));
        QVERIFY(d->commit(db));
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM blcfb WHERE blcf = '涤'")), 1);
    }

    // A counter draws only from digits, and only from the single settings row.
    void counters_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QVariant>("stored");
        // An empty text means that the draw must be refused.
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<bool>("secondRow");
        struct Case {
            const char *name;
            QVariant stored;
            const char *drawn;
            bool secondRow;
        };
        // Blanks round the digits are accepted, so " 7 " draws 8, and "999" grows to "1000".
        // Unlike the lenient reader, which takes 12 from "12abc", a draw refuses text that is not
        // digits throughout. The 19-digit number is refused for its length, although its value
        // would fit a signed 64-bit integer.
        const Case cases[] = {
            {"digits", QStringLiteral("41"), "42", false},
            {"zero", QStringLiteral("0"), "1", false},
            {"blanks", QStringLiteral(" 7 "), "8", false},
            {"carry", QStringLiteral("999"), "1000", false},
            {"letters", QStringLiteral("abc"), "", false},
            {"empty", QStringLiteral(""), "", false},
            {"digits then letters", QStringLiteral("12abc"), "", false},
            {"negative", QStringLiteral("-3"), "", false},
            {"decimal", QStringLiteral("1.5"), "", false},
            {"exponent", QStringLiteral("1e3"), "", false},
            {"full-width digits", QStringLiteral("\uff11\uff12"), "", false},
            {"too long", QStringLiteral("1234567890123456789"), "", false},
            {"two rows", QStringLiteral("41"), "", true},
        };
        for (const auto &[name, kind] : kEngines)
            for (const Case &k : cases)
                QTest::addRow("%s %s", name, k.name) << int(kind) << k.stored << QString::fromLatin1(k.drawn)
                                                     << k.secondRow;
    }
    void counters()
    {
        QFETCH(int, engine);
        QFETCH(QVariant, stored);
        QFETCH(QString, drawn);
        QFETCH(bool, secondRow);
        RV_NEED_ENGINE(engineOf(engine));
        TestCompany c(engineOf(engine));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QSqlDatabase db = c.open(QStringLiteral("counter"));
        const auto d = Dialect::create(c.kind());
        QVERIFY(sql::run(db, QStringLiteral("UPDATE dnbhb SET gydbh = :v"), {{QStringLiteral("v"), stored}}));
        // Added after the update, which has no WHERE and would otherwise set both rows to the
        // stored text. With '5' here, the count after a refusal still finds exactly one row
        // holding "41".
        if (secondRow)
            QVERIFY(sql::run(db, QStringLiteral("INSERT INTO dnbhb (gydbh, jxdbh, fzdbh, chdbh) VALUES ('5', '0', '0', '0')")));
        QVERIFY(d->begin(db));
        QString value, err;
        const bool ok = drawCounter(db, *d, QStringLiteral("gydbh"), &value, &err);
        // Success is expected exactly when the case names a drawn number, so a refusal that
        // returns true fails here.
        QCOMPARE(ok, !drawn.isEmpty());
        if (ok) {
            QCOMPARE(value, drawn);
            QVERIFY(d->commit(db));
            QCOMPARE(counterText(db).trimmed(), drawn);
        } else {
            QVERIFY(!err.isEmpty());
            d->rollback(db);
            // A refused draw must leave the stored text as it was, even text that is no number.
            QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM dnbhb WHERE gydbh = :v"),
                               {{QStringLiteral("v"), stored}}),
                     1);
        }
    }

    // A reconnect reopens the same connection: the handle and the dialect
    // taken before it go on working, also after the server dropped the link.
    void reconnectKeepsHandles_data() { addEngineColumn(); }
    void reconnectKeepsHandles()
    {
        RV_COMPANY(w);
        Session &s = w.session();
        // A copy of a QSqlDatabase refers to the same connection, so this one stands for handles
        // that other code took before the reconnect.
        const QSqlDatabase held = s.db();
        const Dialect *dialect = &s.sqlDialect();
        const int before = s.handle;
        if (w.company.kind() == DbKind::PostgreSql) {
            QVariantMap row;
            // Asked through the held handle, because the function returns the process of the
            // connection that runs it. The second connection then ends that process from outside.
            QVERIFY(sql::firstRow(held, QStringLiteral("SELECT pg_backend_pid() AS pid"), {}, &row));
            QSqlDatabase admin = w.company.open(QStringLiteral("killer"));
            QVERIFY(sql::run(admin, QStringLiteral("SELECT pg_terminate_backend(:pid)"),
                             {{QStringLiteral("pid"), row.value(QStringLiteral("pid"))}}));
            // The terminate call only signals the server process, so the link may live a moment
            // longer. The statement is repeated until it fails, which makes sure the reconnect
            // starts from a dead link.
            QTRY_VERIFY(!sql::run(held, QStringLiteral("SELECT 1")));
        } else {
            // SQLite has no server process to end. Closing the session's connection closes it for
            // the held copy as well.
            s.db().close();
        }
        QCOMPARE(connectionTest(s, [](const QString &) {}), 1);
        // A higher number shows that the connection was really opened again and not merely found
        // working.
        QVERIFY(s.handle > before);
        // Compares addresses, not kinds: a reference to the dialect taken earlier must still point
        // to the session's object.
        QCOMPARE(&s.sqlDialect(), dialect);
        QCOMPARE(dialect->kind(), w.company.kind());
        QCOMPARE(scalarInt(held, QStringLiteral("SELECT COUNT(*) FROM dnbhb")), 1);
        QCOMPARE(scalarInt(s.db(), QStringLiteral("SELECT COUNT(*) FROM dnbhb")), 1);
    }

    // A text with U+0000 inside is saved and searched alike on every engine:
    // the character is dropped from every bound text.
    void nulInBoundText_data() { addEngineColumn(); }
    void nulInBoundText()
    {
        RV_COMPANY(w);
        QSqlDatabase db = w.db();
        // QString stores its length, so the U+0000 stays inside the text and reaches the binding.
        // PostgreSQL cannot hold that character in a text value.
        const QString typed = QStringLiteral("通") + QChar(0) + QStringLiteral("知A");
        QString err;
        QVERIFY2(sql::run(db, QStringLiteral("INSERT INTO msg (msg, Nip, Lip) VALUES (:m, '', '')"),
                          {{QStringLiteral("m"), typed}}, nullptr, &err),
                 qPrintable(err));
        QVariantMap row;
        QVERIFY(sql::firstRow(db, QStringLiteral("SELECT msg FROM msg"), {}, &row));
        QCOMPARE(row.value(QStringLiteral("msg")).toString(), QStringLiteral("通知A"));
        const QString like = Dialect::likeContains(QChar(0) + QStringLiteral("知") + QChar(0));
        // Searches with the text as typed, not the cleaned one. It matches only because the
        // character is dropped from the search value just as it was from the saved one.
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM msg WHERE msg = :t"), {{QStringLiteral("t"), typed}}),
                 1);
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM msg WHERE ") + w.dialect().likeClause(
                                   QStringLiteral("msg"), QStringLiteral("p")),
                           {{QStringLiteral("p"), like}}),
                 1);
    }

    // A date range is sent as its first day and the day after its last; a
    // range ending 9999-12-31 finds that day's rows on every engine.
    void rangeToLastDay_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<int>("found");
        for (const auto &[name, kind] : kEngines) {
            QTest::addRow("%s last day", name) << int(kind) << QDate(9999, 12, 31) << QDate(9999, 12, 31) << 2;
            QTest::addRow("%s up to the last day", name) << int(kind) << QDate(2026, 1, 1) << QDate(9999, 12, 31) << 4;
            // The upper bound is inclusive, so the range for 9999-12-30 ends at 9999-12-31
            // 00:00:00. It finds the row at 23:59:59 and the one at that midnight, hence 2.
            QTest::addRow("%s day before and the midnight after it", name) << int(kind) << QDate(9999, 12, 30) << QDate(9999, 12, 30) << 2;
            QTest::addRow("%s ordinary day", name) << int(kind) << QDate(2026, 1, 1) << QDate(2026, 1, 1) << 1;
        }
    }
    void rangeToLastDay()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(int, found);
        RV_COMPANY(w);
        QSqlDatabase db = w.db();
        const Dialect &d = w.dialect();
        for (const QDateTime &t : {QDateTime(QDate(2026, 1, 1), QTime(10, 0)),
                                   QDateTime(QDate(9999, 12, 30), QTime(23, 59, 59)),
                                   QDateTime(QDate(9999, 12, 31), QTime(0, 0)),
                                   QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))}) {
            QString err;
            QVERIFY2(sql::run(db, QStringLiteral("INSERT INTO msg (msg, Nip, Lip, dt2) VALUES ('', '', '', :t)"),
                              {{QStringLiteral("t"), d.timeParam(t)}}, nullptr, &err),
                     qPrintable(err));
        }
        // For a range ending 9999-12-31 the second bound falls in the year 10000. Compared as
        // plain text, "10000" sorts before "9999" and the range would be empty, so timeParam has
        // to give a value that still compares as later.
        const QVariantMap range{{QStringLiteral("d1"), d.timeParam(QDateTime(first, QTime(0, 0)))},
                                {QStringLiteral("d2"), d.timeParam(QDateTime(last.addDays(1), QTime(0, 0)))}};
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM msg WHERE dt2 >= :d1 AND dt2 <= :d2"), range),
                 found);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TstDialect)
#include "tst_dialect.moc"
