#pragma once
// Production amounts of sheet lines, the rounding of dye amounts by the
// workstation's mode, the in-use marks of the auxiliary stages, and the
// presets of auxiliaries the stages are filled from.
#include "core/decimal.h"
#include "sheets/sheetmodel.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace rv::sheets {

// The two editors round dye amounts alike, except above 500 (follow-up
// sheets round there to tens).
enum class DyeBands { Process, FollowUp };

// The workstation's rounding mode cxts, read from its local settings now.
int roundingMode();

// A dye amount rounded by the mode: cxts 0 keeps one decimal below 10 and
// whole numbers from 10; any other mode two decimals up to 50, one up to
// 100, whole numbers above (follow-up sheets: up to 500, then tens).
Decimal roundDye(const Decimal &amount, int cxts, DyeBands bands);

// b x f x w x 10 written as number text, read back and rounded by the mode;
// the stored text (trimmed number text).
QString dyeAmount(const QString &jbyl, const QString &zk, const Decimal &weight, int cxts, DyeBands bands);
// A dye line's amount as it stands (typed), rounded by the mode.
QString roundedDyeText(const QString &scyl, int cxts, DyeBands bands);
// b x f x w with exactly two decimals (stages 2 to 7).
QString auxAmount(const QString &jbyl, const QString &zk, const Decimal &weight);
// b x f x w x 10 with exactly two decimals (stage 8).
QString otherAmount(const QString &jbyl, const QString &zk, const Decimal &weight);

// The amount of one line of the stage on the process-sheet editor; stage 9
// keeps what it holds.
void computeLine(SheetLine &line, int gylb, const Decimal &weight, int cxts);

// The weight box read leniently, and written back as a whole number.
Decimal weightOf(const QString &text);
QString weightText(const QString &text);
// A weight that reads as 0 or less is refused.
bool weightAccepted(const QString &text);

// The process-sheet editor's weight recompute: stage 1 rounded by the mode,
// stages 2 to 8 computed, stage 9 untouched. Returns the rewritten weight text.
QString recomputeProcess(Sheet &sheet, const QString &weight, int cxts);
// The follow-up editor's recompute: nothing on an auxiliary sheet; dye lines
// with a basic amount above 0 computed, every dye line rounded, stages 2 to 7
// computed. The weight stays as typed.
void recomputeFollowUp(Sheet &sheet, int djlb, const QString &weight, int cxts);

// A stage is in use when the sum of its amounts is above 0.
bool stageInUse(const StageLines &lines);

// --- Presets of auxiliaries, per step name.

// The seven step names the sheets look presets up by, stage 9's "染色" first.
const QStringList &presetSteps();
// Per step name: its distinct preset names in the Chinese collation order (as
// the preset window lists them), then one blank entry.
using PresetLists = QMap<QString, QStringList>;
// Reads the preset table once and derives the lists of the seven steps.
bool readPresetLists(QSqlDatabase db, PresetLists *out, QString *error = nullptr);
// The lines of one preset (names compared trimmed), joined with the materials:
// the material's key, unit, name, number and model, the preset's amount as
// basic amount and factor "1", in the order read. A blank name gives none.
bool presetLines(QSqlDatabase db, const QString &step, const QString &name, StageLines *out,
                 QString *error = nullptr);

} // namespace rv::sheets
