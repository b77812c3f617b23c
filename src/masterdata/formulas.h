#pragma once
// Dye formulas: the headers of pfxxb and their lines in pfmxb. Reading a
// formula with its lines, the corrections of stored lines, the usage check,
// the deletion and the data of the print layout pfd. Everything runs on the
// session's connection.
#include "masterdata/masterlist.h"
#include "report/reportdata.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace rv::masterdata {

// The colour number of the placeholder formula of sheets without a recipe.
inline const QString kPlaceholderColour = QStringLiteral("0000");
// The formula editor's form: opened modally, with no argument for a new
// formula, with the pfid to change one.

// Line kinds (pfmxb.pflb).
enum FormulaLineKind { DyeingLine = 0, PretreatmentLine = 1 };

// A formula as the sheet editors and the list read it. Rows are keyed by
// lower-case column name.
struct Formula {
    // Every pfxxb column, with the customer's khbh and khmc (empty when the
    // customer row is missing, as for the placeholder).
    QVariantMap header;
    // Every pfmxb column with the material's bh1, bh, mc and dw, in ascending
    // pfmxid: the dyeing lines in their order, then the pre-treatment lines.
    QList<QVariantMap> lines;

    QVariant key() const { return header.value(QStringLiteral("pfid")); }
    QList<QVariantMap> linesOf(FormulaLineKind kind) const;
    // Some dyeing line carries the two-step divider (model "*").
    bool twoStep() const;
};

class Formulas {
public:
    // The formula of a colour number (trimmed, upper case); *found false
    // when there is none.
    static bool byColour(const QString &sh, Formula *out, bool *found, QString *error = nullptr);
    static bool byKey(const QVariant &pfid, Formula *out, bool *found, QString *error = nullptr);
    // Header alone, and lines alone, of a key.
    static bool header(const QVariant &pfid, QVariantMap *out, bool *found, QString *error = nullptr);
    static bool lines(const QVariant &pfid, QList<QVariantMap> *out, QString *error = nullptr);
    // Whether the lines hold the two-step divider (model "*").
    static bool hasDivider(const QList<QVariantMap> &lines);

    // The corrections the list runs at every load: a line whose base amount
    // reads as 0 while its actual amount is above 0 takes the actual amount
    // as base with factor "1"; an actual amount loses its leading blanks.
    // Each is one statement; false when either failed.
    static bool correctLines(QString *error = nullptr);

    // Sheets of any kind issued from the formula.
    static bool sheetCount(const QVariant &pfid, int *count, QString *error = nullptr);

    enum class DeleteResult { Deleted, InUse, Failed };
    // Deletes lines and header in one transaction; a sheet of the formula
    // (counted again inside it) or the placeholder keeps it.
    static DeleteResult remove(const QVariant &pfid, QString *error = nullptr);

    // The rows of layout pfd: one per line in ascending pfmxid with every
    // pfmxb column, the material's bh, mc, dw, every pfxxb column (its pfid
    // once), the customer's khmc, fb, 1 for a two-step formula, and the
    // printed conditions tj1 (dyeing), tj2 (pre-treatment), tj3 (first step).
    static bool printData(const QVariant &pfid, report::ReportData *out, QString *error = nullptr);
    // A printed condition: "前处理温度：60°  时间：45'", each part left out
    // when its value is empty ("前处理时间：45'"), empty when both are.
    static QString conditionText(const QString &label, const QString &temperature, const QString &time);
};

// The formula list: pfid, sh and khmc of every formula whose customer row
// exists, by colour number, read as the grid shows them; sh and khmc shown.
class FormulaList : public KeyedRows {
    Q_OBJECT
public:
    explicit FormulaList(QObject *parent = nullptr);

    // Reads the first page, and counts every row.
    bool read(QString *error = nullptr);
    // Takes out the held row of a formula deleted.
    void remove(int row);
    // The rows of the statement: as counted, or as held once read to the end.
    int total() const { return atEnd() ? fetched() : m_counted; }

private:
    int m_counted = 0;
};

// Prints the formula on layout pfd on the workstation's printer: the one
// named in the print options when not empty, else the printer in use.
Outcome printFormula(const QVariant &pfid);
// Where printFormula sends the data (tests); an empty one restores the
// printer.
using FormulaPrintSink = std::function<bool(const report::ReportData &data, const QString &printer, QString *error)>;
void setFormulaPrintSink(FormulaPrintSink sink);

} // namespace rv::masterdata
