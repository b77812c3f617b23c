#pragma once
// Production sheets: process, dosing, repair and auxiliary sheets.

namespace rv::sheets {

// Registers the sheet windows with the open-or-activate registry.
void registerForms();

} // namespace rv::sheets
