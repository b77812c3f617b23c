// The data adapter on each engine.
#include "db/sql.h"
#include "fenkclass/ca.h"
#include "support/companyfixture.h"

#include <QTest>

using namespace rv;
using namespace rv::test;

namespace {

void setUp(ca &a, const QString &table, const QString &whereby = {})
{
    a.alias = table + QStringLiteral("_gl");
    a.tableName = table;
    a.whereby = whereby;
    a.setup();
}

QStringList names(const ca &a, const QString &column)
{
    QStringList out;
    for (int r = 0; r < a.rows(); ++r)
        out << a.value(r, column).toString();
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
        QVERIFY(sql::run(db, QStringLiteral("CREATE TABLE t_last (a integer, b varchar(10), ID integer)")));
        QVERIFY(sql::run(db, QStringLiteral("CREATE TABLE t_first (k integer, ID integer, c varchar(10))")));
        ca last, first, none;
        setUp(last, QStringLiteral("t_last"));
        setUp(first, QStringLiteral("t_first"), QStringLiteral("order by k"));
        QCOMPARE(last.keyColumn(), QStringLiteral("id"));
        QCOMPARE(first.keyColumn(), QStringLiteral("k"));
        QCOMPARE(last.selectCmd(), QStringLiteral("select * from t_last"));
        QCOMPARE(first.selectCmd(), QStringLiteral("select * from t_first order by k"));
        QCOMPARE(first.updatableColumns(), (QStringList{"k", "id", "c"}));
        QCOMPARE(first.columnMapping().first(), QStringLiteral("t_first.k"));
        // A third set-up keeps the lists and builds only the statement again.
        first.whereby.clear();
        first.setup();
        QCOMPARE(first.selectCmd(), QStringLiteral("select * from t_first"));
        QCOMPARE(first.keyColumn(), QStringLiteral("k"));
        // Without a working-copy name nothing is built.
        none.tableName = QStringLiteral("t_last");
        none.setup();
        QVERIFY(none.selectCmd().isEmpty());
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
        setUp(a, QStringLiteral("blcfb"), QStringLiteral("order by blid"));
        QVERIFY(a.fill());
        QCOMPARE(a.keyColumn(), QStringLiteral("blid"));
        const QStringList filled = names(a, QStringLiteral("blcf"));
        a.appendRow({{QStringLiteral("blcf"), QStringLiteral("新1")}});
        a.appendRow({{QStringLiteral("blcf"), QStringLiteral("新2")}});
        a.setValue(2, QStringLiteral("blcf"), QStringLiteral("改"));
        a.deleteRow(3);
        QVERIFY(a.hasPending());
        a.discardAll();
        QVERIFY(!a.hasPending());
        QCOMPARE(names(a, QStringLiteral("blcf")), filled);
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
        QVERIFY(!a.storeAll(&err));
        QVERIFY(!err.isEmpty());
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM blcfb")), 2);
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
        QVERIFY2(a.storeAll(&err), qPrintable(err));
        a.setValue(1, QStringLiteral("blcf"), QStringLiteral("涤纶"));
        QVERIFY(a.storeAll(&err));
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM blcfb WHERE blid = :k AND blcf = '涤纶'"),
                           {{QStringLiteral("k"), key}}),
                 1);
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM blcfb")), 4);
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
        QVERIFY(!a.storeAll());
        QCOMPARE(a.state(0), ca::RowState::Changed);
        a.discardAll();
        a.deleteRow(1);
        QVERIFY(!a.storeAll());
        QCOMPARE(a.rows(), 1);
    }
};

QTEST_MAIN(TstCa)
#include "tst_ca.moc"
