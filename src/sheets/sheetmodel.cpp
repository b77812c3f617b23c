/*
 * Loads and stores sheets, each made of one header row in gydxxb and material lines in gydmxb that
 * gylb sorts into stages. Column lists decide which header fields an insert or update may touch,
 * and headerValue turns each of those fields into what the table takes. A new sheet needs
 * insertHeader first, because its lines carry the key that call hands back. The write functions do
 * not open a SheetTransaction themselves, so a caller that wants header and lines to succeed or
 * fail together puts one around them. Failures come back as false, with the reason in the error
 * argument.
 */
#include "sheets/sheetmodel.h"

#include "core/dates.h"
#include "core/numtext.h"
#include "db/dialect.h"
#include "db/sql.h"

#include <QSqlError>
#include <algorithm>

namespace rv::sheets {

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The position in the table equals gylb, which stageInfo relies on when it indexes directly. Entry
// 0 is blank and stands for an unknown stage. Stages 8 and 9 name no temperature and time columns,
// and stages 1 and 8 have no preset step.
const std::array<StageInfo, kStageCount + 1> &stageTable()
{
    static const std::array<StageInfo, kStageCount + 1> table = {{
        {},
        {1, s("染色配方"), s("yswd"), s("yssj"), {}},
        {2, s("煮炼"), s("zlwd"), s("zlsj"), s("煮炼")},
        {3, s("氧漂"), s("ypwd"), s("ypsj"), s("氧漂")},
        {4, s("增白"), s("zbwd"), s("zbsj"), s("增白")},
        {5, s("洗水"), s("xswd"), s("xssj"), s("洗水")},
        {6, s("中和"), s("zhwd"), s("zhsj"), s("中和")},
        {7, s("还原清洗"), s("hywd"), s("hysj"), s("还原清洗")},
        {8, s("其它材料"), {}, {}, {}},
        {9, s("染色工艺及材料"), {}, {}, s("染色")},
    }};
    return table;
}

// These columns are written as integers by headerValue and start at 0 in blankHeader; a column
// missing here is treated as text unless headerValue names it as an exception.
const QStringList &numberColumns()
{
    static const QStringList cols = {
        QStringLiteral("gydid"), QStringLiteral("pfid"),  QStringLiteral("khid"),
        QStringLiteral("zhprt"), QStringLiteral("zhprt1"), QStringLiteral("pfprt"),
        QStringLiteral("djlb"),  QStringLiteral("cyhid"), QStringLiteral("jlddh")};
    return cols;
}

// A text for a text column: an empty one is stored as empty text, never
// without value (a null QString binds as NULL).
// Empty text, never NULL; without NUL characters, as every bound text.
QString storedText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : sql::bindable(text).toString();
}

// The header's value for a column, as the table takes it.
QVariant headerValue(const QVariantMap &header, const QString &column)
{
    const QVariant v = header.value(column);
    if (numberColumns().contains(column))
        return numberOf(v).toInt();
    // These two pass through unchanged, so a missing value stays NULL instead of becoming empty
    // text.
    if (column == QLatin1String("myhid") || column == QLatin1String("mdate"))
        return v;
    // The first step of a recipe may stay without value when it has none.
    if ((column == QLatin1String("yswd2") || column == QLatin1String("yssj2")) && v.isNull())
        return v;
    // A column absent from the header gives a null string here, which storedText turns into empty
    // text.
    return storedText(v.toString());
}

// The order must match appendLineValues, because the values are bound by position. gymxid is left
// out, so an insert does not supply the line's own key.
const QStringList &lineColumns()
{
    static const QStringList cols = QStringLiteral("gydid clid clbh1 clbh clmc dw jbyl zk scyl gylb").split(u' ');
    return cols;
}

// The values of a line in the order of lineColumns().
void appendLineValues(QVariantList *values, qint64 gydid, const StoredLine &l)
{
    *values << gydid << l.line.clid << storedText(l.line.clbh1) << storedText(l.line.clbh) << storedText(l.line.clmc)
            << storedText(l.line.dw) << storedText(l.line.jbyl) << storedText(l.line.zk) << storedText(l.line.scyl)
            << l.gylb;
}

