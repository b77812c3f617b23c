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
    int affected = 0;
    if (!sql::run(db, dialect.counterDrawSql(column), {}, &affected, error))
        return false;
    QList<QVariantMap> rows;
    if (!sql::rows(db, QStringLiteral("SELECT %1 AS c FROM dnbhb").arg(column), {}, &rows, error))
        return false;
    if (rows.isEmpty())
        return fail(error, QStringLiteral("the settings table dnbhb holds no row"));
    if (rows.size() > 1)
        return fail(error, QStringLiteral("the settings table dnbhb holds %1 rows instead of one").arg(rows.size()));
    if (affected != 1)
        return fail(error, QStringLiteral("counter %1 of dnbhb does not hold a number: \"%2\"")
                               .arg(column, rows.first().value(QStringLiteral("c")).toString()));
    *value = rows.first().value(QStringLiteral("c")).toString().trimmed();
    return true;
}

} // namespace rv
