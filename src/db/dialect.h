#pragma once
// What differs between the engines, and nothing else. Every other piece of the
// program writes plain SQL that all three take.
#include "db/connparams.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QVariantMap>
#include <memory>

namespace rv {

class Dialect {
public:
    virtual ~Dialect() = default;
    static std::unique_ptr<Dialect> create(DbKind kind);
    // The one dialect of the kind, alive as long as the program: a reference
    // taken before a reconnect stays good after it.
    static const Dialect &of(DbKind kind);
    // The dialect of a driver word; *known false (and SQL Server) for a word
    // no dialect has, which is then an ODBC driver name.
    static std::unique_ptr<Dialect> forName(const QString &driver, bool *known = nullptr);

    virtual DbKind kind() const = 0;
    // The driver word of the local settings and the connection string:
    // "sql server", "postgresql", "sqlite".
    virtual QString name() const = 0;
    virtual QString qtDriver() const = 0;

    // --- Connecting and making a company database.
    // The connection string names the ODBC driver (ConnParams::odbcDriver)
    // rather than the dialect's name.
    virtual bool usesOdbcDriverName() const { return false; }
    // The database is a file on this machine (ConnParams::database is its path).
    virtual bool databaseIsFile() const { return false; }
    // Sets the connection values on a fresh QSqlDatabase of qtDriver().
    // False (with *error) when the database cannot be opened at all.
    virtual bool configure(QSqlDatabase &db, const ConnParams &p, QString *error) const = 0;
    // The folder of this engine's schema files under db/.
    virtual QString schemaFolder() const = 0;
    // Whether db/<folder>/procedures.sql is installed after the schema.
    virtual bool hasProcedures() const { return true; }
    // The database a server connection opens to create another one; empty
    // when no CREATE DATABASE is needed (the file is made by makeDatabase).
    virtual QString adminDatabase() const = 0;
    // CREATE DATABASE for a name that isPlainDatabaseName accepts.
    virtual QString createDatabaseSql(const QString &name) const = 0;
    // Makes the empty database: on a server by CREATE DATABASE through the
    // administrative database, for a file the file itself (owner-only).
    virtual bool makeDatabase(const ConnParams &p, QString *error) const;
    // Removes what makeDatabase made after a failed schema (the file only).
    virtual void discardDatabase(const ConnParams &p) const { Q_UNUSED(p); }

    // The cheapest statement that proves the connection works.
    virtual QString pingSql() const { return QStringLiteral("SELECT 1"); }
    // The server's current local date and time, as an SQL expression.
    virtual QString nowExpr() const = 0;
    // Statements of a transaction.
    virtual QString beginSql() const = 0;
    QString rollbackSql() const { return QStringLiteral("ROLLBACK"); }
    // Starts a transaction on db.
    bool begin(QSqlDatabase db, QString *error = nullptr) const;
    // Ends the open transaction with a commit, and says whether the server
    // really committed: false (and nothing stored) when it answered with a
    // rollback, as PostgreSQL does after a failed statement.
    virtual bool commit(QSqlDatabase db, QString *error = nullptr) const;
    void rollback(QSqlDatabase db) const;

    // A stored amount text as a number inside a sum, read as the client's
    // lenient reader reads it (Decimal::lenient): after blanks (space, tab,
    // U+3000) an optional sign, digits and a decimal point; 0 when there is no
    // such number or the value is NULL. Never fails a statement. A plain
    // unsigned decimal text (digits, optionally a point and more digits), the
    // usual stored form, is cast straight without the cutting.
    virtual QString numExpr(const QString &column) const = 0;
    // A date and time as a bound value, compared with stored times the same on
    // every engine and independent of the login's date format: a timestamp
    // on the servers, "yyyy-MM-dd HH:mm:ss" text in SQLite. A time past
    // latestTime() (the day after a range ending 9999-12-31) is bound as
    // latestTime(): SQL Server holds no later time, and SQLite would compare
    // a five-digit year as text.
    QVariant timeParam(const QDateTime &t) const;
    // The next value of a digit counter column: the text plus one, as text.
    virtual QString counterNextExpr(const QString &column) const = 0;
    // True when the counter column holds 1 to 18 digits (blanks around them
    // allowed), so that counterNextExpr gives the next number.
    virtual QString counterDigitsCond(const QString &column) const = 0;