// Both joins are inner, so a sheet whose recipe or customer row is gone is not found at all. The
// trailing space lets callers append their WHERE clause directly.
const char *const kJoinedSelect =
    "SELECT g.*, p.blcf AS blcf, p.cpys AS cpys, k.khbh AS khbh, k.khmc AS khmc "
    "FROM gydxxb g INNER JOIN pfxxb p ON p.pfid = g.pfid INNER JOIN khxxb k ON k.khid = g.khid ";

} // namespace

QString kindName(int djlb)
{
    switch (djlb) {
    case 0: return s("工艺单");
    case 1: return s("加料单");
    case 2: return s("加修单");
    case 3: return s("辅助工艺单");
    default: return {};
    }
}

// A process sheet runs through stage 9; any other djlb, even an unknown one, stops at 7 and so has
// no stages 8 and 9.
int lastStage(int djlb) { return djlb == int(Kind::Process) ? 9 : 7; }

bool isAuxStage(int gylb) { return gylb >= 2 && gylb <= 7; }

// A gylb out of range, such as 0 or -1, gives the blank entry 0 rather than failing. The reference
// points into a static table and stays valid.
const StageInfo &stageInfo(int gylb)
{
    const auto &t = stageTable();
    return (gylb >= 1 && gylb <= kStageCount) ? t.at(gylb) : t.at(0);
}

// Matches the preset step and not the stage's title: " 染色 " is trimmed and gives 9, while "染色配方"
// gives 0 because stage 1 has no preset step.
int stageOfPresetStep(const QString &step)
{
    const QString name = step.trimmed();
    // Without this return an empty name would match the table entries whose preset step is empty.
    if (name.isEmpty())
        return 0;
    for (const StageInfo &st : stageTable())
        if (st.presetStep == name)
            return st.gylb;
    return 0;
}

// A column missing from the row leaves 0 or an empty text in its field. The keys are the same as
// in toRow, so a line survives the trip both ways.
SheetLine SheetLine::fromRow(const QVariantMap &row)
{
    SheetLine l;
    l.gymxid = row.value(QStringLiteral("gymxid")).toLongLong();
    l.clid = row.value(QStringLiteral("clid")).toLongLong();
    l.clbh1 = row.value(QStringLiteral("clbh1")).toString();
    l.clbh = row.value(QStringLiteral("clbh")).toString();
    l.clmc = row.value(QStringLiteral("clmc")).toString();
    l.dw = row.value(QStringLiteral("dw")).toString();
    l.jbyl = row.value(QStringLiteral("jbyl")).toString();
    l.zk = row.value(QStringLiteral("zk")).toString();
    l.scyl = row.value(QStringLiteral("scyl")).toString();
    l.gylb = row.value(QStringLiteral("gylb")).toInt();
    return l;
}

QVariantMap SheetLine::toRow() const
{
    return {{QStringLiteral("gymxid"), gymxid}, {QStringLiteral("clid"), clid},
            {QStringLiteral("clbh1"), clbh1},   {QStringLiteral("clbh"), clbh},
            {QStringLiteral("clmc"), clmc},     {QStringLiteral("dw"), dw},
            {QStringLiteral("jbyl"), jbyl},     {QStringLiteral("zk"), zk},
            {QStringLiteral("scyl"), scyl},     {QStringLiteral("gylb"), gylb}};
}

// One divider line within the dye stage is enough; a stage without lines counts as one step.
bool Sheet::isTwoStep() const
{
    for (const SheetLine &l : stage(kDyeStage))
        if (l.isDivider())
            return true;
    return false;
}

qint64 Sheet::key() const { return header.value(QStringLiteral("gydid")).toLongLong(); }

