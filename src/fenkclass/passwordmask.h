#pragma once
// Password boxes that echo a chosen character ("#" in most dialogs).
#include <QLineEdit>

namespace rv {

// Sets the box to password echo with that character; the box owns the style.
void maskPassword(QLineEdit *box, QChar mask = QLatin1Char('#'));

} // namespace rv
