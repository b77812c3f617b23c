// Document numbers: forms per kind, dosing numbers under a parent, counters
// advanced inside the save's transaction.
#include "sheets/numbering.h"
#include "sheets/sheetmodel.h"
#include "sheettest.h"

#include <QThread>

using namespace rv;
using namespace rv::sheets;
using namespace sheettest;

namespace {

// A fixed day lets the expected numbers be written out as literals: the 20260301 in them is this
// date, whatever day the tests run.
const QDate kDay(2026, 3, 1);

QString counter(QSqlDatabase db, const QString &column)
{
    // A column name cannot be bound as a parameter, so it is spliced in; the callers pass names
    // written out in this file. Without a WHERE the query relies on dnbhb holding a single row.
    return text(db, QStringLiteral("SELECT %1 FROM dnbhb").arg(column));
}

// Inserts a bare header row to draw under or to collide with. rq is a fixed moment, so dosing()
// can tell whether a draw touched it.
void addHeader(QSqlDatabase db, const QString &dh, int djlb = 0)
{
    run(db, QStringLiteral("INSERT INTO gydxxb (dh, djlb, rq) VALUES (:dh, :k, '2026-01-02 03:04:05')"),
        {{"dh", dh}, {"k", djlb}});
}

} // namespace

// The usual course of a test is to prepare counters or headers by SQL, draw inside a
// SheetTransaction, end it, and read the counter back from the database. Number and stored counter
// must agree after a commit, and a rollback must undo the step. The _data functions repeat their
// cases per engine, because the statements and the locking differ between databases.
class NumberingTest : public QObject {
    Q_OBJECT
private slots:
    void forms_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("after");
        struct Case {
            const char *name;
            int kind;
            const char *column, *start, *number, *after;
        };
        // A number is the kind's prefix (nothing, 0, 1 or CK), the date, a literal 0 and the
        // counter plus one, unpadded. 56 gives 20260301, 0, 57; 9 gives 20260301, 0, 10, so the
        // number grows by a digit instead of wrapping. The stored text counts as a number: 0099
        // draws 0100 and is written back as 100. Kinds 5 and -1 have no form, so the result is
        // empty and the counter stays at 7.
        const Case cases[] = {
            {"process 56", 0, "gydbh", "56", "20260301057", "57"},
            {"process first", 0, "gydbh", "0", "2026030101", "1"},
            {"process 9 to 10", 0, "gydbh", "9", "20260301010", "10"},
            {"process leading zeros", 0, "gydbh", "0099", "202603010100", "100"},
            {"repair 4", 2, "jxdbh", "4", "0202603010" "5", "5"},
            {"auxiliary 9", 3, "fzdbh", "9", "1202603010" "10", "10"},
            {"outbound 9", 4, "chdbh", "9", "CK202603010" "10", "10"},
            {"kind 5", 5, "gydbh", "7", "", "7"},
            {"kind -1", -1, "gydbh", "7", "", "7"},
        };
        // Here kind is the database engine and c.kind the document kind. Both are ints, so only
        // the streaming order, which must match the addColumn calls, keeps them apart.
        for (const auto &[ename, kind] : engines())
            for (const Case &c : cases)
                QTest::addRow("%s %s", ename, c.name) << int(kind) << c.kind << c.column << c.start << c.number
                                                       << c.after;
    }
    void forms()
    {
        RV_COMPANY(d);
        QFETCH(int, kind);
        QFETCH(QString, column);
        QFETCH(QString, start);
        QFETCH(QString, number);
        QFETCH(QString, after);
        // Sets the tested counter alone; the loop at the end relies on the other three still
        // standing at 0, as in a new company.
        run(d.db(), QStringLiteral("UPDATE dnbhb SET %1 = :v").arg(column), {{"v", start}});
        SheetTransaction t(d.db(), d.dialect());
        QVERIFY(t.begin());
        QCOMPARE(drawNumber(d.db(), d.dialect(), kind, QVariant(), kDay), number);
        QVERIFY(t.commit());
        QCOMPARE(counter(d.db(), column), after);
        // Only the kind's own counter moves.
        for (const char *other : {"gydbh", "jxdbh", "fzdbh", "chdbh"})
            if (QLatin1String(other) != column)
                QCOMPARE(counter(d.db(), QLatin1String(other)), QStringLiteral("0"));
    }

    void dosing_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        struct Case {
            const char *name, *parent;
            QVariant typed;
            const char *first, *second;
        };
        // The parent is found by its whole number, after blanks around it are trimmed: 202603010
        // is a prefix of an existing header and still draws nothing. The value must also be text;
        // the integer 2026030105 has the right digits and gives an empty number.
        const Case cases[] = {
            {"process", "2026030105", QStringLiteral("2026030105"), "2026030105-1", "2026030105-2"},
            {"repair", "02026030107", QStringLiteral("02026030107"), "02026030107-1", "02026030107-2"},
            {"blanks", "2026030105", QStringLiteral("  2026030105 "), "2026030105-1", "2026030105-2"},
            {"no parent", "2026030105", QStringLiteral("2026030199"), "", ""},
            {"prefix only", "2026030105", QStringLiteral("202603010"), "", ""},
            {"empty", "2026030105", QStringLiteral(""), "", ""},
            {"not text", "2026030105", QVariant(2026030105LL), "", ""},
            {"missing", "2026030105", QVariant(), "", ""},
        };
        for (const auto &[ename, kind] : engines())
            for (const Case &c : cases)
                QTest::addRow("%s %s", ename, c.name)
                    << int(kind) << c.parent << c.typed << c.first << c.second;
    }
    void dosing()
    {
        RV_COMPANY(d);
        QFETCH(QString, parent);
        QFETCH(QVariant, typed);
        QFETCH(QString, first);
        QFETCH(QString, second);
        addHeader(d.db(), parent);
        // A dosing header already filed under this parent. The first draw still expects -1, not
        // -10, which shows that the suffix comes from the parent's jlddh and not from the numbers
        // in use.
        addHeader(d.db(), parent + QStringLiteral("-9"), 1);
        // Each draw has its own transaction, so the second one continues from the committed jlddh.
        // In the refused cases both draws return an empty text and jlddh stays 0.
        for (const QString &expected : {first, second}) {
            SheetTransaction t(d.db(), d.dialect());
            QVERIFY(t.begin());
            QCOMPARE(drawNumber(d.db(), d.dialect(), int(DocKind::Dosing), typed, kDay), expected);
            QVERIFY(t.commit());
        }
        QCOMPARE(text(d.db(), QStringLiteral("SELECT jlddh FROM gydxxb WHERE dh = :d"), {{"d", parent}}),
                 first.isEmpty() ? QStringLiteral("0") : QStringLiteral("2"));
        // Nothing of the parent changes but its dosing counter.
        QCOMPARE(text(d.db(), QStringLiteral("SELECT rq FROM gydxxb WHERE dh = :d"), {{"d", parent}}).left(19)
                     .replace(u'T', u' '),
                 QStringLiteral("2026-01-02 03:04:05"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT jlddh FROM gydxxb WHERE djlb = 1")), QStringLiteral("0"));
    }

    void missingSettingsRow_data() { rv::test::addEngineColumn(); }
    void missingSettingsRow()
    {
        RV_COMPANY(d);
        run(d.db(), QStringLiteral("DELETE FROM dnbhb"));
        QString err;
        // With no dnbhb row there is no counter to advance. The draw must report this through err
        // and not make up a first number.
        QCOMPARE(drawNumber(d.db(), d.dialect(), 0, QVariant(), kDay, &err), QString());
        QVERIFY(!err.isEmpty());
    }

    void rolledBackSave_data() { rv::test::addEngineColumn(); }
    void rolledBackSave()
    {
        RV_COMPANY(d);
        run(d.db(), QStringLiteral("UPDATE dnbhb SET gydbh = '41'"));
        addHeader(d.db(), QStringLiteral("2026030105"));
        // Occupies the number that counter 41 leads to: 41 + 1 gives 20260301042.
        addHeader(d.db(), QStringLiteral("202603010") + QStringLiteral("42"));
        // The second round repeats the first exactly. It passes only if the rollback restored both
        // the dnbhb counter and the parent's jlddh; otherwise it would draw 43 and -2.
        for (int round = 0; round < 2; ++round) {
            SheetTransaction t(d.db(), d.dialect());
            QVERIFY(t.begin());
            const QString dh = drawNumber(d.db(), d.dialect(), 0, QVariant(), kDay);
            QCOMPARE(dh, QStringLiteral("20260301042"));
            QCOMPARE(drawNumber(d.db(), d.dialect(), 1, QStringLiteral("2026030105"), kDay),
                     QStringLiteral("2026030105-1"));
            // The number is taken already: the insert fails and the save rolls back.
            QVariantMap h = blankHeader();
            h.insert(QStringLiteral("dh"), dh);
            qint64 key = 0;
            QVERIFY(!insertHeader(d.db(), d.dialect(), h, processInsertColumns(), &key));
            t.rollback();
            QCOMPARE(counter(d.db(), QStringLiteral("gydbh")), QStringLiteral("41"));
            QCOMPARE(text(d.db(), QStringLiteral("SELECT jlddh FROM gydxxb WHERE dh = '2026030105'")),
                     QStringLiteral("0"));
        }
        {
            // Going out of scope uncommitted rolls back too.
            SheetTransaction t(d.db(), d.dialect());
            QVERIFY(t.begin());
            QCOMPARE(drawNumber(d.db(), d.dialect(), 0, QVariant(), kDay), QStringLiteral("20260301042"));
        }
        QCOMPARE(counter(d.db(), QStringLiteral("gydbh")), QStringLiteral("41"));
    }

    // Two workstations, each drawing inside its own transaction.
    void twoConnections_data() { rv::test::addEngineColumn(); }
    void twoConnections()
    {
        RV_COMPANY(d);
        QSqlDatabase other = d.company.open(QStringLiteral("second"));
        QVERIFY(other.isOpen());
        QSqlDatabase a = d.db();
        const Dialect &dl = d.dialect();
        // The draws run one after another, so none has to wait. The first commits 1, the second
        // draws 2 and rolls back, the third gets 2 again, and the fourth reads that commit and
        // draws 3. A number given up in a rollback is reused and leaves no gap.
        const QStringList expected = {"2026030101", "2026030102", "2026030102", "2026030103"};
        QStringList got;
        {
            SheetTransaction t(a, dl);
            QVERIFY(t.begin());
            got << drawNumber(a, dl, 0, QVariant(), kDay);
            QVERIFY(t.commit());
        }
        {
            SheetTransaction t(other, dl);
            QVERIFY(t.begin());
            got << drawNumber(other, dl, 0, QVariant(), kDay);
            t.rollback();
        }
        {
            SheetTransaction t(a, dl);
            QVERIFY(t.begin());
            got << drawNumber(a, dl, 0, QVariant(), kDay);
            QVERIFY(t.commit());
        }
        {
            SheetTransaction t(other, dl);
            QVERIFY(t.begin());
            got << drawNumber(other, dl, 0, QVariant(), kDay);
            QVERIFY(t.commit());
        }
        QCOMPARE(got, expected);
    }

    // On a server, a second draw waits for the first transaction and then
    // reads the counter as it left it.
    void concurrentDraws()
    {
        RV_NEED_ENGINE(DbKind::PostgreSql);
        rv::test::CompanyFixture d(DbKind::PostgreSql);
        QVERIFY(d.ok());
        QSqlDatabase a = d.db();
        const Dialect &dl = d.dialect();
        // This transaction stays open after its draw, which keeps the counter row locked until the
        // commit further down.
        SheetTransaction t(a, dl);
        QVERIFY(t.begin());
        QCOMPARE(drawNumber(a, dl, 0, QVariant(), kDay), QStringLiteral("2026030101"));

        QString second;
        const QString source = a.connectionName();
        // The second draw needs its own thread: it blocks until the first transaction ends, and
        // this thread is the one that ends it.
        QThread *worker = QThread::create([&] {
            {
                // A Qt SQL connection belongs to the thread that created it, so the worker gets
                // only the name and clones its own. The inner scope destroys b before
                // removeDatabase(), which needs the connection to be out of use.
                QSqlDatabase b = QSqlDatabase::cloneDatabase(source, QStringLiteral("worker"));
                if (b.open()) {
                    // Names the session, so the watching query can pick it out in
                    // pg_stat_activity.
                    sql::run(b, QStringLiteral("SET application_name = 'rv-second-draw'"));
                    SheetTransaction tb(b, dl);
                    if (tb.begin()) {
                        second = drawNumber(b, dl, 0, QVariant(), kDay);
                        tb.commit();
                    }
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("worker"));
        });
        worker->start();
        // Wait until the second connection is blocked on the counter row.
        QSqlDatabase watch = d.company.open(QStringLiteral("watch"));
        bool blocked = false;
        // A worker that finishes without waiting also ends the loop; blocked is then false and the
        // next check fails at once, not after 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(
            (blocked = text(watch, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = "
                                                  "'rv-second-draw' AND wait_event_type = 'Lock'"))
                       == QStringLiteral("1"))
                || worker->isFinished(),
            20000);
        QVERIFY(blocked);
        // The commit must come before wait(): the worker cannot finish while the row is locked.
        QVERIFY(t.commit());
        worker->wait();
        delete worker;
        QCOMPARE(second, QStringLiteral("2026030102"));
        QCOMPARE(counter(a, QStringLiteral("gydbh")), QStringLiteral("2"));
    }
};

QTEST_GUILESS_MAIN(NumberingTest)
#include "tst_numbering.moc"
