/*
 * Owns one named connection to the local SQLite file and runs its table creation, reads and
 * writes. open() has to succeed first, and ensureTables() has to have run before the row methods
 * can count on their tables. The sysconf and prtset methods share three helpers, which check field
 * names against the schema's lists and bind the values. A failure comes back as false or an empty
 * map, with the reason in error when the caller passes one.
 */
#include "local/localstore.h"
#include "local/localschema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QUuid>

namespace rv {

namespace {

// Needed for column names such as database and user. A double quote inside the name is not
// doubled, so pass only names that were checked against an allowed list.
QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Local text fields hold empty text, never NULL.
QVariant notNull(const QVariant &v)
{
    // A null QString would be bound as SQL NULL and break the NOT NULL columns. Other types pass
    // unchanged, so an invalid QVariant still arrives as NULL.
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QVariant(QStringLiteral(""));
    return v;
}

// An empty map means either no row or a failed query; only the error text tells them apart, and it
// is left untouched on success. Without an ORDER BY, the first row is whichever one SQLite returns
// first.
QVariantMap firstRow(const QSqlDatabase &db, const QString &table, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(table))) {
        if (error)
            *error = q.lastError().text();
        return {};
    }
    QVariantMap row;
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), q.value(i));
    }
    return row;
}

// There is no WHERE, so the values go into every row. Fields come in key order: server "a" and chd
// 1 give SET "chd" = :v0, "server" = :v1. A table without rows also yields true, as nothing
// failed.
bool updateAll(const QSqlDatabase &db, const QString &table, const QStringList &allowed,
               const QVariantMap &fields, QString *error)
{
    QStringList sets;
    QVariantList values;
    int n = 0;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // Checked before any SQL runs: one unknown field refuses the whole write, and no part of
        // it is stored.
        if (!allowed.contains(it.key())) {
            if (error)
                *error = QStringLiteral("unknown field %1").arg(it.key());
            return false;
        }
        sets << QStringLiteral("%1 = :v%2").arg(quoted(it.key())).arg(n++);
        values << notNull(it.value());
    }
    // An UPDATE with an empty SET list is not valid SQL, so nothing to write counts as success.
    if (sets.isEmpty())
        return true;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", "))));
    // Position i in values belongs to placeholder :v followed by i, because both grew together in
    // the loop above.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(QStringLiteral(":v%1").arg(i), values.at(i));
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

// Adds a row on each call without looking for one already there; that decision is the caller's.
// Columns not given take their defaults from the schema.
bool insertOne(const QSqlDatabase &db, const QString &table, const QStringList &allowed,
               const QVariantMap &fields, QString *error)
{
    QStringList cols, params;
    QVariantList values;
    int n = 0;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (!allowed.contains(it.key())) {
            if (error)
                *error = QStringLiteral("unknown field %1").arg(it.key());
            return false;
        }
        cols << quoted(it.key());
        params << QStringLiteral(":v%1").arg(n++);
        values << notNull(it.value());
    }
    QSqlQuery q(db);
    // SQLite accepts no empty column list, so a row made only of defaults needs this form.
    if (cols.isEmpty())
        q.prepare(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    else
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(QStringLiteral(":v%1").arg(i), values.at(i));
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

} // namespace

LocalStore::~LocalStore()
{
    close();
}

QString LocalStore::filePath() const
{
    return QDir(m_workdir).filePath(QString::fromLatin1(kFileName));
}