// Also the list of permitted names for writes: insertHeader skips a column not found here and
// updateHeader refuses it. This matters because updateHeader puts column names straight into the
// SQL text.
const QStringList &headerColumns()
{
    static const QStringList cols = {
        QStringLiteral("gydid"), QStringLiteral("dh"),    QStringLiteral("rq"),    QStringLiteral("bc"),
        QStringLiteral("jh"),    QStringLiteral("kdr"),   QStringLiteral("pfid"),  QStringLiteral("sh"),
        QStringLiteral("cpmc"),  QStringLiteral("khid"),  QStringLiteral("zl"),    QStringLiteral("ps"),
        QStringLiteral("qtcl"),  QStringLiteral("yswd"),  QStringLiteral("yssj"),  QStringLiteral("yswd2"),
        QStringLiteral("yssj2"), QStringLiteral("ysbz"),  QStringLiteral("zlwd"),  QStringLiteral("zlsj"),
        QStringLiteral("ypwd"),  QStringLiteral("ypsj"),  QStringLiteral("zbwd"),  QStringLiteral("zbsj"),
        QStringLiteral("xswd"),  QStringLiteral("xssj"),  QStringLiteral("zhwd"),  QStringLiteral("zhsj"),
        QStringLiteral("hywd"),  QStringLiteral("hysj"),  QStringLiteral("bz"),    QStringLiteral("zhprt"),
        QStringLiteral("zhprt1"), QStringLiteral("pfprt"), QStringLiteral("djlb"), QStringLiteral("cyhid"),
        QStringLiteral("myhid"), QStringLiteral("mdate"), QStringLiteral("jlddh"), QStringLiteral("ja")};
    return cols;
}

// updateHeader refuses these when a caller lists them. rq, mdate and myhid are among them because
// updateHeader sets those three itself, and naming them again would assign them twice.
const QStringList &fixedColumns()
{
    static const QStringList cols = {
        QStringLiteral("gydid"), QStringLiteral("dh"),   QStringLiteral("pfid"),  QStringLiteral("sh"),
        QStringLiteral("khid"),  QStringLiteral("qtcl"), QStringLiteral("yswd2"), QStringLiteral("yssj2"),
        QStringLiteral("ysbz"),  QStringLiteral("djlb"), QStringLiteral("cyhid"), QStringLiteral("rq"),
        QStringLiteral("myhid"), QStringLiteral("mdate"), QStringLiteral("jlddh"), QStringLiteral("ja")};
    return cols;
}

// These come from the joined recipe and customer rows, not from gydxxb. They are absent from
// headerColumns, so a header that was read with them can be handed to the write functions.
const QStringList &joinedColumns()
{
    static const QStringList cols = {QStringLiteral("blcf"), QStringLiteral("cpys"), QStringLiteral("khbh"),
                                     QStringLiteral("khmc")};
    return cols;
}

// Leaves out djlb, myhid, mdate, jlddh and ja, so insertHeader supplies no value for them, even if
// the header map holds one.
const QStringList &processInsertColumns()
{
    static const QStringList cols =
        QStringLiteral("dh bc jh kdr pfid sh cpmc khid zl ps qtcl yswd yssj yswd2 yssj2 ysbz zlwd zlsj ypwd ypsj "
                       "zbwd zbsj xswd xssj hywd hysj zhwd zhsj bz zhprt zhprt1 cyhid pfprt")
            .split(u' ');
    return cols;
}

// Must share no name with fixedColumns, or every update using this list fails before it reaches
// the database.
const QStringList &processUpdateColumns()
{
    static const QStringList cols = QStringLiteral("bc jh kdr cpmc zl ps yswd yssj zlwd zlsj ypwd ypsj zbwd zbsj "
                                                   "xswd xssj hywd hysj zhwd zhsj bz zhprt zhprt1")
                                        .split(u' ');
    return cols;
}

