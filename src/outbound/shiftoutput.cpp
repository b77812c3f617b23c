#include "outbound/shiftoutput.h"
#include "core/numtext.h"
#include "core/uiservices.h"
#include "db/session.h"
#include "db/sql.h"

#include <QSqlQuery>

#include <iterator>

namespace rv::outbound {

namespace {

// The result set's columns: the select list in this order (each sheet's
// values, counted), and the grid's columns.
constexpr ListField kFields[] = {
    {.name = "bc", .select = "h.bc", .caption = "班别", .width = 160},
    {.name = "zl", .select = "h.zl", .caption = "产量", .width = 200, .right = true},
    {.name = "ps", .select = "h.ps", .caption = "件数", .right = true},
};
const QString kZl = QStringLiteral("zl");
const QString kPs = QStringLiteral("ps");
constexpr int kMoneyDecimals = 4;

// Digits with a comma between every three of the whole part.
QString grouped(const QString &fixed)
{
    const bool negative = fixed.startsWith(QLatin1Char('-'));
    QString whole = negative ? fixed.mid(1) : fixed;
    QString decimals;
    const int point = whole.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        decimals = whole.mid(point);
        whole.truncate(point);
    }
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + decimals;
}

} // namespace

ListFields ShiftOutput::fields()
{
    return kFields;
}

QStringList ShiftOutput::columns()
{
    return gridNames(kFields);
}

QString ShiftOutput::shownText(const QString &field, const QVariant &value)
{
    if (field == kZl)
        return grouped(numberOf(value).toFixed(2));
    if (field == kPs)
        return numberOf(value).toFixed(0);
    return value.toString();
}

Outcome ShiftOutput::query(const DateRange &range, QString *error)
{
    m_hasResult = false;
    m_result = report::ResultSet(columns());
    m_weight = m_pieces = Decimal();
    // The sheets of a shift share few distinct weight and count texts: they are
    // counted in SQL and read here by the lenient reader, each as a number with
    // four decimals, which is many times faster than a lenient cast per sheet.
    QVariantMap params;
    // The select list is grouped by as it stands: each expression is its field's column.
    const QString columns = selectList(kFields);
    const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(", COUNT(*) AS n FROM gydxxb h WHERE 1 = 1")
        + range.condition(session().sqlDialect(), &params) + QStringLiteral(" GROUP BY ") + columns
        + QStringLiteral(" ORDER BY h.bc");
    QSqlQuery rows(session().db());
    rows.setForwardOnly(true);
    QString err;
    if (!sql::exec(rows, sql, params, &err)) {
        if (error)
            *error = err;
        return queryFailed();
    }
    // Rows of one shift come together.
    QList<std::tuple<QVariant, Decimal, Decimal>> shifts;
    constexpr int countAt = int(std::size(kFields)); // COUNT(*), after the select list
    while (rows.next()) {
        const QVariant bc = rows.value(selectedAt(kFields, "bc"));
        const Decimal n = numberOf(rows.value(countAt));
        const Decimal zl = numberOf(rows.value(selectedAt(kFields, "zl"))).rounded(kMoneyDecimals) * n;
        const Decimal ps = numberOf(rows.value(selectedAt(kFields, "ps"))).rounded(kMoneyDecimals) * n;
        if (shifts.isEmpty() || std::get<0>(shifts.last()) != bc)
            shifts.append({bc, Decimal(), Decimal()});
        std::get<1>(shifts.last()) += zl;
        std::get<2>(shifts.last()) += ps;
    }
    for (const auto &[bc, zl, ps] : shifts) {
        m_weight += zl;
        m_pieces += ps;
        m_result.addRow(QVariantList{bc.toString(), zl.toFixed(kMoneyDecimals), ps.toFixed(kMoneyDecimals)});
    }
    m_hasResult = true;
    return {};
}

QString ShiftOutput::totalsText() const
{
    return QStringLiteral("合计产量:") + m_weight.toFixed(0) + QStringLiteral(" 件数:") + m_pieces.toFixed(0);
}

Outcome ShiftOutput::previewData(report::ReportData *out) const
{
    if (!m_hasResult)
        return {nothingToPrint()};
    *out = report::ReportData();
    out->rows = m_result;
    return {};
}

} // namespace rv::outbound
