/*
 * Builds the SQL behind the sheet lists and runs it for rows, counts, sums and membership tests,
 * and also deletes and prints single sheets. A ListFilter becomes a PagedStatement in paged(), and
 * the full query, the totals and the test for one sheet all start from that statement, so they
 * agree on which sheets belong to a filter. Result columns are read by position, which ties the
 * select list to ListColumn. Functions that can fail return false and pass the error text on
 * through their error parameter.
 */
#include "sheets/sheetlist.h"

#include "core/numtext.h"
#include "db/dialect.h"
#include "db/session.h"
#include "db/sql.h"
#include "local/localstore.h"
#include "report/report.h"
#include "sheets/sheetmodel.h"

#include <QSqlQuery>

namespace rv::sheets {

namespace {

// The aliases g, p and k are used by the select expressions of kListFields and by the conditions
// in paged(). Being inner joins, they leave out a sheet whose formula or customer row does not
// exist.
const char *const kFrom = "FROM gydxxb g INNER JOIN pfxxb p ON p.pfid = g.pfid INNER JOIN khxxb k ON k.khid = g.khid";
// The seek condition in paged() continues in exactly this order; changing one without the other
// would skip or repeat sheets between pages.
const char *const kOrder = "g.rq, g.gydid";

QDateTime dayStart(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

} // namespace

const QStringList &listColumnNames()
{
    // The place of a name in this list equals the numeric value of its ListColumn.
    static const QStringList names = fieldNames(kListFields);
    return names;
}

QVariant ListRows::value(int row, ListColumn c) const
{
    if (row < 0 || row >= size())
        return {};
    return rows.at(row).value(int(c));
}

qint64 ListRows::key(int row) const
{
    // An invalid QVariant converts to 0, which gives the 0 for a row outside the list.
    return value(row, ListColumn::Gydid).toLongLong();
}

int rowOfKey(const QList<ListRow> &rows, qint64 gydid)
{
    // Keys of 0 or less stand for "no sheet" and must not match a row whose key reads as 0.
    if (gydid <= 0)
        return -1;
    for (int r = 0; r < rows.size(); ++r)
        if (rows.at(r).value(int(ListColumn::Gydid)).toLongLong() == gydid)
            return r;
    return -1;
}

int ListRows::rowOfKey(qint64 gydid) const
{
    // The qualifier is needed: inside the struct the member of the same name hides the free
    // function.
    return sheets::rowOfKey(rows, gydid);
}

QDateTime rangeStart(const QDate &first)
{
    return dayStart(first);
}

QDateTime rangeEnd(const QDate &last)
{
    // For a last day of 5 March this gives 6 March 00:00:00.
    return dayStart(last.addDays(1));
}

// The dialect is held by reference, so it must outlive this object.
SheetList::SheetList(QSqlDatabase db, const Dialect &dialect) : m_db(db), m_dialect(dialect) {}

SheetList::SheetList(Session &s) : m_db(s.db()), m_dialect(s.sqlDialect()) {}

QString SheetList::statement(const ListFilter &f, QVariantMap *params) const
{
    const PagedStatement st = paged(f);
    *params = st.params;
    return st.select() + QStringLiteral(" ORDER BY ") + st.order;
}

bool SheetList::totals(const ListFilter &f, int *count, ListTotals *sums, QString *error) const
{
    QList<QVariant> row;
    // Columns come back in the order written here: count, pieces, weight. On failure neither
    // output is touched, and sums may be null when the count is enough.
    if (!aggregateRow(m_db, paged(f),
                      QStringLiteral("COUNT(*), SUM(%1), SUM(%2)")
                          .arg(m_dialect.numExpr(QStringLiteral("g.ps")), m_dialect.numExpr(QStringLiteral("g.zl"))),
                      &row, error))
        return false;
    *count = row.value(0).toInt();
    if (sums) {
        sums->pieces = numberOf(row.value(1));
        sums->weight = numberOf(row.value(2));
    }
    return true;
}

bool SheetList::lists(const ListFilter &f, qint64 gydid) const
{
    if (gydid <= 0)
        return false;
    PagedStatement st = paged(f);
    // Appending with AND works because paged() ends its from part with a WHERE clause that always
    // holds at least the kind condition.
    st.from += QStringLiteral(" AND g.gydid = :listed");
    st.params.insert(QStringLiteral("listed"), gydid);
    QList<QVariant> row;
    // A failed query also answers false, so the caller cannot tell it from a sheet outside the
    // filter.
    return aggregateRow(m_db, st, QStringLiteral("COUNT(*)"), &row) && row.value(0).toInt() > 0;
}

PagedStatement SheetList::paged(const ListFilter &f) const
{
    PagedStatement st;
    QVariantMap *params = &st.params;
    QStringList where;
    if (f.kind == kEveryFollowUp)
        where << QStringLiteral("g.djlb > 0");
    else {
        where << QStringLiteral("g.djlb = :djlb");
        params->insert(QStringLiteral("djlb"), f.kind);
    }
    if (f.dated) {
        // Both ends count: a sheet stamped at the midnight after the last day too.
        where << QStringLiteral("g.rq >= :rq1 AND g.rq <= :rq2");
        params->insert(QStringLiteral("rq1"), m_dialect.timeParam(rangeStart(f.first)));
        params->insert(QStringLiteral("rq2"), m_dialect.timeParam(rangeEnd(f.last)));
    }
    // Upper-cased here to match the UPPER around the searched columns; the machine number is
    // handled the same way.
    const QString text = f.text.trimmed().toUpper();
    if (!text.isEmpty()) {
        const QString haystack = m_dialect.joinedText({QStringLiteral("g.dh"), QStringLiteral("p.sh"),
                                                       QStringLiteral("k.khmc"), QStringLiteral("g.cpmc"),
                                                       QStringLiteral("p.cpys"), QStringLiteral("g.bc")});
        where << m_dialect.likeClause(QStringLiteral("UPPER") + haystack, QStringLiteral("text"));
        params->insert(QStringLiteral("text"), Dialect::likeContains(text));
    }
    const QString machine = f.machine.trimmed().toUpper();
    if (!machine.isEmpty()) {
        where << m_dialect.likeClause(QStringLiteral("UPPER(COALESCE(g.jh, ''))"), QStringLiteral("jh"));
        params->insert(QStringLiteral("jh"), Dialect::likeContains(machine));
    }
    const QString parent = f.parent.trimmed();
    if (!parent.isEmpty()) {
        where << m_dialect.likeClause(QStringLiteral("g.dh"), QStringLiteral("parent"));
        // The parent number is escaped, so wildcard characters in it stay literal, and the dash
        // ends it: "A12" finds "A12-1" but not "A123-1". Case is left as typed.
        params->insert(QStringLiteral("parent"), Dialect::likeEscape(parent) + QStringLiteral("-%"));
    }
    st.columns = selectList(kListFields);
    st.from = QString::fromLatin1(kFrom) + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    st.order = QString::fromLatin1(kOrder);
    // After the last sheet read, by its date and then its key.
    st.seek = QStringLiteral(
        "g.rq >= (SELECT a.rq FROM gydxxb a WHERE a.gydid = :pageafter) "
        "AND (g.rq > (SELECT a.rq FROM gydxxb a WHERE a.gydid = :pageafter) OR g.gydid > :pageafter)");
    // The seek condition compares gydid with :pageafter, so this records where that key stands in
    // a row of the select list.
    st.seekAt = selectedAt(kListFields, "gydid");
    st.anchor = QStringLiteral("FROM gydxxb a WHERE a.gydid = :pageafter");
    return st;
}

bool SheetList::query(const ListFilter &f, ListRows *out, QString *error) const
{
    QVariantMap params;
    const QString sqlText = statement(f, &params);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!sql::exec(q, sqlText, params, error))
        return false;
    const int n = int(ListColumn::Count);
    // Rows are gathered in a local list and handed over at the end; a statement that fails to run
    // leaves the caller's rows as they were.
    QList<ListRow> rows;
    // Some drivers cannot report a size and give -1; then the list simply grows as it is read.
    if (q.size() > 0)
        rows.reserve(q.size());
    while (q.next()) {
        ListRow r;
        r.reserve(n);
        for (int c = 0; c < n; ++c)
            r.append(q.value(c));
        rows.append(std::move(r));
    }
    out->rows = std::move(rows);
    return true;
}

bool SheetList::piecesAsItems() const
{
    QVariantMap row;
    bool found = false;
    // A failed read and an empty table both count as "no".
    return sql::firstRow(m_db, QStringLiteral("SELECT a3 FROM dnbhb"), {}, &row, &found) && found
           && row.value(QStringLiteral("a3")).toInt() == 1;
}

bool SheetList::remove(qint64 gydid, QString *error) const
{
    SheetTransaction t(m_db, m_dialect);
    if (!t.begin(error))
        return false;
    const QVariantMap key{{QStringLiteral("gydid"), gydid}};
    // Header and lines share one transaction, so a failure while deleting lines brings the header
    // back as well.
    if (!sql::run(m_db, QStringLiteral("DELETE FROM gydxxb WHERE gydid = :gydid"), key, nullptr, error)
        || !deleteLines(m_db, gydid, error)) {
        t.rollback();
        return false;
    }
    return t.commit(error);
}

ListTotals totalsOf(const ListRows &rows)
{
    ListTotals t;
    // Sums the rows held in memory, unlike SheetList::totals, which lets the database sum the
    // filter.
    for (int r = 0; r < rows.size(); ++r) {
        t.pieces += numberOf(rows.value(r, ListColumn::Ps));
        t.weight += numberOf(rows.value(r, ListColumn::Zl));
    }
    return t;
}

QString readyText()
{
    return QStringLiteral("准备就绪");
}

QString foundText(int count)
{
    return QStringLiteral("查询完成,共找到 %1 条记录!").arg(count);
}

QString foundText(int count, const ListTotals &totals)
{
    // Three sheets with 12 pieces and weight 250.5 end in "件数合计：12.0 , 重量合计：250.5".
    return foundText(count) + QStringLiteral(" 件数合计：") + totals.pieces.toFixed(1)
           + QStringLiteral(" , 重量合计：") + totals.weight.toFixed(1);
}

PrintRows shownRows(const PrintRows &rows, bool hideDots)
{
    if (!hideDots)
        return rows;
    PrintRows out;
    // A row is dropped when its trimmed text is exactly one dot; empty rows stay, as they space
    // the page.
    for (const PrintRow &r : rows)
        if (r.text.trimmed() != QLatin1String("."))
            out.append(r);
    return out;
}

Outcome printListSheet(qint64 gydid)
{
    if (gydid > 0)
        return printSheet(gydid);
    // Nothing to render: the layout runs over an empty print table.
    Session &s = session();
    // Refused with an empty message, since the layout and the printer name both depend on the
    // local store.
    if (!s.local)
        return Outcome::refused(QString());
    SheetPrint print;
    report::ReportData data;
    if (Outcome prepared = preparePrint(print, *s.local, &data); !prepared.ok)
        return prepared;
    return printGyd(data, s.local->prtsetRow().value(QStringLiteral("打印机名称")).toString().trimmed());
}

} // namespace rv::sheets
