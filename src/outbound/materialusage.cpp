/*
 * Reports the materials used on production sheets, either line by line or summed per material and
 * unit. One table of fields per mode drives the select list, the grid, the print and the export,
 * and UsageRows turns each database row into the shown texts. MaterialUsage builds a statement
 * from the user's query and keeps it. The grid pages through it, while print and export run the
 * same statement again to get all rows. query() must therefore have succeeded first; until then
 * the results are empty and print and export refuse.
 */
#include "outbound/materialusage.h"
#include "core/forms.h"
#include "core/dates.h"
#include "core/numtext.h"
#include "core/uiservices.h"
#include "db/session.h"
#include "db/sql.h"
#include "outbound/workbookexport.h"
#include "report/printers.h"
#include "report/report.h"

#include <QFileInfo>
#include "report/workbook.h"

#include <QSqlQuery>

#include <limits>

namespace rv::outbound {

namespace {

// The columns of each mode: the select list in this order, and the grid's
// columns (those with a caption), the print's and the export's.
constexpr ListField kDetail[] = {
    {.name = "rq", .select = "h.rq", .caption = "日期", .width = 100},
    {.name = "dh", .select = "h.dh", .caption = "单号", .width = 150},
    {.name = "bh", .select = "c.bh", .caption = "型号", .width = 140},
    {.name = "mc", .select = "c.mc", .caption = "中文名", .width = 240},
    {.name = "dw", .select = "m.dw", .caption = "单位", .width = 80},
    {.name = "scyl", .select = "m.scyl", .caption = "生产用量", .right = true},
    {.name = "gymxid", .select = "m.gymxid"},
};
// Each line's amount as a number with two decimals (%1), the sum as text.
constexpr ListField kSummary[] = {
    {.name = "bh", .select = "c.bh", .caption = "型号", .width = 140},
    {.name = "mc", .select = "c.mc", .caption = "中文名", .width = 240},
    {.name = "dw", .select = "m.dw", .caption = "单位", .width = 80},
    {.name = "scyl", .select = "CAST(SUM(ROUND(%1, 2)) AS varchar(40))", .caption = "生产用量", .right = true},
};

ListFields fieldsOf(UsageMode mode)
{
    if (mode == UsageMode::Summary)
        return kSummary;
    return kDetail;
}

// "+m.clid" keeps a planner from driving the join from the materials, which
// would sort every line before the first page: the lines are reached through
// their sheets in date order instead.
const QString kFrom = QStringLiteral(
    "FROM gydmxb m JOIN gydxxb h ON h.gydid = m.gydid JOIN clxxb c ON c.clid = +m.clid WHERE 1 = 1");

// The search text contained in the sheet number, the model and the name
// joined end to end, all upper-cased.
QString searchCondition(const QString &text, const Dialect &dialect, QVariantMap *params)
{
    // Blank text adds neither a condition nor a parameter. Otherwise the text is upper-cased here
    // because the database side is wrapped in UPPER.
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        return {};
    params->insert(QStringLiteral("q"), Dialect::likeContains(t));
    const QString haystack = dialect.joinedText({QStringLiteral("h.dh"), QStringLiteral("c.bh"), QStringLiteral("c.mc")});
    // UPPER is put directly before the joined text, so this relies on joinedText() returning an
    // expression in parentheses.
    return QStringLiteral(" AND ") + dialect.likeClause(QStringLiteral("UPPER") + haystack, QStringLiteral("q"));
}

// The class is 0 for dyes and 1 for auxiliaries. For all materials no parameter is bound, as the
// statement then has no :cllb.
QString materialCondition(MaterialChoice choice, QVariantMap *params)
{
    if (choice == MaterialChoice::All)
        return {};
    params->insert(QStringLiteral("cllb"), choice == MaterialChoice::Dyes ? 0 : 1);
    return QStringLiteral(" AND c.cllb = :cllb");
}

QString materialSubtitle(MaterialChoice choice)
{
    switch (choice) {
    case MaterialChoice::All:
        return QStringLiteral("  全部材料");
    case MaterialChoice::Dyes:
        return QStringLiteral("  染料");
    case MaterialChoice::Auxiliaries:
        break;
    }
    return QStringLiteral("  辅料");
}

// Ignores case and surrounding blanks, so "g " counts as grams as well.
bool isGrams(const QString &unit)
{
    const QString u = unit.trimmed();
    return u.compare(QLatin1String("G"), Qt::CaseInsensitive) == 0 || u == QStringLiteral("克");
}

} // namespace

ShownQuantity shownQuantity(const QString &unit, const Decimal &value)
{
    ShownQuantity out{unit, {}};
    Decimal v = value;
    if (isGrams(unit)) {
        v = v / Decimal(1000);
        out.unit = QStringLiteral("Kg");
    }
    out.quantity = cl(v.rounded(1)).trimmed();
    return out;
}

UsageRows::UsageRows(UsageMode mode, QObject *parent)
    : StatisticsModel(fieldsOf(mode), {}, parent)
    , m_mode(mode)
{
    const ListFields fields = fieldsOf(mode);
    // Positions are looked up by name once, so rowOf() can read by index and does not depend on
    // the order of the select list. The summary has no rq or dh, and rowOf() does not read them in
    // that mode.
    const auto at = [&](const char *name) { return selectedIndex(fields, QLatin1String(name)); };
    m_at = {.rq = at("rq"), .dh = at("dh"), .bh = at("bh"), .mc = at("mc"), .dw = at("dw"), .scyl = at("scyl")};
    // The summary is one row per material: read in one statement.
    if (mode == UsageMode::Summary)
        setPageRows(std::numeric_limits<int>::max());
}

// The values must be appended in the order of the captioned fields, since the grid, the print and
// the export match them by position. The line key gymxid has no caption and is left out of the
// row.
FetchModel::Row UsageRows::rowOf(const QSqlQuery &q) const
{
    const bool detail = m_mode == UsageMode::Detail;
    // The summary delivers its sum as text, which is read with two decimals, matching the rounding
    // of the lines inside the SUM.
    const Decimal amount = detail ? numberOf(q.value(m_at.scyl)) : sumOf(q.value(m_at.scyl), 2);
    const ShownQuantity shown = shownQuantity(q.value(m_at.dw).toString(), amount);
    Row row;
    if (detail)
        row << storedDateText(q.value(m_at.rq)) << q.value(m_at.dh).toString();
    row << q.value(m_at.bh).toString() << q.value(m_at.mc).toString() << shown.unit << shown.quantity;
    return row;
}

MaterialUsage::MaterialUsage(UsageMode mode)
    : m_mode(mode)
    , m_rows(std::make_unique<UsageRows>(mode))
{
}

// Detail is the default: no arguments, a leading bool of either value, or any number other than 1
// lead to it.
UsageMode MaterialUsage::modeOf(const QVariantList &args)
{
    if (args.isEmpty() || args.first().typeId() == QMetaType::Bool)
        return UsageMode::Detail;
    return numberOf(args.first()) == Decimal(1) ? UsageMode::Summary : UsageMode::Detail;
}

QString MaterialUsage::windowName() const
{
    return m_mode == UsageMode::Summary ? forms::UsageSummaryWindow : forms::UsageDetailWindow;
}

QString MaterialUsage::caption() const
{
    return m_mode == UsageMode::Summary ? QStringLiteral("材料用量统计") : QStringLiteral("材料使用明细");
}

QString MaterialUsage::layoutName() const
{
    return m_mode == UsageMode::Summary ? QStringLiteral("clhz") : QStringLiteral("clmx");
}

ListFields MaterialUsage::fields() const
{
    return fieldsOf(m_mode);
}

QStringList MaterialUsage::columns() const
{
    return gridNames(fields());
}

QString MaterialUsage::subtitleOf(const UsageQuery &q)
{
    return q.range.subtitle() + materialSubtitle(q.materials);
}

// Each condition appends its own SQL and binds its own parameters in st.params, so text and
// parameters stay in step. The base clause ends in WHERE 1 = 1, which lets every condition start
// with AND.
PagedStatement MaterialUsage::statement(const UsageQuery &q) const
{
    const Dialect &dialect = session().sqlDialect();
    PagedStatement st;
    QVariantMap *params = &st.params;
    st.from = kFrom + q.range.condition(dialect, params) + materialCondition(q.materials, params)
        + searchCondition(q.search, dialect, params);
    if (m_mode == UsageMode::Detail) {
        st.columns = selectList(kDetail);
        // The key gymxid comes last to give lines of the same sheet a definite order; the seek
        // condition below must follow this same order.
        st.order = QStringLiteral("h.rq, h.dh, m.gymxid");
        // After the last line read: by its sheet's date and number, then its key.
        const QString line = QStringLiteral("FROM gydmxb b JOIN gydxxb a ON a.gydid = b.gydid WHERE b.gymxid = :pageafter");
        // The first comparison limits the read to dates from the last line's onward, so the tests
        // on dh and gymxid matter only on that same date. If the last line was on 5 March, sheet
        // B2, key 40, then key 41 of B2 qualifies, so does sheet B3 of that day, and so does any
        // sheet of 6 March. The single arg() call fills every %1.
        st.seek = QStringLiteral("h.rq >= (SELECT a.rq %1) AND (h.rq > (SELECT a.rq %1) OR h.dh > (SELECT a.dh %1) "
                                 "OR (h.dh = (SELECT a.dh %1) AND m.gymxid > :pageafter))")
                      .arg(line);
        // Tells the paging which selected column holds the key to bind as :pageafter.
        st.seekAt = selectedAt(kDetail, "gymxid");
        st.anchor = line;
        return st;
    }
    // Each line is rounded before the summing: three lines of 0.334 give 0.99, not 1.00.
    st.columns = selectList(kSummary).arg(dialect.numExpr(QStringLiteral("m.scyl")));
    // Has to come after all the conditions, which belong to the WHERE clause. A material used in
    // two units gets a row for each.
    st.from += QStringLiteral(" GROUP BY c.bh, c.mc, m.dw");
    st.order = QStringLiteral("m.dw, c.bh, c.mc");
    return st;
}

// The old result is given up before the new statement is set, so after a failure there is nothing
// left to print or export, not even the previous result. The driver's text goes to error if the
// caller passed one, and the returned Outcome carries the general message.
Outcome MaterialUsage::query(const UsageQuery &q, QString *error)
{
    m_hasResult = false;
    m_rows->unbind();
    m_subtitle = subtitleOf(q);
    m_statement = statement(q);
    Session &s = session();
    QString err;
    if (!m_rows->start(s.db(), s.sqlDialect(), m_statement, &err)) {
        m_rows->unbind();
        if (error)
            *error = err;
        return queryFailed();
    }
    m_hasResult = true;
    return {};
}

// Runs the kept statement again instead of using the grid's rows, because in detail mode the grid
// may have read only its first pages. Using the same rowOf() makes the texts agree with the grid.
report::ResultSet MaterialUsage::result() const
{
    report::ResultSet out(columns());
    if (!m_hasResult)
        return out;
    Session &s = session();
    streamRows(s.db(), s.sqlDialect(), m_statement, [&](const QSqlQuery &q) {
        out.addRow(m_rows->rowOf(q));
        return true;
    });
    return out;
}

int MaterialUsage::rowsFound() const
{
    // Once everything is read the fetched rows are the total, and a summary is read whole from the
    // start. A COUNT(*) would not serve there, since with GROUP BY it counts the lines of each
    // group.
    if (m_mode == UsageMode::Summary || m_rows->atEnd())
        return m_rows->fetched();
    QList<QVariant> count;
    aggregateRow(session().db(), m_statement, QStringLiteral("COUNT(*)"), &count);
    // Gives 0 when the count brought back no value.
    return count.value(0).toInt();
}

report::ReportData MaterialUsage::printData() const
{
    report::ReportData data;
    data.rows = result();
    // The subtitle belongs to the last query run, not to choices changed since.
    data.values.insert(QStringLiteral("l_bt"), m_subtitle);
    return data;
}

Outcome MaterialUsage::print()
{
    if (!m_hasResult || noRows())
        return {nothingToPrint()};
    const QString printer = workstationPrinter();
    // Without a workstation printer the printer in use is left as it is, and the empty name is
    // passed on to printReport().
    if (!printer.isEmpty())
        report::setPrinterInUse(printer);
    QString err;
    if (!report::printReport(layoutName(), printData(), printer, &err))
        return printFailed(err);
    return {};
}

QStringList MaterialUsage::exportTitles() const
{
    return gridCaptions(fields());
}

// Amounts are converted back from the shown text, so the workbook has real numbers but with the
// grid's unit and rounding: 1260 g is exported as 1.3 in Kg.
QList<QList<report::WorkbookCell>> MaterialUsage::exportRows() const
{
    QList<QList<report::WorkbookCell>> rows;
    if (!m_hasResult)
        return rows;
    const int amount = gridColumn(fields(), QStringLiteral("scyl"));
    Session &s = session();
    streamRows(s.db(), s.sqlDialect(), m_statement, [&](const QSqlQuery &q) {
        const FetchModel::Row shown = m_rows->rowOf(q);
        QList<report::WorkbookCell> row;
        for (int c = 0; c < shown.size(); ++c)
            row << (c == amount ? report::WorkbookCell::fromNumber(numberOf(shown.at(c)))
                                : report::WorkbookCell::fromText(shown.at(c).toString()));
        rows << row;
        return true;
    });
    return rows;
}

QString MaterialUsage::proposedFileName(const QDate &today) const
{
    return dateText(today) + QLatin1Char('(') + caption() + QStringLiteral(").xls");
}

Outcome MaterialUsage::exportWorkbook()
{
    if (!m_hasResult || noRows())
        return {nothingToExport()};
    // Said before a file is asked for, rather than as a write failure.
    if (const int found = rowsFound(); found > report::kWorkbookMaxRows)
        return {tooManyRows(found)};
    const QString path = ui().saveFileName(QStringLiteral("另存为"), proposedFileName(), QStringLiteral("xls"));
    // No path means no file was chosen, and the empty Outcome ends the export without a message.
    if (path.isEmpty())
        return {};
    int cut = 0;
    const Outcome failed = writeExport(path, caption(), exportTitles(), exportRows(), &cut);
    if (!failed.isEmpty())
        return failed;
    QString done = QStringLiteral("数据已成功导出到:\n\n'%1'").arg(QFileInfo(path).absoluteFilePath());
    if (cut > 0)
        done += QStringLiteral("\n\n") + cutNotice(cut);
    // Success returns a filled Outcome too, so a caller must not take a non-empty one as a failure
    // here.
    return {done, QStringLiteral("完成"), MsgIcon::Information};
}

} // namespace rv::outbound
