#include "db/dialect.h"
#include "db/sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace rv {

namespace {

const QString kPasswordComment = QStringLiteral(" --password");

struct Insert {
    QString columns, params;
    QVariantMap bound;
};

Insert buildInsert(const QVariantMap &values)
{
    Insert in;
    QStringList cols, params;
    int n = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        cols << it.key();
        const QString p = QStringLiteral("v%1").arg(n++);
        params << QLatin1Char(':') + p;
        in.bound.insert(p, it.value());
    }
    in.columns = cols.join(QStringLiteral(", "));
    in.params = params.join(QStringLiteral(", "));
    return in;
}

// Runs an insert that returns the new key as its one result row.
bool insertReading(QSqlDatabase db, const QString &sql, const QVariantMap &bound, QVariant *key, QString *error)
{
    QSqlQuery q(db);
    if (!sql::exec(q, sql, bound, error))
        return false;
    if (!q.next()) {
        if (error)
            *error = QStringLiteral("no key returned");
        return false;
    }
    *key = q.value(0);
    return true;
}

// INSERT ... RETURNING key, which PostgreSQL and SQLite both take.
bool insertReturning(QSqlDatabase db, const QString &table, const QVariantMap &values, const QString &keyColumn,
                     QVariant *key, QString *error)
{
    const Insert in = buildInsert(values);
    const QString sql = values.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(table, keyColumn)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4").arg(table, in.columns, in.params, keyColumn);
    return insertReading(db, sql, in.bound, key, error);
}

bool readOperator(QSqlQuery &q, QVariantMap *row, bool *found)
{
    *found = q.next();
    if (*found)
        *row = sql::rowOf(q);
    else
        row->clear();
    return true;
}

class SqlServerDialect final : public Dialect {
public:
    DbKind kind() const override { return DbKind::SqlServer; }
    QString qtDriver() const override { return QStringLiteral("QODBC"); }
    QString nowExpr() const override { return QStringLiteral("GETDATE()"); }
    QString beginSql() const override { return QStringLiteral("BEGIN TRANSACTION"); }
    QString numExpr(const QString &c) const override
    {
        return QStringLiteral("COALESCE(TRY_CAST(LTRIM(RTRIM(%1)) AS decimal(28,8)), 0)").arg(c);
    }
    QString counterNextExpr(const QString &c) const override
    {
        return QStringLiteral("CAST(CAST(%1 AS bigint) + 1 AS varchar(20))").arg(c);
    }
    bool insertReturningKey(QSqlDatabase db, const QString &table, const QVariantMap &values,
                            const QString &keyColumn, QVariant *key, QString *error) const override
    {
        const Insert in = buildInsert(values);
        const QString sql = values.isEmpty()
            ? QStringLiteral("INSERT INTO %1 OUTPUT INSERTED.%2 DEFAULT VALUES").arg(table, keyColumn)
            : QStringLiteral("INSERT INTO %1 (%2) OUTPUT INSERTED.%3 VALUES (%4)")
                  .arg(table, in.columns, keyColumn, in.params);
        return insertReading(db, sql, in.bound, key, error);
    }
    bool yhdl(QSqlDatabase db, const QString &code, QVariantMap *row, bool *found,
              QString *error) const override
    {
        QSqlQuery q(db);
        if (!sql::exec(q, QStringLiteral("EXEC yhdl :yhbh") + kPasswordComment,
                       {{QStringLiteral("yhbh"), code.trimmed()}}, error))
            return false;
        return readOperator(q, row, found);
    }
    bool xYhver(QSqlDatabase db, const QString &lip, const QString &nip, const QString &hname,
                const QString &yhmc, const QString &ver, int flag, bool withComment,
                QString *error) const override
    {
        QSqlQuery q(db);
        return sql::exec(q,
                         QStringLiteral("EXEC x_yhver :lip, :nip, :hname, :yhmc, :ver, :flag")
                             + (withComment ? kPasswordComment : QString()),
                         {{QStringLiteral("lip"), lip}, {QStringLiteral("nip"), nip},
                          {QStringLiteral("hname"), hname}, {QStringLiteral("yhmc"), yhmc},
                          {QStringLiteral("ver"), ver}, {QStringLiteral("flag"), flag}},
                         error);
    }
};

