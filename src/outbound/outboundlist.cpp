/*
 * Lists process sheets or outbound lines, depending on the query's mode. run() keeps the query,
 * refresh() counts the matches and starts the paged reading, and rowOf() lays out a record as the
 * mode's field table says. That table also drives the selected columns, the grid and the export,
 * and fields are found in it by name. Ticked rows become the lines of a new outbound sheet, while
 * sheetLines() gathers those of an existing one. The remaining operations change the closing
 * state, delete an outbound sheet and write the workbook.
 */
#include "outbound/outboundlist.h"

#include "core/dates.h"
#include "core/numtext.h"
#include "core/uiservices.h"
#include "db/dialect.h"
#include "db/session.h"
#include "db/sql.h"
#include "outbound/outbound.h"
#include "outbound/workbookexport.h"
#include "sheets/sheetlist.h"

#include "sheets/sheetmodel.h"

#include <QSet>

namespace rv::outbound {

namespace {


// The fields a row keeps in each mode: the grid's columns in their order,
// then the other columns of the statement, then what is worked out per row
// (named "#..."): the tick and the amounts as decimal text. The grid shows
// an amount ("#" and its field) grouped; an export holds the grid's columns
// after the tick, the amounts as numbers.
constexpr ListField kBySheet[] = {
    {.name = "#tick", .caption = "选择"},
    {.name = "gydrq", .select = "g.rq", .caption = "工艺单日期"},
    {.name = "gydh", .select = "g.dh", .caption = "工艺单号"},
    {.name = "khmc", .select = "k.khmc", .caption = "客户名称"},
    {.name = "cpmc", .select = "g.cpmc", .caption = "品名", .title = "产品名称"},
    {.name = "zl", .select = "g.zl", .caption = "重量", .right = true},
    {.name = "#kysl", .caption = "未出库数", .right = true, .title = "未出库量"},
    {.name = "ja", .select = "g.ja", .caption = "结案状态"},
    {.name = "gydid", .select = "g.gydid"},
    {.name = "khid", .select = "g.khid"},
    {.name = "khbh", .select = "k.khbh"},
    // The shipments of each listed sheet through the index on gydid, never
    // a sum over the whole table.
    {.name = "ychsl", .select = "(SELECT SUM(c.chsl) FROM chmxb c WHERE c.gydid = g.gydid)"},
    {.name = "nch", .select = "(SELECT COUNT(*) FROM chmxb c WHERE c.gydid = g.gydid)"},
    {.name = "#zl"},
    {.name = "#ychsl"},
};
// Laid out like the table above, with one row per outbound line. Entries with a select must stay
// in the order of the statement's columns, because rowOf() walks both together. The customer is
// reached through the process sheet, hence g.khid.
constexpr ListField kByOutbound[] = {
    {.name = "#tick", .caption = ""},
    {.name = "chrq", .select = "c.chrq", .caption = "出库单日期"},
    {.name = "chdh", .select = "c.chdh", .caption = "出库单号"},
    {.name = "khmc", .select = "k.khmc", .caption = "客户名称"},
    {.name = "cpmc", .select = "c.cpmc", .caption = "品名", .title = "产品名称"},
    {.name = "chsl", .select = "c.chsl", .caption = "出库数量", .right = true},
    {.name = "gydh", .select = "g.dh", .caption = "工艺单号"},
    {.name = "ja", .select = "g.ja", .caption = "结案状态"},
    {.name = "gydid", .select = "c.gydid"},
    {.name = "yhid", .select = "c.yhid"},
    {.name = "mdate", .select = "c.mdate"},
    {.name = "khid", .select = "g.khid"},
    {.name = "khbh", .select = "k.khbh"},
    {.name = "#chsl"},
};

// The fields of a mode's grid columns.
const QList<int> &gridOf(QueryMode mode)
{
    // Worked out on the first call and kept, as the tables are constant. The numbers are positions
    // in the field table, indexed by grid column.
    static const QList<int> bySheet = gridFields(kBySheet), byOutbound = gridFields(kByOutbound);
    return mode == QueryMode::BySheet ? bySheet : byOutbound;
}

// The decimal text an amount column shows.
QString amountOf(const char *field)
{
    // "zl" becomes "#zl", while "#kysl" already names its decimal text and stays as it is.
    return field[0] == '#' ? QLatin1String(field) : QLatin1Char('#') + QLatin1String(field);
}

// Fills what both modes have in common; the callers add the quantities, the closing state and the
// outbound number.
EditorLine editorLine(const ListRow &r)
{
    EditorLine l;
    l.gydid = r.values.value(QStringLiteral("gydid")).toLongLong();
    l.gydh = r.text(QStringLiteral("gydh"));
    l.khmc = r.text(QStringLiteral("khmc"));
    l.cpmc = r.text(QStringLiteral("cpmc"));
    return l;
}

} // namespace

// A weight of 100 with 120 shipped gives 0, not -20, so an overshipped sheet reads like a fully
// shipped one.
Decimal stillToShip(const Decimal &weight, const Decimal &shipped)
{
    const Decimal left = weight - shipped;
    return left.sign() > 0 ? left : Decimal();
}

Decimal quantityOf(const QVariant &value)
{
    return numberOf(value).rounded(4);
}

QString groupedText(const Decimal &value, int decimals)
{
    QString t = value.toFixed(decimals);
    // The sign is set aside while grouping; left in place, -123456 would come out as "-,123,456".
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t.remove(0, 1);
    // Without decimals there is no point, and the end of the text stands in for it.
    int point = int(t.indexOf(QLatin1Char('.')));
    if (point < 0)
        point = int(t.size());
    // Works from right to left, so an inserted comma does not shift the places still to come: in
    // "1234567.8" the point is at 7, commas go in at 4 and 1, giving "1,234,567.8". Stopping above
    // 0 keeps "123" from becoming ",123".
    for (int i = point - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + t : t;
}

QDateTime dayBound(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

// By process sheet, ticks and the make button come together, with the Open filter only. setData()
// and flags() also ask for tickShown, so this decides whether the grid accepts a tick at all.
ListButtons buttonsAfter(const OutboundQuery &query)
{
    ListButtons b;
    if (query.mode == QueryMode::ByOutbound) {
        b.makeCaption = QStringLiteral("修改出库单");
        b.makeEnabled = true;
        b.deleteEnabled = true;
        b.printEnabled = true;
        return b;
    }
    b.makeCaption = QStringLiteral("生成出库单");
    b.makeEnabled = query.filter == ClosingFilter::Open;
    b.closingEnabled = true;
    b.tickShown = query.filter == ClosingFilter::Open;
    return b;
}

// Only prepares the change and its question; nothing is written here. A closed sheet with 5.0 left
// may be reopened, a closed one with 0 left is refused, and an open one may be closed whatever is
// left. The two closing questions differ just in where the blank lines stand.
Outcome closingChange(const QString &gydh, const Decimal &kysl, const QString &ja, ClosingChange *change)
{
    const QString number = gydh.trimmed();
    const QString left = kysl.toFixed(1);
    const bool closed = ja == closedState();
    ClosingChange &c = *change;
    // Cleared first, so that a refusal leaves no question or new state from an earlier call.
    c = ClosingChange();
    if (kysl.sign() <= 0 && closed)
        return {QStringLiteral("工艺单号:") + number + QStringLiteral("\n\n此结案标记不能更改!\n")
                + QStringLiteral("原因:数量已全部出库,如果确认要改结案标记,请先删除相应的出库单!")};
    QStringList lines;
    if (closed) {
        lines = {QStringLiteral("准备将以下记录的结案状态从 '已结案' 变更为 '未':"), QStringLiteral("工艺单号: ") + number,
                 QStringLiteral("未出库数: ") + left, QStringLiteral("目前状态: 已结案"), QString(),
                 QStringLiteral("要变更为: 未"), QString(), QStringLiteral("确实要执行此操作吗？")};
        c.newState = openState();
    } else if (kysl.sign() <= 0) {
        lines = {QStringLiteral("准备将以下记录的结案状态从 '未' 变更为 '已结案:'"), QStringLiteral("工艺单号: ") + number,
                 QStringLiteral("未出库数: ") + left, QStringLiteral("目前状态: 未"), QStringLiteral("要变更为: 已结案"),
                 QString(), QString(), QStringLiteral("确实要执行此操作吗？")};
        c.newState = closedState();
    } else {
        lines = {QStringLiteral("准备将以下记录的结案状态从 '未' 变更为 '已结案:'"), QStringLiteral("工艺单号: ") + number,
                 QStringLiteral("未出库数: ") + left, QStringLiteral("目前状态: 未"), QString(),
                 QStringLiteral("要变更为: 已结案"), QString(), QStringLiteral("确实要执行此操作吗？")};
        c.newState = closedState();
    }
    c.question = lines.join(QLatin1Char('\n'));
    return {};
}

OutboundList::OutboundList(QObject *parent)
    : FetchModel(parent)
{
}

bool OutboundList::run(const OutboundQuery &query, QString *error)
{
    m_query = query;
    // A customer filter of nothing but blanks becomes empty and then adds no condition.
    m_query.customer = query.customer.trimmed();
    // Set before the outcome is known: after a failed run countText() reports 0 records instead of
    // the ready text.
    m_hasRun = true;
    return refresh(error);
}

bool OutboundList::refresh(QString *error)
{
    Session &s = session();
    const PagedStatement st = statement();
    QList<QVariant> count;
    // The total needs a statement of its own, because rows arrive in pages and fetched() tells
    // only how many are held. If counting fails, the old rows are cleared so that they do not
    // stand under the new query.
    if (!aggregateRow(s.db(), statement(true), QStringLiteral("COUNT(*)"), &count, error)) {
        m_found = 0;
        clear();
        return false;
    }
    m_found = count.value(0).toInt();
    if (!start(s.db(), s.sqlDialect(), st, error)) {
        m_found = 0;
        return false;
    }
    return true;
}

// Paging, counting and export all take their statement from here, so the same conditions apply to
// the three. forCount changes only how the customer is reached.
PagedStatement OutboundList::statement(bool forCount) const
{
    const Dialect &d = session().sqlDialect();
    PagedStatement st;
    QVariantMap &p = st.params;
    QStringList where;
    if (m_query.mode == QueryMode::BySheet) {
        st.columns = selectList(kBySheet);
        // A sheet has at most one customer: counting needs no join, and an
        // index on (djlb, ja) then answers the count alone.
        st.from = forCount ? QStringLiteral("FROM gydxxb g")
                           : QStringLiteral("FROM gydxxb g LEFT JOIN khxxb k ON k.khid = g.khid");
        // No order is asked for: the sheets' key, which pages read fastest
        // and from which the next page starts.
        st.order = QStringLiteral("g.gydid");
        // The next page continues after the last gydid read instead of skipping rows by number.
        // selectedAt() finds that key among the selected columns, so gydid must keep its select in
        // the table.
        st.seek = QStringLiteral("g.gydid > :pageafter");
        st.seekAt = selectedAt(kBySheet, "gydid");
        where << QStringLiteral("g.djlb = 0");
        if (m_query.bySheetDate) {
            // From the first day to the day after the last, both included.
            where << QStringLiteral("g.rq >= :d1 AND g.rq <= :d2");
            p.insert(QStringLiteral("d1"), d.timeParam(sheets::rangeStart(m_query.sheetFrom)));
            p.insert(QStringLiteral("d2"), d.timeParam(sheets::rangeEnd(m_query.sheetTo)));
        }
        // Open means every stored state other than closed, not just the text of openState(). A
        // NULL ja satisfies neither comparison and is listed under All alone.
        if (m_query.filter == ClosingFilter::Open)
            where << QStringLiteral("g.ja <> :closed");
        else if (m_query.filter == ClosingFilter::Closed)
            where << QStringLiteral("g.ja = :closed");
        // Bound only when a condition names it; with All the statement has no :closed.
        if (m_query.filter != ClosingFilter::All)
            p.insert(QStringLiteral("closed"), closedState());
    } else {
        st.columns = selectList(kByOutbound);
        // These are inner joins: a line whose process sheet or customer is missing is not listed,
        // whereas the list by sheet keeps sheets without a customer.
        st.from = QStringLiteral("FROM chmxb c JOIN gydxxb g ON g.gydid = c.gydid JOIN khxxb k ON k.khid = g.khid");
        // chdh and gydid are unique together: pages never overlap.
        st.order = QStringLiteral("c.chrq, c.chdh, c.gydid");
        if (m_query.byOutboundDate) {
            where << QStringLiteral("c.chrq >= :d1 AND c.chrq <= :d2");
            // Outbound dates carry no time of day: both days, as they are stored.
            p.insert(QStringLiteral("d1"), d.timeParam(dayBound(m_query.outboundFrom)));
            p.insert(QStringLiteral("d2"), d.timeParam(dayBound(m_query.outboundTo)));
        }
    }
    if (!m_query.customer.isEmpty()) {
        // The counting statement has no k to compare with, so the name is looked up in a subquery
        // on khid. Both forms use the parameter kh and pick the same sheets.
        if (forCount && m_query.mode == QueryMode::BySheet)
            where << QStringLiteral("g.khid IN (SELECT k.khid FROM khxxb k WHERE ")
                         + d.likeClause(QStringLiteral("k.khmc"), QStringLiteral("kh")) + QLatin1Char(')');
        else
            where << d.likeClause(QStringLiteral("k.khmc"), QStringLiteral("kh"));
        p.insert(QStringLiteral("kh"), Dialect::likeContains(m_query.customer));
    }
    if (!where.isEmpty())
        st.from += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return st;
}

ListFields OutboundList::columns() const
{
    if (m_query.mode == QueryMode::BySheet)
        return kBySheet;
    return kByOutbound;
}

FetchModel::Row OutboundList::rowOf(const QSqlQuery &q) const
{
    Row r;
    // Counts the statement's columns only, since the "#..." fields have none: by sheet "#tick"
    // takes no column, gydrq reads column 0 and zl column 4, while ja after "#kysl" reads column
    // 5.
    int selected = 0;
    for (const ListField &f : columns())
        r.append(f.select ? q.value(selected++) : QVariant());
    // The position is used unchecked, so the name must belong to the current mode's table.
    const auto put = [&](const QString &name, const QVariant &v) { r[position(name)] = v; };
    if (m_query.mode == QueryMode::BySheet) {
        // Both amounts are taken from the raw values before put() replaces ychsl with its text.
        const Decimal zl = numberOf(r.at(position(QStringLiteral("zl"))));
        const Decimal ychsl = quantityOf(r.at(position(QStringLiteral("ychsl"))));
        // Empty when nothing was shipped; the drivers do not tell a NULL sum alike.
        const bool shipped = r.at(position(QStringLiteral("nch"))).toInt() > 0;
        put(QStringLiteral("ychsl"), shipped ? ychsl.toString(4) : QString());
        put(QStringLiteral("gydrq"), storedDateTimeText(r.at(position(QStringLiteral("gydrq")))));
        put(QStringLiteral("#zl"), zl.toString());
        put(QStringLiteral("#ychsl"), ychsl.toString());
        // With a weight of 100 and 30.5 shipped this holds 69.5, the amount that closingChange()
        // and a new sheet's lines are meant to work from.
        put(QStringLiteral("#kysl"), stillToShip(zl, ychsl).toString());
    } else {
        put(QStringLiteral("#chsl"), quantityOf(r.at(position(QStringLiteral("chsl")))).toString());
        put(QStringLiteral("chrq"), storedDateText(r.at(position(QStringLiteral("chrq")))));
    }
    // Rows start unticked, so reading the list again drops earlier ticks.
    put(QStringLiteral("#tick"), false);
    return r;
}

// Holds for the current mode only: gydh is at 2 by sheet and at 6 by outbound. Positions must not
// be kept across a change of mode.
int OutboundList::position(const QString &name) const
{
    return fieldIndex(columns(), name);
}

// A position outside the row gives an invalid QVariant. listRow() relies on this when it asks for
// the amounts of both modes, of which a row has only its own.
QVariant OutboundList::field(const Row &row, const QString &name) const
{
    return row.value(position(name));
}

ListRow OutboundList::listRow(const Row &row) const
{
    ListRow r;
    const ListFields fields = columns();
    // The "#..." fields stay out of the map and go into the typed members below. The size test
    // covers a row shorter than the table.
    for (int i = 0; i < int(fields.size()) && i < row.size(); ++i)
        if (fields[i].name[0] != '#')
            r.values.insert(QLatin1String(fields[i].name), row.at(i));
    r.ticked = field(row, QStringLiteral("#tick")).toBool();
    r.zl = numberOf(field(row, QStringLiteral("#zl")));
    r.ychsl = numberOf(field(row, QStringLiteral("#ychsl")));
    r.kysl = numberOf(field(row, QStringLiteral("#kysl")));
    r.chsl = numberOf(field(row, QStringLiteral("#chsl")));
    return r;
}

// Covers the rows fetched so far, which can be fewer than the number found.
QList<ListRow> OutboundList::rows() const
{
    QList<ListRow> out;
    out.reserve(fetched());
    for (const Row &r : heldRows())
        out.append(listRow(r));
    return out;
}

ListRow OutboundList::row(int r) const
{
    return r >= 0 && r < fetched() ? listRow(rowAt(r)) : ListRow();
}

void OutboundList::setTicked(int r, bool on)
{
    if (r < 0 || r >= fetched())
        return;
    setValue(r, position(QStringLiteral("#tick")), on);
    // Announces column 0 alone, as the tick is the first entry in both tables.
    const QModelIndex i = index(r, 0);
    emit dataChanged(i, i);
}

QString OutboundList::countText() const
{
    if (!m_hasRun)
        return QStringLiteral("准备就绪");
    return QStringLiteral("共找到 ") + QString::number(m_found) + QStringLiteral("条记录!");
}

Outcome OutboundList::newSheetLines(QList<EditorLine> *out) const
{
    QList<EditorLine> &lines = *out;
    lines.clear();
    QSet<QString> names;
    // Only held rows can carry a tick; a row is decoded only when ticked.
    const int tick = position(QStringLiteral("#tick"));
    for (int i = 0; i < fetched(); ++i) {
        if (!value(i, tick).toBool())
            continue;
        const ListRow r = row(i);
        // Customers are told apart by their trimmed names; a second name makes the whole selection
        // invalid and empties the list below.
        names.insert(r.text(QStringLiteral("khmc")).trimmed());
        EditorLine l = editorLine(r);
        l.kysl = r.kysl;
        // A new sheet proposes to ship all that is left and to close the process sheet: with 69.5
        // still to ship, chsl starts at 69.5.
        l.chsl = r.kysl;
        l.ja = closedState();
        lines.append(l);
    }
    if (names.size() > 1) {
        lines.clear();
        return {QStringLiteral("一次只能选择相同的客户名称,请检查!")};
    }
    if (lines.isEmpty())
        return {QStringLiteral("请先选择好要打印出库单的记录!")};
    return {};
}

// Works on the list by outbound, where chdh is a field and the order keeps a sheet's lines
// together. Only a sheet already among the held rows is found; otherwise the result is empty.
QList<EditorLine> OutboundList::sheetLines(const QString &chdh)
{
    QList<EditorLine> lines;
    const QString number = chdh.trimmed();
    if (number.isEmpty())
        return lines;
    // The rows of one outbound sheet follow one another: read on while the
    // last row held is one of them.
    const auto lastIsOurs = [&] {
        return fetched() > 0 && field(rowAt(fetched() - 1), QStringLiteral("chdh")).toString().trimmed() == number;
    };
    // When the last held row belongs to the sheet, its remaining lines may be on the next page.
    // Reading stops at the first page that ends with another number, or at the end of the list.
    while (!atEnd() && lastIsOurs())
        fetchMore();
    const int numberAt = position(QStringLiteral("chdh"));
    for (int i = 0; i < fetched(); ++i) {
        if (value(i, numberAt).toString().trimmed() != number)
            continue;
        const ListRow r = row(i);
        EditorLine l = editorLine(r);
        l.ja = r.text(QStringLiteral("ja"));
        l.chsl = r.chsl;
        l.chdh = number;
        // rowOf() has already turned the date into text; one that is not in ISO form gives an
        // invalid date here.
        l.chrq = QDate::fromString(r.text(QStringLiteral("chrq")), Qt::ISODate);
        lines.append(l);
    }
    return lines;
}

// An unknown customer and a failed query both give an empty name.
QString OutboundList::customerName(int khid)
{
    QVariantMap row;
    if (!sql::firstRow(session().db(), QStringLiteral("SELECT khmc FROM khxxb WHERE khid = :khid"),
                       {{QStringLiteral("khid"), khid}}, &row))
        return {};
    return row.value(QStringLiteral("khmc")).toString();
}

// Writes the state as given. Which changes are allowed is decided in closingChange(), which is not
// called from here.
bool OutboundList::setClosing(const QString &gydh, const QString &ja, QString *error)
{
    return sql::run(session().db(), QStringLiteral("UPDATE gydxxb SET ja = :ja WHERE dh = :dh"),
                    {{QStringLiteral("ja"), ja}, {QStringLiteral("dh"), gydh.trimmed()}}, nullptr, error);
}

Outcome OutboundList::deleteOutbound(const QString &chdh)
{
    Session &s = session();
    QSqlDatabase db = s.db();
    sheets::SheetTransaction tx(db, s.sqlDialect());
    const QVariantMap p = {{QStringLiteral("chdh"), chdh.trimmed()}, {QStringLiteral("open"), openState()}};
    // The process sheets are reopened first, because the UPDATE finds them through the very chmxb
    // rows that the DELETE removes. All sheets on the outbound sheet are reopened, whatever else
    // was shipped of them. The chain stops at the first failure, before the commit.
    if (!tx.begin()
        || !sql::run(db,
                     QStringLiteral("UPDATE gydxxb SET ja = :open WHERE gydid IN (SELECT gydid FROM chmxb WHERE chdh = :chdh)"),
                     p)
        || !sql::run(db, QStringLiteral("DELETE FROM chmxb WHERE chdh = :chdh"), {{QStringLiteral("chdh"), chdh.trimmed()}})
        || !tx.commit())
        return {QStringLiteral("删除单失败,请稍候再试!")};
    return Outcome::notice(QStringLiteral("出库单已删除!\n\n单号:") + chdh + QLatin1Char('\n'), QStringLiteral("已完成"),
                           MsgIcon::Information);
}

// The tick is a control of the grid and not data, so it is left out. The numbers remain positions
// in the field table, which the titles and cells share.
QList<int> OutboundList::exportFields() const
{
    QList<int> out = gridOf(m_query.mode);
    out.removeOne(position(QStringLiteral("#tick")));
    return out;
}

QStringList OutboundList::exportTitles() const
{
    QStringList titles;
    const ListFields fields = columns();
    // A field's own title wins over its grid caption: "品名" is exported as "产品名称".
    for (const int f : exportFields())
        titles << QString::fromUtf8(fields[f].title ? fields[f].title : fields[f].caption);
    return titles;
}

QList<QList<report::WorkbookCell>> OutboundList::exportRows() const
{
    using report::WorkbookCell;
    QList<QList<WorkbookCell>> out;
    const ListFields fields = columns();
    const QList<int> exported = exportFields();
    Session &s = session();
    // Runs the statement again and goes through all matches, not just the pages held. Passing the
    // records through rowOf() gives the cells the same values as the grid's rows.
    streamRows(s.db(), s.sqlDialect(), statement(), [&](const QSqlQuery &q) {
        const Row r = rowOf(q);
        QList<WorkbookCell> cells;
        // Amounts come from the held decimal text and not from the grid's text, which is rounded
        // and has separators.
        for (const int f : exported)
            cells << (fields[f].right ? WorkbookCell::fromNumber(numberOf(field(r, amountOf(fields[f].name))))
                                      : WorkbookCell::fromText(field(r, QLatin1String(fields[f].name)).toString()));
        out.append(cells);
        return true;
    });
    return out;
}

QString OutboundList::exportName(const QDateTime &now) const
{
    return (m_query.mode == QueryMode::BySheet ? QStringLiteral("按工艺单") : QStringLiteral("按出库单")) + stampText(now);
}

Outcome OutboundList::exportWorkbook(const QString &sheetName, const QDateTime &now) const
{
    // Checked against the last count before the file dialog, so nobody picks a name for an export
    // that cannot be written.
    if (m_found > report::kWorkbookMaxRows)
        return {tooManyRows(m_found)};
    const QString path = ui().saveFileName(QStringLiteral("导出到Excel"), exportName(now), QStringLiteral("xls"));
    if (path.isEmpty())
        return {QStringLiteral("未选定导出路径!")};
    int cut = 0;
    // An empty outcome means the file was written, and only then is it opened. The number of cut
    // texts comes back through cut for the closing notice.
    const Outcome failed = writeExport(path, sheetName, exportTitles(), exportRows(), &cut);
    if (!failed.isEmpty())
        return failed;
    report::openWorkbook(path);
    return {cutNotice(cut)};
}

// The list is flat, so a valid parent has no columns.
int OutboundList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(gridOf(m_query.mode).size());
}

QVariant OutboundList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= fetched())
        return {};
    const Row &r = rowAt(index.row());
    // Translates the grid column into a field position; a column outside the grid gives -1 and no
    // data.
    const int at = gridOf(m_query.mode).value(index.column(), -1);
    if (at < 0)
        return {};
    const ListField &f = columns()[at];
    // Compared as a string_view, because == on two char pointers would compare addresses and not
    // the text.
    if (f.name == std::string_view("#tick")) {
        if (role == Qt::CheckStateRole)
            return field(r, QStringLiteral("#tick")).toBool() ? Qt::Checked : Qt::Unchecked;
        // No text for the tick, otherwise "false" would stand beside the box.
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (!f.right)
            return field(r, QLatin1String(f.name)).toString();
        // Weights with one decimal, what is still to ship with two.
        const int decimals = f.name == std::string_view("#kysl") ? 2 : 1;
        // 1234.56 shows as "1,234.6" for a weight and as "1,234.56" for what is still to ship.
        return groupedText(numberOf(field(r, amountOf(f.name))), decimals);
    }
    if (role == Qt::TextAlignmentRole && f.right)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// The tick is the only thing the grid can change, and only while ticks are shown; other edits are
// refused.
bool OutboundList::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != tickColumn() || role != Qt::CheckStateRole
        || !buttonsAfter(m_query).tickShown)
        return false;
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags OutboundList::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = FetchModel::flags(index);
    // Uses the same test as setData(), so a box that can be clicked is also one that accepts the
    // change.
    if (index.isValid() && index.column() == tickColumn() && buttonsAfter(m_query).tickShown)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant OutboundList::headerData(int section, Qt::Orientation o, int role) const
{
    // Row headers and the other roles are left to the base model.
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return FetchModel::headerData(section, o, role);
    const int at = gridOf(m_query.mode).value(section, -1);
    return at < 0 ? QVariant() : QString::fromUtf8(columns()[at].caption);
}

// Gives -1 if the tick is not among the grid's columns, which no valid index matches.
int OutboundList::tickColumn() const
{
    return int(gridOf(m_query.mode).indexOf(position(QStringLiteral("#tick"))));
}

} // namespace rv::outbound
