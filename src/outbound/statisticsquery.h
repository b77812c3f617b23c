#pragma once
// What the two statistics share: the date range of their queries, the
// printer of the workstation, and the reading of a summed amount.
#include "core/decimal.h"
#include "core/outcome.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace rv {
class Dialect;
}

namespace rv::outbound {

// The date range of a query: with byDate, the sheets whose rq lies between
// the from-date and the day after the to-date, both ends included.
struct DateRange {
    bool byDate = true;
    QDate from = QDate::currentDate();
    QDate to = QDate::currentDate();

    // " AND h.rq >= :d1 AND h.rq <= :d2" with its bounds in *params, or
    // nothing when the range is off.
    QString condition(const Dialect &dialect, QVariantMap *params) const;
    // The subtitle's start: from-date, " ～ ", to-date; or "全部日期".
    QString subtitle() const;
};

// A summed amount as the query returns it (text of an exact sum), held to the
// decimals each of its terms was rounded to.
Decimal sumOf(const QVariant &value, int decimals);

// The workstation's printer name, trimmed; empty prints on the printer in use.
QString workstationPrinter();

// The text shown when there is nothing to print or to export.
QString nothingToPrint();
QString nothingToExport();
// What a statistics query that fails tells its window.
Outcome queryFailed();
// A print that failed, with the reason.
Outcome printFailed(const QString &error);

} // namespace rv::outbound
