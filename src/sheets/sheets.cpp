#include "sheets/sheets.h"

#include "sheets/followupsheetwindow.h"

namespace rv::sheets {

void registerForms()
{
    registerFollowUpEditor();
}

} // namespace rv::sheets
