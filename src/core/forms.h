#pragma once
// The names of every form the program opens by name (doform), in one place.
// A form's name is also the object name of the window it opens, unless the
// caller passes a window name of its own (the two material-usage windows).
// The forms are registered together by registerProgramForms (app/programforms.h).
#include <QString>
#include <QStringList>

namespace rv::forms {

// System menu, status bar and start-up
inline const QString Panel = QStringLiteral("main");         // the navigation panel (window c_main)
inline const QString Options = QStringLiteral("set");        // local options
inline const QString Operators = QStringLiteral("x_yhgl");   // operator maintenance
inline const QString Password = QStringLiteral("x_yhgl_2");  // change a password (own or another's)
inline const QString PrinterSetup = QStringLiteral("setprint");

// 基础资料
inline const QString Compositions = QStringLiteral("blcf");  // fabric compositions
inline const QString Dyes = QStringLiteral("ylxx");
inline const QString Auxiliaries = QStringLiteral("flxx");
inline const QString Customers = QStringLiteral("khgl");
inline const QString Colours = QStringLiteral("cpys");       // finished colours
inline const QString Products = QStringLiteral("cpxx");      // product names
inline const QString CompanyRecord = QStringLiteral("bgsxx");

// Formulas, presets and sheets
inline const QString FormulaList = QStringLiteral("pf_gl");
inline const QString FormulaEditor = QStringLiteral("pf_add");
inline const QString CustomerChooser = QStringLiteral("pf_kh");   // the formula editor's customer
inline const QString Presets = QStringLiteral("ysfl");            // presets of auxiliaries
inline const QString ProcessSheetList = QStringLiteral("gyd_gl");
inline const QString ProcessSheet = QStringLiteral("gyd_add");    // the process-sheet editor
inline const QString FollowUpSheetList = QStringLiteral("jld_gl");
inline const QString FollowUpSheet = QStringLiteral("jld_add");   // dosing, repair and auxiliary sheets
inline const QString Cleanup = QStringLiteral("scsj");            // deleting old sheets

// 查询统计 and 出库管理
inline const QString MaterialUsage = QStringLiteral("sjtj");      // detail (p1 0) or summary (p1 1)
inline const QString ShiftOutput = QStringLiteral("cltj");
inline const QString Outbound = QStringLiteral("chgl");

// The two windows the material-usage form opens under names of their own.
inline const QString UsageDetailWindow = QStringLiteral("sjtj_mx");
inline const QString UsageSummaryWindow = QStringLiteral("sjtj_hz");

// Every form above.
inline QStringList all()
{
    return {Panel,   Options, Operators, Password, PrinterSetup, Compositions, Dyes, Auxiliaries,
            Customers, Colours, Products, CompanyRecord, FormulaList, FormulaEditor, CustomerChooser,
            Presets, ProcessSheetList, ProcessSheet, FollowUpSheetList, FollowUpSheet, Cleanup,
            MaterialUsage, ShiftOutput, Outbound};
}

} // namespace rv::forms