class PostgreSqlDialect final : public Dialect {
public:
    DbKind kind() const override { return DbKind::PostgreSql; }
    QString qtDriver() const override { return QStringLiteral("QPSQL"); }
    QString nowExpr() const override { return QStringLiteral("LOCALTIMESTAMP(0)"); }
    QString beginSql() const override { return QStringLiteral("BEGIN"); }
    QString numExpr(const QString &c) const override
    {
        return QStringLiteral("COALESCE(CAST(NULLIF(TRIM(substring(CAST(%1 AS text) from "
                              "'^\\s*[-+]?[0-9]*[.]?[0-9]+')), '') AS numeric), 0)")
            .arg(c);
    }
    QString counterNextExpr(const QString &c) const override
    {
        return QStringLiteral("CAST(CAST(%1 AS bigint) + 1 AS varchar)").arg(c);
    }
    bool insertReturningKey(QSqlDatabase db, const QString &table, const QVariantMap &values,
                            const QString &keyColumn, QVariant *key, QString *error) const override
    {
        return insertReturning(db, table, values, keyColumn, key, error);
    }
    bool yhdl(QSqlDatabase db, const QString &code, QVariantMap *row, bool *found,
              QString *error) const override
    {
        QSqlQuery q(db);
        if (!sql::exec(q, QStringLiteral("SELECT * FROM yhdl(:yhbh)") + kPasswordComment,
                       {{QStringLiteral("yhbh"), code.trimmed()}}, error))
            return false;
        return readOperator(q, row, found);
    }
    bool xYhver(QSqlDatabase db, const QString &lip, const QString &nip, const QString &hname,
                const QString &yhmc, const QString &ver, int flag, bool withComment,
                QString *error) const override
    {
        QSqlQuery q(db);
        return sql::exec(q,
                         QStringLiteral("SELECT x_yhver(CAST(:lip AS varchar), CAST(:nip AS varchar), "
                                        "CAST(:hname AS varchar), CAST(:yhmc AS varchar), "
                                        "CAST(:ver AS varchar), CAST(:flag AS integer))")
                             + (withComment ? kPasswordComment : QString()),
                         {{QStringLiteral("lip"), lip}, {QStringLiteral("nip"), nip},
                          {QStringLiteral("hname"), hname}, {QStringLiteral("yhmc"), yhmc},
                          {QStringLiteral("ver"), ver}, {QStringLiteral("flag"), flag}},
                         error);
    }
};

// SQLite has no stored procedures: the client runs the same statements.
class SqliteDialect final : public Dialect {
public:
    DbKind kind() const override { return DbKind::Sqlite; }
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    QString nowExpr() const override { return QStringLiteral("datetime('now', 'localtime')"); }
    QString beginSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString numExpr(const QString &c) const override
    {
        return QStringLiteral("CAST(TRIM(%1) AS NUMERIC)").arg(c);
    }
    QString counterNextExpr(const QString &c) const override
    {
        return QStringLiteral("CAST(CAST(%1 AS INTEGER) + 1 AS TEXT)").arg(c);
    }
    bool insertReturningKey(QSqlDatabase db, const QString &table, const QVariantMap &values,
                            const QString &keyColumn, QVariant *key, QString *error) const override
    {
        return insertReturning(db, table, values, keyColumn, key, error);
    }
    bool yhdl(QSqlDatabase db, const QString &code, QVariantMap *row, bool *found,
              QString *error) const override
    {
        QSqlQuery q(db);
        if (!sql::exec(q,
                       QStringLiteral("SELECT yhxxb.*, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') "
                                      "AS dlsj FROM yhxxb WHERE yhbh = :yhbh")
                           + kPasswordComment,
                       {{QStringLiteral("yhbh"), code.trimmed()}}, error))
            return false;
        return readOperator(q, row, found);
    }
    bool xYhver(QSqlDatabase db, const QString &lip, const QString &nip, const QString &hname,
                const QString &yhmc, const QString &ver, int flag, bool withComment,
                QString *error) const override
    {
        QSqlQuery q(db);
        return sql::exec(q,
                         QStringLiteral("INSERT INTO yhvar (lip, nip, hname, yhmc, ver, flag, sj) "
                                        "VALUES (:lip, :nip, :hname, :yhmc, :ver, :flag, "
                                        "datetime('now', 'localtime')) "
                                        "ON CONFLICT (hname) DO UPDATE SET lip = excluded.lip, "
                                        "nip = excluded.nip, yhmc = excluded.yhmc, ver = excluded.ver, "
                                        "flag = excluded.flag, sj = excluded.sj")
                             + (withComment ? kPasswordComment : QString()),
                         {{QStringLiteral("lip"), lip}, {QStringLiteral("nip"), nip},
                          {QStringLiteral("hname"), hname}, {QStringLiteral("yhmc"), yhmc},
                          {QStringLiteral("ver"), ver}, {QStringLiteral("flag"), flag}},
                         error);
    }
};

} // namespace

std::unique_ptr<Dialect> Dialect::create(DbKind kind)
{
    switch (kind) {
    case DbKind::PostgreSql:
        return std::make_unique<PostgreSqlDialect>();
    case DbKind::Sqlite:
        return std::make_unique<SqliteDialect>();
    case DbKind::SqlServer:
        break;
    }
    return std::make_unique<SqlServerDialect>();
}

QString Dialect::likeEscape(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString Dialect::likeContains(const QString &text)
{
    return QLatin1Char('%') + likeEscape(text) + QLatin1Char('%');
}

QString Dialect::likeClause(const QString &column, const QString &param) const
{
    return QStringLiteral("%1 LIKE :%2 ESCAPE '\\'").arg(column, param);
}

} // namespace rv
