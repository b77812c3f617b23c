// The data adapter on each engine.
#include "db/sql.h"
#include "fenkclass/ca.h"
#include "support/companyfixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace rv;
using namespace rv::test;

namespace {

// Drives ca, a table model that holds a working copy of one database table, through set-up, fill,
// edits and store or discard. The helper sets the names and the whereby text first, because
// setup() builds the statement from them and fill() needs that statement. Edits then wait in the
// copy until storeAll writes them or discardAll drops them. The tests therefore look at both
// sides: the rows of the copy through the model, and the table itself through separate SQL.
void setUp(ca &a, const QString &table, const QString &whereby = {})
{
    a.alias = table + QStringLiteral("_gl");
    a.tableName = table;
    a.whereby = whereby;
    a.setup();
}

// Sees only the rows the copy shows at the moment: pages not yet fetched and deleted rows are
// missing from the list.
QStringList names(const ca &a, const QString &column)
{
    QStringList out;
    for (int r = 0; r < a.rows(); ++r)
        out << a.value(r, column).toString();
    return out;
}

// The stored compositions, by text.
QStringList compositions(QSqlDatabase db)
{
    QList<QVariantMap> rows;
    QStringList out;
    // Reads past the working copy, straight from the table, so it shows what was really stored.
    // Ordering by text makes the list independent of the keys given out.
    sql::rows(db, QStringLiteral("SELECT blcf FROM blcfb ORDER BY blcf"), {}, &rows);
    for (const QVariantMap &r : rows)
        out << r.value(QStringLiteral("blcf")).toString();
    return out;
}

} // namespace

class TstCa : public QObject {
    Q_OBJECT
private slots:
    void keyColumnAndStatement_data() { addEngineColumn(); }
    void keyColumnAndStatement()
    {
        RV_COMPANY(w);
        QSqlDatabase db = w.session().db();
        // Both tables have an ID column, at the end here and in second place in t_first. Only at
        // the end is it taken as the key; t_first gets its first column, k.
        QVERIFY(sql::run(db, QStringLiteral("CREATE TABLE t_last (a integer, b varchar(10), ID integer)")));
        QVERIFY(sql::run(db, QStringLiteral("CREATE TABLE t_first (k integer, ID integer, c varchar(10))")));
        ca last, first, none;
        setUp(last, QStringLiteral("t_last"));
        setUp(first, QStringLiteral("t_first"), QStringLiteral("order by k"));
        // Declared as ID, reported as id: column names come back in lower case on every engine,
        // whatever case the engine itself keeps.
        QCOMPARE(last.keyColumn(), QStringLiteral("id"));
        QCOMPARE(first.keyColumn(), QStringLiteral("k"));
        // An empty whereby adds nothing, not even a trailing blank; otherwise it follows the table
        // name after one blank.
        QCOMPARE(last.selectCmd(), QStringLiteral("select * from t_last"));
        QCOMPARE(first.selectCmd(), QStringLiteral("select * from t_first order by k"));
        // The key column is among the updatable ones, and the order is that of the table.
        QCOMPARE(first.updatableColumns(), (QStringList{"k", "id", "c"}));
        QCOMPARE(first.columnMapping().first(), QStringLiteral("t_first.k"));
        // A third set-up keeps the lists and builds only the statement again.
        first.whereby.clear();
        // Clearing whereby alone is not enough; the statement follows only with the next setup().
        first.setup();
        QCOMPARE(first.selectCmd(), QStringLiteral("select * from t_first"));
        QCOMPARE(first.keyColumn(), QStringLiteral("k"));
        // Without a working-copy name nothing is built.
        none.tableName = QStringLiteral("t_last");
        none.setup();
        QVERIFY(none.selectCmd().isEmpty());
        // With no statement to run, fill() reports failure and does not pass as an empty table.
        QVERIFY(!none.fill());
    }

