#pragma once
// Reading back a job printed to the cups-pdf queue RAVELYN_PDF. cups-pdf names
// its file by the job's title and writes it in place, so a file that has
// appeared may still be growing: a job counts as done once its size holds
// still, it ends in %%EOF and pdfinfo reads it.
#include <QSet>
#include <QString>
#include <QStringList>

namespace rv::test {

inline const QString kCupsPdfQueue = QStringLiteral("RAVELYN_PDF");

// Empty when the queue exists, else why not (for QSKIP).
QString cupsPdfQueueMissing();
// The folders cups-pdf writes to, from its configuration.
QStringList cupsPdfDirs();
// The PDF files in those folders now.
QSet<QString> cupsPdfFiles();
// True when the file is a complete PDF: its size is the same over a short
// pause, it ends in %%EOF and pdfinfo succeeds on it.
bool pdfComplete(const QString &path);
// Waits for a new PDF (not in before) of the job titled marker (its name is
// the title, alone or followed by "_") that is complete; its path, or empty
// after timeoutMs.
QString waitForCupsPdf(const QString &marker, const QSet<QString> &before = {}, int timeoutMs = 60000);
// Output of a program (pdfinfo, pdftotext), empty when it fails.
QString runTool(const QString &program, const QStringList &args);
// The page count pdfinfo reads from a PDF, -1 when it reads none.
int pdfPages(const QString &path);
// Puts a copy of the installed layout into the workstation folder's reports/,
// titled marker, so that its job can be told apart in the shared queue.
bool installLayoutTitled(const QString &workdir, const QString &layout, const QString &marker);

} // namespace rv::test
