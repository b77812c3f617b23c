// The six shipped layouts: each loads, renders its sample rows to a PDF of the
// expected page count on each paper of the printer setup, and prints its texts.
#include "fakeprinters.h"
#include "report/report.h"
#include "report/reportrender.h"

#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace rv::report;

namespace {

// Gives no paper length or width. The half sheet the tests expect, 139.69 mm high, matches the
// form that initTestCase() adds to this printer.
const QStringList kDotMatrix = {"DRIVER=winspool", "DEVICE=EPSON LQ-630K", "OUTPUT=usb://EPSON/LQ-630K",
                                "ORIENTATION=0", "PAPERSIZE=256", "ASCII=256", "COPIES=1", "DEFAULTSOURCE=15",
                                "PRINTQUALITY=360", "COLOR=2", "YRESOLUTION=360", "TTOPTION=2", "COLLATE=0"};
// The same device turned to landscape A5; rendering is expected to give a page 595 points wide and
// 420 high.
const QStringList kA5 = {"DRIVER=winspool", "DEVICE=EPSON LQ-630K", "OUTPUT=usb://EPSON/LQ-630K", "ORIENTATION=1",
                         "PAPERSIZE=11", "PAPERLENGTH=1485", "PAPERWIDTH=2100", "COLOR=1"};

// Waits up to a minute and returns standard output alone. A program that does not start gives
// empty text, so the checks for expected content fail on it.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Takes the layouts from loading through rendering to pages, and for some tests on to a PDF read
// back with the poppler tools. Tests that need exact placement look at the Document instead, where
// bands keep their type, row and rectangle. Printers come from m_printers, installed for the whole
// run, so no real printer influences paper sizes.
class TstLayouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void render_data();
    void render();
    void sheetFont();
    void sheetOnHalfSheet();
    void formulaValuesWhole();
    void formulaOnHalfSheet();

private:
    TempStore m_store;
    // Holds the address of the store, so m_store has to be declared first: members are built in
    // order of declaration and destroyed in reverse.
    FakePrinters m_printers{&m_store.store};
};

void TstLayouts::initTestCase()
{
    // Skipping here skips all tests of the class, also those that look only at the Document.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    // Needed before anything is rendered, so that the setups are resolved against the fake
    // printers.
    setPrinterSystem(&m_printers);
    setSearchPath({QStringLiteral(RAVELYN_REPORTS_DIR)});
    PaperForm half; // the dot-matrix half sheet: 21.00 x 13.98 cm as inches by 2.542
    half.name = QStringLiteral("DOZAZEV");
    // Thousandths of a millimetre: 21.00 / 2.542 x 25.4 gives 209.835 mm, and 13.98 in the same
    // way 139.690 mm.
    half.width = 209835;
    half.height = 139690;
    QCOMPARE(m_printers.addForm(QStringLiteral("EPSON LQ-630K"), half), FormError::None);
}

void TstLayouts::cleanupTestCase()
{
    // The fake printers are a member of this object; the global pointer must not outlive them.
    setPrinterSystem(nullptr);
}

void TstLayouts::render_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("setup"); // empty: as shipped (A4)
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("paper");     // pdfinfo's "Page size" in points
    QTest::addColumn<QStringList>("texts");
    const QString a4 = QStringLiteral("595 x 842");
    QTest::newRow("gyd") << "gyd" << QStringList() << 1 << a4
                         << QStringList{"华艺染整有限公司", "RD-2305", "*** 辅助材料 ***", "工艺条件：60°×45'", "第 1",
                                        "工  艺  单", "色号：", "日期："};
    // 139.69 mm / 25.4 x 72 is 395.97 points, shown as 396.
    QTest::newRow("gyd dot-matrix") << "gyd" << kDotMatrix << 1 << QStringLiteral("595 x 396")
                                    << QStringList{"共 1", "元明粉", "工艺条件：98°×30'", "色号：RD-2305", "日期：2024-05-18"};
    QTest::newRow("gyd A5") << "gyd" << kA5 << 1 << QStringLiteral("595 x 420")
                            << QStringList{"绍兴宏达针织有限公司"};
    QTest::newRow("pfd") << "pfd" << QStringList() << 1 << a4 << QStringList{"染 色 配 方 单", "RD-2305", "0.0928", "共 3 项"};
    // The one sample that runs over to a second page, with 60 records in its total.
    QTest::newRow("clmx") << "clmx" << QStringList() << 2 << a4
                          << QStringList{"材料使用明细", "2024-05-15  染料", "合计：60 条记录"};
    QTest::newRow("clhz") << "clhz" << QStringList() << 1 << a4 << QStringList{"材料用量统计", "共 10 种材料"};
    QTest::newRow("canliang") << "canliang" << QStringList() << 1 << a4 << QStringList{"产 量 统 计", "23,442.75", "617"};
    QTest::newRow("chd") << "chd" << QStringList() << 1 << a4 << QStringList{"出  库  单", "CK202405200015", "722.3"};
}

