#include "sheets/sheets.h"

namespace rv::sheets {

void registerForms() {}

} // namespace rv::sheets
