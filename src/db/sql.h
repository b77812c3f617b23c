#pragma once
// Running statements with named parameters.
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>

namespace rv::sql {

// A value as it is bound: a text without its U+0000 characters, which
// PostgreSQL refuses and SQLite keeps, so that every engine stores and
// searches the same text. Other values as they are.
QVariant bindable(const QVariant &value);

// Prepares sql, binds every entry of params as :name (through bindable),
// executes. On failure the driver's text goes to *error.
bool exec(QSqlQuery &q, const QString &sql, const QVariantMap &params = {}, QString *error = nullptr);
// exec in two halves, for a statement prepared once and run later (or many
// times): prepare, then bind every entry of params as :name and execute.
bool prepare(QSqlQuery &q, const QString &sql, QString *error = nullptr);
bool execPrepared(QSqlQuery &q, const QVariantMap &params, QString *error = nullptr);
// The same with the values in the order in which their named placeholders
// stand in the statement, each placeholder once: for statements with very
// many values, whose binding by name costs a search per value.
bool execPreparedInOrder(QSqlQuery &q, const QVariantList &values, QString *error = nullptr);

// The current row of q keyed by lower-case column name.
QVariantMap rowOf(const QSqlQuery &q);

// Runs a statement and returns its rows as maps keyed by lower-case column name.
bool rows(QSqlDatabase db, const QString &sql, const QVariantMap &params, QList<QVariantMap> *out,
          QString *error = nullptr);
// The first row, or an empty map with *found false.
bool firstRow(QSqlDatabase db, const QString &sql, const QVariantMap &params, QVariantMap *out,
              bool *found = nullptr, QString *error = nullptr);
// A statement without result; *affected gets the number of rows it changed.
bool run(QSqlDatabase db, const QString &sql, const QVariantMap &params = {}, int *affected = nullptr,
         QString *error = nullptr);

} // namespace rv::sql