    void discardRestoresTheFill_data() { addEngineColumn(); }
    void discardRestoresTheFill()
    {
        RV_COMPANY(w);
        for (const char *n : {"棉", "涤", "麻", "丝"})
            QVERIFY(sql::run(w.session().db(), QStringLiteral("INSERT INTO blcfb (blcf) VALUES (:n)"),
                             {{QStringLiteral("n"), QString::fromUtf8(n)}}));
        ca a;
        // Ordered by key, the rows stand as inserted, so index 2 is 麻 and index 3 is 丝 in the
        // steps below.
        setUp(a, QStringLiteral("blcfb"), QStringLiteral("order by blid"));
        QVERIFY(a.fill());
        QCOMPARE(a.keyColumn(), QStringLiteral("blid"));
        const QStringList filled = names(a, QStringLiteral("blcf"));
        a.appendRow({{QStringLiteral("blcf"), QStringLiteral("新1")}});
        a.appendRow({{QStringLiteral("blcf"), QStringLiteral("新2")}});
        a.setValue(2, QStringLiteral("blcf"), QStringLiteral("改"));
        // With this, all three kinds of change are pending at once: two added rows, one changed
        // and one deleted.
        a.deleteRow(3);
        QVERIFY(a.hasPending());
        a.discardAll();
        QVERIFY(!a.hasPending());
        // Comparing the whole list also checks places: 丝 must return to index 3, not to the end,
        // and both added rows must be gone.
        QCOMPARE(names(a, QStringLiteral("blcf")), filled);
        // Four as before the edits: none of them had reached the table.
        QCOMPARE(scalarInt(w.session().db(), QStringLiteral("SELECT COUNT(*) FROM blcfb")), 4);
    }

