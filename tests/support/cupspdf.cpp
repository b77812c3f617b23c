/*
 * Finds and checks the PDF that a print job leaves behind, using the CUPS and Poppler command-line
 * tools. A test gives a layout a title of its own with installLayoutTitled, notes the files
 * present with cupsPdfFiles, prints, and then waits in waitForCupsPdf, which polls the output
 * folders for a new file of that title and hands candidates to pdfComplete. Tools run through
 * runTool report failure as empty output.
 */
#include "support/cupspdf.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace rv::test {

QString cupsPdfQueueMissing()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-v"), kCupsPdfQueue});
    if (lpstat.waitForFinished(10000) && lpstat.exitStatus() == QProcess::NormalExit && lpstat.exitCode() == 0)
        return {};
    const QString why = QString::fromLocal8Bit(lpstat.readAllStandardError()).trimmed();
    // lpstat's own message is preferred; when it wrote none, as when the program could not be
    // started, QProcess's error text explains the failure.
    return QStringLiteral("the CUPS queue %1 does not exist (%2); scripts/ci-cups.sh adds it when run as root")
        .arg(kCupsPdfQueue, why.isEmpty() ? lpstat.errorString() : why);
}

QStringList cupsPdfDirs()
{
    QStringList dirs;
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        // The anchor skips commented lines, and the value ends at the first white space. With a
        // home of /root, "Out ${HOME}/PDF" yields /root/PDF.
        static const QRegularExpression re(QStringLiteral("^(Out|AnonDirName)\\s+(\\S+)"));
        const QStringList lines = QString::fromUtf8(conf.readAll()).split(QLatin1Char('\n'));
        for (const QString &l : lines) {
            const QRegularExpressionMatch m = re.match(l);
            if (m.hasMatch())
                dirs << m.captured(2)
                            .replace(QStringLiteral("${HOME}"), QDir::homePath())
                            .replace(QStringLiteral("${USER}"), qEnvironmentVariable("USER", QStringLiteral("root")));
        }
    }
    // These two folders are searched even when the configuration cannot be read; one it already
    // named is dropped as a duplicate.
    dirs << QStringLiteral("/var/spool/cups-pdf/ANONYMOUS") << QDir::homePath() + QStringLiteral("/PDF");
    dirs.removeDuplicates();
    return dirs;
}

QSet<QString> cupsPdfFiles()
{
    QSet<QString> files;
    for (const QString &d : cupsPdfDirs())
        for (const QFileInfo &f : QDir(d).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            files.insert(f.absoluteFilePath());
    return files;
}

QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // A program that cannot start, runs past 30 seconds, crashes or exits non-zero gives an empty
    // string, the same as one that succeeds but prints nothing.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &path)
{
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = re.match(runTool(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool pdfComplete(const QString &path)
{
    const qint64 size = QFileInfo(path).size();
    if (size <= 0)
        return false;
    QTest::qWait(300);
    // A second QFileInfo is needed because the class caches what it has read, so the size is taken
    // from the disk again.
    QFileInfo again(path);
    if (again.size() != size)
        return false;
    QFile f(path);
    // Only the tail is read: a 1000-byte file from offset 936, a 40-byte one from 0 instead of
    // -24. Trimming allows a line end after the marker.
    if (!f.open(QIODevice::ReadOnly) || !f.seek(qMax<qint64>(0, size - 64)))
        return false;
    if (!f.readAll().trimmed().endsWith("%%EOF"))
        return false;
    return !runTool(QStringLiteral("pdfinfo"), {path}).isEmpty();
}

QString waitForCupsPdf(const QString &marker, const QSet<QString> &before, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // A path listed in before is ignored even if its file has been rewritten, so each job
        // needs a marker not used earlier.
        for (const QString &f : cupsPdfFiles() - before) {
            const QString name = QFileInfo(f).fileName();
            // For marker "job1" both job1.pdf and job1_2.pdf match, but job10.pdf does not. The
            // name is tested first because pdfComplete pauses and starts a process.
            if ((name.startsWith(marker + QLatin1Char('_')) || QFileInfo(f).completeBaseName() == marker) && pdfComplete(f))
                return f;
        }
        QTest::qWait(250);
    }
    return {};
}

bool installLayoutTitled(const QString &workdir, const QString &layout, const QString &marker)
{
    QFile src(QStringLiteral(RAVELYN_SOURCE_DIR "/reports/") + layout + QStringLiteral(".json"));
    if (!src.open(QIODevice::ReadOnly) || !QDir(workdir).mkpath(QStringLiteral("reports")))
        return false;
    QString text = QString::fromUtf8(src.readAll());
    static const QRegularExpression title(QStringLiteral("\"title\": \"[^\"]*\""));
    const QRegularExpressionMatch m = title.match(text);
    if (!m.hasMatch())
        return false;
    // Replacing by position changes the first title only. The marker enters the JSON unescaped, so
    // it must hold no quote or backslash.
    text.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("\"title\": \"") + marker + QLatin1Char('"'));
    QFile copy(workdir + QStringLiteral("/reports/") + layout + QStringLiteral(".json"));
    return copy.open(QIODevice::WriteOnly) && copy.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace rv::test
