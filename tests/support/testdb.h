#pragma once
// Fresh company databases and workstation folders for tests, on SQLite and,
// when RAVELYN_TEST_PG names a server, on PostgreSQL.
#include "db/connparams.h"
#include "db/session.h"
#include "local/localstore.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace rv::test {

// RAVELYN_TEST_PG holds a connection string such as
// "driver=postgresql;server=127.0.0.1,5432;uid=ravelyn;pwd=ravelyn;database=postgres".
bool postgresConfigured();
// In CI a missing server is a failure, not a skip.
bool postgresRequired();
ConnParams postgresServer();

// Adds the "engine" column with one row per engine.
void addEngineColumn();
DbKind engineOf(int engine);

// Skips (or, in CI, fails) a PostgreSQL row when no server is configured.
#define RV_NEED_ENGINE(kind)                                                                        \
    do {                                                                                            \
        if ((kind) == rv::DbKind::PostgreSql && !rv::test::postgresConfigured()) {                  \
            if (rv::test::postgresRequired())                                                       \
                QFAIL("RAVELYN_TEST_PG is not set, but CI must run the PostgreSQL tests");          \
            QSKIP("RAVELYN_TEST_PG is not set");                                                    \
        }                                                                                           \
    } while (0)

// A company database made by the program's own schema files.
class TestCompany {
public:
    explicit TestCompany(DbKind kind, const QString &adminPassword = QStringLiteral("admin"));
    ~TestCompany();
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    DbKind kind() const { return m_params.kind; }
    const ConnParams &params() const { return m_params; }
    QString handlestring() const { return handleString(m_params); }
    // A connection of the test's own to the same database.
    QSqlDatabase open(const QString &connectionName);

private:
    ConnParams m_params;
    QTemporaryDir m_dir;
    bool m_ok = false;
    QString m_error;
    QStringList m_connections;
};

// A workstation folder whose sysconf points at a company database, and a
// session connected to it and installed as the program-wide one.
class TestWorkstation {
public:
    explicit TestWorkstation(const TestCompany &company, bool connect = true);
    ~TestWorkstation();
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    LocalStore &local() { return m_local; }
    Session &session() { return *m_session; }
    QString workdir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    LocalStore m_local;
    std::unique_ptr<Session> m_session;
    bool m_ok = false;
    QString m_error;
};

// Count of rows a statement returns (first column of the first row).
int scalarInt(QSqlDatabase db, const QString &sql, const QVariantMap &params = {});

} // namespace rv::test