    // The columns joined one after another as one text; a column without a
    // value counts as empty text.
    QString joinedText(const QStringList &columns) const;
    // The operator that joins two texts.
    virtual QString textJoinOperator() const = 0;

    // "column LIKE :param ESCAPE '\'"; bind likeContains(text) to the parameter.
    QString likeClause(const QString &column, const QString &param) const;
    // "%text%" with the typed %, _, [ and \ taken literally.
    static QString likeContains(const QString &text);
    static QString likeEscape(const QString &text);

    // Inserts one row and reads back the key the database gave this connection's
    // own insert. Columns are program constants; values are bound.
    bool insertReturningKey(QSqlDatabase db, const QString &table, const QVariantMap &values,
                            const QString &keyColumn, QVariant *key, QString *error) const;
    // Its statement: columns and their :parameters joined by ", " (both empty
    // for a row of defaults); one result row holding the key.
    virtual QString insertKeySql(const QString &table, const QString &columns, const QString &params,
                                 const QString &keyColumn) const;

    // An operator's row by code, with its login time dlsj. found is false when
    // no operator has the code.
    bool yhdl(QSqlDatabase db, const QString &code, QVariantMap *row, bool *found, QString *error) const;
    // Presence of a client (flag 1 at login, 0 at exit). withComment adds the
    // "--password" comment that keeps the call out of the server's trace.
    bool xYhver(QSqlDatabase db, const QString &lip, const QString &nip, const QString &hname, const QString &yhmc,
                const QString &ver, int flag, bool withComment, QString *error) const;
    // Their statements: yhdl with :yhbh and its comment; x_yhver with :lip,
    // :nip, :hname, :yhmc, :ver, :flag.
    virtual QString yhdlSql() const = 0;
    virtual QString xYhverSql() const = 0;

    // The draw of a counter of the settings row: the increment, only where the
    // column holds digits.
    QString counterDrawSql(const QString &column) const;
    // The same increment giving back the new value as column c, in one
    // statement; no row when the table holds any other number of rows than one.
    QString counterDrawReturningSql(const QString &column) const;
    // UPDATE table SET sets WHERE where, with one result row per changed row
    // holding the column's new value under the name alias.
    virtual QString updateReturningSql(const QString &table, const QString &sets, const QString &where,
                                       const QString &column, const QString &alias) const;

    // --- Several rows in one insert.
    // The most values one statement may bind.
    virtual int maxBoundValues() const = 0;
    // The most rows of that many columns one multi-row insert carries.
    int maxInsertRows(int columns) const;
    // INSERT INTO table (columns) VALUES (...), (...) for rows rows, the value
    // of column c in row i bound as :c_i (insertParam).
    static QString multiRowInsertSql(const QString &table, const QStringList &columns, int rows);
    static QString insertParam(const QString &column, int row);

    // A savepoint inside the open transaction, and the return to it.
    virtual QString savepointSql(const QString &name) const { return QStringLiteral("SAVEPOINT ") + name; }
    virtual QString rollbackToSavepointSql(const QString &name) const
    {
        return QStringLiteral("ROLLBACK TO SAVEPOINT ") + name;
    }

    // select (without ORDER BY) ordered by order, from row :pageskip on; with
    // limited, at most :pagerows rows. order must end on a unique key.
    virtual QString pageSql(const QString &select, const QString &order, bool limited) const;

protected:
    // The bound form of a time within every engine's range.
    virtual QVariant timeValue(const QDateTime &t) const { return t; }
};

} // namespace rv
