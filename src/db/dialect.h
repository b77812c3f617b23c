#pragma once
// What differs between the engines, and nothing else. Every other piece of the
// program writes plain SQL that all three take.
#include "db/connparams.h"

#include <QSqlDatabase>
#include <QVariantMap>
#include <memory>

namespace rv {

class Dialect {
public:
    virtual ~Dialect() = default;
    static std::unique_ptr<Dialect> create(DbKind kind);

    virtual DbKind kind() const = 0;
    virtual QString qtDriver() const = 0;

    // The cheapest statement that proves the connection works.
    virtual QString pingSql() const { return QStringLiteral("SELECT 1"); }
    // The server's current local date and time, as an SQL expression.
    virtual QString nowExpr() const = 0;
    // Statements of a transaction.
    virtual QString beginSql() const = 0;
    QString commitSql() const { return QStringLiteral("COMMIT"); }
    QString rollbackSql() const { return QStringLiteral("ROLLBACK"); }
    // A stored amount text as a number inside a sum: its leading number, 0 when none.
    virtual QString numExpr(const QString &column) const = 0;
    // The next value of a digit counter column: the text plus one, as text.
    virtual QString counterNextExpr(const QString &column) const = 0;

    // The columns joined one after another as one text; a column without a
    // value counts as empty text.
    QString joinedText(const QStringList &columns) const;

    // "column LIKE :param ESCAPE '\'"; bind likeContains(text) to the parameter.
    QString likeClause(const QString &column, const QString &param) const;
    // "%text%" with the typed %, _, [ and \ taken literally.
    static QString likeContains(const QString &text);
    static QString likeEscape(const QString &text);

    // Inserts one row and reads back the key the database gave this connection's
    // own insert. Columns are program constants; values are bound.
    virtual bool insertReturningKey(QSqlDatabase db, const QString &table, const QVariantMap &values,
                                    const QString &keyColumn, QVariant *key, QString *error) const = 0;

    // An operator's row by code, with its login time dlsj. found is false when
    // no operator has the code.
    virtual bool yhdl(QSqlDatabase db, const QString &code, QVariantMap *row, bool *found,
                      QString *error) const = 0;
    // Presence of a client (flag 1 at login, 0 at exit). withComment adds the
    // "--password" comment that keeps the call out of the server's trace.
    virtual bool xYhver(QSqlDatabase db, const QString &lip, const QString &nip, const QString &hname,
                        const QString &yhmc, const QString &ver, int flag, bool withComment,
                        QString *error) const = 0;
};

} // namespace rv
