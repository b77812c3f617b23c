#include "db/schema.h"
#include "db/company.h"
#include "db/dialect.h"
#include "db/sql.h"
#include "core/encrypt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace rv {

namespace {

bool runAll(QSqlDatabase db, const QStringList &statements, const QVariantMap &params, QString *error)
{
    for (const QString &st : statements) {
        QSqlQuery q(db);
        QString err;
        if (!sql::exec(q, st, params, &err)) {
            if (error)
                *error = err + QStringLiteral("\n") + st.left(200);
            return false;
        }
    }
    return true;
}

bool hasSettingsTable(QSqlDatabase db)
{
    return db.tables().contains(QStringLiteral("dnbhb"), Qt::CaseInsensitive);
}

} // namespace

bool isPlainDatabaseName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

QStringList schemaStatements(DbKind kind, const QString &file, QString *error)
{
    const QString path = QStringLiteral(":/db/%1/%2").arg(Dialect::create(kind)->schemaFolder(), file);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("missing %1").arg(path);
        return {};
    }
    const QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"),
                                       QRegularExpression::MultilineOption
                                           | QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (QString piece : text.split(go)) {
        piece = piece.trimmed();
        // Drop pieces that hold comments only.
        bool onlyComments = true;
        for (const QString &line : piece.split(QLatin1Char('\n'))) {
            const QString l = line.trimmed();
            if (!l.isEmpty() && !l.startsWith(QLatin1String("--"))) {
                onlyComments = false;
                break;
            }
        }
        if (!onlyComments)
            out << piece;
    }
    return out;
}

bool createCompanySchema(QSqlDatabase db, DbKind kind, const QString &adminPassword, QString *error)
{
    if (!canScramble(adminPassword)) {
        if (error)
            *error = QStringLiteral("ADMIN 的密码须为 3 到 44 个可打印的英文字符, 不含 \"_\" 和 \"'\"");
        return false;
    }
    if (hasSettingsTable(db)) {
        if (error)
            *error = QStringLiteral("该数据库已经建立过 (表 dnbhb 已存在)");
        return false;
    }
    QString err;
    const QStringList schema = schemaStatements(kind, QStringLiteral("schema.sql"), &err);
    if (schema.isEmpty()) {
        if (error)
            *error = err;
        return false;
    }
    if (!runAll(db, schema, {}, error))
        return false;
    if (Dialect::create(kind)->hasProcedures()) {
        const QStringList procs = schemaStatements(kind, QStringLiteral("procedures.sql"), &err);
        if (procs.isEmpty() || !runAll(db, procs, {}, error)) {
            if (error && error->isEmpty())
                *error = err;
            return false;
        }
    }
    const QStringList admin = schemaStatements(kind, QStringLiteral("admin.sql"), &err);
    if (admin.isEmpty()) {
        if (error)
            *error = err;
        return false;
    }
    return runAll(db, admin, {{QStringLiteral("yhmm"), encrypt(adminPassword, true)}}, error);
}

bool initCompanyDatabase(const ConnParams &p, const QString &adminPassword, QString *error)
{
    if (!canScramble(adminPassword)) {
        if (error)
            *error = QStringLiteral("ADMIN 的密码须为 3 到 44 个可打印的英文字符, 不含 \"_\" 和 \"'\"");
        return false;
    }
    const QString name = QStringLiteral("ravelyn_init_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    const auto dialect = Dialect::create(p.kind);
    QString err;
    if (dialect->databaseIsFile()) {
        if (!dialect->makeDatabase(p, error))
            return false;
    } else if (!openConnection(p, name, &err)) {
        // The server may be there without the database: make it.
        if (!isPlainDatabaseName(p.database)) {
            if (error)
                *error = err;
            return false;
        }
        if (!dialect->makeDatabase(p, error))
            return false;
    }
    if (!QSqlDatabase::contains(name) || !QSqlDatabase::database(name, false).isOpen()) {
        if (!openConnection(p, name, error)) {
            dialect->discardDatabase(p);
            return false;
        }
    }
    bool ok;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        ok = createCompanySchema(db, p.kind, adminPassword, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok)
        dialect->discardDatabase(p);
    return ok;
}

} // namespace rv
