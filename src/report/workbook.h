#pragma once
// Excel 5.0 workbooks: BIFF5 records in an OLE2 compound file, text in code
// page 936. One sheet per workbook: a title row, then the rows.
#include "core/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rv::report {

struct WorkbookCell {
    enum Kind { Empty, Text, Number } kind = Empty;
    QString text;
    rv::Decimal number;

    static WorkbookCell fromText(const QString &t) { return {Text, t, {}}; }
    static WorkbookCell fromNumber(const rv::Decimal &n) { return {Number, {}, n}; }
};

// The format's limits: rows below the title row, columns, bytes of one text.
inline constexpr int kWorkbookMaxRows = 16383;
inline constexpr int kWorkbookMaxColumns = 256;
inline constexpr int kWorkbookMaxTextBytes = 255;

// One sheet: a title row, then the rows.
// Written to a new file created in the folder of `path` and renamed over it,
// so that a symbolic link at `path` is replaced, never written through; on
// failure the old file stays and *error says why. A text longer than the
// format holds is cut at a character boundary (*cutCells counts the cells
// cut); characters outside code page 936 become "?".
bool writeWorkbook(const QString &path, const QString &sheetName, const QStringList &titles,
                   const QList<QList<WorkbookCell>> &rows, QString *error, int *cutCells = nullptr);

// Opens a written file with the program the desktop associates with it,
// without waiting (through UiServices).
bool openWorkbook(const QString &path);

// The bytes of the workbook stream ("Book") that writeWorkbook puts into the
// compound file; empty with *error set when the rows do not fit the format.
QByteArray workbookStream(const QString &sheetName, const QStringList &titles,
                          const QList<QList<WorkbookCell>> &rows, QString *error, int *cutCells = nullptr);

} // namespace rv::report
