#pragma once
// Output by shift (cltj): the weights and piece counts of the sheets summed
// per shift, the totals line, and the preview with the layout canliang.
#include "core/decimal.h"
#include "fenkclass/listfields.h"
#include "outbound/statisticsquery.h"
#include "report/reportdata.h"

class QWidget;

namespace rv::outbound {

class ShiftOutput {
public:
    ShiftOutput() = default;

    // The columns of the result set cltjb: bc, zl, ps (sums as texts with
    // four decimals).
    static ListFields fields();
    static QStringList columns();
    // The grid's masks: zl "###,###,###.##", ps "9999999".
    static QString shownText(const QString &field, const QVariant &value);

    // Runs the query; a failure keeps no result and is told by the outcome.
    Outcome query(const DateRange &range, QString *error = nullptr);
    bool hasResult() const { return m_hasResult; }
    const report::ResultSet &result() const { return m_result; }
    Decimal totalWeight() const { return m_weight; }
    Decimal totalPieces() const { return m_pieces; }
    // "合计产量:" and " 件数:" with the totals rounded to whole numbers.
    QString totalsText() const;

    // The data of the preview "打印预览" (layout canliang over cltjb) in
    // *out; refused when there is nothing to print.
    Outcome previewData(report::ReportData *out) const;

private:
    report::ResultSet m_result;
    Decimal m_weight, m_pieces;
    bool m_hasResult = false;
};

} // namespace rv::outbound