// Unlike the list for process sheets, this one writes djlb, which tells the kinds of follow-up
// apart, and omits yswd2 and yssj2.
const QStringList &followUpInsertColumns()
{
    static const QStringList cols =
        QStringLiteral("dh bc jh kdr pfid sh cpmc khid zl ps qtcl yswd yssj ysbz zlwd zlsj ypwd ypsj zbwd zbsj "
                       "xswd xssj hywd hysj zhwd zhsj bz zhprt zhprt1 djlb pfprt cyhid")
            .split(u' ');
    return cols;
}

// Adds pfprt, which thus can change on a follow-up sheet while an update with the process list
// leaves it alone.
const QStringList &followUpUpdateColumns()
{
    static const QStringList cols = processUpdateColumns() + QStringList{QStringLiteral("pfprt")};
    return cols;
}

QVariantMap blankHeader()
{
    QVariantMap row;
    for (const QString &c : headerColumns())
        row.insert(c, numberColumns().contains(c) ? QVariant(0) : QVariant(QString()));
    // Replaces the defaults set by the loop above: without this, myhid, mdate and rq would hold
    // empty text where a missing value is meant.
    for (const char *c : {"yswd2", "yssj2", "myhid", "mdate", "rq"})
        row.insert(QString::fromLatin1(c), QVariant());
    for (const QString &c : joinedColumns())
        row.insert(c, QString());
    return row;
}

// A sheet that does not exist is no failure: the result is true, *found is false and *out is
// empty. After a false result *out may already hold the header without its lines, so check the
// result before using it.
bool readSheet(QSqlDatabase db, qint64 gydid, Sheet *out, bool *found, QString *error)
{
    *out = Sheet{};
    bool have = false;
    QVariantMap head;
    if (!sql::firstRow(db, QString::fromLatin1(kJoinedSelect) + QStringLiteral("WHERE g.gydid = :gydid"),
                       {{QStringLiteral("gydid"), gydid}}, &head, &have, error))
        return false;
    if (found)
        *found = have;
    if (!have)
        return true;
    out->header = head;
    QList<QVariantMap> lines;
    // Sorting by gymxid within gylb gives each stage its lines in ascending key order.
    if (!sql::rows(db,
                   QStringLiteral("SELECT * FROM gydmxb WHERE gydid = :gydid ORDER BY gylb, gymxid"),
                   {{QStringLiteral("gydid"), gydid}}, &lines, error))
        return false;
    for (const QVariantMap &r : lines) {
        const SheetLine l = SheetLine::fromRow(r);
        // A line with a gylb outside the known stages stays in the table but does not appear in
        // the Sheet.
        if (l.gylb >= 1 && l.gylb <= kStageCount)
            out->stage(l.gylb).append(l);
    }
    return true;
}

// MAX yields a row even when no sheet matches; its NULL converts to 0, so 0 means that sh has no
// process sheet.
bool newestProcessSheet(QSqlDatabase db, const QString &sh, qint64 *gydid, QString *error)
{
    QVariantMap row;
    bool have = false;
    if (!sql::firstRow(db, QStringLiteral("SELECT MAX(gydid) AS gydid FROM gydxxb WHERE sh = :sh AND djlb = 0"),
                       {{QStringLiteral("sh"), sh}}, &row, &have, error))
        return false;
    *gydid = have ? row.value(QStringLiteral("gydid")).toLongLong() : 0;
    return true;
}

// Takes kdr from the sheet with the highest key, whatever its kind; an empty table gives an empty
// text and still returns true.
bool newestIssuer(QSqlDatabase db, QString *kdr, QString *error)
{
    QVariantMap row;
    bool have = false;
    if (!sql::firstRow(db,
                       QStringLiteral("SELECT kdr FROM gydxxb WHERE gydid = (SELECT MAX(gydid) FROM gydxxb)"),
                       {}, &row, &have, error))
        return false;
    *kdr = have ? row.value(QStringLiteral("kdr")).toString().trimmed() : QString();
    return true;
}