void TstLayouts::render()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, setup);
    QFETCH(int, pages);
    QFETCH(QString, paper);
    QFETCH(QStringList, texts);
    Report r;
    QString err;
    QVERIFY2(r.load(layout, &err), qPrintable(err));
    // Rows with an empty setup rely on the shipped block being A4, and this check pins that down.
    QCOMPARE(r.layout().printerSetup, QStringLiteral("DRIVER=winspool\r\nDEVICE=\r\nOUTPUT=\r\nORIENTATION=0\r\nPAPERSIZE=9\r\n"));
    // Changes the loaded layout in memory only, and must come before render(), which works out the
    // pages from it.
    if (!setup.isEmpty())
        r.layout().printerSetup = printerSetupBlock(setup);
    const Document doc = r.render(r.sampleData());
    QCOMPARE(doc.pages.size(), pages);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(layout + QStringLiteral(".pdf"));
    QVERIFY2(writePdf(doc, pdf, &err), qPrintable(err));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // The line break after the number keeps an expected 1 from matching a count of 10 or more.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+%1 pts").arg(paper))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+") + r.layout().title)), qPrintable(info));
    // Compared without blanks, character for character: the text layer names
    // every ideograph by its own code, never by a radical that looks alike.
    auto plain = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s+"))); };
    // The "-" sends the text to standard output, where run() picks it up.
    const QString text = plain(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    // The expected texts lose their blanks as well, so "工  艺  单" is looked for as "工艺单" and line
    // breaks in the PDF do not matter.
    for (const QString &t : texts)
        QVERIFY2(text.contains(plain(t)), qPrintable(t + QStringLiteral(" not in:\n") + text));
}

void TstLayouts::sheetFont()
{
    // The sheet rows stand in columns only in a monospaced CJK face.
    Report r;
    QString err;
    QVERIFY2(r.load(QStringLiteral("gyd"), &err), qPrintable(err));
    const LayoutBand &detail = r.layout().bands[r.layout().bandIndex(BandType::Detail)];
    int checked = 0;
    for (const LayoutItem &it : detail.items) {
        // Captions and lines may use other fonts; only the fields carry the sheet rows.
        if (it.type != ItemType::Field)
            continue;
        QCOMPARE(it.font.family, QString::fromLatin1(kSheetFamily));
        // QFontInfo tells the font really used. If the family is not installed, Qt substitutes
        // another, which the check of the requested name above would not notice.
        QCOMPARE(QFontInfo(it.font.toFont()).family(), QString::fromLatin1(kSheetFamily));
        ++checked;
    }
    // Without this a detail band with no fields would pass with nothing checked.
    QVERIFY(checked > 0);
    // Two blanks are as wide as one Chinese character.
    const FontSpec mono = detail.items.last().font;
    QVERIFY(qAbs(TextMeasure::width(mono, QStringLiteral("  ")) - TextMeasure::width(mono, QStringLiteral("染"))) < 1e-6);
}

void TstLayouts::sheetOnHalfSheet()
{
    // Two columns and 30 rows a page: the first sections with their fill rows
    // take the left column, the auxiliaries the right one, on one half sheet.
    Report r;
    QString err;
    QVERIFY2(r.load(QStringLiteral("gyd"), &err), qPrintable(err));
    r.layout().printerSetup = printerSetupBlock(kDotMatrix);
    ReportData data = r.sampleData();
    // Replaces the sample rows, while the side sets and program values of the sample stay in use.
    data.rows = ResultSet({QStringLiteral("text"), QStringLiteral("dh"), QStringLiteral("gylb"), QStringLiteral("line")});
    const QString dh = QStringLiteral("2024051800137");
    data.rows.addRow({QStringLiteral("*** 染色配方 ***"), dh, 1, 0});
    for (int i = 1; i <= 11; ++i)
        data.rows.addRow({QStringLiteral("  活性红%1            R-3BS    186.3  ").arg(i, 2, 10, QLatin1Char('0')), dh, 1, 0});
    // The heading and 11 dyes make 12 rows; 18 fill rows without a dh bring the section to 30, one
    // full column.
    while (data.rows.rowCount() < 30)
        data.rows.addRow({QStringLiteral("."), QString(), 1, 0});
    // The second section also makes 30: a "." row, the heading, 27 materials and the condition
    // line.
    data.rows.addRow({QStringLiteral("."), dh, 8, 0});
    data.rows.addRow({QStringLiteral("*** 辅助材料 ***"), dh, 8, 0});
    for (int i = 1; i <= 27; ++i)
        data.rows.addRow({QStringLiteral("  元明粉%1                      180 Kg").arg(i, 2, 10, QLatin1Char('0')), dh, 8, 0});
    data.rows.addRow({QStringLiteral("        工艺条件：60°×45'"), dh, 10, 0});
    QCOMPARE(data.rows.rowCount(), 60);

    const Document doc = r.render(data);
    QVERIFY(qAbs(doc.paperMm().height() - 139.69) < 0.01);
    QCOMPARE(doc.pages.size(), 1);
    // QMap sorts by key, so first() is the left column and last() the right one.
    QMap<qreal, QList<int>> columns; // left edge: the rows placed there
    for (const PlacedBand &b : doc.pages.first().bands)
        if (b.type == BandType::Detail)
            columns[b.rect.left()] << b.row;
    QCOMPARE(columns.size(), 2);
    QCOMPARE(columns.first().size(), 30);
    // Rows 0 to 29 must stand on the left and 30 to 59 on the right; a fill row dropped or a break
    // one row early would shift this border.
    QCOMPARE(columns.first().last(), 29);
    QCOMPARE(columns.last().size(), 30);
    QCOMPARE(columns.last().first(), 30);
}

