#pragma once
// What the two spreadsheet exports (the outbound list, the material usage)
// share: the row limit said before a file is asked for, the write with its
// failure message, and the notice of texts cut to fit their cells.
#include "core/outcome.h"
#include "report/workbook.h"

namespace rv::outbound {

// What is said when the rows are more than a workbook of this kind holds.
QString tooManyRows(int rows);
// What is said when texts were cut to fit their cells; empty when none was.
QString cutNotice(int cutCells);

// Writes the rows to path as a workbook; *cutCells counts the texts cut. A
// file not written gives the stop message, else the outcome is empty.
Outcome writeExport(const QString &path, const QString &sheetName, const QStringList &titles,
                    const QList<QList<report::WorkbookCell>> &rows, int *cutCells);

} // namespace rv::outbound
