// The sheet lists' query, sums, attached dosing sheets and deletion, without
// the windows.
#include "sheets/listfixture.h"
#include "db/dialect.h"
#include "sheets/sheetlist.h"

using namespace rv;
using namespace rv::sheets;
using namespace listfixture;

namespace {

// Takes the number column in the order the query returned the rows, so comparing the result with a
// list checks the sorting as well as which sheets were found.
QStringList numbers(const ListRows &rows)
{
    QStringList out;
    for (int r = 0; r < rows.size(); ++r)
        out << rows.value(r, ListColumn::Dh).toString();
    return out;
}

// Leaves ListFilter::dated at its default, which the cases below count on to limit the query to
// the days from first to last, both included.
ListFilter dated(int kind, QDate first, QDate last)
{
    ListFilter f;
    f.kind = kind;
    f.first = first;
    f.last = last;
    return f;
}

// Switches the date limit off, so the first and last day stay unset. An empty text or machine does
// not narrow the list, as the "date box cleared" case shows.
ListFilter undated(int kind, const QString &text = {}, const QString &machine = {})
{
    ListFilter f;
    f.kind = kind;
    f.dated = false;
    f.text = text;
    f.machine = machine;
    return f;
}

// The table name is put into the statement with arg() because an identifier cannot be a bound
// parameter; the key is bound as usual.
int count(QSqlDatabase db, const QString &table, qint64 gydid)
{
    return test::scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE gydid = :g").arg(table),
                           {{QStringLiteral("g"), gydid}});
}

} // namespace

