#pragma once
// The document counters of the settings row.
#include <QSqlDatabase>
#include <QString>

namespace rv {

class Dialect;

// Advances the counter column of the settings row dnbhb by one and gives its
// new value, inside the caller's open transaction. Refused (false, the caller
// rolls back) when the column does not hold digits before the increment, when
// the table holds no row or more than one, or when a statement fails.
bool drawCounter(QSqlDatabase db, const Dialect &dialect, const QString &column, QString *value,
                 QString *error = nullptr);

} // namespace rv
