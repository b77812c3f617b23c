#pragma once
// The process-sheet editor gyd_add without its widgets: opening a new or a
// stored sheet, loading by colour number (the newest sheet of that colour
// number as template with the formula laid over it), the choosers' results,
// which fields are usable, the checks of "提交", the "0000" customer, the save
// with print on save, and the preview copies. Its steps return the Outcome
// the window shows, its focus the object name of the box or grid (gridN for
// stage N) that takes it; status texts go through the UI services.
#include "core/outcome.h"
#include "report/reportdata.h"
#include "sheets/printrows.h"
#include "sheets/sheetsave.h"
#include "sheets/sheetworkingcopy.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace rv::sheets {

class ProcessSheet {
public:
    using Clock = std::function<QDateTime()>;

    // Which controls the operator can use; the window follows it.
    struct Usable {
        bool colour = true, formulaChooser = true, customerBox = false, customerChooser = true;
        bool weight = false, shift = false, machine = false, product = false, productChooser = false;
        bool pieces = false, tabs = false, compositionChooser = false, dyeTemp = false, dyeTime = true;
        bool firstTime = true, scouringPresets = true;
    };

    ProcessSheet();

    // Workstation time, for the shift and a new customer's code.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock(); }

    // The opening of gyd_add: settings row, load, and for a stored sheet the
    // editing state. Not ok when the sheet cannot be read.
    Outcome open(qint64 gydid);
    // The load of the editor ("new"): the working copies for key() afresh.
    Outcome load();

    qint64 key() const { return m_gydid; }
    bool isNew() const { return m_gydid == 0; }
    bool isFollowUp() const { return false; }
    SheetWorkingCopy &copy() { return m_copy; }
    const SheetWorkingCopy &copy() const { return m_copy; }
    QString field(const QString &name) const { return m_copy.field(name); }
    void setField(const QString &name, const QVariant &value) { m_copy.setField(name, value); }
    const Usable &usable() const { return m_usable; }
    // Counts the loads, so the window knows when to show the first tab and
    // blank preset lists again.
    int loadCount() const { return m_loads; }

    QString title() const;
    QString heading() const;
    QString piecesLabel() const;
    // "上次使用日期:" and the date of the stored sheet last loaded, or empty.
    QString lastUsed() const { return m_lastUsed; }
    // "新单", or the number of the edited sheet.
    QString numberLabel() const;
    // The formula's remark beside "染色配方" (settings option a2 1).
    QString formulaRemark() const { return m_remark; }
    // "第二步温度" on a two-step recipe, else "上染温度".
    QString dyeTempLabel() const;
    bool twoStep() const { return m_copy.twoStep(); }
    // The fabric composition chosen on a "0000" sheet (shown, not stored).
    QString composition() const { return m_copy.field(QStringLiteral("blcf")); }
    bool printOnSave() const { return m_print; }
    void setPrintOnSave(bool on) { m_print = on; }

    // The colour-number box took the focus.
    void enterColour(const QString &boxText) { m_oldsh = boxText.trimmed(); }
    // The colour-number box was left (or the formula chooser filled it):
    // loads unless the trimmed text is the one the box held when entered.
    // A colour number without formula: the message, the box emptied (the
    // box's text is field "sh"), focus back in the box.
    Outcome loadColour(const QString &typed);
    // The formula chooser's result (colour number, empty or 0 for none).
    Outcome formulaChosen(const QVariant &result);
    // A customer key from pf_kh (0: nothing chosen).
    bool customerChosen(qint64 khid);
    void productChosen(const QString &name);
    // A composition key from blcf (0: nothing chosen).
    void compositionChosen(int blid);
    QStringList compositions() const;

    // Leaving the weight box, or a dye line's factor cell: every amount.
    void leaveWeight(const QString &typed);
    // Leaving the basic-amount (basic) or factor cell of a line: a dye line
    // recomputes every amount; a line of stages 2 to 8 itself, and leaving
    // the basic amount of stages 2 to 7 re-marks the stage.
    void leaveLineCell(int gylb, int row, bool basic);
    // Enter in the unit cell of an other-materials line: the row that becomes
    // current in *next; refused with "没有输入型号或数量,请检查!" when the line
    // lacks a model or an amount. Past the last line: back to the first when
    // more than six lines are complete, else a blank line is added.
    Outcome enterInOtherUnit(int row, int *next);
    // A preset chosen in a tab's list.
    void choosePreset(int gylb, const QString &name);
    // After the stage-line editor closed on a stage.
    void stageEdited(int gylb);
    // "编辑" of the other materials needs a colour number ("请先输入色号！").
    Outcome otherMaterialsAllowed() const;

    // "取消" after the operator answered Yes: an edited sheet closes
    // (closeAfterSave), a new one is blank again.
    Outcome cancel();

    // "提交": the checks in order, the "0000" customer, the transaction, print
    // on save, then the reset (new) or closeAfterSave (edited).
    Outcome submit();
    // The window goes after the last submit or cancel: an edited sheet was
    // saved (and printed), or cancelled.
    bool closeAfterSave() const { return m_close; }
    // The checks alone (status text cleared on a refusal).
    Outcome check();

    // "打印预览": the preview copies rendered and written to the print table;
    // the data of layout gyd. Not ok when the print table cannot be written.
    // Nothing is stored.
    Outcome preview(report::ReportData *out);
    // The preview copies of the last preview: header and lines.
    const SheetPrint &previewPrint() const { return m_preview; }

    // The last save's result (for tests and the benchmark).
    const SaveResult &lastSave() const { return m_lastSave; }
    void setFaultHook(SheetSave::FaultHook hook) { m_hook = std::move(hook); }
    // Values offered as completions of the issuing master.
    QStringList issuerCompletions() const;

private:
    void afterLoadState();
    bool readFormula(const QString &sh, QList<QVariantMap> *rows);
    bool settleCustomer();

    SheetWorkingCopy m_copy{int(Kind::Process)};
    qint64 m_gydid = 0;
    bool m_editing = false;
    QString m_oldsh;
    QString m_lastUsed;
    QString m_remark;
    bool m_print = true;
    bool m_close = false;
    int m_loads = 0;
    QVariantMap m_dnbhb;
    QList<QVariantMap> m_formula;    // pfxxb_gyd
    qint64 m_olddh = 0;              // gyd_olddh
    QList<QVariantMap> m_compositions; // blcfb_gyd
    Usable m_usable;
    Clock m_clock;
    SaveResult m_lastSave;
    SheetSave::FaultHook m_hook;
    SheetPrint m_preview;
};

// "日班" strictly between 06:30:00 and 18:30:00 (whole seconds), else "夜班".
QString shiftAt(const QTime &time);

} // namespace rv::sheets