// The database tests have a _data function that repeats them per engine. totals, rangeTexts and
// shownRowsLeaveOutDots need no database and work on values built in the test.
class TstSheetList : public QObject {
    Q_OBJECT
private slots:
    void query_data() { test::addEngineColumn(); }
    void query()
    {
        RV_COMPANY(d);
        fill(d.db(), standardSheets());
        const SheetList list(d.db(), d.dialect());
        // The cases share one filled database inside a single data row, so the name is what tells
        // them apart when one fails.
        struct Case {
            const char *name;
            ListFilter filter;
            QStringList expected;
        };
        const QDate D = day();
        // The text is trimmed and matched against several fields joined together: " 001r1 " finds
        // 20260310001 by the end of its number and the field after it. The literal cases keep %, _
        // and ' as plain characters. As a pattern, "a_1" would fit a machine such as A01; here it
        // must find nothing.
        const QList<Case> cases = {
            // The end counts up to and with the midnight after the last day.
            {"one day", dated(0, D, D), {"20260310001", "20260310002", "20260311003"}},
            {"two days", dated(0, D.addDays(-1), D),
             {"20260309005", "20260310001", "20260310002", "20260311003"}},
            {"date box cleared",
             undated(0),
             {"20260309005", "20260310001", "20260310002", "20260311003", "20260311004", "20260312006",
              "20260312007"}},
            {"across number and colour", undated(0, QStringLiteral(" 001r1 ")), {"20260310001"}},
            {"no finished colour, by number", undated(0, QStringLiteral("0310002")), {"20260310002"}},
            {"customer and product", undated(0, QStringLiteral("东盛针织100%")), {"20260310002"}},
            {"percent literal", undated(0, QStringLiteral("0%棉")), {"20260310002"}},
            {"underscore literal", undated(0, QStringLiteral("a_b")), {"20260311004"}},
            {"quote literal", undated(0, QStringLiteral("O'N")), {"20260312007"}},
            {"shift at the end", undated(0, QStringLiteral("汗布大红日班")), {"20260310001"}},
            {"machine", undated(0, {}, QStringLiteral("a0")), {"20260310001"}},
            {"machine, underscore literal", undated(0, {}, QStringLiteral("a_1")), {}},
            {"machine and text", undated(0, QStringLiteral("汗布"), QStringLiteral("B")), {"20260309005"}},
            {"every follow-up kind", dated(kEveryFollowUp, D, D), {"120260310001", "20260310001-1", "020260310001"}},
            {"repair sheets", dated(2, D, D), {"020260310001"}},
            {"auxiliary by placeholder colour", undated(3, QStringLiteral("0000")), {"120260310001"}},
        };
        for (const Case &c : cases) {
            ListRows rows;
            QString error;
            QVERIFY2(list.query(c.filter, &rows, &error), qPrintable(error));
            // QVERIFY2 instead of QCOMPARE, so that the failure message can carry the name of the
            // case and the numbers really found.
            QVERIFY2(numbers(rows) == c.expected,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), numbers(rows).join(QLatin1Char(' ')))));
        }
    }

    void rowColumns_data() { test::addEngineColumn(); }
    void rowColumns()
    {
        RV_COMPANY(d);
        fill(d.db(), standardSheets());
        ListRows rows;
        QVERIFY(SheetList(d.db(), d.dialect()).query(undated(0, QStringLiteral("20260310002")), &rows));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.value(0, ListColumn::Sh).toString(), QStringLiteral("B200"));
        QCOMPARE(rows.value(0, ListColumn::Khmc).toString(), QStringLiteral("东盛针织"));
        QCOMPARE(rows.value(0, ListColumn::Blcf).toString(), QStringLiteral("涤纶"));
        // This sheet has no finished colour; the cell must read as empty text and must not drop
        // the sheet from the result.
        QVERIFY(rows.value(0, ListColumn::Cpys).toString().isEmpty());
        QCOMPARE(rows.value(0, ListColumn::Zl).toString(), QStringLiteral("50.5"));
        QCOMPARE(rows.value(0, ListColumn::Djlb).toInt(), 0);
        // key and rowOfKey are inverses for a listed row, and a key that is not in the list gives
        // -1, not row 0.
        QCOMPARE(rows.rowOfKey(rows.key(0)), 0);
        QCOMPARE(rows.rowOfKey(-5), -1);
    }

    void totals_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QStringList>("weights");
        QTest::addColumn<QString>("status");
        // Text without a leading number counts as 0 and trailing text is ignored: 10 + 0 + 2.5 + 0
        // = 12.5 pieces. The weights give 100.04 + 50 + 0 + 7 = 157.04, shown as 157.0. Such rows
        // still count as records.
        QTest::newRow("texts that are no number") << QStringList{"10", "abc", "2.5kg", ""}
                                                 << QStringList{"100.04", "50", "x", " 7 "}
                                                 << QStringLiteral("查询完成,共找到 4 条记录! 件数合计：12.5 , 重量合计：157.0");
        // Both values lie halfway between two tenths. Rounding half to even would show 0.2 and 0.0
        // here.
        QTest::newRow("half away from zero") << QStringList{"0.25"} << QStringList{"0.05"}
                                            << QStringLiteral("查询完成,共找到 1 条记录! 件数合计：0.3 , 重量合计：0.1");
        // Halves go away from zero below it too, so -1.25 becomes -1.3. A sum of -0.04 rounds to
        // zero and must lose its sign: 0.0, not -0.0.
        QTest::newRow("negative") << QStringList{"-1.25", "0"} << QStringList{"-0.04", "0"}
                                  << QStringLiteral("查询完成,共找到 2 条记录! 件数合计：-1.3 , 重量合计：0.0");
        QTest::newRow("empty list") << QStringList{} << QStringList{}
                                    << QStringLiteral("查询完成,共找到 0 条记录! 件数合计：0.0 , 重量合计：0.0");
    }
    void totals()
    {
        QFETCH(QStringList, pieces);
        QFETCH(QStringList, weights);
        QFETCH(QString, status);
        ListRows rows;
        // The loop runs over pieces and reads weights at the same index, so both columns of a data
        // row need the same length.
        for (int i = 0; i < pieces.size(); ++i) {
            // The row gets its full set of cells first, because the assignments below index into
            // it by column number.
            ListRow r(int(ListColumn::Count));
            r[int(ListColumn::Ps)] = pieces.at(i);
            r[int(ListColumn::Zl)] = weights.at(i);
            rows.rows.append(r);
        }
        QCOMPARE(foundText(rows.size(), totalsOf(rows)), status);
        // Without the sums argument the text ends after the record count.
        QCOMPARE(foundText(3), QStringLiteral("查询完成,共找到 3 条记录!"));
    }

    void dosingSheets_data() { test::addEngineColumn(); }
    void dosingSheets()
    {
        RV_COMPANY(d);
        // Of these six, two belong to 20260310001. 020260310001-1 has a digit before the parent's
        // number, 202603100011-1 one after it, and 20260310001-3 is of another kind. The -2 sheet
        // is inserted before -1 but has the later time, so insertion order cannot pass for the
        // sorted one.
        fill(d.db(), {
                         {"20260310001", 0, "2026-03-10 08:00:00", 1, "汗布", "日班", "A01", "100", "10"},
                         {"20260310001-2", 1, "2026-03-10 11:00:00", 1, "汗布", "日班", "A01", "5", ""},
                         {"20260310001-1", 1, "2026-03-10 09:00:00", 1, "汗布", "日班", "A01", "5", ""},
                         {"020260310001-1", 1, "2026-03-10 09:30:00", 1, "汗布", "日班", "A01", "5", ""},
                         {"202603100011-1", 1, "2026-03-10 09:40:00", 1, "汗布", "日班", "A01", "5", ""},
                         {"20260310001-3", 2, "2026-03-10 12:00:00", 1, "汗布", "日班", "A01", "5", ""},
                     });
        ListFilter f;
        f.kind = 1;
        f.dated = false;
        // The blanks around the number check that the parent is trimmed before it is compared.
        f.parent = QStringLiteral(" 20260310001 ");
        ListRows rows;
        QVERIFY(SheetList(d.db(), d.dialect()).query(f, &rows));
        QCOMPARE(numbers(rows), (QStringList{"20260310001-1", "20260310001-2"}));
    }

    void remove_data() { test::addEngineColumn(); }
    void remove()
    {
        RV_COMPANY(d);
        fill(d.db(), standardSheets());
        const SheetList list(d.db(), d.dialect());
        ListRows rows;
        QVERIFY(list.query(undated(0, QStringLiteral("20260310001")), &rows));
        const qint64 key = rows.key(0);
        const qint64 other = rows.key(1);
        addLine(d.db(), key, 2, QStringLiteral("1.5"));
        addLine(d.db(), key, 3, QStringLiteral("2"));
        addLine(d.db(), other, 2, QStringLiteral("3"));
        QString error;
        QVERIFY2(list.remove(key, &error), qPrintable(error));
        // The header table gydxxb and the line table gydmxb are checked separately, since the
        // deletion has to clear both.
        QCOMPARE(count(d.db(), QStringLiteral("gydxxb"), key), 0);
        QCOMPARE(count(d.db(), QStringLiteral("gydmxb"), key), 0);
        // Nothing else: the other sheet, and the dosing sheet of the deleted one.
        QCOMPARE(count(d.db(), QStringLiteral("gydmxb"), other), 1);
        // A dosing sheet is tied to its parent by its number, and deleting the parent must not
        // take it along.
        QCOMPARE(test::scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydxxb WHERE dh = '20260310001-1'")), 1);
    }

    // A delete statement or the commit that fails keeps header and lines.
    void failedRemove_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("atCommit");
        // Two rows per engine: a failure in the delete statement and one at the commit, when the
        // deletes themselves have already gone through.
        for (const auto &[name, kind] : sheettest::engines()) {
            QTest::addRow("%s, delete fails", name) << int(kind) << false;
            QTest::addRow("%s, commit fails", name) << int(kind) << true;
        }
    }
    void failedRemove()
    {
        QFETCH(bool, atCommit);
        RV_COMPANY(d);
        fill(d.db(), standardSheets());
        QSqlDatabase db = d.db();
        const qint64 key = insertSheet(db, {"20260401001", 0, "2026-04-01 08:00:00", 1, "汗布", "日班", "A01", "1", "1"});
        addLine(db, key, 2, QStringLiteral("1"));
        // Set up after the sheet and its line are stored, so the failure meets the deletion alone.
        failOnDelete(db, d.company.kind(), atCommit);
        QString error;
        QVERIFY(!SheetList(db, d.dialect()).remove(key, &error));
        QVERIFY(!error.isEmpty());
        // Counted on the same connection, which sees its own uncommitted changes. The counts are
        // therefore 1 again only if the deletion was rolled back, not just left uncommitted.
        QCOMPARE(count(db, QStringLiteral("gydxxb"), key), 1);
        QCOMPARE(count(db, QStringLiteral("gydmxb"), key), 1);
    }

    void rangeTexts()
    {
        // The range runs from midnight of the first day to midnight after the last. The last day
        // of a year shows that the end carries over into the next month and year.
        const QDateTime start = rangeStart(QDate(2026, 12, 31));
        const QDateTime end = rangeEnd(QDate(2026, 12, 31));
        QCOMPARE(start, QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
        QCOMPARE(end, QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        // Bound as text in SQLite, as a timestamp on the servers.
        QCOMPARE(Dialect::of(DbKind::Sqlite).timeParam(start), QVariant(QStringLiteral("2026-12-31 00:00:00")));
        QCOMPARE(Dialect::of(DbKind::Sqlite).timeParam(end), QVariant(QStringLiteral("2027-01-01 00:00:00")));
        for (const DbKind k : {DbKind::PostgreSql, DbKind::SqlServer})
            QCOMPARE(Dialect::of(k).timeParam(end), QVariant(end));
    }

    void shownRowsLeaveOutDots()
    {
        const PrintRows rows{{QStringLiteral("  *** 煮练 ***"), QStringLiteral("1"), 2, 0},
                             {QStringLiteral("."), QString(), 1, 0},
                             {QStringLiteral(" . "), QStringLiteral("1"), 8, 0},
                             {QStringLiteral(".."), QStringLiteral("1"), 8, 0}};
        // With the flag off the rows come back unchanged. With it on, a row goes when its text is
        // a lone dot after trimming, so " . " is dropped while ".." and the indented heading stay
        // as they are.
        QCOMPARE(shownRows(rows, false), rows);
        QCOMPARE(shownRows(rows, true), (PrintRows{rows.at(0), rows.at(3)}));
    }

};

QTEST_MAIN(TstSheetList)
#include "tst_sheetlist.moc"
