// A real print through CUPS to the cups-pdf queue RAVELYN_PDF, which
// scripts/ci-cups.sh sets up; skipped where that queue does not exist.
#include "report/printers.h"
#include "report/report.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace rv::report;

namespace {

const QString kQueue = QStringLiteral("RAVELYN_PDF");

// The folders cups-pdf writes to, from its configuration.
QStringList outputDirs()
{
    QStringList dirs;
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(conf.readAll()).split(QLatin1Char('\n'));
        for (const QString &l : lines) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(Out|AnonDirName)\\s+(\\S+)")).match(l);
            if (m.hasMatch())
                dirs << m.captured(2).replace(QStringLiteral("${HOME}"), QDir::homePath())
                            .replace(QStringLiteral("${USER}"), qEnvironmentVariable("USER", QStringLiteral("root")));
        }
    }
    dirs << QStringLiteral("/var/spool/cups-pdf/ANONYMOUS") << QDir::homePath() + QStringLiteral("/PDF");
    return dirs;
}

QSet<QString> pdfsIn(const QStringList &dirs)
{
    QSet<QString> files;
    for (const QString &d : dirs)
        for (const QFileInfo &f : QDir(d).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            files.insert(f.absoluteFilePath());
    return files;
}

// The first new PDF of the job titled marker (cups-pdf names its files by
// the job's title), waiting for the spooler.
QString waitForPdf(const QSet<QString> &before, const QString &marker)
{
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        for (const QString &f : pdfsIn(outputDirs()) - before)
            if (QFileInfo(f).fileName().startsWith(marker + QLatin1Char('_')) || QFileInfo(f).baseName() == marker)
                return f;
        QTest::qWait(250);
    }
    return {};
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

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
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-v"), kQueue});
    if (!lpstat.waitForFinished(10000) || lpstat.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(lpstat.readAllStandardError()).trimmed();
        QSKIP(qPrintable(QStringLiteral("the CUPS queue %1 does not exist (%2); scripts/ci-cups.sh adds it when run as root")
                             .arg(kQueue, why.isEmpty() ? lpstat.errorString() : why)));
    }
    setPrinterSystem(&m_cups);
}

void TstCupsPrint::queueInPrinterList()
{
    const QList<PrinterEntry> list = m_cups.printers();
    auto it = std::find_if(list.begin(), list.end(), [](const PrinterEntry &p) { return p.name == kQueue; });
    QVERIFY2(it != list.end(), "RAVELYN_PDF is not in the printer list");
    QCOMPARE(it->port, QStringLiteral("cups-pdf:/"));
    QCOMPARE(m_cups.findPrinter(QStringLiteral("ravelyn_pdf")), kQueue);
    bool a4 = false;
    for (const PaperEntry &p : m_cups.papers(kQueue))
        a4 = a4 || (p.number == 9 && qAbs(p.sizeMm.width() - 210) < 1);
    QVERIFY2(a4, "the queue offers no A4 numbered 9");
}

void TstCupsPrint::printByName()
{
    const QString marker = QStringLiteral("RAVELYN-%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    setPrinterInUse(QString());
    QSet<QString> before = pdfsIn(outputDirs());
    QString err;
    // By name, in any case, with no dialog.
    QVERIFY2(markedReport(marker).print(rowsOf(marker), QStringLiteral(" ravelyn_pdf "), &err), qPrintable(err));
    const QString first = waitForPdf(before, marker);
    QVERIFY2(!first.isEmpty(), qPrintable(QStringLiteral("no PDF from the queue in %1").arg(outputDirs().join(u' '))));
    const QString info = run(QStringLiteral("pdfinfo"), {first});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12]"))), qPrintable(info));
    // cups-pdf distils the job again and its text keeps no character names,
    // but the three rows are there, one a line.
    const QString text = run(QStringLiteral("pdftotext"), {first, QStringLiteral("-")}).trimmed();
    QCOMPARE(text.split(u'\n', Qt::SkipEmptyParts).size(), 3);

    // That printer is now the one in use: an empty name prints there again.
    QCOMPARE(printerInUse(), kQueue);
    before = pdfsIn(outputDirs());
    const QString again = marker + QStringLiteral("-2");
    QVERIFY2(markedReport(again).print(rowsOf(again), QString(), &err), qPrintable(err));
    QVERIFY(!waitForPdf(before, again).isEmpty());


    QVERIFY(!markedReport(marker).print(rowsOf(marker), QStringLiteral("NO_SUCH_QUEUE"), &err));
    QVERIFY(err.contains(QStringLiteral("NO_SUCH_QUEUE")));
    setPrinterSystem(nullptr);
}

QTEST_MAIN(TstCupsPrint)
#include "tst_cupsprint.moc"
