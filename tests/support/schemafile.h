#pragma once
// The schema files of one engine as the program runs them (schema.sql, then
// procedures.sql on the servers, then admin.sql, split on GO lines), read back
// into tables, columns, keys, indexes and routines.
#include "db/connparams.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rv::test {

struct SchemaColumn {
    QString name;     // as written, without quotes
    QString type;     // lower case, a character width left out: "varchar", "decimal(18,4)"
    int width = 0;    // characters of a char, varchar or nvarchar column; 0 for the others
    bool notNull = false;
    bool primaryKey = false;
    bool identity = false; // a key the database assigns
    QString defaultValue;  // as written, blanks collapsed; empty without a default
};

// A unique rule, or an index.
struct SchemaKey {
    QString name; // empty for an unnamed rule
    QString table;
    QStringList columns;
    bool unique = false;
};

struct SchemaTable {
    QString name;
    QList<SchemaColumn> columns; // in file order
    QStringList primaryKey;
    QList<SchemaKey> uniques;
    // By name in any case; null when there is none.
    const SchemaColumn *column(const QString &name) const;
};

struct SchemaFiles {
    QList<SchemaTable> tables; // in file order
    QList<SchemaKey> indexes;
    QStringList routines; // "procedure name", "function name", "view name", "trigger name"
    QStringList inserts;  // the INSERT statements, blanks collapsed
    QString error;        // what could not be read; empty when all was
    const SchemaTable *table(const QString &name) const;
};

SchemaFiles readSchemaFiles(DbKind kind);

} // namespace rv::test
