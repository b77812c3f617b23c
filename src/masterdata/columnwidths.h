#pragma once
// The widths, in characters, of the text columns that the master-data editors
// write, as the company database declares them (SQLite declares none and
// takes the same limits). Every editor box of such a column is held to it.
#include <QString>

namespace rv::masterdata {

// 0 for a column without a declared width.
int columnWidth(const QString &table, const QString &column);

} // namespace rv::masterdata
