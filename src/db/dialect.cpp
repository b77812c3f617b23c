#include "db/dialect.h"
#include "core/dates.h"
#include "db/company.h"
#include "db/sql.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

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
    QString pageSql(const QString &select, const QString &order, bool limited) const override
    {
        return select + QStringLiteral(" ORDER BY ") + order + QStringLiteral(" OFFSET :pageskip ROWS")
               + (limited ? QStringLiteral(" FETCH NEXT :pagerows ROWS ONLY") : QString());
    }

    DbKind kind() const override { return DbKind::SqlServer; }
    QString name() const override { return QStringLiteral("sql server"); }
    QString qtDriver() const override { return QStringLiteral("QODBC"); }
    bool usesOdbcDriverName() const override { return true; }
    bool configure(QSqlDatabase &db, const ConnParams &p, QString *) const override
    {
        // The driver's own connection string; QODBC connects without a prompt.
        db.setDatabaseName(handleString(p));
        return true;
    }
    QString schemaFolder() const override { return QStringLiteral("sqlserver"); }
    QString adminDatabase() const override { return QStringLiteral("master"); }
    QString createDatabaseSql(const QString &name) const override
    {
        return QStringLiteral("CREATE DATABASE [") + name + QLatin1Char(']');
    }
    QString nowExpr() const override { return QStringLiteral("GETDATE()"); }
    QString beginSql() const override { return QStringLiteral("BEGIN TRANSACTION"); }
    QString numExpr(const QString &c) const override
    {
        // T-SQL has no regular expressions: the leading number is cut out with
        // PATINDEX over a binary collation (so that [0-9] means ASCII digits),
        // then read as "0" + digits + "." + decimals + "0", which always casts.
        const QString bin = QStringLiteral(" COLLATE Latin1_General_BIN");
        const QString s = QStringLiteral("CAST(") + c + QStringLiteral(" AS nvarchar(4000))");
        const QString firstNonDigit = QStringLiteral("PATINDEX(N'%[^0-9]%', (%1 + N'x')") + bin + QStringLiteral(")");
        // b: s without its leading blanks.
        const QString b = QStringLiteral("SUBSTRING(") + s
            + QStringLiteral(", PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (") + s + QStringLiteral(" + N'x')")
            + bin + QStringLiteral("), 4000)");
        const QString sign = QStringLiteral("CASE WHEN LEFT(") + b + QStringLiteral(", 1) = N'-' THEN -1 ELSE 1 END");
        // r: b without its sign; i: the number of its leading digits.
        const QString r = QStringLiteral("CASE WHEN LEFT(") + b + QStringLiteral(", 1) IN (N'+', N'-') THEN SUBSTRING(")
            + b + QStringLiteral(", 2, 4000) ELSE ") + b + QStringLiteral(" END");
        const QString i = QStringLiteral("(") + QString(firstNonDigit).replace(QStringLiteral("%1"), r)
            + QStringLiteral(" - 1)");
        const QString rest = QStringLiteral("CASE WHEN SUBSTRING(") + r + QStringLiteral(", ") + i
            + QStringLiteral(" + 1, 1) = N'.' THEN SUBSTRING(") + r + QStringLiteral(", ") + i
            + QStringLiteral(" + 2, 4000) ELSE N'' END");
        const QString decimals = QStringLiteral("LEFT(") + rest + QStringLiteral(", ")
            + QString(firstNonDigit).replace(QStringLiteral("%1"), rest) + QStringLiteral(" - 1)");
        const QString lenient = QStringLiteral("COALESCE(") + sign + QStringLiteral(" * TRY_CAST(N'0' + LEFT(") + r
            + QStringLiteral(", ") + i + QStringLiteral(") + N'.' + ") + decimals
            + QStringLiteral(" + N'0' AS decimal(38, 10)), 0)");
        // Fast path: digits with at most one inner decimal point cast as they are.
        const QString plain = QStringLiteral("(") + s + bin + QStringLiteral(" LIKE N'[0-9]%' AND ") + s + bin
            + QStringLiteral(" NOT LIKE N'%[^0-9.]%' AND ") + s + QStringLiteral(" NOT LIKE N'%.%.%' AND ") + s
            + QStringLiteral(" NOT LIKE N'%.')");
        return QStringLiteral("CASE WHEN ") + plain + QStringLiteral(" THEN COALESCE(TRY_CAST(") + s
            + QStringLiteral(" AS decimal(38, 10)), 0) ELSE ") + lenient + QStringLiteral(" END");
    }
    QString textJoinOperator() const override { return QStringLiteral("+"); }
    QString counterNextExpr(const QString &c) const override
    {
        return QStringLiteral("CAST(CAST(%1 AS bigint) + 1 AS varchar(20))").arg(c);
    }
    QString counterDigitsCond(const QString &c) const override
    {
        return QStringLiteral("(LEN(LTRIM(RTRIM(%1))) BETWEEN 1 AND 18 AND LTRIM(RTRIM(%1)) COLLATE Latin1_General_BIN "
                              "NOT LIKE '%[^0-9]%')")
            .arg(c);
    }
    QString insertKeySql(const QString &table, const QString &columns, const QString &params,
                         const QString &keyColumn) const override
    {
        // SCOPE_IDENTITY() is this connection's own insert in this batch; an
        // OUTPUT clause would fail on a table that gets a trigger.
        const QString insert = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, params);
        return QStringLiteral("SET NOCOUNT ON; ") + insert
            + QStringLiteral("; SELECT CAST(SCOPE_IDENTITY() AS bigint) AS %1").arg(keyColumn);
    }
    QString updateReturningSql(const QString &table, const QString &sets, const QString &where, const QString &column,
                               const QString &alias) const override
    {
        // OUTPUT into a table variable: a bare OUTPUT clause fails on a table
        // that gets a trigger.
        return QStringLiteral("SET NOCOUNT ON; DECLARE @changed TABLE (v nvarchar(100)); UPDATE %1 SET %2 "
                              "OUTPUT inserted.%3 INTO @changed WHERE %4; SELECT v AS %5 FROM @changed")
            .arg(table, sets, column, where, alias);
    }
    // Below the 2100 parameters of a request.
    int maxBoundValues() const override { return 2000; }
    QString savepointSql(const QString &name) const override { return QStringLiteral("SAVE TRANSACTION ") + name; }
    QString rollbackToSavepointSql(const QString &name) const override
    {
        return QStringLiteral("ROLLBACK TRANSACTION ") + name;
    }
    QString yhdlSql() const override { return QStringLiteral("EXEC yhdl :yhbh") + kPasswordComment; }
    QString xYhverSql() const override { return QStringLiteral("EXEC x_yhver :lip, :nip, :hname, :yhmc, :ver, :flag"); }
};