// Finds dosing sheets by their number alone: for "A12" it lists "A12-1" and "A12-2" but not
// "A123", because the hyphen is part of the pattern.
bool attachedDosingSheets(QSqlDatabase db, const Dialect &dialect, const QString &dh, QList<QVariantMap> *out,
                          QString *error)
{
    out->clear();
    const QString number = dh.trimmed();
    // An empty number would leave the pattern "-%", which matches numbers that belong to no
    // particular sheet.
    if (number.isEmpty())
        return true;
    const QString sqlText = QString::fromLatin1(kJoinedSelect) + QStringLiteral("WHERE g.djlb = 1 AND ")
                            + dialect.likeClause(QStringLiteral("g.dh"), QStringLiteral("dh"));
    // The number is escaped before the wildcard is added, so a percent sign or underscore inside
    // it is matched literally.
    if (!sql::rows(db, sqlText, {{QStringLiteral("dh"), Dialect::likeEscape(number) + QStringLiteral("-%")}}, out,
                   error))
        return false;
    for (QVariantMap &r : *out)
        r.insert(QStringLiteral("rq"), storedDateText(r.value(QStringLiteral("rq"))));
    return true;
}

// Inserts the listed columns and hands back the new key in *gydid. Names that are not header
// columns are skipped silently, unlike in updateHeader.
bool insertHeader(QSqlDatabase db, const Dialect &dialect, const QVariantMap &header, const QStringList &columns,
                  qint64 *gydid, QString *error, bool *keyMissing)
{
    if (keyMissing)
        *keyMissing = false;
    // rq is left to its default, the server's current time.
    QVariantMap values;
    for (const QString &c : columns) {
        if (c == QLatin1String("gydid") || c == QLatin1String("rq") || !headerColumns().contains(c))
            continue;
        values.insert(c, headerValue(header, c));
    }
    QVariant key;
    if (!dialect.insertReturningKey(db, QStringLiteral("gydxxb"), values, QStringLiteral("gydid"), &key, error))
        return false;
    bool ok = false;
    *gydid = key.toLongLong(&ok);
    // The insert itself has reported success at this point, so the row may exist although its key
    // is unknown. keyMissing lets the caller tell this from a failed insert; without a rollback
    // the header could remain without lines.
    if (!ok || *gydid <= 0) {
        if (keyMissing)
            *keyMissing = true;
        if (error)
            *error = QStringLiteral("no key returned");
        return false;
    }
    return true;
}

// Besides the listed columns, each update sets rq and mdate to the server's current time and myhid
// to the given value, whatever the header map holds for them.
bool updateHeader(QSqlDatabase db, const Dialect &dialect, qint64 gydid, const QVariantMap &header,
                  const QStringList &columns, qint64 myhid, QString *error)
{
    QStringList sets = {QStringLiteral("rq = %1").arg(dialect.nowExpr()),
                        QStringLiteral("mdate = %1").arg(dialect.nowExpr()), QStringLiteral("myhid = :myhid")};
    QVariantMap values = {{QStringLiteral("gydid"), gydid}, {QStringLiteral("myhid"), myhid}};
    for (const QString &c : columns) {
        // One unsuitable column rejects the whole update before any SQL runs, so nothing is
        // written in part.
        if (fixedColumns().contains(c) || !headerColumns().contains(c)) {
            if (error)
                *error = QStringLiteral("column %1 is not updated").arg(c);
            return false;
        }
        sets << QStringLiteral("%1 = :%1").arg(c);
        values.insert(c, headerValue(header, c));
    }
    int affected = 0;
    if (!sql::run(db, QStringLiteral("UPDATE gydxxb SET %1 WHERE gydid = :gydid").arg(sets.join(QStringLiteral(", "))),
                  values, &affected, error))
        return false;
    // An UPDATE that matches no row is no SQL error, so the count is what reveals a sheet that has
    // been deleted meanwhile.
    if (affected != 1) {
        if (error)
            *error = QStringLiteral("sheet %1 not found").arg(gydid);
        return false;
    }
    return true;
}