void TstLayouts::formulaValuesWhole()
{
    // Long values print whole; a condition left empty by the print data prints nothing.
    Report r;
    QString err;
    QVERIFY2(r.load(QStringLiteral("pfd"), &err), qPrintable(err));
    const ReportData sample = r.sampleData();
    const QString model = QStringLiteral("VERYLONGMODEL-123456789");
    const QString material = QStringLiteral("活性艳红M-8B（进口）");
    const QString customer = QStringLiteral("浙江省绍兴市柯桥区宏达针织印染有限公司第二分厂");
    const QString remark = QStringLiteral("先加元明粉，分三次加碱，保温四十五分钟后出缸对色，").repeated(3);
    // Keyed by column name; each key must be a column of the sample rows, because its index is
    // used directly below.
    const QMap<QString, QVariant> changed{{QStringLiteral("bh"), model},  {QStringLiteral("mc"), material},
                                          {QStringLiteral("khmc"), customer}, {QStringLiteral("bz"), remark},
                                          {QStringLiteral("tj1"), QStringLiteral("第二步温度：60°  时间：45'")},
                                          {QStringLiteral("tj2"), QStringLiteral("时间：30'")},
                                          {QStringLiteral("tj3"), QString()}, {QStringLiteral("fb"), 1}};
    ReportData data = sample;
    // Keeps the sample's columns in their order, so the copied rows still fit.
    data.rows = ResultSet(sample.rows.columns());
    for (int i = 0; i < sample.rows.rowCount(); ++i) {
        QVariantList row = sample.rows.row(i);
        // Puts the same long values into each row, so that group headers and detail lines all meet
        // them.
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            row[sample.rows.columnIndex(it.key())] = it.value();
        data.rows.addRow(row);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pfd.pdf"));
    QVERIFY2(writePdf(r.render(data), pdf, &err), qPrintable(err));
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).remove(QRegularExpression(QStringLiteral("\\s+")));
    // With blanks removed a value wrapped over several lines still matches in one piece, while one
    // that was cut off does not.
    for (const QString &whole : {model, material, QStringLiteral("客户：") + customer, QStringLiteral("备注：") + remark,
                                 QStringLiteral("时间：30'"),
                                 QStringLiteral("第二步温度：60°时间：45'")})
        QVERIFY2(text.contains(whole), qPrintable(whole + QStringLiteral(" not in:\n") + text));
    // A label whose value is empty would leave its colon directly before the unit mark; neither
    // that nor the first step's caption may be printed.
    for (const QString &bare : {QStringLiteral("：°"), QStringLiteral("：'"), QStringLiteral("第一步温度")})
        QVERIFY2(!text.contains(bare), qPrintable(bare + QStringLiteral(" in:\n") + text));
}

void TstLayouts::formulaOnHalfSheet()
{
    // A formula of six lines on the half sheet: each group footer ("共 3 项")
    // stands on a page with rows of its group, never alone under a header.
    Report r;
    QString err;
    QVERIFY2(r.load(QStringLiteral("pfd"), &err), qPrintable(err));
    r.layout().printerSetup = printerSetupBlock(kDotMatrix);
    const ReportData sample = r.sampleData();
    ReportData data = sample;
    data.rows = ResultSet(sample.rows.columns());
    // Leaves out the row at index 3, so that six of the seven sample rows remain, three for each
    // group.
    for (int i = 0; i < sample.rows.rowCount(); ++i)
        if (i != 3)
            data.rows.addRow(sample.rows.row(i));
    QCOMPARE(data.rows.rowCount(), 6);
    const Document doc = r.render(data);
    // On a single page no footer could be parted from its rows, and the checks below would prove
    // nothing.
    QVERIFY(doc.pages.size() > 1);
    int footers = 0;
    for (const Page &page : doc.pages) {
        for (int b = 0; b < page.bands.size(); ++b) {
            if (page.bands[b].type != BandType::GroupFooter)
                continue;
            ++footers;
            // A footer at index 0 would open its page with no row above it; the check also keeps b
            // - 1 in range.
            QVERIFY(b > 0);
            // The band right before the footer must be a detail row, so a repeated header in
            // between fails as well.
            QCOMPARE(page.bands[b - 1].type, BandType::Detail);
        }
    }
    // One footer for each of the two groups; it also shows that the loop met the footers at all.
    QCOMPARE(footers, 2);
}

// The full GUI application is needed here because the tests work with fonts.
QTEST_MAIN(TstLayouts)
#include "tst_layouts.moc"
