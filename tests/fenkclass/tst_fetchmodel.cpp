// Rows read page by page: the fetch-more protocol with its insert signals,
// the order kept across pages, a removed row, the rest in one step, the
// stream and the aggregates over the same statement.
#include "db/sql.h"
#include "fenkclass/fetchmodel.h"
#include "support/companyfixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace rv;
using namespace rv::test;

namespace {

// One column of the values as held.
class Numbers : public FetchModel {
public:
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return index.isValid() && role == Qt::DisplayRole ? value(index.row(), index.column()) : QVariant();
    }
};

QStringList column(const FetchModel &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.value(r, 0).toString();
    return out;
}

PagedStatement numbers(bool seek = false)
{
    PagedStatement st;
    st.columns = QStringLiteral("n");
    st.from = QStringLiteral("FROM t_fetch WHERE n >= :least");
    st.order = QStringLiteral("n");
    st.params = {{QStringLiteral("least"), 0}};
    if (seek)
        st.seek = QStringLiteral("n > :pageafter");
    return st;
}

} // namespace

class TstFetchModel : public QObject {
    Q_OBJECT
private slots:
    // Every kind of value a statement gives comes back from the packed store
    // as it went in, type and nullness included, also after a value is replaced
    // and a row removed.
    void packedValues()
    {
        const QDateTime local(QDate(2026, 12, 31), QTime(23, 59, 59, 250));
        const QList<QVariant> values{
            QStringLiteral("全棉汗布 A1"), QString(""), QVariant(QMetaType(QMetaType::QString)),
            QVariant(QMetaType(QMetaType::Int)), 42, qint64(1) << 40, uint(7), -0.205, 1.5f, local,
            local.toUTC(), QDate(9999, 12, 31), true, false, QVariant(), QByteArray("\x00\xff", 2),
            QString(300, QChar(u'染'))};
        PackedRows rows;
        rows.append(values);
        rows.append({QStringLiteral("B"), 2});
        rows.append(values);
        QCOMPARE(rows.size(), 3);
        for (int r : {0, 2}) {
            const PackedRows::Row back = rows.at(r);
            QCOMPARE(back.size(), values.size());
            for (int i = 0; i < values.size(); ++i) {
                QCOMPARE(back.at(i).metaType(), values.at(i).metaType());
                QCOMPARE(back.at(i).isNull(), values.at(i).isNull());
                QCOMPARE(back.at(i), values.at(i));
                QCOMPARE(rows.value(r, i), values.at(i));
            }
        }
        QCOMPARE(rows.value(0, int(values.size())), QVariant());
        rows.setValue(1, 0, QStringLiteral("已结案"));
        QCOMPARE(rows.at(1), (PackedRows::Row{QStringLiteral("已结案"), 2}));
        rows.removeAt(0);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.value(0, 1), QVariant(2));
        QCOMPARE(rows.at(1), values);
        PackedRows more;
        more.append({QStringLiteral("C"), 3});
        rows.append(more);
        QCOMPARE(rows.at(2), (PackedRows::Row{QStringLiteral("C"), 3}));
        QCOMPARE(rows.at(0), (PackedRows::Row{QStringLiteral("已结案"), 2}));
    }

    // Texts met again are held once per block: rows over many blocks, with
    // repeated and ever-new texts, replaced values, and a store appended in
    // the middle, all read back as they went in.
    void repeatedTexts()
    {
        const auto rowAt = [](int r) {
            return PackedRows::Row{QStringLiteral("2026-12-%1").arg(1 + r / 500, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("RS%1").arg(r / 10, 8, 10, QLatin1Char('0')),
                                   QStringLiteral("活性艳红 %1").arg(r % 37), QStringLiteral("Kg"), r,
                                   QString(r % 3 ? QStringLiteral("A") : QStringLiteral("ABCD"))};
        };
        PackedRows rows;
        const int n = 60000; // well over one block
        for (int r = 0; r < n / 2; ++r)
            rows.append(rowAt(r));
        PackedRows more;
        for (int r = n / 2; r < n; ++r)
            more.append(rowAt(r));
        rows.append(more);
        rows.setValue(7, 2, QStringLiteral("活性艳红 5"));
        rows.setValue(n - 1, 0, QStringLiteral("2026-12-01"));
        rows.append(rowAt(n));
        for (int r = 0; r <= n; ++r) {
            PackedRows::Row want = rowAt(r);
            if (r == 7)
                want[2] = QStringLiteral("活性艳红 5");
            if (r == n - 1)
                want[0] = QStringLiteral("2026-12-01");
            if (rows.at(r) != want)
                QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(r)));
            QCOMPARE(rows.value(r, 3), QVariant(QStringLiteral("Kg")));
        }
    }

    void pages_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("seek");
        for (const DbKind kind : {DbKind::Sqlite, DbKind::PostgreSql})
            for (const bool seek : {false, true})
                for (const auto &[rows, page] :
                     QList<std::pair<int, int>>{{0, 4}, {3, 4}, {4, 4}, {5, 4}, {37, 4}, {37, 1}})
                    QTest::addRow("%s %d rows, page %d%s", kind == DbKind::Sqlite ? "sqlite" : "postgresql", rows,
                                  page, seek ? ", seek" : "")
                        << int(kind) << rows << page << seek;
    }
    void pages()
    {
        QFETCH(int, rows);
        QFETCH(int, page);
        QFETCH(bool, seek);
        RV_COMPANY(w);
        QSqlDatabase db = w.db();
        QVERIFY(sql::run(db, QStringLiteral("CREATE TABLE t_fetch (n integer)")));
        QStringList all;
        // Inserted out of order: the order is the statement's.
        for (int i = rows - 1; i >= 0; --i)
            QVERIFY(sql::run(db, QStringLiteral("INSERT INTO t_fetch (n) VALUES (:n)"), {{QStringLiteral("n"), i}}));
        for (int i = 0; i < rows; ++i)
            all << QString::number(i);

        Numbers m;
        m.setPageRows(page);
        QVERIFY(m.start(db, w.dialect(), numbers(seek)));
        QCOMPARE(m.rowCount(), qMin(rows, page));
        QCOMPARE(m.canFetchMore(), rows >= page);
        // Each page told as rows inserted after those held.
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        int held = m.rowCount();
        bool after = true;
        const auto follows = connect(&m, &QAbstractItemModel::rowsInserted, this,
                                     [&](const QModelIndex &, int first, int last) {
                                         after = after && first == held;
                                         held = last + 1;
                                     });
        while (m.canFetchMore())
            m.fetchMore();
        disconnect(follows);
        QVERIFY(after);
        QCOMPARE(held, rows);
        QCOMPARE(column(m), all);
        // Pages grow with the rows held: a few statements for many rows.
        QVERIFY(inserted.size() <= 12);

        QList<QVariant> counts;
        QVERIFY(aggregateRow(db, numbers(), QStringLiteral("COUNT(*), SUM(n)"), &counts));
        QCOMPARE(counts.value(0).toInt(), rows);
        QCOMPARE(counts.value(1).toInt(), rows * (rows - 1) / 2);
        QStringList streamed;
        QVERIFY(streamRows(db, w.dialect(), numbers(), [&](const QSqlQuery &q) {
            streamed << q.value(0).toString();
            return true;
        }));
        QCOMPARE(streamed, all);

        // A row gone from the database and from the first page: the rest
        // follows without a gap or a repeat, read in one step.
        QVERIFY(m.start(db, w.dialect(), numbers(seek)));
        if (rows > 1) {
            QVERIFY(sql::run(db, QStringLiteral("DELETE FROM t_fetch WHERE n = 0")));
            m.removeRowAt(0);
            all.removeFirst();
        }
        QCOMPARE(m.fetchTo(rows), false);
        QCOMPARE(column(m), all);
        QVERIFY(!m.canFetchMore());

        // A statement that fails leaves no rows.
        PagedStatement gone = numbers(seek);
        gone.from = QStringLiteral("FROM t_gone WHERE n >= :least");
        QVERIFY(!m.start(db, w.dialect(), gone));
        QCOMPARE(m.rowCount(), 0);
        QVERIFY(!m.canFetchMore());
    }

    // Another workstation deletes a held row and adds one before the last
    // row read: a list that seeks on its key goes on after that row.
    void othersChangeRows_data()
    {
        QTest::addColumn<int>("engine");
        QTest::newRow("sqlite") << int(DbKind::Sqlite);
        QTest::newRow("postgresql") << int(DbKind::PostgreSql);
    }
    void othersChangeRows()
    {
        RV_COMPANY(w);
        QSqlDatabase db = w.db();
        QVERIFY(sql::run(db, QStringLiteral("CREATE TABLE t_fetch (n integer)")));
        for (int i = 0; i < 10; ++i)
            QVERIFY(sql::run(db, QStringLiteral("INSERT INTO t_fetch (n) VALUES (:n)"), {{QStringLiteral("n"), i * 10}}));
        Numbers m;
        m.setPageRows(4);
        QVERIFY(m.start(db, w.dialect(), numbers(true)));
        QCOMPARE(column(m), (QStringList{"0", "10", "20", "30"}));
        QVERIFY(sql::run(db, QStringLiteral("DELETE FROM t_fetch WHERE n IN (10, 20)")));
        QVERIFY(sql::run(db, QStringLiteral("INSERT INTO t_fetch (n) VALUES (5)")));
        m.fetchAll();
        QCOMPARE(column(m), (QStringList{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"}));

        // An order with ties, the next page found through the last row's key;
        // once the last rows read are gone, after the last one still there.
        QVERIFY(sql::run(db, QStringLiteral("CREATE TABLE t_seek (id integer, d integer)")));
        for (const int id : {7, 2, 9, 4, 1, 10, 5, 3, 8, 6})
            QVERIFY(sql::run(db, QStringLiteral("INSERT INTO t_seek (id, d) VALUES (:id, :d)"),
                             {{QStringLiteral("id"), id}, {QStringLiteral("d"), (11 - id) / 3}}));
        PagedStatement st;
        st.columns = QStringLiteral("id");
        st.from = QStringLiteral("FROM t_seek WHERE 1 = 1");
        st.order = QStringLiteral("d, id");
        st.seek = QStringLiteral("d >= (SELECT a.d FROM t_seek a WHERE a.id = :pageafter) "
                                 "AND (d > (SELECT a.d FROM t_seek a WHERE a.id = :pageafter) OR id > :pageafter)");
        st.anchor = QStringLiteral("FROM t_seek a WHERE a.id = :pageafter");
        const QStringList ordered{"9", "10", "6", "7", "8", "3", "4", "5", "1", "2"};
        m.setPageRows(2);
        QVERIFY(m.start(db, w.dialect(), st));
        while (m.canFetchMore())
            m.fetchMore();
        QCOMPARE(column(m), ordered);
        QVERIFY(m.start(db, w.dialect(), st));
        m.fetchMore(); // 9, 10, 6, 7
        QVERIFY(sql::run(db, QStringLiteral("DELETE FROM t_seek WHERE id IN (6, 7)")));
        m.fetchAll();
        QCOMPARE(column(m), (QStringList{"9", "10", "6", "7", "8", "3", "4", "5", "1", "2"}));
    }
};

QTEST_MAIN(TstFetchModel)
#include "tst_fetchmodel.moc"
