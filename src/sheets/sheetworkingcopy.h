#pragma once
// The working copy a sheet editor edits: the header row (every gydxxb column
// plus blcf, cpys of the formula and khbh, khmc of the customer), the lines of
// each stage, the preset lists of the auxiliary stages with their in-use
// marks, and the recompute of the amounts from the weight. Shared by the
// process-sheet and the follow-up sheet editors; the kind decides the stages
// a sheet carries and which recompute runs.
#include "sheets/quantities.h"
#include "sheets/sheetmodel.h"

#include <QSqlDatabase>
#include <QVariantMap>
#include <array>
#include <functional>

namespace rv::sheets {

class SheetWorkingCopy {
public:
    explicit SheetWorkingCopy(int djlb = int(Kind::Process));

    int kind() const { return m_kind; }
    // 9 for process sheets, 7 for follow-up sheets.
    int lastStage() const;

    Sheet &sheet() { return m_sheet; }
    const Sheet &sheet() const { return m_sheet; }
    QVariantMap &header() { return m_sheet.header; }
    const QVariantMap &header() const { return m_sheet.header; }
    QString field(const QString &name) const;
    QVariant value(const QString &name) const { return m_sheet.header.value(name); }
    void setField(const QString &name, const QVariant &value) { m_sheet.header.insert(name, value); }
    StageLines &lines(int gylb) { return m_sheet.stage(gylb); }
    const StageLines &lines(int gylb) const { return m_sheet.stage(gylb); }
    bool twoStep() const { return m_sheet.isTwoStep(); }

    // A blank sheet: blank header (pfprt 0), no lines, no stage in use.
    void clear();
    // The load of an editor: the preset lists read again, then the header of
    // gydid with its lines (a blank sheet for 0). A key that is not found
    // also leaves a blank sheet, with *found false. No stage in use.
    // progress is told 1 before the presets, 2 before the sheet, 3 after it.
    bool load(QSqlDatabase db, qint64 gydid, bool *found = nullptr, QString *error = nullptr,
              const std::function<void(int)> &progress = {});
    bool readPresets(QSqlDatabase db, QString *error = nullptr);
    // The names a stage's preset list offers (in the Chinese collation order,
    // then one blank); empty for the stages without presets.
    QStringList presetNames(int gylb) const;

    // The in-use marks of the auxiliary stages 2 to 7 (red tabs).
    bool inUse(int gylb) const;
    void setInUse(int gylb, bool on);
    // A stage is in use when its amounts sum above 0.
    void remark(int gylb);
    void remarkAll();

    // The weight recompute of the kind. Process sheets then re-mark every
    // stage and rewrite the weight as a whole number into zl; follow-up
    // sheets keep the weight as typed and their marks. Returns the weight text as it now stands.
    QString recompute(const QString &weight, int cxts);
    // Leaving a cell of one line of stages 2 to 8: that line alone (the dye
    // lines recompute as a whole through recompute()).
    void recomputeLine(int gylb, int row, const QString &weight, int cxts);
    // A preset chosen in a stage's list: the stage's lines replaced by the
    // preset's, the recompute, and for a name that is not blank the stage
    // in use with temperature "100" and time "30"; a blank name leaves the
    // stage empty and not in use.
    bool choosePreset(QSqlDatabase db, int gylb, const QString &name, const QString &weight, int cxts,
                      QString *error = nullptr);

    // Removes the lines without model from the stage.
    void dropLinesWithoutModel(int gylb);

private:
    int m_kind;
    Sheet m_sheet;
    PresetLists m_presets;
    std::array<bool, kStageCount + 1> m_inUse{};
};

} // namespace rv::sheets
