// Material usage and output by shift, driven through their logic classes on
// every engine: conversions, grouping, the date range, the search text, the
// lenient amounts and the totals.
#include "outbound/materialusage.h"
#include "outbound/shiftoutput.h"
#include "statisticstest.h"
#include "support/testui.h"

using namespace rv;
using namespace rv::outbound;
using namespace sheettest;

namespace {

// Each database test seeds a fresh set of sheets, puts a TestUi in place, runs one query on
// MaterialUsage or ShiftOutput and compares the result as plain text. The larger data functions
// cross a list of cases with the engines, so one expected value has to hold for each database.
// rowsOf flattens a result into one string per row, and sorted takes row order out of the
// comparison where order is not the point. The order seed, query, read matters: result, subtitle
// and totals are read only after the query. Outcomes come back as return values, so the tests also
// check that no message was shown. The masks and modes tests need no database.
const QDate kMay1(2024, 5, 1), kMay3(2024, 5, 3), kMay4(2024, 5, 4);

// Joins the cells of a row with "|" in the order of set.columns(), so a mismatch shows the whole
// row. A null cell and an empty one both become empty text and cannot be told apart here.
QStringList rowsOf(const rv::report::ResultSet &set)
{
    QStringList out;
    for (int r = 0; r < set.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < set.columns().size(); ++c)
            cells << set.value(r, c).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Takes the list by value, so the caller's order is untouched. Duplicates survive the sort, so a
// row that appears twice still has to be expected twice.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

// Lets the enum travel through QVariant, which addColumn and QFETCH rely on. It has to stand at
// global scope, outside the unnamed namespace, and before the first use of the type in usage_data.
Q_DECLARE_METATYPE(rv::outbound::MaterialChoice)

class StatisticsTest : public QObject {
    Q_OBJECT
private slots:
    void usage_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("search");
        QTest::addColumn<MaterialChoice>("choice");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QStringList>("rows");

        // The mode goes through the table as an int and usage() casts it back with
        // UsageMode(mode).
        const int hz = int(UsageMode::Summary), mx = int(UsageMode::Detail);
        const auto all = MaterialChoice::All, dyes = MaterialChoice::Dyes, aux = MaterialChoice::Auxiliaries;
        // The label carries the end date as chosen, although rows stamped at midnight of
        // 2024-05-04 still belong to this range.
        const QString days = QString::fromUtf8("2024-05-01 ～ 2024-05-03");
        struct Case {
            const char *name;
            int mode;
            bool byDate;
            QDate from, to;
            // Kept as UTF-8 bytes because one search holds Chinese; addRow turns it into a
            // QString.
            const char *search;
            MaterialChoice choice;
            QString subtitle;
            QStringList rows; // summary rows compare as a set; detail rows in order
        };
        // Summary rows are grouped by the unit as stored, though shown in Kg, which is why Y-3RS
        // has two rows. The figures tie up with the detail: 1 + 0.2 gives 1.2, and NA2CO3 is 12.3
        // + 12 = 24.3. Over all dates the first Y-3RS row is 1.2 + 88.9 (30 April) + 77.8 (4 May)
        // = 167.9; the dates given there are ignored because byDate is false. "0001Y-3" finds
        // sheets 2405010001 and 02405020001 but not 2405010001-1, whose "-1" comes between number
        // and model, so the row falls from 1.2 to 1.
        const QList<Case> cases = {
            // 1234.56 g and 2.25 Kg of one material: two rows, both in Kg; 250 G and 0 Kg of another;
            // 1500 + 500 g; "克"; another unit keeps its value; "12PCS" counts 12; "abc" and "" count 0;
            // the renamed material under its current name; the deleted one left out; the midnight sheet
            // of the day after counted; dosing, repair and auxiliary sheets counted.
            {"summary, all materials", hz, true, kMay1, kMay3, "", all, days + QString::fromUtf8("  全部材料"),
             {"B-2GLN|分散蓝|Kg|2", "H2O2|双氧水|Kg|1.5", "HAC|冰醋酸|Kg|0", "NA2CO3|纯碱|Kg|24.3",
              "R-3BS|活性红|Kg|0", "R-3BS|活性红|Kg|0.3", "X%_1|百分_料|L|1.3", "Y-3RS|活性黄3RS|Kg|1.2",
              "Y-3RS|活性黄3RS|Kg|2.3"}},
            {"summary, dyes", hz, true, kMay1, kMay3, "", dyes, days + QString::fromUtf8("  染料"),
             {"B-2GLN|分散蓝|Kg|2", "R-3BS|活性红|Kg|0", "R-3BS|活性红|Kg|0.3", "Y-3RS|活性黄3RS|Kg|1.2",
              "Y-3RS|活性黄3RS|Kg|2.3"}},
            {"summary, auxiliaries", hz, true, kMay1, kMay3, "", aux, days + QString::fromUtf8("  辅料"),
             {"H2O2|双氧水|Kg|1.5", "HAC|冰醋酸|Kg|0", "NA2CO3|纯碱|Kg|24.3", "X%_1|百分_料|L|1.3"}},
            // One day: from its midnight to the next midnight, both included.
            {"summary, one day", hz, true, kMay4, kMay4, "", all,
             QString::fromUtf8("2024-05-04 ～ 2024-05-04  全部材料"),
             {"B-2GLN|分散蓝|Kg|0.5", "HAC|冰醋酸|Kg|0", "R-3BS|活性红|Kg|0", "Y-3RS|活性黄3RS|Kg|77.8"}},
            {"summary, all dates", hz, false, kMay1, kMay1, "", dyes, QString::fromUtf8("全部日期  染料"),
             {"B-2GLN|分散蓝|Kg|2", "R-3BS|活性红|Kg|0", "R-3BS|活性红|Kg|0.3", "Y-3RS|活性黄3RS|Kg|167.9",
              "Y-3RS|活性黄3RS|Kg|2.3"}},
            // The search runs over number, model and name joined end to end.
            {"search across number and model", hz, true, kMay1, kMay3, "0001Y-3", all,
             days + QString::fromUtf8("  全部材料"), {"Y-3RS|活性黄3RS|Kg|1", "Y-3RS|活性黄3RS|Kg|2.3"}},
            {"search across model and current name", hz, true, kMay1, kMay3, "3RS活性", all,
             days + QString::fromUtf8("  全部材料"), {"Y-3RS|活性黄3RS|Kg|1.2", "Y-3RS|活性黄3RS|Kg|2.3"}},
            {"search in the number", hz, true, kMay1, kMay3, "-1", all, days + QString::fromUtf8("  全部材料"),
             {"H2O2|双氧水|Kg|1.5", "Y-3RS|活性黄3RS|Kg|0.2"}},
            {"search upper-cased, blanks trimmed", hz, true, kMay1, kMay3, " na2 ", all,
             days + QString::fromUtf8("  全部材料"), {"NA2CO3|纯碱|Kg|24.3"}},
            {"percent literal", hz, true, kMay1, kMay3, "%", all, days + QString::fromUtf8("  全部材料"),
             {"X%_1|百分_料|L|1.3"}},
            {"underscore literal", hz, true, kMay1, kMay3, "_", all, days + QString::fromUtf8("  全部材料"),
             {"X%_1|百分_料|L|1.3"}},
            {"quote literal, nothing found", hz, true, kMay1, kMay3, "'", all,
             days + QString::fromUtf8("  全部材料"), {}},
            {"detail, dyes", mx, true, kMay1, kMay3, "", dyes, days + QString::fromUtf8("  染料"),
             {"2024-05-01|2405010001|Y-3RS|活性黄3RS|Kg|1", "2024-05-01|2405010001-1|Y-3RS|活性黄3RS|Kg|0.2",
              "2024-05-02|02405020001|Y-3RS|活性黄3RS|Kg|2.3", "2024-05-02|02405020001|R-3BS|活性红|Kg|0.3",
              "2024-05-03|12405030001|B-2GLN|分散蓝|Kg|1.5", "2024-05-04|2405040001|B-2GLN|分散蓝|Kg|0.5",
              "2024-05-04|2405040001|R-3BS|活性红|Kg|0"}},
            {"detail, auxiliaries", mx, true, kMay1, kMay3, "", aux, days + QString::fromUtf8("  辅料"),
             {"2024-05-01|2405010001|NA2CO3|纯碱|Kg|12.3", "2024-05-01|2405010001|X%_1|百分_料|L|1.3",
              "2024-05-01|2405010001-1|H2O2|双氧水|Kg|1.5", "2024-05-03|12405030001|NA2CO3|纯碱|Kg|12",
              "2024-05-03|12405030001|HAC|冰醋酸|Kg|0", "2024-05-04|2405040001|HAC|冰醋酸|Kg|0"}},
        };
        // The values must follow the order and the exact types of the addColumn calls, hence the
        // int casts; QTest stops on a type that does not match.
        for (const auto &[engine, kind] : engines())
            for (const Case &c : cases)
                QTest::addRow("%s: %s", engine, c.name)
                    << int(kind) << c.mode << c.byDate << c.from << c.to << QString::fromUtf8(c.search)
                    << c.choice << c.subtitle << c.rows;
    }
    void usage()
    {
        RV_COMPANY(d);
        QFETCH(int, mode);
        QFETCH(bool, byDate);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, search);
        QFETCH(MaterialChoice, choice);
        QFETCH(QString, subtitle);
        QFETCH(QStringList, rows);
        statisticstest::seed(d.db());

        rv::test::TestUi ui;
        MaterialUsage usage{UsageMode(mode)};
        QString err;
        // An empty Outcome means success. The database's own error text goes to err and appears
        // only in the failure output.
        QVERIFY2(usage.query({{byDate, from, to}, search, choice}, &err).isEmpty(), qPrintable(err));
        QVERIFY(ui.messages.isEmpty());
        QVERIFY(usage.hasResult());
        QCOMPARE(usage.subtitle(), subtitle);
        // rowsOf reads the columns in the result's order, so this ties the strings compared below
        // to the declared columns.
        QCOMPARE(usage.result().columns(), usage.columns());
        const QStringList got = rowsOf(usage.result());
        // Summary order is left to summaryOrder. Detail rows must come in the listed order, by
        // date and then through each sheet, so they are compared unsorted.
        if (UsageMode(mode) == UsageMode::Summary)
            QCOMPARE(sorted(got), sorted(rows));
        else
            QCOMPARE(got, rows);
    }

