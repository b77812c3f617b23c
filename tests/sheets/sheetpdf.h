#pragma once
// The program's own PDF of a printed sheet: jobs from the cups-pdf queue carry
// no text layer, so the window tests read the same print written by the program.
#include "report/report.h"
#include "sheets/printrows.h"
#include "support/companyfixture.h"

namespace sheettest {

// Writes the print of sheet gydid to own.pdf in the workstation folder; its
// path, or empty with *message when it fails.
inline QString ownSheetPdf(rv::test::CompanyFixture &d, qint64 gydid, QString *message)
{
    rv::sheets::SheetPrint print;
    if (!print.putprt(0, gydid)) {
        *message = QStringLiteral("the print rows of sheet %1 could not be made").arg(gydid);
        return {};
    }
    rv::report::ReportData data;
    if (const rv::Outcome prepared = rv::sheets::preparePrint(print, d.ws.local(), &data); !prepared.ok) {
        *message = prepared.text;
        return {};
    }
    const QString own = d.ws.workdir() + QStringLiteral("/own.pdf");
    if (!rv::report::exportReportPdf(QStringLiteral("gyd"), data, own, message))
        return {};
    return own;
}

} // namespace sheettest
