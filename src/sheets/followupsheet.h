#pragma once
// The follow-up sheet editor jld_add without widgets: dosing (1), repair (2)
// and auxiliary (3) sheets, their working copies, the parent of a dosing
// sheet, loading a colour number, the dye lines with their lookup over the
// locally held dye list, the stage presets, the recomputation, and the save
// in one transaction with the print on save. Its steps return the Outcome the
// window shows, its focus the object name of the box or grid that takes it
// (parent, sh, dyes); the customer-insert failure is "error" under "Error"
// with the question icon.
#include "core/outcome.h"
#include "masterdata/formulas.h"
#include "sheets/parentchooser.h"
#include "sheets/quantities.h"
#include "sheets/sheetmodel.h"
#include "sheets/sheetsave.h"
#include "sheets/sheetworkingcopy.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>

namespace rv {
class Dialect;
}

namespace rv::sheets {

// What the window shows enabled, shown and how it labels itself.
struct FollowUpControls {
    bool kindChoice = true;
    bool parent = true;
    bool colour = false;         // the colour box and the formula chooser
    bool customer = false;       // the customer box
    bool customerChoosers = false; // "..." of customer and fabric composition shown
    bool production = false;     // weight, shift, machine and the stage pages
    bool productText = false;    // product and pieces
    bool productChooser = false;
    bool lineButtons = true;     // "编辑", "新增行", "删除行"
    bool basicShown = true;      // the dye grid's 基本用量 and 折扣 columns
    bool basicEditable = false;
    bool amountTinted = false;   // 生产用量 on the pale cyan background
};

class FollowUpSheet {
public:
    // Dye chooser ylxx with a filter text: the chosen clid, 0 for none.
    using DyeChooser = std::function<int(const QString &filter)>;
    // Parent chooser over several candidates: the chosen gydid, 0 for none.
    using ParentPick = std::function<qint64(const ParentChooser &candidates)>;
    // The stage-line editor on a copy of one stage's lines; true when confirmed.
    using LineEditor = std::function<bool(const QString &stageText, StageLines &lines, int kind, const QString &weight)>;

    FollowUpSheet(QSqlDatabase db, const Dialect &dialect);

    void setDyeChooser(DyeChooser c) { m_dyeChooser = std::move(c); }
    void setParentChooser(ParentPick c) { m_parentChooser = std::move(c); }
    void setLineEditor(LineEditor e) { m_lineEditor = std::move(e); }
    // The workstation's clock (shift by the time of day, the new customer's code).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // The connection test before the transaction; false ends the save.
    void setConnectionTest(std::function<bool()> test) { m_connectionTest = std::move(test); }
    // The key yhid of the logged-in operator.
    void setOperator(qint64 yhid) { m_yhid = yhid; }
    // The rounding mode cxts; unset, the workstation's, read at every recomputation.
    void setRoundingMode(std::function<int()> mode) { m_rounding = std::move(mode); }
    // Prints a saved sheet. Unset: printSheet.
    void setPrinter(std::function<Outcome(qint64 gydid)> p) { m_print = std::move(p); }

    // Opening: a key above 0 edits that sheet, anything else starts a new
    // dosing sheet. A sheet that cannot be read leaves the editor cleared
    // with the save blocked, and the message to show.
    Outcome open(qint64 gydid);

    // --- State.
    int kind() const { return m_kind; }
    bool editing() const { return m_mode == 1; }
    qint64 sheetKey() const { return m_gydid; }
    qint64 parentKey() const { return m_parentKey; }
    // The parent's number as captured when it was copied; a dosing sheet is numbered under it.
    const QString &parentNumber() const { return m_parentNumber; }
    bool blocked() const { return m_blocked; }
    const FollowUpControls &controls() const { return m_controls; }
    QString windowCaption() const;
    // "匹数", or "件数:" when a3 of the settings row is 1 (read at opening).
    const QString &piecesCaption() const { return m_piecesCaption; }
    QString headerTitle() const;
    // "新单", or the number of the sheet last read by key.
    QString numberDisplay() const { return m_number.isEmpty() ? QStringLiteral("新单") : m_number; }
    // The parent box and the colour box as the editor last left them.
    const QString &parentText() const { return m_parentText; }
    const QString &colourText() const { return m_colourText; }

    // The working copy.
    const Sheet &sheet() const { return m_copy.sheet(); }
    const SheetWorkingCopy &copy() const { return m_copy; }
    QString field(const QString &name) const { return m_copy.field(name); }
    // A header box edited by the operator (bc, jh, kdr, cpmc, ps, zl, yswd, ...).
    void setField(const QString &name, const QVariant &value);
    // "日期": the workstation's date, never stored.
    QDate shownDate() const { return m_clock().date(); }
    bool printOnSave() const { return m_printOnSave; }
    void setPrintOnSave(bool on) { m_printOnSave = on; }

