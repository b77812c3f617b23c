#pragma once
// The workstation's printer and paper: the print options row prtset, the
// custom half sheet "DOZAZEV" added to the printer, and the printer setup
// block written into the six report layouts.
#include "core/decimal.h"
#include "core/outcome.h"
#include "report/printers.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QStringList>

#include <optional>

namespace rv {
class LocalStore;
}

namespace rv::shell {

// prtset.op11
enum PaperOption { PaperA4 = 1, PaperDotMatrix = 2, PaperA5 = 3 };

inline const QString kCustomPaper = QStringLiteral("DOZAZEV");

// The layouts that carry the printer setup, in the order they are rewritten.
QStringList setupLayouts();

// Lines of the printer setup block for a paper option (1 to 3).
QStringList setupLines(int option, const QString &printer, const QString &port, int paperNumber);

// 9 for A4, 11 for A5, the first paper whose name begins with "DOZAZEV" for
// the dot-matrix paper; none when that paper is not offered.
std::optional<int> paperNumber(int option, const QList<report::PaperEntry> &papers);

// Centimetres to the inches of the paper form: two decimals divided by 2.542.
Decimal formInches(const Decimal &cm);
// A size field's value as stored: two decimals.
Decimal sizeValue(const Decimal &cm);
// An arrow step of a size field, held within [low, high], two decimals.
Decimal arrowStep(const Decimal &value, int steps, const Decimal &step, const Decimal &low, const Decimal &high);

// The centimetres a size field takes: a range for typing, a narrower one for the arrows.
struct SizeRange {
    Decimal typedLow, typedHigh, arrowLow, arrowHigh;
    Decimal step;
    Decimal stepped(const Decimal &value, int steps) const { return arrowStep(value, steps, step, arrowLow, arrowHigh); }
    bool canStepDown(const Decimal &value) const { return value > arrowLow; }
    bool canStepUp(const Decimal &value) const { return value < arrowHigh; }
};
SizeRange widthRange();
SizeRange heightRange();

// The printers as the drop-down lists them: names upper-cased, a network
// entry (two leading backslashes, either column) with one leading blank.
QList<report::PrinterEntry> listedPrinters(const QList<report::PrinterEntry> &installed);
// Index of the first listed name that begins with the saved name; -1 when
// none, and for an empty saved name.
int findSavedPrinter(const QList<report::PrinterEntry> &listed, const QString &saved);

// Windows 9x by the system's name: one beginning with none of the NT names.
bool isWindows9x(const QString &osName);
// Whether the window shows the Windows 9x hint block.
bool showWin9xHint();
QStringList win9xHintLines();

// The fields of a new prtset row that are not empty or 0: A4, one column of
// kDefaultRows rows.
QVariantMap prtsetDefaults();

// The printer named in prtset, blanks trimmed; empty: the printer in use.
QString printerForPrint(const LocalStore &local);
QString printerForPrint(); // of the session's local tables
// Before a print: makes the prtset printer, when named, the printer in use,
// and returns the name to print on (empty: the printer in use).
QString selectPrinterForPrint();

class PrinterSetup {
public:
    PrinterSetup(LocalStore &local, report::PrinterSystem &printers);

    // Reads prtset and the installed printers; refused when prtset has no row.
    Outcome load();

    // What the window shows after load().
    bool noPrinter() const { return m_listed.isEmpty(); }
    const QList<report::PrinterEntry> &listed() const { return m_listed; }
    QStringList listedNames() const;
    QString inUse() const { return m_inUse; }  // empty when the saved printer is not listed
    QString inUsePort() const { return m_port; }
    Decimal width() const { return m_width; } // centimetres, two decimals
    Decimal height() const { return m_height; }
    bool op6() const { return m_op6; }
    int op7() const { return m_op7; }
    int op11() const { return m_op11; }

    // Bound options, stored at once; a refusal tells nothing and leaves the
    // option as it was.
    Outcome setOp6(bool on);
    // A whole number of rows; refused (nothing stored) for any other text.
    Outcome setOp7(const QString &text);
    Outcome setOp11(int option);

    // The apply of "确定": paper form, paper number, the layouts, prtset; ok
    // when applied, its messages in order. Nothing is written when the
    // printer, the paper or a layout fails.
    Outcome apply(const QString &chosen, const Decimal &widthCm, const Decimal &heightCm);

    // The half sheet: 21.00 by 13.98 centimetres.
    static Decimal defaultWidth();
    static Decimal defaultHeight();
    // Rows per page of a new row: the sheet layout holds this many in each
    // column on the half sheet of the default size.
    static constexpr int kDefaultRows = 30;

private:
    bool store(const QVariantMap &fields, QString *error);

    LocalStore &m_local;
    report::PrinterSystem &m_printers;
    QList<report::PrinterEntry> m_listed;
    QString m_inUse, m_port;
    Decimal m_width = defaultWidth(), m_height = defaultHeight();
    bool m_op6 = false;
    int m_op7 = 0;
    int m_op11 = PaperA4;
};

} // namespace rv::shell
