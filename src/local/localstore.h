#pragma once
// The workstation's local tables: one SQLite file in the workstation folder.
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace rv {

class LocalStore {
public:
    static constexpr const char *kFileName = "ravelyn-local.db";
    static constexpr const char *kConnection = "ravelyn_local";

    LocalStore() = default;
    ~LocalStore();
    LocalStore(const LocalStore &) = delete;
    LocalStore &operator=(const LocalStore &) = delete;

    // Opens (and, with create, makes) the local file of the workstation folder.
    // The file is readable and writable by its owner only: it holds the
    // scrambled database password.
    bool open(const QString &workdir, bool create, QString *error);
    void close();
    bool isOpen() const;

    QString workdir() const { return m_workdir; }
    QString filePath() const;
    QSqlDatabase db() const;

    // Creates every local table that is missing; rows are never added here.
    bool ensureTables(QString *error);

    // The first row of sysconf, empty map when there is none.
    QVariantMap sysconfRow(QString *error = nullptr) const;
    // Writes the given fields into every row of sysconf.
    bool updateSysconf(const QVariantMap &fields, QString *error = nullptr);
    // Inserts the sysconf row when the table holds none (workstation set-up only).
    bool insertSysconf(const QVariantMap &fields, QString *error = nullptr);

    // The first row of prtset, empty map when there is none.
    QVariantMap prtsetRow(QString *error = nullptr) const;
    bool updatePrtset(const QVariantMap &fields, QString *error = nullptr);
    bool insertPrtset(const QVariantMap &fields, QString *error = nullptr);

private:
    QString m_workdir;
    QString m_connection;
};

// The folder a workstation keeps its local tables, layouts and print table in:
// the explicit one, else $RAVELYN_HOME, else the program's folder when it is
// writable, else the user's data folder.
QString resolveWorkdir(const QString &explicitDir);

} // namespace rv
