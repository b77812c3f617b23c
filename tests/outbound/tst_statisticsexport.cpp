// "To Excel" of the material usage: the workbook read back by libfreexl
// (columns, numbers, Chinese text), the texts of success, failure and cancel.
#include "outbound/materialusage.h"
#include "statisticstest.h"
#include "support/testui.h"

#include <QFile>
#include <QTemporaryDir>

#include <freexl.h>

using namespace rv;
using namespace rv::outbound;

namespace {

// Every cell of the first sheet, a row as "a|b|c"; numbers as exact decimals
// with a "#" in front.
QStringList readBack(const QString &path, QString *sheet)
{
    const void *h = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &h) != FREEXL_OK)
        return {QStringLiteral("<not readable>")};
    const char *name = nullptr;
    freexl_get_worksheet_name(h, 0, &name);
    *sheet = QString::fromUtf8(name);
    freexl_select_active_worksheet(h, 0);
    unsigned rows = 0;
    unsigned short columns = 0;
    freexl_worksheet_dimensions(h, &rows, &columns);
    QStringList out;
    for (unsigned r = 0; r < rows; ++r) {
        QStringList cells;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            freexl_get_cell_value(h, r, c, &v);
            if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT)
                cells << QString::fromUtf8(v.value.text_value);
            else if (v.type == FREEXL_CELL_INT)
                cells << QStringLiteral("#%1").arg(v.value.int_value);
            else if (v.type == FREEXL_CELL_DOUBLE)
                cells << QLatin1Char('#') + Decimal::fromDouble(v.value.double_value).toString();
            else
                cells << QStringLiteral("<%1>").arg(v.type);
        }
        out << cells.join(QLatin1Char('|'));
    }
    freexl_close(h);
    return out;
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
        QCOMPARE(readBack(path, &sheet), rows);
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
        sheettest::run(d.db(),
                       QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :lines) "
                                      "INSERT INTO gydmxb (gydid, clid, dw, scyl, gylb) "
                                      "SELECT h.gydid, c.clid, 'Kg', '1', 1 FROM n, gydxxb h, clxxb c "
                                      "WHERE h.dh = '2405010001' AND c.bh = 'HAC'"),
                       {{"lines", lines}});
        rv::test::TestUi ui;
        MaterialUsage usage{UsageMode::Detail};
        QVERIFY(usage.query({{true, QDate(2024, 5, 1), QDate(2024, 5, 1)}, QStringLiteral("HAC"), MaterialChoice::All})
                    .isEmpty());
        QCOMPARE(usage.result().rowCount(), lines);
        QTemporaryDir dir;
        ui.saveNames = {dir.filePath(QStringLiteral("big.xls"))};
        QCOMPARE(usage.exportWorkbook().text, MaterialUsage::tooManyRows(lines));
        QCOMPARE(ui.saveNames.size(), 1); // no file was asked for
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("big.xls"))));
    }
};

QTEST_MAIN(StatisticsExportTest)
#include "tst_statisticsexport.moc"
