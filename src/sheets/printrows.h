#pragma once
// A sheet rendered into the text rows of its print (gydprt), the print table
// gydprt_print the layout gyd runs over, and the data that layout is given.
#include "core/outcome.h"
#include "report/reportdata.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace rv {
class LocalStore;
}

namespace rv::sheets {

// Section of the dyeing condition; the stages are 1 to 9.
constexpr int kConditionSection = 10;

struct PrintRow {
    QString text;
    QString dh;   // empty on the fill rows of the first column
    int gylb = 0; // 1 to 9 as the stages, 10 the dyeing condition
    int line = 0; // 1 where a new group of like-named materials begins
    bool operator==(const PrintRow &o) const = default;
};
using PrintRows = QList<PrintRow>;

// The print options op6, op7, op9 and the rounding mode cxts.
struct PrintOptions {
    bool twoColumns = false; // op6 1
    int columnRows = 40;     // op7
    bool zeroLines = false;  // op9 1: lines without quantity are printed
    int cxts = 0;
};
// Read now from the workstation's prtset and sysconf.
PrintOptions printOptions();

// "*** 煮练 ***", ...; section 9 the row of asterisks; empty for 10 and others.
QString sectionTitle(int gylb);
// Eight blanks, "工艺条件：", temperature "°×" time "'", both trimmed.
QString conditionRow(const QVariant &temperature, const QVariant &time);
// The text of one material row; cllb 0 a dye.
QString materialRow(const QVariantMap &line, int cxts);
// The order the sections are rendered in, by pfprt and zhprt.
QList<int> sectionOrder(const QVariantMap &header);
// Sets line on the rows at which a new group begins (third row onward).
void markGroups(PrintRows &rows);

// The rows of a header and its lines (gydmxb fields plus cllb), lines in
// the order given.
PrintRows renderRows(const QVariantMap &header, const QList<QVariantMap> &lines, const PrintOptions &options);

// The rendering and the result sets it leaves behind for the layout.
class SheetPrint {
public:
    // Mode 0 reads the sheet gydid from db; mode 1 renders the header and
    // lines the caller has put into gydxxb_putprt and gydmxb_putprt.
    // The company record is read in both modes. A sheet that cannot be read
    // leaves no rows and no header behind (false, with the reason).
    bool putprt(int mode, qint64 gydid, QSqlDatabase db, const PrintOptions &options, QString *error = nullptr);
    // The same with the session's company connection and options.
    bool putprt(int mode, qint64 gydid, QString *error = nullptr);

    QVariantMap gydxxb_putprt;          // header, with blcf, cpys, khbh, khmc
    QList<QVariantMap> gydmxb_putprt;   // lines, with cllb
    report::ResultSet bgsxxb;           // the company record
    PrintRows rows;
};

// The message when another running copy holds the print table.
QString printTableBusyMessage();

// Replaces what gydprt_print holds by the rows. The table is held for this
// run of the program from the first write on; when another running copy
// holds it, false with printTableBusyMessage(); when the folder or the file
// cannot be written (read-only, disk full), false with a message that says so
// and names the file.
Outcome writePrintTable(LocalStore &local, const PrintRows &rows);
// Removes the rows whose text is empty and reads the others, in order.
bool readPrintTable(LocalStore &local, report::ResultSet *out, QString *error = nullptr);
// Lets the print table go (end of the run).
void releasePrintTable(LocalStore &local);

// The result set of rows the layout gyd runs over, with its side sets.
report::ReportData gydReportData(const SheetPrint &print, const report::ResultSet &printRows);
// Rows as a result set of text, dh, gylb, line.
report::ResultSet resultSetOf(const PrintRows &rows);

// Steps of a print: the rows written to the print table and read back into
// the layout's data in *out; refused when it cannot be written.
Outcome preparePrint(const SheetPrint &print, LocalStore &local, report::ReportData *out);
// Prints layout gyd over the data on the printer, without a dialog.
Outcome printGyd(const report::ReportData &data, const QString &printer);
// Renders the sheet and prints layout gyd on the printer of the print options
// (or the one in use), without a dialog.
Outcome printSheet(qint64 gydid);

} // namespace rv::sheets