    // Summary rows by unit as stored, then model.
    void summaryOrder_data() { rv::test::addEngineColumn(); }
    // Auxiliaries suit this check because each model gives a single row in these three days, so
    // the list of models alone fixes the order.
    void summaryOrder()
    {
        RV_COMPANY(d);
        statisticstest::seed(d.db());
        rv::test::TestUi ui;
        MaterialUsage usage{UsageMode::Summary};
        QVERIFY(usage.query({{true, kMay1, kMay3}, {}, MaterialChoice::Auxiliaries}).isEmpty());
        QStringList models;
        for (int r = 0; r < usage.result().rowCount(); ++r)
            models << usage.result().value(r, QStringLiteral("bh")).toString();
        // H2O2 is in 克, the others in Kg ("Kg" < "L" < "克" in every collation here).
        QCOMPARE(models, (QStringList{"HAC", "NA2CO3", "X%_1", "H2O2"}));
    }

    // Rows carry the raw sums with four decimals, while the totals are whole numbers: 380.6 +
    // 350.25 = 730.85 is shown as 731, and 1430.6 + 350.25 = 1780.85 as 1781. A range without
    // sheets gives no rows but still a totals text with zeros.
    void shifts_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("totals");
        struct Case {
            const char *name;
            bool byDate;
            QDate from, to;
            QStringList rows;
            const char *totals;
        };
        // "12PCS" counts 12, " 7 " 7, "" and "abc" 0; the midnight sheet of the day after counts.
        const QList<Case> cases = {
            {"three days", true, kMay1, kMay3, {"日班|380.6000|12.0000", "夜班|350.2500|10.0000"},
             "合计产量:731 件数:22"},
            {"one day, 380.6 shown as 381", true, kMay1, kMay1, {"日班|380.6000|12.0000"}, "合计产量:381 件数:12"},
            {"all dates", false, kMay1, kMay1, {"日班|1430.6000|27.0000", "夜班|350.2500|10.0000"},
             "合计产量:1781 件数:37"},
            {"no sheets", true, QDate(2023, 1, 1), QDate(2023, 1, 31), {}, "合计产量:0 件数:0"},
        };
        for (const auto &[engine, kind] : engines())
            for (const Case &c : cases)
                QTest::addRow("%s: %s", engine, c.name)
                    << int(kind) << c.byDate << c.from << c.to << c.rows << QString::fromUtf8(c.totals);
    }
    void shifts()
    {
        RV_COMPANY(d);
        QFETCH(bool, byDate);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, rows);
        QFETCH(QString, totals);
        statisticstest::seed(d.db());
        rv::test::TestUi ui;
        ShiftOutput output;
        QString err;
        QVERIFY2(output.query({byDate, from, to}, &err).isEmpty(), qPrintable(err));
        QVERIFY(ui.messages.isEmpty());
        // Sorted on both sides, so the order of the shifts is not part of this expectation.
        QCOMPARE(sorted(rowsOf(output.result())), sorted(rows));
        QCOMPARE(output.totalsText(), totals);
    }

    // A failing statement: the message, and no result to print or export.
    void failedQuery_data() { rv::test::addEngineColumn(); }
    void failedQuery()
    {
        RV_COMPANY(d);
        statisticstest::seed(d.db());
        // Renaming the tables after seeding makes the statements fail while the connection stays
        // open, on each engine alike.
        run(d.db(), QStringLiteral("ALTER TABLE gydmxb RENAME TO gydmxb_gone"));
        run(d.db(), QStringLiteral("ALTER TABLE gydxxb RENAME TO gydxxb_gone"));
        rv::test::TestUi ui;
        QList<Outcome> told;
        // 0 is the detail, 1 the summary.
        for (int mode : {0, 1}) {
            MaterialUsage usage{UsageMode(mode)};
            told << usage.query({{true, kMay1, kMay3}, QStringLiteral("Y"), MaterialChoice::All});
            QVERIFY(!usage.hasResult());
            // Called after the failed query on the same object, so both have to notice that there
            // is no result.
            told << usage.print() << usage.exportWorkbook();
        }
        ShiftOutput output;
        told << output.query({true, kMay1, kMay3});
        QVERIFY(!output.hasResult());
        report::ReportData data;
        told << output.previewData(&data);
        const QString failed = QString::fromUtf8("查询失败,请检查!");
        QStringList texts;
        for (const Outcome &o : told) {
            texts << o.text;
            QCOMPARE(o.title, QString::fromUtf8("提示"));
            QCOMPARE(o.icon, MsgIcon::Warning);
        }
        // Eight outcomes in the order of the calls: query, print and export for each of the two
        // modes, then query and preview of the shift output.
        QCOMPARE(texts, (QStringList{failed, nothingToPrint(), nothingToExport(), failed, nothingToPrint(),
                                     nothingToExport(), failed, nothingToPrint()}));
        // The windows show what they are told; the logic shows nothing itself.
        QVERIFY(ui.messages.isEmpty());
        QVERIFY(ui.saveNames.isEmpty() && ui.opened.isEmpty());
    }

    // The values are texts with four decimals, as the query returns them. Weights (zl) get two
    // decimals and thousands separators, pieces (ps) none, and the shift passes unchanged. Halves
    // round away from zero: -1234.5650 becomes -1,234.57, and 12.5 becomes 13 rather than the even
    // 12.
    void masks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("weight, thousands") << "zl" << "1234567.5000" << "1,234,567.50";
        QTest::newRow("weight, small") << "zl" << "380.6000" << "380.60";
        QTest::newRow("weight, zero") << "zl" << "0.0000" << "0.00";
        QTest::newRow("weight, negative") << "zl" << "-1234.5650" << "-1,234.57";
        QTest::newRow("pieces") << "ps" << "12.0000" << "12";
        QTest::newRow("pieces, half") << "ps" << "12.5000" << "13";
        QTest::newRow("shift") << "bc" << QString::fromUtf8("夜班") << QString::fromUtf8("夜班");
    }
    // shownText is static, so neither a query nor an engine column is needed.
    void masks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(ShiftOutput::shownText(field, value), shown);
    }

    // Of these arguments only the number 1 in first place selects the summary. A logical true
    // gives the detail although it would convert to 1, so the type of the argument counts as well
    // as its value. No argument and an unknown number fall back to the detail.
    void modes_data()
    {
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("layout");
        const QString mx = QString::fromUtf8("材料使用明细"), hz = QString::fromUtf8("材料用量统计");
        QTest::newRow("no argument") << QVariantList{} << "sjtj_mx" << mx << "clmx";
        QTest::newRow("detail tile") << QVariantList{0, 0, "sjtj_mx"} << "sjtj_mx" << mx << "clmx";
        QTest::newRow("summary tile") << QVariantList{1, 0, "sjtj_hz"} << "sjtj_hz" << hz << "clhz";
        QTest::newRow("logical") << QVariantList{true} << "sjtj_mx" << mx << "clmx";
        QTest::newRow("other number") << QVariantList{2} << "sjtj_mx" << mx << "clmx";
    }
    void modes()
    {
        QFETCH(QVariantList, args);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, layout);
        // No query is run: the names, titles and file name depend on the mode alone.
        const MaterialUsage usage(MaterialUsage::modeOf(args));
        QCOMPARE(usage.windowName(), name);
        QCOMPARE(usage.caption(), caption);
        QCOMPARE(usage.layoutName(), layout);
        // The date is passed in, so the expected name does not depend on the day of the run; the
        // summary gives "2026-12-30(材料用量统计).xls".
        QCOMPARE(usage.proposedFileName(QDate(2026, 12, 30)), QStringLiteral("2026-12-30(") + caption + ").xls");
        // Detail rows begin with the date and sheet number, which a summary across sheets does not
        // have, so its first title is the model.
        QCOMPARE(usage.exportTitles().first(), usage.mode() == UsageMode::Detail ? QString::fromUtf8("日期")
                                                                                  : QString::fromUtf8("型号"));
    }
};

// Supplies main(). The moc file has to be included after the class because a Q_OBJECT class
// declared in a .cpp has no header for moc's code to include.
QTEST_MAIN(StatisticsTest)
#include "tst_statistics.moc"
