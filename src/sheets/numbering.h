#pragma once
// Document numbers, drawn from the counters of the settings row (dosing
// sheets: their parent's jlddh) inside the caller's open transaction, so a
// rolled-back save leaves the counter as it was.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace rv {
class Dialect;
}

namespace rv::sheets {

// The kind argument of getdh.
enum class DocKind { Process = 0, Dosing = 1, Repair = 2, Auxiliary = 3, Outbound = 4 };

// The next number of a document of the kind. parent is the number of the
// process or repair sheet a dosing sheet is issued under (trimmed; a value
// that is not text counts as empty). Empty text when no number can be drawn:
// a kind outside 0 to 4, a failed increment or read-back, a settings row or
// a parent that is not there. The caller must then roll back.
QString drawNumber(QSqlDatabase db, const Dialect &dialect, int kind, const QVariant &parent, const QDate &today,
                   QString *error = nullptr);

// drawNumber on the program's connection with the workstation's date.
QString getdh(int kind, const QVariant &parent = {}, QString *error = nullptr);

} // namespace rv::sheets
