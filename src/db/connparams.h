#pragma once
// Connection values and the connection string that reconnects reuse.
#include <QString>

namespace rv {

enum class DbKind { SqlServer, PostgreSql, Sqlite };

// "sql server" (also empty), "postgresql", "sqlite"; unknown texts give SqlServer
// and clear *known.
DbKind kindFromText(const QString &driver, bool *known = nullptr);
QString kindText(DbKind kind);

struct ConnParams {
    DbKind kind = DbKind::SqlServer;
    QString server;   // host, or host,port; for SQLite unused
    QString database; // database name; for SQLite the file's path
    QString user;
    QString password;
    // The ODBC driver name for SqlServer; the works' form is "sql server".
    QString odbcDriver = QStringLiteral("sql server");
};

// The connection string, with every value plain. For SQL Server it is the
// driver's own string: "driver=sql server;server=S;uid=U;pwd=P;database=D",
// a value braced when it holds ";" or "}" (or starts with "{"). The other kinds
// use the same form with their own driver word, read back by parseHandleString.
QString handleString(const ConnParams &p);
bool parseHandleString(const QString &text, ConnParams *out);

// ODBC brace quoting of one value.
QString odbcValue(const QString &value);

} // namespace rv
