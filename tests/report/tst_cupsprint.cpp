// A real print through CUPS to the cups-pdf queue RAVELYN_PDF, which
// scripts/ci-cups.sh sets up; skipped where that queue does not exist.
#include "report/printers.h"
#include "report/report.h"
#include "support/cupspdf.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace rv::report;
using namespace rv::test;

namespace {

// Builds a layout in memory with one 8 mm detail band that prints the marker and the row number.
// The setup block asks for paper 9 and names no device. The marker goes into the JSON unescaped,
// so it must hold no quotes or backslashes.
Report markedReport(const QString &marker)
{
    const QByteArray json = "{\"format\": \"ravelyn-report/1\", \"name\": \"cups\", \"title\": \"" + marker.toUtf8()
        + "\", \"printerSetup\": \"DRIVER=winspool\\r\\nDEVICE=\\r\\nOUTPUT=\\r\\nORIENTATION=0\\r\\nPAPERSIZE=9\\r\\n\","
          " \"bands\": [{\"type\": \"detail\", \"height\": 8, \"items\": [{\"type\": \"field\", \"x\": 0, \"y\": 0,"
          " \"w\": 150, \"h\": 8, \"expr\": \"mark + ' ' + rownum\"}]}]}";
    Layout l;
    QString err;
    if (!parseLayout(json, QStringLiteral("cups.json"), &l, &err))
        qFatal("%s", qPrintable(err));
    return Report(l);
}

// Three rows make three printed lines, which printByName counts in the PDF's text.
ReportData rowsOf(const QString &marker)
{
    ReportData d;
    d.rows = ResultSet({QStringLiteral("mark")});
    for (int i = 0; i < 3; ++i)
        d.rows.addRow({marker});
    return d;
}

} // namespace

class TstCupsPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void queueInPrinterList();
    void printByName();

private:
    CupsPrinterSystem m_cups;
};

void TstCupsPrint::initTestCase()
{
    // A skip in initTestCase skips the test functions as well, so none of them runs without the
    // queue.
    const QString missing = cupsPdfQueueMissing();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    setPrinterSystem(&m_cups);
}

void TstCupsPrint::queueInPrinterList()
{
    const QList<PrinterEntry> list = m_cups.printers();
    auto it = std::find_if(list.begin(), list.end(), [](const PrinterEntry &p) { return p.name == kCupsPdfQueue; });
    QVERIFY2(it != list.end(), "RAVELYN_PDF is not in the printer list");
    QCOMPARE(it->port, QStringLiteral("cups-pdf:/"));
    // The lookup ignores case and returns the queue's own spelling.
    QCOMPARE(m_cups.findPrinter(QStringLiteral("ravelyn_pdf")), kCupsPdfQueue);
    bool a4 = false;
    // Widths are in thousandths of a millimetre, so A4 may be off by less than 1 mm from 210 mm.
    for (const PaperEntry &p : m_cups.papers(kCupsPdfQueue))
        a4 = a4 || (p.number == 9 && qAbs(p.width - 210000) < 1000);
    QVERIFY2(a4, "the queue offers no A4 numbered 9");
}

void TstCupsPrint::printByName()
{
    // Process id and time make the marker differ from run to run, so a PDF left by an earlier run
    // does not match.
    const QString marker = QStringLiteral("RAVELYN-%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    // Cleared first, so that the later check of printerInUse() shows that print() set it.
    setPrinterInUse(QString());
    QSet<QString> before = cupsPdfFiles();
    QString err;
    // By name, in any case, with no dialog.
    QVERIFY2(markedReport(marker).print(rowsOf(marker), QStringLiteral(" ravelyn_pdf "), &err), qPrintable(err));
    const QString first = waitForCupsPdf(marker, before);
    QVERIFY2(!first.isEmpty(), qPrintable(QStringLiteral("no PDF from the queue in %1").arg(cupsPdfDirs().join(u' '))));
    const QString info = runTool(QStringLiteral("pdfinfo"), {first});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    // A4 upright in points: 210 / 25.4 * 72 is 595.3 and 297 / 25.4 * 72 is 841.9, which may be
    // shown cut or rounded.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12]"))), qPrintable(info));
    // cups-pdf distils the job again and its text keeps no character names,
    // but the three rows are there, one a line.
    const QString text = runTool(QStringLiteral("pdftotext"), {first, QStringLiteral("-")}).trimmed();
    QCOMPARE(text.split(u'\n', Qt::SkipEmptyParts).size(), 3);

    // That printer is now the one in use: an empty name prints there again.
    QCOMPARE(printerInUse(), kCupsPdfQueue);
    // Taken anew, because the first PDF now belongs to the files that were there before. The
    // second marker begins with the first one, so the marker alone would not tell them apart in
    // both directions.
    before = cupsPdfFiles();
    const QString again = marker + QStringLiteral("-2");
    QVERIFY2(markedReport(again).print(rowsOf(again), QString(), &err), qPrintable(err));
    QVERIFY(!waitForCupsPdf(again, before).isEmpty());


    // An unknown queue must fail with its name in the error, not fall back to the printer in use.
    QVERIFY(!markedReport(marker).print(rowsOf(marker), QStringLiteral("NO_SUCH_QUEUE"), &err));
    QVERIFY(err.contains(QStringLiteral("NO_SUCH_QUEUE")));
    // m_cups is a member of the test object, so the global pointer to it is dropped before that
    // object goes.
    setPrinterSystem(nullptr);
}

QTEST_MAIN(TstCupsPrint)
#include "tst_cupsprint.moc"
