#pragma once
// Material usage (sjtj): the production quantities of the sheet lines per
// material, line by line (detail, sjtj_mx) or summed per model, name and unit
// (summary, sjtj_hz); grams shown as kilograms; printed with clmx or clhz and
// exported as a workbook.
#include "core/decimal.h"
#include "fenkclass/fetchmodel.h"
#include "outbound/statisticsmodel.h"
#include "outbound/statisticsquery.h"
#include "report/reportdata.h"
#include "report/workbook.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

namespace rv::outbound {

enum class UsageMode { Detail = 0, Summary = 1 };
// The material option group: "全部", "染料" (cllb 0), "辅料" (cllb 1).
enum class MaterialChoice { All, Dyes, Auxiliaries };

struct UsageQuery {
    DateRange range;
    QString search;
    MaterialChoice materials = MaterialChoice::Dyes;
};

// One quantity as shown: grams ("G" in either case, "克") become "Kg" and the
// value a thousandth; then rounded to one decimal as number text.
struct ShownQuantity {
    QString unit;
    QString quantity;
};
ShownQuantity shownQuantity(const QString &unit, const Decimal &value);

// The rows of the last query as shown, read as the grid shows them: the
// detail in pages, the summary (one row per material) in one.
class UsageRows : public StatisticsModel {
    Q_OBJECT
public:
    explicit UsageRows(UsageMode mode, QObject *parent = nullptr);
    // The row shown for the statement's current row.
    Row rowOf(const QSqlQuery &q) const override;

private:
    UsageMode m_mode;
    // Where the statement selects its columns (rq and dh: -1 in the summary).
    struct Places {
        int rq, dh, bh, mc, dw, scyl;
    } m_at;
};

class MaterialUsage {
public:
    explicit MaterialUsage(UsageMode mode);
    // The mode of the form's first argument: 1 is the summary; anything else,
    // a logical value or no argument, the detail.
    static UsageMode modeOf(const QVariantList &args);

    UsageMode mode() const { return m_mode; }
    QString windowName() const;
    QString caption() const;
    QString layoutName() const;
    // The columns of the mode; the grid's (result set fields) are rq, dh
    // (not in summary mode), bh, mc, dw and scyl.
    ListFields fields() const;
    QStringList columns() const;

    // Runs the query: the grid's rows read its first page. A failure keeps
    // no result and is told by the outcome.
    Outcome query(const UsageQuery &q, QString *error = nullptr);
    bool hasResult() const { return m_hasResult; }
    // The grid's rows.
    UsageRows *rows() const { return m_rows.get(); }
    // Every row of the last query, read through to its end.
    report::ResultSet result() const;
    // The subtitle of the last query (l_bt of the prints).
    QString subtitle() const { return m_subtitle; }
    static QString subtitleOf(const UsageQuery &q);

    // clmx or clhz over the result, with l_bt.
    report::ReportData printData() const;
    // Prints to the workstation's printer; the outcome says why when it does not.
    Outcome print();

    // The export set: "日期", "单号" (detail), "型号", "中文名", "单位",
    // "生产用量" (a number).
    QStringList exportTitles() const;
    QList<QList<report::WorkbookCell>> exportRows() const;
    // The proposed file name: the date, "(", the caption, ")" and ".xls".
    QString proposedFileName(const QDate &today = QDate::currentDate()) const;
    // Asks for the file and writes the workbook; the outcome says how it went
    // and how many texts were cut (nothing when the file dialog was cancelled).
    Outcome exportWorkbook();

private:
    PagedStatement statement(const UsageQuery &q) const;
    // Whether the last query found no row.
    bool noRows() const { return m_rows->fetched() == 0; }
    // The rows the last query found.
    int rowsFound() const;

    UsageMode m_mode;
    std::unique_ptr<UsageRows> m_rows;
    PagedStatement m_statement;
    QString m_subtitle;
    bool m_hasResult = false;
};

} // namespace rv::outbound
