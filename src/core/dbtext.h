#pragma once
// Widths of texts in the double-byte Chinese code page: an ASCII character
// counts one column, any other character two.
#include <QString>

namespace rv {

int dbWidth(const QString &text);
// The first columns of the text; a double-byte character that would straddle
// the last column is left out.
QString dbLeft(const QString &text, int columns);
// The text padded with blanks on the right to the given width (never cut).
QString dbPadRight(const QString &text, int columns);
QString dbPadLeft(const QString &text, int columns);

} // namespace rv
