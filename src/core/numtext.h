#pragma once
// The number text of stored quantities, and the lenient reading of amount texts.
#include "core/decimal.h"

#include <QVariant>

namespace rv {

// A value as a number: texts are read leniently (the leading number, 0 when
// there is none), numbers exactly as they print.
Decimal numberOf(const QVariant &value);

// The number text: 0 gives 19 blanks and "0"; any other number is rounded half
// away from zero to six decimals, its trailing zero decimals dropped, and padded
// on the left with blanks to at least 9 characters.
QString cl(const QVariant &value);
QString cl(const Decimal &value);

// cl without the padding: the bare number text that is stored or shown.
QString clTrim(const QVariant &value);

} // namespace rv
