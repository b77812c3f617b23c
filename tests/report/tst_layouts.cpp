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

const QStringList kDotMatrix = {"DRIVER=winspool", "DEVICE=EPSON LQ-630K", "OUTPUT=usb://EPSON/LQ-630K",
                                "ORIENTATION=0", "PAPERSIZE=256", "ASCII=256", "COPIES=1", "DEFAULTSOURCE=15",
                                "PRINTQUALITY=360", "COLOR=2", "YRESOLUTION=360", "TTOPTION=2", "COLLATE=0"};
const QStringList kA5 = {"DRIVER=winspool", "DEVICE=EPSON LQ-630K", "OUTPUT=usb://EPSON/LQ-630K", "ORIENTATION=1",
                         "PAPERSIZE=11", "PAPERLENGTH=1485", "PAPERWIDTH=2100", "COLOR=1"};

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TstLayouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void render_data();
    void render();
    void sheetFont();

private:
    TempStore m_store;
    FakePrinters m_printers{&m_store.store};
};

void TstLayouts::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    setPrinterSystem(&m_printers);
    setSearchPath({QStringLiteral(RAVELYN_REPORTS_DIR)});
    PaperForm half; // the dot-matrix half sheet: 21.00 x 13.98 cm as inches by 2.542
    half.name = QStringLiteral("DOZAZEV");
    half.width = 209835;
    half.height = 139690;
    QCOMPARE(m_printers.addForm(QStringLiteral("EPSON LQ-630K"), half), FormError::None);
}

void TstLayouts::cleanupTestCase()
{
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
                         << QStringList{"华艺染整有限公司", "RD-2305", "*** 辅助材料 ***", "工艺条件：60°×45'", "第 1"};
    QTest::newRow("gyd dot-matrix") << "gyd" << kDotMatrix << 2 << QStringLiteral("595 x 396")
                                    << QStringList{"共 2", "元明粉"};
    QTest::newRow("gyd A5") << "gyd" << kA5 << 2 << QStringLiteral("595 x 420")
                            << QStringList{"绍兴宏达针织有限公司"};
    QTest::newRow("pfd") << "pfd" << QStringList() << 1 << a4 << QStringList{"染 色 配 方 单", "RD-2305", "0.0928", "共 3 项"};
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
    QCOMPARE(r.layout().printerSetup, QStringLiteral("DRIVER=winspool\r\nDEVICE=\r\nOUTPUT=\r\nORIENTATION=0\r\nPAPERSIZE=9\r\n"));
    if (!setup.isEmpty())
        r.layout().printerSetup = printerSetupBlock(setup);
    const Document doc = r.render(r.sampleData());
    QCOMPARE(doc.pages.size(), pages);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(layout + QStringLiteral(".pdf"));
    QVERIFY2(writePdf(doc, pdf, &err), qPrintable(err));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+%1 pts").arg(paper))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+") + r.layout().title)), qPrintable(info));
    // Compared without blanks and in NFKC: Qt's PDF writer names some
    // ideographs by their radical twins (工 as U+2F2F, 页 as U+2EDA), which
    // print alike; the texts sought avoid the twins that NFKC does not fold.
    auto plain = [](QString s) {
        return s.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(QStringLiteral("\\s+")));
    };
    const QString text = plain(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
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
        if (it.type != ItemType::Field)
            continue;
        QCOMPARE(it.font.family, QStringLiteral("Noto Sans Mono CJK SC"));
        QCOMPARE(QFontInfo(it.font.toFont()).family(), QStringLiteral("Noto Sans Mono CJK SC"));
        ++checked;
    }
    QVERIFY(checked > 0);
    // Two blanks are as wide as one Chinese character.
    const FontSpec mono = detail.items.last().font;
    QVERIFY(qAbs(TextMeasure::width(mono, QStringLiteral("  ")) - TextMeasure::width(mono, QStringLiteral("染"))) < 1e-6);
}

QTEST_MAIN(TstLayouts)
#include "tst_layouts.moc"
