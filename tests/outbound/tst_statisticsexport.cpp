// "To Excel" of the material usage: the workbook read back by libfreexl
// (columns, numbers, Chinese text), the texts of success, failure and cancel.
#include "outbound/materialusage.h"
#include "outbound/workbookexport.h"
#include "statisticstest.h"
#include "support/testui.h"
#include "workbookreader.h"

#include <QFile>
#include <QTemporaryDir>

using namespace rv;
using namespace rv::outbound;

namespace {

// Lines of HAC on the sheet 2405010001: 1 Kg each, or i g on the i-th.
void addHacLines(QSqlDatabase db, int lines, bool grams)
{
    sheettest::run(db,
                   QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :lines) "
                                  "INSERT INTO gydmxb (gydid, clid, dw, scyl, gylb) "
                                  "SELECT h.gydid, c.clid, %1, 1 FROM n, gydxxb h, clxxb c "
                                  "WHERE h.dh = '2405010001' AND c.bh = 'HAC'")
                       .arg(grams ? QStringLiteral("'g', CAST(i AS varchar(10))") : QStringLiteral("'Kg', '1'")),
                   {{"lines", lines}});
}

} // namespace

class StatisticsExportTest : public QObject {
    Q_OBJECT
private slots:
    void workbook_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("rows");
        const QStringList detail = {
            "日期|单号|型号|中文名|单位|生产用量",
            "2024-05-01|2405010001|NA2CO3|纯碱|Kg|#12.3",
            "2024-05-01|2405010001|X%_1|百分_料|L|#1.3",
            "2024-05-01|2405010001-1|H2O2|双氧水|Kg|#1.5",
            "2024-05-03|12405030001|NA2CO3|纯碱|Kg|#12",
            "2024-05-03|12405030001|HAC|冰醋酸|Kg|#0",
            "2024-05-04|2405040001|HAC|冰醋酸|Kg|#0",
        };
        const QStringList summary = {"型号|中文名|单位|生产用量", "HAC|冰醋酸|Kg|#0", "NA2CO3|纯碱|Kg|#24.3",
                                     "X%_1|百分_料|L|#1.3", "H2O2|双氧水|Kg|#1.5"};
        for (const auto &[engine, kind] : sheettest::engines()) {
            QTest::addRow("%s: detail", engine) << int(kind) << 0 << detail;
            QTest::addRow("%s: summary", engine) << int(kind) << 1 << summary;
        }
    }
    void workbook()
    {
        RV_COMPANY(d);
        QFETCH(int, mode);
        QFETCH(QStringList, rows);
        statisticstest::seed(d.db());
        rv::test::TestUi ui;
        MaterialUsage usage{UsageMode(mode)};
        QVERIFY(usage.query({{true, QDate(2024, 5, 1), QDate(2024, 5, 3)}, {}, MaterialChoice::Auxiliaries}).isEmpty());

        QTemporaryDir dir;
        const QString path = dir.filePath(usage.proposedFileName(QDate(2024, 6, 1)));
        ui.saveNames = {path};
        const Outcome done = usage.exportWorkbook();
        QCOMPARE(done.text, QString::fromUtf8("数据已成功导出到:\n\n'%1'").arg(path));
        QCOMPARE(done.title, QString::fromUtf8("完成"));
        QCOMPARE(done.icon, MsgIcon::Information);
        QString sheet;
        QCOMPARE(workbookreader::readBack(path, &sheet), rows);
        QCOMPARE(sheet, usage.caption());
        QVERIFY(ui.opened.isEmpty());
    }

    // A file that cannot be written: the stop message and no file;
    // a cancelled dialog: nothing at all.
    void notWritten_data() { rv::test::addEngineColumn(); }
    void notWritten()
    {
        RV_COMPANY(d);
        statisticstest::seed(d.db());
        rv::test::TestUi ui;
        MaterialUsage usage{UsageMode::Summary};
        QVERIFY(usage.query({{false, {}, {}}, {}, MaterialChoice::All}).isEmpty());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gone/old.xls"));
        ui.saveNames = {path};
        const Outcome failed = usage.exportWorkbook();
        QCOMPARE(failed.text, QString::fromUtf8("导出数据失败,请检查是否打开了同名的Excel文件"));
        QCOMPARE(failed.title, QString::fromUtf8("提示"));
        QCOMPARE(failed.icon, MsgIcon::Stop);
        QVERIFY(!QFile::exists(path));

        QVERIFY(usage.exportWorkbook().isEmpty());
        QVERIFY(ui.messages.isEmpty());
        QVERIFY(ui.opened.isEmpty());
    }

    // More lines than the format holds: said before any file is asked for.
    void tooManyRows_data() { rv::test::addEngineColumn(); }
    void tooManyRows()
    {
        RV_COMPANY(d);
        statisticstest::seed(d.db());
        const int lines = rv::report::kWorkbookMaxRows + 1;
        addHacLines(d.db(), lines, false);
        rv::test::TestUi ui;
        MaterialUsage usage{UsageMode::Detail};
        QVERIFY(usage.query({{true, QDate(2024, 5, 1), QDate(2024, 5, 1)}, QStringLiteral("HAC"), MaterialChoice::All})
                    .isEmpty());
        QCOMPARE(usage.result().rowCount(), lines);
        QTemporaryDir dir;
        ui.saveNames = {dir.filePath(QStringLiteral("big.xls"))};
        QCOMPARE(usage.exportWorkbook().text, rv::outbound::tooManyRows(lines));
        QCOMPARE(ui.saveNames.size(), 1); // no file was asked for
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("big.xls"))));
    }

    // A name longer than a cell holds is cut at a character, and the message
    // of success says how many cells were cut. A server's column holds no
    // more than a cell does; an SQLite column takes any length.
    void cutTexts_data() { rv::test::addEngineColumn(); }
    void cutTexts()
    {
        RV_COMPANY(d);
        statisticstest::seed(d.db());
        const bool sqlite = d.company.kind() == DbKind::Sqlite;
        const QString name(sqlite ? 150 : 100, QChar(0x51B0)); // 冰, two bytes each
        sheettest::run(d.db(), QStringLiteral("UPDATE clxxb SET mc = :mc WHERE bh = 'HAC'"), {{"mc", name}});
        rv::test::TestUi ui;
        MaterialUsage usage{UsageMode::Detail};
        QVERIFY(usage.query({{true, QDate(2024, 5, 1), QDate(2024, 5, 3)}, QStringLiteral("HAC"), MaterialChoice::All})
                    .isEmpty());
        QCOMPARE(usage.result().rowCount(), 2);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cut.xls"));
        ui.saveNames = {path};
        const Outcome done = usage.exportWorkbook();
        QString told = QString::fromUtf8("数据已成功导出到:\n\n'%1'").arg(path);
        if (sqlite)
            told += QString::fromUtf8("\n\n有 2 个单元格的文字超过 Excel 5.0 文件每格最多能保存的 255 字节,超出部分已截去!");
        QCOMPARE(done.text, told);
        QString sheet;
        const QStringList back = workbookreader::readBack(path, &sheet);
        QCOMPARE(back.size(), 3);
        for (int r = 1; r < back.size(); ++r)
            QCOMPARE(back.at(r).split(QLatin1Char('|')).at(3), name.left(sqlite ? 127 : 100));
    }

    // More lines than a page: the grid's rows hold the first page, while the
    // export and the print read every line, in order; reading on reaches the
    // last line.
    void partlyRead_data() { rv::test::addEngineColumn(); }
    void partlyRead()
    {
        RV_COMPANY(d);
        statisticstest::seed(d.db());
        const int lines = 700;
        addHacLines(d.db(), lines, true);
        rv::test::TestUi ui;
        MaterialUsage usage{UsageMode::Detail};
        QVERIFY(usage.query({{false, {}, {}}, QStringLiteral("HAC"), MaterialChoice::All}).isEmpty());
        const int all = lines + 2; // and the two lines of the seed
        UsageRows *rows = usage.rows();
        QVERIFY(rows->rowCount() < all);
        QVERIFY(rows->canFetchMore({}));
        QCOMPARE(usage.printData().rows.rowCount(), all);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.xls"));
        ui.saveNames = {path};
        QCOMPARE(usage.exportWorkbook().text, QString::fromUtf8("数据已成功导出到:\n\n'%1'").arg(path));
        QString sheet;
        const QStringList back = workbookreader::readBack(path, &sheet);
        QCOMPARE(back.size(), all + 1);
        QVERIFY(rows->rowCount() < all); // not through the grid's rows
        // The added lines first, in their order: 1 g is 0 Kg, ..., 700 g 0.7 Kg;
        // then the seed's two of later sheets.
        QCOMPARE(back.at(1).split(QLatin1Char('|')).mid(4), (QStringList{"Kg", "#0"}));
        QCOMPARE(back.at(lines).split(QLatin1Char('|')).mid(4), (QStringList{"Kg", "#0.7"}));
        QCOMPARE(back.last().split(QLatin1Char('|')).at(1), QStringLiteral("2405040001"));

        rows->fetchAll();
        QCOMPARE(rows->rowCount(), all);
        for (int r = 0; r < all; ++r)
            QCOMPARE(rows->index(r, 5).data().toString(), back.at(r + 1).split(QLatin1Char('|')).at(5).mid(1));
    }
};

QTEST_MAIN(StatisticsExportTest)
#include "tst_statisticsexport.moc"
