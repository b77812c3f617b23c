#pragma once
// Outbound sheets: the list (chgl), the editor (chgl_1) and the print (prtchd).
#include "core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace rv::outbound {

// Closing states of a process sheet (gydxxb.ja).
inline QString closedState() { return QStringLiteral("已结案"); }
inline QString openState() { return QStringLiteral("未"); }

// The weight still to ship: weight less what was shipped, never below 0.
Decimal stillToShip(const Decimal &weight, const Decimal &shipped);

// A shipped quantity as the engines return it (number or text), held to the
// four decimals of the column so that a sum of binary numbers reads exactly.
Decimal quantityOf(const QVariant &value);

// Fixed decimals with a thousands separator: 1234.56 with 1 gives "1,234.6".
QString groupedText(const Decimal &value, int decimals);

// A day as the bound of a date range and as a stored outbound date: the day
// at 00:00:00. Bind it through Dialect::timeParam.
QDateTime dayBound(const QDate &day);

} // namespace rv::outbound
