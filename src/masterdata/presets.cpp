/*
 * Reads, counts and deletes auxiliary presets, which exist as rows of fljsbN sharing one stage and
 * preset name, with no header record of their own. Reads that need material data join clxxb, so a
 * line whose material is gone does not appear, while the count and the deletion work on fljsbN
 * alone. Pair lookups trim both the stored columns and the bound values. The read functions clear
 * their output before the query runs, so a failure does not leave old entries behind. Callers get
 * either an Outcome with a message to show or a bool with the driver's text.
 */
#include "masterdata/presets.h"
#include "core/collation.h"
#include "db/session.h"
#include "db/sql.h"
#include "masterdata/masterlist.h"

#include <algorithm>

namespace rv::masterdata {

using namespace presettable;

namespace {

// kPairWhere on the preset rows f of a join.
const QString kJoinedPairWhere = QStringLiteral("LTRIM(RTRIM(f.gx)) = :gx AND LTRIM(RTRIM(f.lx)) = :lx");

// The amount stays text as stored; a NULL column becomes an empty string, while clid keeps its
// database type.
PresetLine lineOf(const QVariantMap &r)
{
    return {r.value(kClid), r.value(kBh).toString(), r.value(kMc).toString(), r.value(kDw).toString(),
            r.value(kSl).toString()};
}

} // namespace

// Trims the values because kPairWhere and kJoinedPairWhere trim the columns: asking for "D " binds
// "D", which finds rows stored as either. An untrimmed value would match nothing.
QVariantMap presettable::pairParams(const PresetName &p)
{
    return {{kGx, p.gx.trimmed()}, {kLx, p.lx.trimmed()}};
}

// The statement has no ORDER BY, so callers must not count on a line order. With auxiliariesOnly
// false, lines of any material class come back, though still only those whose material exists.
bool presettable::readLines(const PresetName &preset, bool auxiliariesOnly, QList<PresetLine> *out, QString *error)
{
    QString sql = QStringLiteral("SELECT c.clid AS clid, c.bh AS bh, c.mc AS mc, c.dw AS dw, f.sl AS sl "
                                 "FROM fljsbN f INNER JOIN clxxb c ON c.clid = f.clid WHERE ")
        + kJoinedPairWhere;
    // The condition can simply be appended because the statement already ends in its WHERE clause.
    if (auxiliariesOnly)
        sql += QStringLiteral(" AND c.cllb = 1");
    QList<QVariantMap> rows;
    out->clear();
    if (!sql::rows(session().db(), sql, pairParams(preset), &rows, error))
        return false;
    for (const QVariantMap &r : rows)
        out->append(lineOf(r));
    return true;
}

Outcome presettable::readFailed(const QString &error)
{
    return {QStringLiteral("查询数据失败!\n") + error};
}

// These names serve as the keys of namesByStage and are compared exactly with the trimmed gx, so a
// changed spelling here would hide the presets stored under the old one.
const QStringList &Presets::sheetStages()
{
    static const QStringList names{QStringLiteral("染色"), QStringLiteral("煮炼"), QStringLiteral("氧漂"),
                                   QStringLiteral("增白"), QStringLiteral("洗水"), QStringLiteral("中和"),
                                   QStringLiteral("还原清洗")};
    return names;
}

Outcome Presets::names(QList<PresetName> *out)
{
    QList<QVariantMap> rows;
    out->clear();
    QString error;
    if (!sql::rows(session().db(), QStringLiteral("SELECT DISTINCT gx, lx FROM fljsbN"), {}, &rows, &error))
        return readFailed(error);
    for (const QVariantMap &r : rows) {
        // DISTINCT works on the raw text, so "D" and "D " arrive as two rows. Trimming and then
        // checking for duplicates leaves one entry, which stands for both.
        const PresetName p{r.value(kGx).toString().trimmed(), r.value(kLx).toString().trimmed()};
        if (!out->contains(p))
            out->append(p);
    }
    std::sort(out->begin(), out->end(), [](const PresetName &a, const PresetName &b) {
        // The preset name decides only between equal stage names.
        return a.gx != b.gx ? pinyinLess(a.gx, b.gx) : pinyinLess(a.lx, b.lx);
    });
    return {};
}

Outcome Presets::lines(const PresetName &preset, QList<PresetLine> *out)
{
    QString error;
    return readLines(preset, true, out, &error) ? Outcome() : readFailed(error);
}

// Through the trimmed comparison this also removes rows stored with padded names, matching the
// single entry that names() shows for them.
Outcome Presets::remove(const PresetName &preset)
{
    QString error;
    if (!sql::run(session().db(), QStringLiteral("DELETE FROM fljsbN WHERE ") + kPairWhere, pairParams(preset),
                  nullptr, &error))
        return {QStringLiteral("删除数据失败!\n") + error};
    return {};
}

QString Presets::deleteQuestion(const PresetName &preset)
{
    return QStringLiteral("工序:") + preset.gx + QStringLiteral("\n类型:") + preset.lx
         + QStringLiteral("\n\n确实要删除这个类型吗？");
}

QString Presets::noPresetText()
{
    return QStringLiteral("请先在左边表格内选定一行!");
}

// The names are passed on untrimmed, exactly as gxb holds them.
bool Presets::stages(QStringList *out, QString *error)
{
    QList<QVariantMap> rows;
    out->clear();
    if (!sql::rows(session().db(), QStringLiteral("SELECT gx FROM gxb ORDER BY gxid"), {}, &rows, error))
        return false;
    for (const QVariantMap &r : rows)
        out->append(r.value(kGx).toString());
    return true;
}

bool Presets::count(const PresetName &preset, int *n, QString *error)
{
    return countRows(QStringLiteral("SELECT COUNT(*) AS n FROM fljsbN WHERE ") + kPairWhere, pairParams(preset), n,
                     error);
}

bool Presets::namesByStage(QHash<QString, QStringList> *out, QString *error)
{
    out->clear();
    // The stages are entered before the query, so even a failed read leaves the sheet stages
    // present, each with an empty list.
    for (const QString &s : sheetStages())
        out->insert(s, {});
    QList<QVariantMap> rows;
    if (!sql::rows(session().db(), QStringLiteral("SELECT DISTINCT gx, lx FROM fljsbN"), {}, &rows, error))
        return false;
    for (const QVariantMap &r : rows) {
        const QString lx = r.value(kLx).toString().trimmed();
        // A stage that is not a key of the hash is skipped rather than added. The contains test
        // folds names that differ only in padding.
        if (auto it = out->find(r.value(kGx).toString().trimmed()); it != out->end() && !it->contains(lx))
            it->append(lx);
    }
    for (QStringList &names : *out)
        sortPinyin(names);
    return true;
}

// Unlike lines(), this does not filter on the material class, so a preset line with a dye would be
// delivered too. The result maps use the sheet's field names, not the column names: bh1 becomes
// clbh1 and sl becomes jbyl.
bool Presets::sheetLines(const QString &gx, const QString &lx, QList<QVariantMap> *out, QString *error)
{
    QList<QVariantMap> rows;
    out->clear();
    if (!sql::rows(session().db(),
                   QStringLiteral("SELECT c.clid AS clid, c.dw AS dw, c.mc AS mc, c.bh1 AS bh1, c.bh AS bh, "
                                  "f.sl AS sl FROM fljsbN f INNER JOIN clxxb c ON c.clid = f.clid WHERE ")
                       + kJoinedPairWhere,
                   pairParams({gx, lx}), &rows, error))
        return false;
    for (const QVariantMap &r : rows)
        out->append({{kClid, r.value(kClid)},
                     {kDw, r.value(kDw).toString()},
                     {QStringLiteral("clmc"), r.value(kMc).toString()},
                     {QStringLiteral("clbh1"), r.value(QStringLiteral("bh1")).toString()},
                     {QStringLiteral("clbh"), r.value(kBh).toString()},
                     {QStringLiteral("jbyl"), r.value(kSl).toString()},
                     {QStringLiteral("zk"), QStringLiteral("1")}});
    return true;
}

} // namespace rv::masterdata