class PostgreSqlDialect final : public Dialect {
public:
    QString pageSql(const QString &select, const QString &order, bool limited) const override
    {
        return select + QStringLiteral(" ORDER BY ") + order
               + (limited ? QStringLiteral(" LIMIT :pagerows OFFSET :pageskip") : QStringLiteral(" OFFSET :pageskip"));
    }

public:
    DbKind kind() const override { return DbKind::PostgreSql; }
    QString name() const override { return QStringLiteral("postgresql"); }
    QString qtDriver() const override { return QStringLiteral("QPSQL"); }
    bool configure(QSqlDatabase &db, const ConnParams &p, QString *) const override
    {
        const int comma = p.server.indexOf(QLatin1Char(','));
        db.setHostName((comma < 0 ? p.server : p.server.left(comma)).trimmed());
        if (comma >= 0)
            db.setPort(p.server.mid(comma + 1).trimmed().toInt());
        db.setDatabaseName(p.database);
        db.setUserName(p.user);
        db.setPassword(p.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        return true;
    }
    QString schemaFolder() const override { return QStringLiteral("postgresql"); }
    QString adminDatabase() const override { return QStringLiteral("postgres"); }
    QString createDatabaseSql(const QString &name) const override
    {
        return QStringLiteral("CREATE DATABASE \"") + name + QLatin1Char('"');
    }
    QString nowExpr() const override { return QStringLiteral("LOCALTIMESTAMP(0)"); }
    QString beginSql() const override { return QStringLiteral("BEGIN"); }
    QString numExpr(const QString &c) const override
    {
        // Plain digits (the usual stored text) cast straight; the leading
        // number is cut out of anything else.
        return QStringLiteral("CASE WHEN CAST(%1 AS text) ~ '^[0-9]+([.][0-9]+)?$' THEN CAST(CAST(%1 AS text) AS numeric) "
                              "ELSE COALESCE(CAST(substring(CAST(%1 AS text) from "
                              "'^[ \\t\\u3000]*([-+]?([0-9]+([.][0-9]*)?|[.][0-9]+))') AS numeric), 0) END")
            .arg(c);
    }
    QString textJoinOperator() const override { return QStringLiteral("||"); }
    QString counterNextExpr(const QString &c) const override
    {
        return QStringLiteral("CAST(CAST(%1 AS bigint) + 1 AS varchar)").arg(c);
    }
    QString counterDigitsCond(const QString &c) const override
    {
        return QStringLiteral("(TRIM(%1) ~ '^[0-9]{1,18}$')").arg(c);
    }
    bool commit(QSqlDatabase db, QString *error) const override
    {
        // The driver's commit reads the server's answer: "ROLLBACK" is a failure.
        if (db.commit())
            return true;
        if (error)
            *error = db.lastError().text();
        return false;
    }
    int maxBoundValues() const override { return 65535; }
    QString yhdlSql() const override { return QStringLiteral("SELECT * FROM yhdl(:yhbh)") + kPasswordComment; }
    QString xYhverSql() const override
    {
        return QStringLiteral("SELECT x_yhver(CAST(:lip AS varchar), CAST(:nip AS varchar), CAST(:hname AS varchar), "
                              "CAST(:yhmc AS varchar), CAST(:ver AS varchar), CAST(:flag AS integer))");
    }
};

// SQLite has no stored procedures: the client runs the same statements.
class SqliteDialect final : public Dialect {
public:
    DbKind kind() const override { return DbKind::Sqlite; }
    QString name() const override { return QStringLiteral("sqlite"); }
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    bool databaseIsFile() const override { return true; }
    bool configure(QSqlDatabase &db, const ConnParams &p, QString *error) const override
    {
        // An embedded company database must exist: never make an empty one here.
        if (p.database.isEmpty() || !QFileInfo(p.database).isFile()) {
            if (error)
                *error = QStringLiteral("数据库文件不存在: %1").arg(p.database);
            return false;
        }
        db.setDatabaseName(p.database);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        return true;
    }
    QVariant timeValue(const QDateTime &t) const override { return dateTimeText(t); }
    QString schemaFolder() const override { return QStringLiteral("sqlite"); }
    bool hasProcedures() const override { return false; }
    QString adminDatabase() const override { return QString(); }
    QString createDatabaseSql(const QString &) const override { return QString(); }
    bool makeDatabase(const ConnParams &p, QString *error) const override
    {
        if (QFileInfo::exists(p.database)) {
            if (error)
                *error = QStringLiteral("文件已存在: %1").arg(p.database);
            return false;
        }
        QDir().mkpath(QFileInfo(p.database).absolutePath());
        // Owner-only from the start: the file holds the scrambled passwords of
        // yhxxb, and SQLite gives its journal the file's own permissions.
        QFile f(p.database);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            if (error)
                *error = f.errorString();
            return false;
        }
        return true;
    }
    void discardDatabase(const ConnParams &p) const override { QFile::remove(p.database); }
    QString nowExpr() const override { return QStringLiteral("datetime('now', 'localtime')"); }
    QString beginSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString numExpr(const QString &c) const override
    {
        // SQLite's own cast reads the leading number too, but skips line ends
        // and reads an exponent: both are cut off first.
        // Plain digits with at most one inner decimal point (GLOB ranges are
        // code points, so only ASCII digits) cast straight.
        const QString s = QStringLiteral("CAST(%1 AS TEXT)").arg(c);
        const QString t = QStringLiteral("LTRIM(%1, ' ' || char(9) || char(12288))").arg(s);
        return QStringLiteral("CASE WHEN %1 GLOB '[0-9]*' AND %1 NOT GLOB '*[^0-9.]*' AND %1 NOT GLOB '*.*.*' AND "
                              "%1 NOT GLOB '*.' THEN CAST(%1 AS NUMERIC) ELSE ")
                   .arg(s)
            + QStringLiteral("COALESCE(CASE WHEN unicode(%1) IN (10, 11, 12, 13) THEN 0 ELSE CAST(CASE WHEN "
                             "instr(lower(%1), 'e') > 0 THEN substr(%1, 1, instr(lower(%1), 'e') - 1) ELSE %1 END "
                             "AS NUMERIC) END, 0) END")
                  .arg(t);
    }
    QString textJoinOperator() const override { return QStringLiteral("||"); }
    QString counterNextExpr(const QString &c) const override
    {
        return QStringLiteral("CAST(CAST(%1 AS INTEGER) + 1 AS TEXT)").arg(c);
    }
    QString counterDigitsCond(const QString &c) const override
    {
        return QStringLiteral("(length(TRIM(%1)) BETWEEN 1 AND 18 AND TRIM(%1) NOT GLOB '*[^0-9]*')").arg(c);
    }
    // The smallest limit of any SQLite build.
    int maxBoundValues() const override { return 999; }
    QString yhdlSql() const override
    {
        return QStringLiteral("SELECT yhxxb.*, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') AS dlsj "
                              "FROM yhxxb WHERE yhbh = :yhbh")
            + kPasswordComment;
    }
    QString xYhverSql() const override
    {
        return QStringLiteral("INSERT INTO yhvar (lip, nip, hname, yhmc, ver, flag, sj) "
                              "VALUES (:lip, :nip, :hname, :yhmc, :ver, :flag, datetime('now', 'localtime')) "
                              "ON CONFLICT (hname) DO UPDATE SET lip = excluded.lip, nip = excluded.nip, "
                              "yhmc = excluded.yhmc, ver = excluded.ver, flag = excluded.flag, sj = excluded.sj");
    }
};

} // namespace

