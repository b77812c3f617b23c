/*
 * Gathers the registrations of the process and follow-up sheet editors and lists into one call,
 * run in sequence.
 */
#include "sheets/sheets.h"
#include "sheets/followupsheetlistwindow.h"
#include "sheets/processsheetlistwindow.h"
#include "sheets/processsheetwindow.h"

#include "sheets/followupsheetwindow.h"

namespace rv::sheets {

void registerForms()
{
    registerProcessSheetEditor();
    registerProcessSheetList();
    registerFollowUpSheetList();
    registerFollowUpEditor();
}

} // namespace rv::sheets
