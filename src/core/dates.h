#pragma once
// Date and time texts: dates yyyy-mm-dd, times on the 24-hour clock.
#include <QDateTime>
#include <QString>

namespace rv {

QString dateText(const QDate &d);           // 2026-12-26
QString dateTimeText(const QDateTime &dt);  // 2026-12-26 08:30:00
QString stampText(const QDateTime &dt);     // 20261226083000
// 9999-12-31 23:59:59, the latest time that every engine stores.
QDateTime latestTime();
// Reads a date or date-time as the engines return it (QDateTime, QDate or text).
QDateTime readDateTime(const QVariant &value);
// The texts above of a value as the engines return it, empty when it is no
// date; read without building a date-time, which costs a time-zone lookup.
QString storedDateText(const QVariant &value);
QString storedDateTimeText(const QVariant &value);
// 星期日 .. 星期六
QString weekdayText(const QDate &d);

} // namespace rv