// Works in a fixed order: folder, file, permissions, connection, trial read. An earlier connection
// is closed even when this opening then fails, and m_workdir already names the new folder by then.
bool LocalStore::open(const QString &workdir, bool create, QString *error)
{
    // Has to come first: m_connection is overwritten below, and the old connection could then no
    // longer be found to be removed.
    close();
    m_workdir = QDir(workdir).absolutePath();
    const QString path = filePath();
    if (!QFileInfo::exists(path)) {
        if (!create) {
            if (error)
                *error = QStringLiteral("本地设置文件不存在: %1").arg(path);
            return false;
        }
        if (!QDir().mkpath(m_workdir)) {
            if (error)
                *error = QStringLiteral("不能建立工作目录: %1").arg(m_workdir);
            return false;
        }
        // The file is created empty here rather than by SQLite, so that its permissions are
        // narrowed before any data goes in. SQLite takes a file of zero length as an empty
        // database.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            if (error)
                *error = f.errorString();
            return false;
        }
        f.close();
    }
    // Owner-only, whether the file is new or was left open by hand.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Qt keeps connection names for the whole process, and adding one under a name in use replaces
    // the older. The eight random hex digits let several stores be open side by side.
    m_connection = QString::fromLatin1(kConnection) + QLatin1Char('_')
        + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    // A statement that meets another connection's lock waits up to 5000 ms before it fails. The
    // option only takes effect if set before db.open().
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        // The handle must let go of the connection before removeDatabase, which expects no user of
        // it to be left.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        m_connection.clear();
        return false;
    }
    // SQLite opens any file lazily: read it once, so that a damaged file is
    // named here rather than failing a later statement.
    QSqlQuery probe(db);
    // A newly made empty file passes this read with a count of 0.
    if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
        if (error)
            *error = QStringLiteral("本地设置文件已损坏, 不能读取: %1\n%2").arg(path, probe.lastError().text());
        probe = QSqlQuery();
        close();
        return false;
    }
    return true;
}

// Does nothing when no connection is held, so open() and the destructor can call it at any time.
// Handles obtained from db() should be gone by then.
void LocalStore::close()
{
    if (m_connection.isEmpty())
        return;
    {
        // The false keeps Qt from reopening a closed connection just to close it. The inner block
        // ends the handle's life before the connection is removed.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

bool LocalStore::isOpen() const
{
    return !m_connection.isEmpty() && db().isOpen();
}

// Gives an invalid handle when no connection is held, and never opens one by itself.
QSqlDatabase LocalStore::db() const
{
    return QSqlDatabase::database(m_connection, false);
}

// No transaction is used: tables made before a failure stay, and a later call goes on from there,
// since existing ones are skipped.
bool LocalStore::ensureTables(QString *error)
{
    for (const auto &t : localschema::tables()) {
        QSqlQuery q(db());
        // The statements hold Chinese column names, which must be decoded as UTF-8 to match those
        // in prtsetColumns().
        if (!q.exec(QString::fromUtf8(t.ddl))) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(QString::fromLatin1(t.name), q.lastError().text());
            return false;
        }
    }
    return true;
}

QVariantMap LocalStore::sysconfRow(QString *error) const
{
    return firstRow(db(), QStringLiteral("sysconf"), error);
}

bool LocalStore::updateSysconf(const QVariantMap &fields, QString *error)
{
    return updateAll(db(), QStringLiteral("sysconf"), localschema::sysconfColumns(), fields, error);
}

bool LocalStore::insertSysconf(const QVariantMap &fields, QString *error)
{
    return insertOne(db(), QStringLiteral("sysconf"), localschema::sysconfColumns(), fields, error);
}

QVariantMap LocalStore::prtsetRow(QString *error) const
{
    return firstRow(db(), QStringLiteral("prtset"), error);
}

bool LocalStore::updatePrtset(const QVariantMap &fields, QString *error)
{
    return updateAll(db(), QStringLiteral("prtset"), localschema::prtsetColumns(), fields, error);
}

bool LocalStore::insertPrtset(const QVariantMap &fields, QString *error)
{
    return insertOne(db(), QStringLiteral("prtset"), localschema::prtsetColumns(), fields, error);
}

// An empty RAVELYN_HOME counts as unset, and relative folders are taken from the current
// directory. Nothing is created here; LocalStore::open makes the folder when asked to create.
QString resolveWorkdir(const QString &explicitDir)
{
    if (!explicitDir.isEmpty())
        return QDir(explicitDir).absolutePath();
    const QString env = qEnvironmentVariable("RAVELYN_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    const QString appDir = QCoreApplication::applicationDirPath();
    if (!appDir.isEmpty() && QFileInfo(appDir).isWritable())
        return appDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace rv
