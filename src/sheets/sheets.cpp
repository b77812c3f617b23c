#include "sheets/sheets.h"
#include "sheets/followupsheetlistwindow.h"
#include "sheets/processsheetlistwindow.h"

namespace rv::sheets {

void registerForms()
{
    registerProcessSheetList();
    registerFollowUpSheetList();
}

} // namespace rv::sheets
