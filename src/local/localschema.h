#pragma once
#include <QStringList>

namespace rv::localschema {

struct LocalTable {
    const char *name;
    const char *ddl; // CREATE TABLE IF NOT EXISTS ...
};

// Every table of the local file, in creation order.
const QList<LocalTable> &tables();

// Columns of sysconf and prtset as the program names them.
QStringList sysconfColumns();
QStringList prtsetColumns();

} // namespace rv::localschema