    // --- Kind, parent, colour number.
    // Choosing the option already chosen does nothing.
    Outcome chooseKind(int djlb);
    // Leaving the parent number box with its text.
    Outcome leaveParent(const QString &typed);
    // Leaving the colour number box (also after the formula chooser and for kind 3).
    Outcome leaveColour(const QString &typed);
    // The customer and fabric-composition choosers of a "0000" sheet: the
    // chosen key, looked up in the database (0 or a row that is gone empties).
    Outcome takeCustomer(qint64 khid);
    Outcome takeComposition(qint64 blid);
    void takeProduct(const QString &cpmc);

    // --- Dye lines (stage 1).
    const QList<QVariantMap> &dyeList() const { return m_dyes; }
    // Leaving the model cell of a line whose model was remembered on entry.
    void leaveModel(int row, const QString &remembered, const QString &typed);
    // F3 or a double-click: the chooser without a filter.
    void chooseModel(int row);
    // Leaving a cell of a line of stage 1 (dye lines: base amount and
    // factor recompute the sheet, the amount is rewritten as number text)
    // or of stages 2 to 7 (that line alone is computed). A negative number
    // is refused and the line keeps what it held.
    enum class LineCell { Basic, Factor, Amount };
    Outcome leaveCell(int gylb, LineCell cell, int row, const QString &text);
    // An empty line with factor "1" at the end; its row.
    int addLine();
    // Removes the line; the row that becomes current (-1 when none is left).
    int removeLine(int row);
    // "编辑" under the dye grid.
    void editDyeLines();

    // --- Weight and stages 2 to 7.
    // Leaving the weight box: the weight rewritten as the whole number it
    // reads as (the one stored and printed), then the recompute.
    void leaveWeight(const QString &text);
    QStringList presetNames(int gylb) const { return m_copy.presetNames(gylb); }
    QString presetChoice(int gylb) const { return m_presetChoice.at(gylb); }
    bool stageMarked(int gylb) const { return m_copy.inUse(gylb); }
    Outcome choosePreset(int gylb, const QString &name);
    // "编辑" on a stage page.
    void editStage(int gylb);

    // --- Closing buttons.
    // "提交". closeAfterSave() tells whether the window goes afterwards.
    Outcome save();
    bool closeAfterSave() const { return m_closeAfterSave; }
    // The last save's result, and a seam that makes a step of it fail (tests).
    const SaveResult &lastSave() const { return m_lastSave; }
    void setFaultHook(SheetSave::FaultHook hook) { m_hook = std::move(hook); }
    // The issuing masters saved on this workstation, offered as completions.
    static QStringList issuerCompletions();
    // "取消" after the question was answered Yes.
    void cancel();

    // The recompute of the dye lines and stages by the weight.
    void recompute();
    void remarkStages();
    // The load failure that blocks the save; empty when none.
    const QString &loadFailure() const { return m_loadFailure; }

private:
    bool clear(bool atOpening = false);
    // Parent, colour number and number forgotten, and the editor cleared.
    void startOver();
    int chosenRow(const QString &sqlText, qint64 key, QVariantMap *row) const;
    bool readWorking(QString *error);
    void fillIssuer();
    void applyKindControls();
    void afterLoad();
    void takeDye(SheetLine &line, const QVariantMap &dye) const;
    static void emptyLine(SheetLine &line);
    const QVariantMap *dyeByKey(qint64 clid) const;
    bool readDyes();
    int cxts() const;
    Outcome fail(const QString &message);
    bool auxiliarySheet() const;

    QSqlDatabase m_db;
    const Dialect &m_dialect;
    DyeChooser m_dyeChooser;
    ParentPick m_parentChooser;
    LineEditor m_lineEditor;
    std::function<QDateTime()> m_clock;
    std::function<bool()> m_connectionTest;
    std::function<int()> m_rounding;
    std::function<Outcome(qint64)> m_print;
    qint64 m_yhid = 0;

    int m_kind = 1;
    int m_mode = 0;          // l_mode
    qint64 m_gydid = 0;      // l_gydid
    qint64 m_parentKey = 0;  // l_cxgydid
    QString m_parentNumber;  // the copied parent's dh
    QString m_parentText, m_colourText;
    QString m_oldParent, m_oldColour; // olddh, l_oldsh
    QString m_number;
    QString m_piecesCaption = QStringLiteral("匹数");
    bool m_blocked = false;
    QString m_loadFailure;
    bool m_busy = false;
    bool m_printOnSave = true;
    bool m_closeAfterSave = false;
    bool m_placeholder = false; // "0000" loaded
    SheetWorkingCopy m_copy{int(Kind::Dosing)};
    std::array<QString, kStageCount + 1> m_presetChoice;
    SaveResult m_lastSave;
    SheetSave::FaultHook m_hook;
    QList<QVariantMap> m_dyes; // ylxxb_jld
    masterdata::Formula m_formula; // pfxxb_jld
    FollowUpControls m_controls;
};

// The window's stage text for the stage-line editor's title of the dye lines.
QString followUpTitle(int djlb, bool editing);

} // namespace rv::sheets