const Dialect &Dialect::of(DbKind kind)
{
    static const SqlServerDialect sqlServer;
    static const PostgreSqlDialect postgreSql;
    static const SqliteDialect sqlite;
    switch (kind) {
    case DbKind::PostgreSql:
        return postgreSql;
    case DbKind::Sqlite:
        return sqlite;
    case DbKind::SqlServer:
        break;
    }
    return sqlServer;
}

std::unique_ptr<Dialect> Dialect::forName(const QString &driver, bool *known)
{
    const QString word = driver.trimmed().toLower();
    if (known)
        *known = true;
    for (const DbKind k : {DbKind::SqlServer, DbKind::PostgreSql, DbKind::Sqlite}) {
        auto d = create(k);
        if (d->name() == word)
            return d;
    }
    // The works' form leaves the driver empty.
    if (known)
        *known = word.isEmpty();
    return create(DbKind::SqlServer);
}

bool Dialect::makeDatabase(const ConnParams &p, QString *error) const
{
    ConnParams admin = p;
    admin.database = adminDatabase();
    const QString name = QStringLiteral("ravelyn_create_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    bool ok = openConnection(admin, name, error);
    if (ok) {
        QSqlQuery q(QSqlDatabase::database(name, false));
        ok = q.exec(createDatabaseSql(p.database));
        if (!ok && error)
            *error = q.lastError().text();
    }
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    return ok;
}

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

bool Dialect::begin(QSqlDatabase db, QString *error) const
{
    return sql::run(db, beginSql(), {}, nullptr, error);
}

bool Dialect::commit(QSqlDatabase db, QString *error) const
{
    // SQL Server and SQLite answer a COMMIT without an open transaction (one
    // the server already rolled back) with an error.
    return sql::run(db, QStringLiteral("COMMIT"), {}, nullptr, error);
}

void Dialect::rollback(QSqlDatabase db) const
{
    sql::run(db, rollbackSql());
}

QString Dialect::insertKeySql(const QString &table, const QString &columns, const QString &params,
                              const QString &keyColumn) const
{
    // INSERT ... RETURNING, which PostgreSQL and SQLite both take.
    return columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(table, keyColumn)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4").arg(table, columns, params, keyColumn);
}

bool Dialect::insertReturningKey(QSqlDatabase db, const QString &table, const QVariantMap &values,
                                 const QString &keyColumn, QVariant *key, QString *error) const
{
    const Insert in = buildInsert(values);
    return insertReading(db, insertKeySql(table, in.columns, in.params, keyColumn), in.bound, key, error);
}

bool Dialect::yhdl(QSqlDatabase db, const QString &code, QVariantMap *row, bool *found, QString *error) const
{
    QSqlQuery q(db);
    if (!sql::exec(q, yhdlSql(), {{QStringLiteral("yhbh"), code.trimmed()}}, error))
        return false;
    return readOperator(q, row, found);
}

bool Dialect::xYhver(QSqlDatabase db, const QString &lip, const QString &nip, const QString &hname,
                     const QString &yhmc, const QString &ver, int flag, bool withComment, QString *error) const
{
    QSqlQuery q(db);
    return sql::exec(q, xYhverSql() + (withComment ? kPasswordComment : QString()),
                     {{QStringLiteral("lip"), lip}, {QStringLiteral("nip"), nip}, {QStringLiteral("hname"), hname},
                      {QStringLiteral("yhmc"), yhmc}, {QStringLiteral("ver"), ver}, {QStringLiteral("flag"), flag}},
                     error);
}

QString Dialect::counterDrawSql(const QString &column) const
{
    return QStringLiteral("UPDATE dnbhb SET %1 = %2 WHERE %3")
        .arg(column, counterNextExpr(column), counterDigitsCond(column));
}

QString Dialect::counterDrawReturningSql(const QString &column) const
{
    // Only the one row of the table is ever drawn from.
    return updateReturningSql(QStringLiteral("dnbhb"), QStringLiteral("%1 = %2").arg(column, counterNextExpr(column)),
                              counterDigitsCond(column) + QStringLiteral(" AND (SELECT COUNT(*) FROM dnbhb) = 1"),
                              column, QStringLiteral("c"));
}

QString Dialect::updateReturningSql(const QString &table, const QString &sets, const QString &where,
                                    const QString &column, const QString &alias) const
{
    // UPDATE ... RETURNING, which PostgreSQL and SQLite both take.
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4 AS %5").arg(table, sets, where, column, alias);
}

int Dialect::maxInsertRows(int columns) const
{
    // SQL Server's row constructor takes at most 1000 rows.
    return std::max(1, std::min(1000, maxBoundValues() / std::max(1, columns)));
}

QString Dialect::insertParam(const QString &column, int row)
{
    return QStringLiteral("%1_%2").arg(column).arg(row);
}

QString Dialect::multiRowInsertSql(const QString &table, const QStringList &columns, int rows)
{
    QStringList tuples;
    tuples.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        QStringList params;
        for (const QString &c : columns)
            params << QLatin1Char(':') + insertParam(c, i);
        tuples << QLatin1Char('(') + params.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, columns.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")));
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

QVariant Dialect::timeParam(const QDateTime &t) const
{
    return timeValue(t > latestTime() ? latestTime() : t);
}

QString Dialect::likeContains(const QString &text)
{
    return QLatin1Char('%') + likeEscape(text) + QLatin1Char('%');
}

QString Dialect::pageSql(const QString &select, const QString &order, bool limited) const
{
    // SQLite: LIMIT -1 is no limit.
    return select + QStringLiteral(" ORDER BY ") + order
           + (limited ? QStringLiteral(" LIMIT :pagerows OFFSET :pageskip") : QStringLiteral(" LIMIT -1 OFFSET :pageskip"));
}

QString Dialect::likeClause(const QString &column, const QString &param) const
{
    return QStringLiteral("%1 LIKE :%2 ESCAPE '\\'").arg(column, param);
}

} // namespace rv