    void storeStopsAtFirstRefusal_data() { addEngineColumn(); }
    void storeStopsAtFirstRefusal()
    {
        RV_COMPANY(w);
        QSqlDatabase db = w.session().db();
        QVERIFY(sql::run(db, QStringLiteral("INSERT INTO blcfb (blcf) VALUES ('棉')")));
        ca a;
        setUp(a, QStringLiteral("blcfb"));
        QVERIFY(a.fill());
        a.appendRow({{QStringLiteral("blcf"), QStringLiteral("涤")}});
        a.appendRow({{QStringLiteral("blcf"), QStringLiteral("棉")}}); // breaks the unique rule
        a.appendRow({{QStringLiteral("blcf"), QStringLiteral("麻")}});
        QString err;
        // Rows go in one after another. 涤 is stored, the second 棉 is refused, and 麻 is not tried
        // any more.
        QVERIFY(!a.storeAll(&err));
        QVERIFY(!err.isEmpty());
        // 棉 and 涤: the row stored before the refusal stays, the store is not undone as a whole.
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM blcfb")), 2);
        // The state marks what is left to do. The stored row is Clean, while the refused one and
        // the one after it stay Added, so the next store takes up just those two.
        QCOMPARE(a.state(1), ca::RowState::Clean);
        QCOMPARE(a.state(2), ca::RowState::Added);
        QCOMPARE(a.state(3), ca::RowState::Added);
        // The stored row carries the key the database gave it.
        const int key = a.value(1, QStringLiteral("blid")).toInt();
        QVERIFY(key > 0);
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM blcfb WHERE blid = :k AND blcf = '涤'"),
                           {{QStringLiteral("k"), key}}),
                 1);
        // Mend the refused row and store again; edit the stored row: it is updated.
        a.setValue(2, QStringLiteral("blcf"), QStringLiteral("丝"));
        // Only rows 2 and 3 are inserted now. Were row 1 sent again, its text would break the
        // unique rule.
        QVERIFY2(a.storeAll(&err), qPrintable(err));
        a.setValue(1, QStringLiteral("blcf"), QStringLiteral("涤纶"));
        QVERIFY(a.storeAll(&err));
        // Found under the key read back after the insert: without that key the copy could not
        // address its own new row.
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM blcfb WHERE blid = :k AND blcf = '涤纶'"),
                           {{QStringLiteral("k"), key}}),
                 1);
        // 棉, 涤纶, 丝 and 麻: the edit changed a row and did not add a fifth.
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM blcfb")), 4);
    }

    // The statement read page by page ends its order on the key.
    void pagedOrder_data()
    {
        QTest::addColumn<QString>("whereby");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("order");
        QTest::newRow("none") << "" << "FROM blcfb" << "blid";
        // An order that already names the key does not get it a second time.
        QTest::newRow("by the key") << "order by blid" << "FROM blcfb" << "blid";
        // ORDER BY is recognised in capitals too and cut from the condition. The key after blcf
        // settles ties, so rows with equal text cannot change places between two pages.
        QTest::newRow("condition and order") << "where blid > 0 ORDER BY blcf" << "FROM blcfb where blid > 0"
                                             << "blcf, blid";
        QTest::newRow("condition only") << "where blid > 0" << "FROM blcfb where blid > 0" << "blid";
    }
    void pagedOrder()
    {
        QFETCH(QString, whereby);
        QFETCH(QString, from);
        QFETCH(QString, order);
        CompanyFixture w(DbKind::Sqlite);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        ca a;
        setUp(a, QStringLiteral("blcfb"), whereby);
        QCOMPARE(a.pagedStatement().from, from);
        QCOMPARE(a.pagedStatement().order, order);
        // Shows that the engine accepts the statement put together from these parts.
        QVERIFY(a.fill());
    }

    // Read page by page, the copy keeps its pending changes across pages;
    // a deleted row stays out of the rows; a row appended and the store come
    // after every row of the table.
    void pagesKeepPendingChanges_data() { addEngineColumn(); }
    void pagesKeepPendingChanges()
    {
        RV_COMPANY(w);
        QSqlDatabase db = w.session().db();
        // Inserted against the text order: the copy reads by text, then key.
        for (int i = 9; i >= 0; --i)
            QVERIFY(sql::run(db, QStringLiteral("INSERT INTO blcfb (blcf) VALUES (:n)"),
                             {{QStringLiteral("n"), QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'))}}));
        ca a;
        setUp(a, QStringLiteral("blcfb"), QStringLiteral("order by blcf"));
        // Set before the fill, as the first page is read there. With 3 rows a page the ten rows
        // take four pages.
        a.setPageRows(3);
        QVERIFY(a.fill());
        QCOMPARE(names(a, QStringLiteral("blcf")), (QStringList{"C00", "C01", "C02"}));
        QVERIFY(a.canFetchMore());

        a.setValue(1, QStringLiteral("blcf"), QStringLiteral("X01"));
        // Deleting row 0 moves the changed row from index 1 to 0; indexes count visible rows only.
        a.deleteRow(0);
        QCOMPARE(a.rows(), 2);
        // Created after the fill, so it records only the rows of the following fetch.
        QSignalSpy inserted(&a, &QAbstractItemModel::rowsInserted);
        a.fetchMore();
        QCOMPARE(inserted.size(), 1);
        // Arguments 1 and 2 of rowsInserted are the first and last new row. Two rows were visible,
        // so the three new ones are 2 to 4; counting the deleted row would wrongly start at 3.
        QCOMPARE(inserted.first().at(1).toInt(), 2);
        QCOMPARE(inserted.first().at(2).toInt(), 4);
        QCOMPARE(names(a, QStringLiteral("blcf")), (QStringList{"X01", "C02", "C03", "C04", "C05"}));
        QCOMPARE(a.state(0), ca::RowState::Changed);
        // The value as read stays available beside the pending X01.
        QCOMPARE(a.filledValues(0).value(QStringLiteral("blcf")).toString(), QStringLiteral("C01"));
        QVERIFY(a.hasPending());

        // A row deleted in the database by a statement of its own: the next
        // page follows without a gap or a repeat.
        QVERIFY(sql::run(db, QStringLiteral("DELETE FROM blcfb WHERE blcf = 'C03'")));
        // Takes C03 out of the copy without a pending delete, since its row is already gone.
        // Paging by a count of rows would now go wrong: six were read, but skipping six of the
        // remaining nine would start at C07 and lose C06.
        a.forgetRow(2);
        a.fetchMore();
        QCOMPARE(names(a, QStringLiteral("blcf")), (QStringList{"X01", "C02", "C04", "C05", "C06", "C07", "C08"}));

        // An appended row comes after every row of the table.
        const int added = a.appendRow({{QStringLiteral("blcf"), QStringLiteral("N")}});
        QVERIFY(a.atEnd());
        // Seven rows were visible; the append first read C09 into index 7, which leaves 8 for the
        // new row.
        QCOMPARE(added, 8);
        QCOMPARE(names(a, QStringLiteral("blcf")),
                 (QStringList{"X01", "C02", "C04", "C05", "C06", "C07", "C08", "C09", "N"}));
        QCOMPARE(a.state(added), ca::RowState::Added);
        // An added row was never read from the table, so it has no earlier values.
        QVERIFY(a.filledValues(added).isEmpty());
        QVERIFY(a.storeAll());
        QVERIFY(!a.hasPending());
        QVERIFY(a.value(added, QStringLiteral("blid")).toInt() > 0);
        // The store makes the stored values the new basis: a later discard goes back to X01, no
        // longer to C01.
        QCOMPARE(a.filledValues(0).value(QStringLiteral("blcf")).toString(), QStringLiteral("X01"));
        // C00 was deleted, C01 became X01, C03 went by its own statement and N was added: nine
        // rows, here in text order.
        const QStringList stored{"C02", "C04", "C05", "C06", "C07", "C08", "C09", "N", "X01"};
        QCOMPARE(compositions(db), stored);

        // Discarded edits of a read row and of a stored added row.
        a.setValue(added, QStringLiteral("blcf"), QStringLiteral("M"));
        a.deleteRow(1);
        // Goes back to the last store, not to the fill: N stays although it was once appended, and
        // C02 returns to index 1.
        a.discardAll();
        QCOMPARE(names(a, QStringLiteral("blcf")),
                 (QStringList{"X01", "C02", "C04", "C05", "C06", "C07", "C08", "C09", "N"}));

        // Filled again, in the statement's order.
        QVERIFY(a.fill());
        // A new fill starts over with a single page, even though the copy had been read to its
        // end.
        QCOMPARE(a.rows(), 3);
        a.fetchAll();
        QCOMPARE(names(a, QStringLiteral("blcf")), stored);
    }

    void vanishedRowIsARefusal()
    {
        CompanyFixture w(DbKind::Sqlite);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        QSqlDatabase db = w.session().db();
        QVERIFY(sql::run(db, QStringLiteral("INSERT INTO cpysb (cpys) VALUES ('红'), ('蓝')")));
        ca a;
        setUp(a, QStringLiteral("cpysb"), QStringLiteral("order by ysid"));
        QVERIFY(a.fill());
        // Another workstation deletes both rows meanwhile.
        QVERIFY(sql::run(db, QStringLiteral("DELETE FROM cpysb")));
        a.setValue(0, QStringLiteral("cpys"), QStringLiteral("深红"));
        // An UPDATE that meets no row is no error in SQL, so the store must treat zero rows
        // touched as a refusal, or the edit would be lost unnoticed.
        QVERIFY(!a.storeAll());
        QCOMPARE(a.state(0), ca::RowState::Changed);
        // Clears the refused change first, so that the next refusal can come only from the delete.
        a.discardAll();
        a.deleteRow(1);
        QVERIFY(!a.storeAll());
        // The refused delete still keeps its row out of the visible ones.
        QCOMPARE(a.rows(), 1);
    }
};

QTEST_MAIN(TstCa)
#include "tst_ca.moc"
