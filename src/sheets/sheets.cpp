#include "sheets/sheets.h"
#include "sheets/followupsheetlistwindow.h"
#include "sheets/processsheetlistwindow.h"
#include "sheets/processsheetwindow.h"

namespace rv::sheets {

void registerForms()
{
    registerProcessSheetEditor();
    registerProcessSheetList();
    registerFollowUpSheetList();
}

} // namespace rv::sheets
