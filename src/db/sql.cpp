#include "db/sql.h"

#include <QSqlError>
#include <QSqlRecord>

namespace rv::sql {

QVariant bindable(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    QString text = value.toString();
    if (!text.contains(QChar(0)))
        return value;
    return text.remove(QChar(0));
}

bool exec(QSqlQuery &q, const QString &sql, const QVariantMap &params, QString *error)
{
    // Without values there is nothing to bind: run the text as it is (servers
    // do not prepare every kind of statement).
    if (params.isEmpty()) {
        if (!q.exec(sql)) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        return true;
    }
    return prepare(q, sql, error) && execPrepared(q, params, error);
}

bool prepare(QSqlQuery &q, const QString &sql, QString *error)
{
    if (q.prepare(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

bool execPrepared(QSqlQuery &q, const QVariantMap &params, QString *error)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), bindable(it.value()));
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

bool execPreparedInOrder(QSqlQuery &q, const QVariantList &values, QString *error)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, bindable(values.at(i)));
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

QVariantMap rowOf(const QSqlQuery &q)
{
    QVariantMap row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i).toLower(), q.value(i));
    return row;
}

bool rows(QSqlDatabase db, const QString &sql, const QVariantMap &params, QList<QVariantMap> *out,
          QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!exec(q, sql, params, error))
        return false;
    out->clear();
    while (q.next())
        out->append(rowOf(q));
    return true;
}

bool firstRow(QSqlDatabase db, const QString &sql, const QVariantMap &params, QVariantMap *out,
              bool *found, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!exec(q, sql, params, error))
        return false;
    const bool has = q.next();
    if (found)
        *found = has;
    *out = has ? rowOf(q) : QVariantMap();
    return true;
}

bool run(QSqlDatabase db, const QString &sql, const QVariantMap &params, int *affected, QString *error)
{
    QSqlQuery q(db);
    if (!exec(q, sql, params, error))
        return false;
    if (affected)
        *affected = q.numRowsAffected();
    return true;
}

} // namespace rv::sql