// No count is requested, so a sheet without lines also gives true.
bool deleteLines(QSqlDatabase db, qint64 gydid, QString *error)
{
    return sql::run(db, QStringLiteral("DELETE FROM gydmxb WHERE gydid = :gydid"), {{QStringLiteral("gydid"), gydid}},
                    nullptr, error);
}

// Prepares a new statement on every call; for many lines, keep one LineInsert and let it reuse its
// statements.
bool insertLine(QSqlDatabase db, qint64 gydid, const SheetLine &line, int gylb, QString *error)
{
    return LineInsert(db, 1).insert(gydid, line, gylb, error);
}

LineInsert::LineInsert(QSqlDatabase db, int chunkRows)
    : m_db(db)
    , m_chunkRows(std::max(1, chunkRows))
{
}

// Each line binds ten values, one per entry of lineColumns, so the dialect is asked for its row
// limit at that width.
int LineInsert::chunkRows(const Dialect &dialect) { return dialect.maxInsertRows(int(lineColumns().size())); }

// Keeps one statement per row count: chunks of 10, 10 and 5 rows prepare two statements, and the
// second chunk reuses the first. A statement that fails to prepare is not kept, so a later call
// tries again.
QSqlQuery *LineInsert::prepared(int rows, QString *error)
{
    for (auto &[n, q] : m_queries)
        if (n == rows)
            return &q;
    QSqlQuery q(m_db);
    if (!sql::prepare(q, Dialect::multiRowInsertSql(QStringLiteral("gydmxb"), lineColumns(), rows), error))
        return nullptr;
    m_queries.emplace_back(rows, std::move(q));
    return &m_queries.back().second;
}

// The caller must ensure that from + count stays within lines, as nothing is checked here. Three
// lines bind 30 values, all of the first line before those of the second.
bool LineInsert::insertChunk(qint64 gydid, const QList<StoredLine> &lines, qsizetype from, int count,
                             QString *error)
{
    QSqlQuery *q = prepared(count, error);
    if (!q)
        return false;
    // Row by row, as the statement's placeholders stand.
    QVariantList values;
    values.reserve(count * lineColumns().size());
    for (int i = 0; i < count; ++i)
        appendLineValues(&values, gydid, lines.at(from + i));
    return sql::execPreparedInOrder(*q, values, error);
}

// The stage stored is the gylb argument; the line's own gylb is ignored.
bool LineInsert::insert(qint64 gydid, const SheetLine &line, int gylb, QString *error)
{
    return insertChunk(gydid, {{line, gylb}}, 0, 1, error);
}

// A line without a model is dropped even with keepZero, which only decides about lines whose scyl
// reads as zero.
bool lineIsStored(const SheetLine &line, bool keepZero)
{
    if (!line.hasModel())
        return false;
    return keepZero || !numberOf(line.scyl).isZero();
}

SheetTransaction::SheetTransaction(QSqlDatabase db, const Dialect &dialect) : m_db(db), m_dialect(dialect) {}

// Leaving the scope without a successful commit undoes the work, so early returns on errors need
// no rollback of their own.
SheetTransaction::~SheetTransaction()
{
    if (m_active)
        rollback();
}

bool SheetTransaction::begin(QString *error)
{
    // A second begin joins the running transaction instead of nesting, so the first commit ends it
    // for both.
    if (m_active)
        return true;
    m_active = sql::run(m_db, m_dialect.beginSql(), {}, nullptr, error);
    return m_active;
}

bool SheetTransaction::commit(QString *error)
{
    if (!m_active) {
        if (error)
            *error = QStringLiteral("no transaction");
        return false;
    }
    if (m_dialect.commit(m_db, error)) {
        m_active = false;
        return true;
    }
    // A failed commit ends the transaction here. The rollback gets no error argument, so the text
    // from the commit is kept.
    rollback();
    return false;
}

void SheetTransaction::rollback()
{
    if (!m_active)
        return;
    sql::run(m_db, m_dialect.rollbackSql());
    // Cleared whether or not the rollback statement succeeded, so the destructor does not send it
    // again.
    m_active = false;
}

} // namespace rv::sheets
