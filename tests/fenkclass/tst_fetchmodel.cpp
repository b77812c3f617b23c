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

PagedStatement numbers()
{
    return {QStringLiteral("n"), QStringLiteral("FROM t_fetch WHERE n >= :least"), QStringLiteral("n"),
            {{QStringLiteral("least"), 0}}};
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

    void pages_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("page");
        for (const DbKind kind : {DbKind::Sqlite, DbKind::PostgreSql})
            for (const auto &[rows, page] : QList<std::pair<int, int>>{{0, 4}, {3, 4}, {4, 4}, {5, 4}, {37, 4}, {37, 1}})
                QTest::addRow("%s %d rows, page %d", kind == DbKind::Sqlite ? "sqlite" : "postgresql", rows, page)
                    << int(kind) << rows << page;
    }
    void pages()
    {
        QFETCH(int, rows);
        QFETCH(int, page);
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
        QVERIFY(m.start(db, w.dialect(), numbers()));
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
        QVERIFY(m.start(db, w.dialect(), numbers()));
        if (rows > 1) {
            QVERIFY(sql::run(db, QStringLiteral("DELETE FROM t_fetch WHERE n = 0")));
            m.removeRowAt(0);
            all.removeFirst();
        }
        QCOMPARE(m.fetchTo(rows), false);
        QCOMPARE(column(m), all);
        QVERIFY(!m.canFetchMore());

        // A statement that fails leaves no rows.
        QVERIFY(!m.start(db, w.dialect(), {QStringLiteral("n"), QStringLiteral("FROM t_gone"), QStringLiteral("n"), {}}));
        QCOMPARE(m.rowCount(), 0);
        QVERIFY(!m.canFetchMore());
    }
};

QTEST_MAIN(TstFetchModel)
#include "tst_fetchmodel.moc"
