/*
 * Reads, corrects, deletes and prints formulas, each stored as a header row in pfxxb and lines in
 * pfmxb joined by pfid, and feeds the paged formula list. Database functions work on the session's
 * connection and return failure as a result, with the text in the optional error. Deleting runs in
 * a transaction that refuses formulas used in gydxxb. Printing adds the heating conditions to the
 * joined rows and hands them to a replaceable sink or to the report printer.
 */
#include "masterdata/formulas.h"
#include "db/session.h"
#include "db/sql.h"
#include "local/localstore.h"
#include "report/printers.h"
#include "report/report.h"

namespace rv::masterdata {

namespace {

const QString kPfid = QStringLiteral("pfid");

// %1 takes the condition, whose values are bound as parameters. The left join keeps a formula
// whose khid matches no customer, with khbh and khmc null.
const QString kHeaderSql = QStringLiteral(
    "SELECT h.*, k.khbh, k.khmc FROM pfxxb h LEFT JOIN khxxb k ON k.khid = h.khid WHERE %1");

// The inner join leaves out a line whose clid is not in clxxb; ordering by pfmxid fixes the
// sequence of the lines.
const QString kLinesSql = QStringLiteral(
    "SELECT m.*, c.bh1, c.bh, c.mc, c.dw FROM pfmxb m JOIN clxxb c ON c.clid = m.clid "
    "WHERE m.pfid = :pfid ORDER BY m.pfmxid");

// A static inside the function is built on first use, so it does not depend on the order in which
// globals of different source files are set up.
FormulaPrintSink &printSink()
{
    static FormulaPrintSink sink;
    return sink;
}

// A missing formula is not a failure: the result is true and found tells the difference. The lines
// are read with the key from the header just fetched, which is why a search by colour needs no
// second lookup.
bool readFormula(const QString &where, const QVariantMap &params, Formula *out, bool *found, QString *error)
{
    *out = {};
    bool have = false;
    if (!sql::firstRow(session().db(), kHeaderSql.arg(where), params, &out->header, &have, error))
        return false;
    if (found)
        *found = have;
    return !have || Formulas::lines(out->key(), &out->lines, error);
}

// Takes no error pointer, so the text of the failure that led here is not overwritten.
bool rollBack(QSqlDatabase db)
{
    return sql::run(db, session().sqlDialect().rollbackSql());
}

} // namespace

// Keeps the order of the lines. A line without pflb counts as kind 0, as toInt() of a missing
// value is 0.
QList<QVariantMap> Formula::linesOf(FormulaLineKind kind) const
{
    QList<QVariantMap> out;
    for (const QVariantMap &l : lines)
        if (l.value(QStringLiteral("pflb")).toInt() == kind)
            out << l;
    return out;
}

// Looks at the dyeing lines alone, so a "*" among the other lines does not count.
bool Formula::twoStep() const
{
    return Formulas::hasDivider(linesOf(DyeingLine));
}

// The number is trimmed and put in upper case before the comparison: " ab12" looks for "AB12".
bool Formulas::byColour(const QString &sh, Formula *out, bool *found, QString *error)
{
    return readFormula(QStringLiteral("h.sh = :sh"), {{QStringLiteral("sh"), sh.trimmed().toUpper()}}, out, found,
                       error);
}

bool Formulas::byKey(const QVariant &pfid, Formula *out, bool *found, QString *error)
{
    return readFormula(QStringLiteral("h.pfid = :pfid"), {{kPfid, pfid}}, out, found, error);
}

bool Formulas::header(const QVariant &pfid, QVariantMap *out, bool *found, QString *error)
{
    return sql::firstRow(session().db(), kHeaderSql.arg(QStringLiteral("h.pfid = :pfid")), {{kPfid, pfid}}, out,
                         found, error);
}

bool Formulas::lines(const QVariant &pfid, QList<QVariantMap> *out, QString *error)
{
    return sql::rows(session().db(), kLinesSql, {{kPfid, pfid}}, out, error);
}

// Reads just bh from each line, so printData() can pass maps holding nothing else. Blanks around
// the "*" are ignored.
bool Formulas::hasDivider(const QList<QVariantMap> &lines)
{
    for (const QVariantMap &l : lines)
        if (l.value(QStringLiteral("bh")).toString().trimmed() == QLatin1String("*"))
            return true;
    return false;
}

bool Formulas::correctLines(QString *error)
{
    const Dialect &d = session().sqlDialect();
    QSqlDatabase db = session().db();
    // A line with an actual amount but a zero base amount takes the actual one as its base with
    // factor 1: pfyl 0 and sjyl 2.5 become pfyl 2.5 and zk 1. A line corrected this way no longer
    // matches the condition, so repeated runs leave it alone.
    const bool base = sql::run(db,
                               QStringLiteral("UPDATE pfmxb SET pfyl = sjyl, zk = :one WHERE %1 = 0 AND %2 > 0")
                                   .arg(d.numExpr(QStringLiteral("pfyl")), d.numExpr(QStringLiteral("sjyl"))),
                               {{QStringLiteral("one"), QStringLiteral("1")}}, nullptr, error);
    // Removes leading blanks from the stored text. It runs even if the first update failed, but
    // then without the error pointer, so the first failure's text is kept.
    const bool blanks = sql::run(db,
                                 QStringLiteral("UPDATE pfmxb SET sjyl = LTRIM(sjyl) WHERE sjyl LIKE :blank"),
                                 {{QStringLiteral("blank"), QStringLiteral(" %")}}, nullptr, base ? error : nullptr);
    return base && blanks;
}

bool Formulas::sheetCount(const QVariant &pfid, int *count, QString *error)
{
    QVariantMap row;
    // COUNT(*) yields a row even when nothing matches, so the found flag is not asked for. On
    // failure count is left untouched.
    if (!sql::firstRow(session().db(), QStringLiteral("SELECT COUNT(*) AS n FROM gydxxb WHERE pfid = :pfid"),
                       {{kPfid, pfid}}, &row, nullptr, error))
        return false;
    *count = row.value(QStringLiteral("n")).toInt();
    return true;
}

Formulas::DeleteResult Formulas::remove(const QVariant &pfid, QString *error)
{
    QSqlDatabase db = session().db();
    const QVariantMap key{{kPfid, pfid}};
    if (!sql::run(db, session().sqlDialect().beginSql(), {}, nullptr, error))
        return DeleteResult::Failed;
    // Counted again under the transaction, so that the check and the delete
    // see the same sheets.
    int sheets = 0;
    if (!sheetCount(pfid, &sheets, error)) {
        rollBack(db);
        return DeleteResult::Failed;
    }
    if (sheets > 0) {
        rollBack(db);
        return DeleteResult::InUse;
    }
    int headers = 0;
    // Lines go before their header. The header delete has its own conditions, so it may succeed as
    // a statement and yet remove nothing, for the placeholder colour or a formula in use.
    const bool ok = sql::run(db, QStringLiteral("DELETE FROM pfmxb WHERE pfid = :pfid"), key, nullptr, error)
        && sql::run(db,
                    QStringLiteral("DELETE FROM pfxxb WHERE pfid = :pfid AND sh <> :placeholder "
                                   "AND NOT EXISTS (SELECT 1 FROM gydxxb WHERE gydxxb.pfid = :used)"),
                    {{kPfid, pfid}, {QStringLiteral("used"), pfid}, {QStringLiteral("placeholder"), kPlaceholderColour}}, &headers, error);
    // Exactly one header must have gone. With headers at 0, the rollback brings back the lines
    // deleted just before; a failed commit is undone the same way.
    if (!ok || headers != 1 || !session().sqlDialect().commit(db, error)) {
        rollBack(db);
        return DeleteResult::Failed;
    }
    return DeleteResult::Deleted;
}

// The header fields are repeated on every line row. A formula without lines gives an empty set,
// and the call still returns true.
bool Formulas::printData(const QVariant &pfid, report::ReportData *out, QString *error)
{
    QSqlQuery q(session().db());
    if (!sql::exec(q,
                   QStringLiteral(
                       "SELECT m.pfmxid, m.pfid, m.clid, m.pfyl, m.zk, m.sjyl, m.pflb, c.bh, c.mc, c.dw, "
                       "h.sh, h.khid, h.blcf, h.cpys, h.bz, h.wd1, h.sj1, h.wd2, h.sj2, h.wd3, h.sj3, "
                       "h.cyhid, h.myhid, h.mdate, k.khmc "
                       "FROM pfmxb m JOIN clxxb c ON c.clid = m.clid JOIN pfxxb h ON h.pfid = m.pfid "
                       "JOIN khxxb k ON k.khid = h.khid WHERE m.pfid = :pfid ORDER BY m.pfmxid"),
                   {{kPfid, pfid}}, error))
        return false;
    report::ResultSet set = report::ResultSet::fromQuery(q);
    QList<QVariantMap> dyeing;
    for (int r = 0; r < set.rowCount(); ++r)
        if (set.value(r, QStringLiteral("pflb")).toInt() == DyeingLine)
            dyeing << QVariantMap{{QStringLiteral("bh"), set.value(r, QStringLiteral("bh"))}};
    // The report's rows carry the step choice as 1 or 0; it is decided from the dyeing lines, as
    // in Formula::twoStep().
    const int fb = hasDivider(dyeing) ? 1 : 0;
    report::ResultSet rows(set.columns()
                           + QStringList{QStringLiteral("fb"), QStringLiteral("tj1"), QStringLiteral("tj2"),
                                         QStringLiteral("tj3")});
    const auto text = [&](int r, const char *f) { return set.value(r, QLatin1String(f)).toString().trimmed(); };
    // The appended values must keep the order of the added columns: fb, tj1, tj2, tj3. They are
    // the same on every row, being built from header fields.
    for (int r = 0; r < set.rowCount(); ++r)
        rows.addRow(set.row(r)
                    + QVariantList{fb,
                                   conditionText(fb ? QStringLiteral("第二步温度") : QStringLiteral("上染温度"),
                                                 text(r, "wd1"), text(r, "sj1")),
                                   conditionText(QStringLiteral("前处理温度"), text(r, "wd2"), text(r, "sj2")),
                                   conditionText(QStringLiteral("第一步温度"), text(r, "wd3"), text(r, "sj3"))});
    *out = {};
    out->rows = rows;
    return true;
}

// Empty parts are left out: 上染温度 with 60 and 30 gives "上染温度：60°  时间：30'", 前处理温度 with just a time
// of 30 gives "前处理时间：30'", and with neither the result is empty.
QString Formulas::conditionText(const QString &label, const QString &temperature, const QString &time)
{
    QStringList parts;
    if (!temperature.isEmpty())
        parts << label + QStringLiteral("：") + temperature + QStringLiteral("°");
    // A time without its temperature keeps the condition's name: "前处理时间".
    if (!time.isEmpty())
        parts << (parts.isEmpty() ? QString(label).replace(QStringLiteral("温度"), QStringLiteral("时间"))
                                  : QStringLiteral("时间"))
                     + QStringLiteral("：") + time + QStringLiteral("'");
    return parts.join(QStringLiteral("  "));
}

FormulaList::FormulaList(QObject *parent)
    : KeyedRows({QStringLiteral("sh"), QStringLiteral("khmc")}, {QStringLiteral("色号"), QStringLiteral("客户名称")},
                parent)
{
}

bool FormulaList::read(QString *error)
{
    PagedStatement st;
    st.columns = QStringLiteral("h.pfid, h.sh, k.khmc");
    st.from = QStringLiteral("FROM pfxxb h JOIN khxxb k ON k.khid = h.khid");
    // pfid breaks ties between equal sh, so the order stays fixed from one page to the next.
    st.order = QStringLiteral("h.sh, h.pfid");
    if (!start(session().db(), session().sqlDialect(), st, error))
        return false;
    QList<QVariant> counts;
    // The count query is needed only when the first page did not reach the end. If it fails, the
    // number of fetched rows stands and the read still succeeds.
    m_counted = fetched();
    if (!atEnd() && aggregateRow(session().db(), st, QStringLiteral("COUNT(*)"), &counts))
        m_counted = counts.value(0).toInt();
    return true;
}

void FormulaList::remove(int row)
{
    // Takes a source row; -1 from a failed key lookup or a row not fetched yet is ignored, which
    // keeps m_counted in step with the rows.
    if (row < 0 || row >= fetched())
        return;
    removeRowAt(row);
    --m_counted;
}

// An empty sink brings back printing through report::printReport().
void setFormulaPrintSink(FormulaPrintSink sink)
{
    printSink() = std::move(sink);
}

Outcome printFormula(const QVariant &pfid)
{
    QString printer;
    if (hasSession() && session().local && session().local->isOpen())
        printer = session().local->prtsetRow().value(QStringLiteral("打印机名称")).toString().trimmed();
    // Without a stored printer name the printer in use is left unchanged, and the empty name is
    // passed on with the data.
    if (!printer.isEmpty())
        report::setPrinterInUse(printer);
    report::ReportData data;
    QString error;
    // Nothing is sent to a printer if reading the data fails; either failure leaves its text in
    // error for the returned message.
    const bool printed = Formulas::printData(pfid, &data, &error)
                         && (printSink() ? printSink()(data, printer, &error)
                                         : report::printReport(QStringLiteral("pfd"), data, printer, &error));
    if (!printed)
        return {QStringLiteral("打印失败!\n\n") + error};
    return {};
}

} // namespace rv::masterdata
