#include "db/counter.h"
#include "db/dialect.h"
#include "db/sql.h"

namespace rv {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool drawCounter(QSqlDatabase db, const Dialect &dialect, const QString &column, QString *value, QString *error)
{
    // One statement: the increment gives back the new value, so the settings
    // row, locked from here to the caller's commit, waits for no second one.
    QList<QVariantMap> drawn;
    if (!sql::rows(db, dialect.counterDrawReturningSql(column), {}, &drawn, error))
        return false;
    if (drawn.size() == 1) {
        *value = drawn.first().value(QStringLiteral("c")).toString().trimmed();
        return true;
    }
    // Refused: tell why.
    QList<QVariantMap> rows;
    if (!sql::rows(db, QStringLiteral("SELECT %1 AS c FROM dnbhb").arg(column), {}, &rows, error))
        return false;
    if (rows.isEmpty())
        return fail(error, QStringLiteral("the settings table dnbhb holds no row"));
    if (rows.size() > 1)
        return fail(error, QStringLiteral("the settings table dnbhb holds %1 rows instead of one").arg(rows.size()));
    return fail(error, QStringLiteral("counter %1 of dnbhb does not hold a number: \"%2\"")
                           .arg(column, rows.first().value(QStringLiteral("c")).toString()));
}

} // namespace rv
