#pragma once
// Making a company database: the schema files of each engine (built into the
// program), the required rows and the operator "ADMIN".
#include "db/connparams.h"

#include <QSqlDatabase>
#include <QStringList>

namespace rv {

// The statements of one schema file (sqlite/schema.sql, ...), split on GO lines.
QStringList schemaStatements(DbKind kind, const QString &file, QString *error);

// Runs the schema, the procedures and the ADMIN row on an open, empty database.
// The ADMIN password must be one the scrambler keeps.
bool createCompanySchema(QSqlDatabase db, DbKind kind, const QString &adminPassword, QString *error);

// Creates a company database from connection values: the SQLite file, or on a
// server the database itself when it does not exist yet. Refuses a database
// that already holds the settings table.
bool initCompanyDatabase(const ConnParams &p, const QString &adminPassword, QString *error);

// A database name that may be put into CREATE DATABASE: letters, digits, "_".
bool isPlainDatabaseName(const QString &name);

} // namespace rv
