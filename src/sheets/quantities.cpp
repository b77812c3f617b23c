/*
 * Turns basic amount, factor and weight into production amounts, and supplies the preset lists and
 * lines that stages are filled from. Inputs arrive as text, are multiplied as Decimal and go back
 * into the lines as text. The two recompute functions walk a sheet stage by stage and write the
 * results into its lines; both take the rounding mode as a parameter, so the caller reads it
 * beforehand. The preset functions clear their output before querying, so a failed read leaves it
 * empty.
 */
#include "sheets/quantities.h"

#include "core/collation.h"
#include "core/numtext.h"
#include "db/session.h"
#include "db/sql.h"
#include "local/localstore.h"

#include <QSet>

namespace rv::sheets {

namespace {

// Written as number text (six decimals at most) and read back.
Decimal throughNumberText(const Decimal &v) { return Decimal::lenient(cl(v)); }

// The trimmed text is what a line stores.
QString numberText(const Decimal &v) { return cl(v).trimmed(); }

Decimal product(const QString &jbyl, const QString &zk, const Decimal &weight)
{
    return numberOf(jbyl) * numberOf(zk) * weight;
}

} // namespace

int roundingMode()
{
    // An open local store with a settings row wins; otherwise the session's options answer. A
    // missing cxts reads as 0, which is itself a valid mode.
    Session &s = session();
    if (s.local && s.local->isOpen()) {
        const QVariantMap row = s.local->sysconfRow();
        if (!row.isEmpty())
            return row.value(QStringLiteral("cxts")).toInt();
    }
    return s.sys_option.value(QStringLiteral("cxts")).toInt();
}

Decimal roundDye(const Decimal &amount, int cxts, DyeBands bands)
{
    // The band is picked from the amount before rounding, so with cxts 0 an amount of 9.96 still
    // takes the one-decimal branch and becomes 10.0.
    const Decimal a = throughNumberText(amount);
    if (cxts == 0)
        return a.rounded(a < Decimal(10) ? 1 : 0);
    if (a <= Decimal(50))
        return a.rounded(2);
    if (a <= Decimal(100))
        return a.rounded(1);
    if (bands == DyeBands::Process || a <= Decimal(500))
        return a.rounded(0);
    // Above 500 on a follow-up sheet: 523 becomes 52.3, then 52, then 520. A process sheet has
    // already returned 523 from the branch before.
    return (a / Decimal(10)).rounded(0) * Decimal(10);
}

QString dyeAmount(const QString &jbyl, const QString &zk, const Decimal &weight, int cxts, DyeBands bands)
{
    // Example: basic amount 0.523, factor 1 and weight 100 give 52.3, times 10 is 523, which is
    // then rounded by mode and band.
    return numberText(roundDye(product(jbyl, zk, weight) * Decimal(10), cxts, bands));
}

QString roundedDyeText(const QString &scyl, int cxts, DyeBands bands)
{
    return numberText(roundDye(numberOf(scyl), cxts, bands));
}

QString auxAmount(const QString &jbyl, const QString &zk, const Decimal &weight)
{
    return product(jbyl, zk, weight).toFixed(2);
}

QString otherAmount(const QString &jbyl, const QString &zk, const Decimal &weight)
{
    return (product(jbyl, zk, weight) * Decimal(10)).toFixed(2);
}

void computeLine(SheetLine &line, int gylb, const Decimal &weight, int cxts)
{
    if (gylb == kDyeStage)
        line.scyl = dyeAmount(line.jbyl, line.zk, weight, cxts, DyeBands::Process);
    else if (isAuxStage(gylb))
        line.scyl = auxAmount(line.jbyl, line.zk, weight);
    else if (gylb == kOtherStage)
        line.scyl = otherAmount(line.jbyl, line.zk, weight);
}

Decimal weightOf(const QString &text) { return numberOf(text); }

QString weightText(const QString &text) { return weightOf(text).toFixed(0); }

bool weightAccepted(const QString &text) { return weightOf(text) > Decimal(0); }

QString recomputeProcess(Sheet &sheet, const QString &weight, int cxts)
{
    // The lines are computed with the weight as read, while the returned text is whole: "120.4"
    // computes with 120.4 and returns "120".
    const Decimal w = weightOf(weight);
    for (int st = kDyeStage; st <= kOtherStage; ++st)
        for (SheetLine &l : sheet.stage(st))
            computeLine(l, st, w, cxts);
    return weightText(weight);
}

void recomputeFollowUp(Sheet &sheet, int djlb, const QString &weight, int cxts)
{
    if (djlb == int(Kind::Auxiliary))
        return;
    const Decimal w = weightOf(weight);
    for (SheetLine &l : sheet.stage(kDyeStage)) {
        // A line without a positive basic amount keeps its typed amount and just goes through the
        // rounding that follows.
        if (numberOf(l.jbyl) > Decimal(0))
            l.scyl = numberText(product(l.jbyl, l.zk, w) * Decimal(10));
        l.scyl = roundedDyeText(l.scyl, cxts, DyeBands::FollowUp);
    }
    // Stages 8 and 9 lie outside both loops and keep their amounts.
    for (int st = 2; st <= 7; ++st)
        for (SheetLine &l : sheet.stage(st))
            l.scyl = auxAmount(l.jbyl, l.zk, w);
}

bool stageInUse(const StageLines &lines)
{
    // It is the sum that counts, not the presence of lines: a stage whose lines all hold 0 is not
    // in use.
    Decimal sum;
    for (const SheetLine &l : lines)
        sum += numberOf(l.scyl);
    return sum > Decimal(0);
}

const QStringList &presetSteps()
{
    static const QStringList steps = {QString::fromUtf8("染色"), QString::fromUtf8("煮炼"),
                                      QString::fromUtf8("氧漂"), QString::fromUtf8("增白"),
                                      QString::fromUtf8("洗水"), QString::fromUtf8("中和"),
                                      QString::fromUtf8("还原清洗")};
    return steps;
}

bool readPresetLists(QSqlDatabase db, PresetLists *out, QString *error)
{
    out->clear();
    QList<QVariantMap> rows;
    if (!sql::rows(db, QStringLiteral("SELECT gx, lx FROM fljsbN"), {}, &rows, error))
        return false;
    // Names are trimmed before they enter the set, so entries that differ just in outer blanks
    // become one. Steps outside presetSteps() are gathered here but not passed on.
    QMap<QString, QSet<QString>> names;
    for (const QVariantMap &r : rows)
        names[r.value(QStringLiteral("gx")).toString().trimmed()].insert(
            r.value(QStringLiteral("lx")).toString().trimmed());
    for (const QString &step : presetSteps()) {
        const QSet<QString> set = names.value(step);
        QStringList list(set.cbegin(), set.cend());
        // Blank names go first, so the one appended after sorting is the sole blank and stands
        // last. A step without presets still gets a list holding that blank.
        list.removeAll(QString());
        sortPinyin(list);
        list.append(QString());
        out->insert(step, list);
    }
    return true;
}

bool presetLines(QSqlDatabase db, const QString &step, const QString &name, StageLines *out, QString *error)
{
    out->clear();
    const QString lx = name.trimmed();
    if (lx.isEmpty())
        return true;
    QList<QVariantMap> rows;
    // The inner join leaves out preset rows whose material no longer exists in clxxb.
    if (!sql::rows(db,
                   QStringLiteral("SELECT c.clid AS clid, c.dw AS dw, c.mc AS mc, c.bh1 AS bh1, c.bh AS bh, f.sl AS sl "
                                  "FROM fljsbN f INNER JOIN clxxb c ON c.clid = f.clid "
                                  "WHERE f.gx = :gx AND f.lx = :lx"),
                   {{QStringLiteral("gx"), step.trimmed()}, {QStringLiteral("lx"), lx}}, &rows, error))
        return false;
    for (const QVariantMap &r : rows) {
        SheetLine l;
        l.clid = r.value(QStringLiteral("clid")).toLongLong();
        l.dw = r.value(QStringLiteral("dw")).toString();
        l.clmc = r.value(QStringLiteral("mc")).toString();
        l.clbh1 = r.value(QStringLiteral("bh1")).toString();
        l.clbh = r.value(QStringLiteral("bh")).toString();
        l.jbyl = r.value(QStringLiteral("sl")).toString();
        // With factor 1 the product is basic amount times weight. The amount scyl is not set here;
        // it has to be computed afterwards.
        l.zk = QStringLiteral("1");
        out->append(l);
    }
    return true;
}

} // namespace rv::sheets
