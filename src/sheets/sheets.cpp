#include "sheets/sheets.h"

#include "sheets/processsheetwindow.h"

namespace rv::sheets {

void registerForms()
{
    registerProcessSheetEditor();
}

} // namespace rv::sheets
