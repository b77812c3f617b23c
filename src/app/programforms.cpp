/*
 * Ties each form name to the function that opens its window and hands the pairs to the form
 * registry. Most windows bring their own openForm, while several master data lists share one
 * opener that is told which list to show. runGui() calls registerProgramForms() before start-up
 * runs; it walks the table and then installs the login and the menu.
 */
#include "app/programforms.h"
#include "core/forms.h"
#include "masterdata/companyrecordwindow.h"
#include "masterdata/customerchooserwindow.h"
#include "masterdata/customerswindow.h"
#include "masterdata/formulaeditorwindow.h"
#include "masterdata/formulalistwindow.h"
#include "masterdata/masterdata.h"
#include "masterdata/presetswindow.h"
#include "outbound/materialusagewindow.h"
#include "outbound/outboundlistwindow.h"
#include "outbound/shiftoutputwindow.h"
#include "sheets/cleanupwindow.h"
#include "sheets/followupsheetlistwindow.h"
#include "sheets/followupsheetwindow.h"
#include "sheets/processsheetlistwindow.h"
#include "sheets/processsheetwindow.h"
#include "shell/menubar.h"
#include "shell/operatorswindow.h"
#include "shell/optionswindow.h"
#include "shell/panelwindow.h"
#include "shell/passwordwindow.h"
#include "shell/printersetupwindow.h"
#include "shell/shell.h"

namespace rv {

namespace {

// openList() needs the form name besides the arguments, which a FormFactory does not pass. The
// lambda therefore carries the name, and as a copy, because the factory outlives this call.
FormFactory masterList(const QString &form)
{
    return [form](const QVariantList &args) { return masterdata::openList(form, args); };
}

} // namespace

const QList<ProgramForm> &programForms()
{
    using namespace masterdata;
    using namespace outbound;
    using namespace sheets;
    using namespace shell;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A new form needs its line here to be registered; the name and the opener must belong
    // together, as nothing below checks the pairing.
    static const QList<ProgramForm> list{
        // System menu, status bar and start-up
        {forms::Panel, &PanelWindow::openForm},
        {forms::Options, &OptionsWindow::openForm},
        {forms::Operators, &OperatorsWindow::openForm},
        {forms::Password, &PasswordWindow::openForm},
        {forms::PrinterSetup, &PrinterSetupWindow::openForm},
        // 基础资料
        {forms::Compositions, masterList(forms::Compositions)},
        {forms::Dyes, masterList(forms::Dyes)},
        {forms::Auxiliaries, masterList(forms::Auxiliaries)},
        {forms::Customers, &CustomersWindow::openForm},
        {forms::Colours, masterList(forms::Colours)},
        {forms::Products, masterList(forms::Products)},
        {forms::CompanyRecord, &CompanyRecordWindow::openForm},
        // Formulas, presets and sheets
        {forms::FormulaList, &FormulaListWindow::openForm},
        {forms::FormulaEditor, &FormulaEditorWindow::openForm},
        {forms::CustomerChooser, &CustomerChooserWindow::openForm},
        {forms::Presets, &PresetsWindow::openForm},
        {forms::ProcessSheetList, &ProcessSheetListWindow::openForm},
        {forms::ProcessSheet, &ProcessSheetWindow::openForm},
        {forms::FollowUpSheetList, &FollowUpSheetListWindow::openForm},
        {forms::FollowUpSheet, &FollowUpSheetWindow::openForm},
        {forms::Cleanup, &CleanupWindow::openForm},
        // 查询统计 and 出库管理
        {forms::MaterialUsage, &MaterialUsageWindow::openForm},
        {forms::ShiftOutput, &ShiftOutputWindow::openForm},
        {forms::Outbound, &OutboundListWindow::openForm},
    };
    return list;
}

void registerProgramForms()
{
    // Copies name and opener of each entry into the registry, in table order.
    for (const ProgramForm &f : programForms())
        registerForm(f.name, f.open);
    // The login and the menu come after the whole table, so the forms are already known by name
    // when these two steps are installed.
    shell::installLogin();
    shell::installMenu();
}

} // namespace rv
