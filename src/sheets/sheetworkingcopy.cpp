/*
 * Keeps one sheet in memory between its load and its save, with every amount derived again from
 * the weight passed in. load() blanks the copy, reads the presets and then takes over the stored
 * sheet, leaving all marks off until remarkAll(), a process recompute or a preset choice sets
 * them. The kind fixed at construction decides which stages survive a load and whether a recompute
 * touches the marks.
 */
#include "sheets/sheetworkingcopy.h"

namespace rv::sheets {

SheetWorkingCopy::SheetWorkingCopy(int djlb)
    : m_kind(djlb)
{
    clear();
}

int SheetWorkingCopy::lastStage() const { return sheets::lastStage(m_kind); }

QString SheetWorkingCopy::field(const QString &name) const
{
    const QVariant v = m_sheet.header.value(name);
    return v.isNull() ? QString() : v.toString();
}

// The preset lists stay, so a cleared sheet can still offer names.
void SheetWorkingCopy::clear()
{
    m_sheet = Sheet{};
    m_sheet.header = blankHeader();
    m_inUse.fill(false);
}

bool SheetWorkingCopy::load(QSqlDatabase db, qint64 gydid, bool *found, QString *error,
                            const std::function<void(int)> &progress)
{
    auto tell = [&](int part) {
        if (progress)
            progress(part);
    };
    clear();
    // Key 0 counts as found even when the presets then fail to read.
    if (found)
        *found = gydid == 0;
    tell(1);
    if (!readPresets(db, error))
        return false;
    tell(2);
    if (gydid == 0) {
        tell(3);
        return true;
    }
    Sheet read;
    bool have = false;
    const bool ok = readSheet(db, gydid, &read, &have, error);
    tell(3);
    if (!ok)
        return false;
    if (found)
        *found = have;
    if (have) {
        m_sheet = read;
        // A follow-up sheet drops stages 8 and 9 here, whatever lines are stored for them.
        for (int st = lastStage() + 1; st <= kStageCount; ++st)
            m_sheet.stage(st).clear();
    }
    return true;
}

bool SheetWorkingCopy::readPresets(QSqlDatabase db, QString *error)
{
    return readPresetLists(db, &m_presets, error);
}

QStringList SheetWorkingCopy::presetNames(int gylb) const
{
    const QString step = stageInfo(gylb).presetStep;
    // A step without presets still gives one blank entry, the choice that empties the stage.
    return step.isEmpty() ? QStringList() : m_presets.value(step, {QString()});
}

// The stage test comes first, so at() never sees an index out of range.
bool SheetWorkingCopy::inUse(int gylb) const { return isAuxStage(gylb) && m_inUse.at(gylb); }

void SheetWorkingCopy::setInUse(int gylb, bool on)
{
    if (isAuxStage(gylb))
        m_inUse.at(gylb) = on;
}

void SheetWorkingCopy::remark(int gylb) { setInUse(gylb, stageInUse(lines(gylb))); }

void SheetWorkingCopy::remarkAll()
{
    for (int st = 2; st <= 7; ++st)
        remark(st);
}

QString SheetWorkingCopy::recompute(const QString &weight, int cxts)
{
    QString w = weight;
    if (m_kind == int(Kind::Process)) {
        w = recomputeProcess(m_sheet, weight, cxts);
        setField(QStringLiteral("zl"), w);
    } else {
        // Follow-up sheets keep their tab marks through a recompute.
        recomputeFollowUp(m_sheet, m_kind, weight, cxts);
        return w;
    }
    remarkAll();
    return w;
}

void SheetWorkingCopy::recomputeLine(int gylb, int row, const QString &weight, int cxts)
{
    // Stage 1 is refused because its lines depend on each other.
    if (gylb < 2 || gylb > kOtherStage || row < 0 || row >= lines(gylb).size())
        return;
    computeLine(lines(gylb)[row], gylb, weightOf(weight), cxts);
}

bool SheetWorkingCopy::choosePreset(QSqlDatabase db, int gylb, const QString &name, const QString &weight, int cxts,
                                    QString *error)
{
    const StageInfo &info = stageInfo(gylb);
    if (!isAuxStage(gylb) || gylb > lastStage())
        return false;
    lines(gylb).clear();
    StageLines preset;
    const bool read = presetLines(db, info.presetStep, name, &preset, error);
    lines(gylb) = preset;
    recompute(weight, cxts);
    const bool chosen = !name.trimmed().isEmpty();
    // Must follow recompute(), which on a process sheet marks by amounts: a preset summing to 0
    // would otherwise end up unmarked.
    setInUse(gylb, chosen);
    if (chosen) {
        setField(info.tempField, QStringLiteral("100"));
        setField(info.timeField, QStringLiteral("30"));
    }
    return read;
}

void SheetWorkingCopy::dropLinesWithoutModel(int gylb)
{
    StageLines &l = lines(gylb);
    l.erase(std::remove_if(l.begin(), l.end(), [](const SheetLine &x) { return !x.hasModel(); }), l.end());
}

} // namespace rv::sheets
