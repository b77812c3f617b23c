/*
 * Builds a throwaway company database and, on top of it, a workstation folder with a session, and
 * takes both down again in the destructors. TestWorkstation takes its connection parameters from a
 * TestCompany, so the company has to be made first. A constructor that fails at a step leaves ok()
 * false and the reason in error(), so a test has to check ok() before it goes on.
 */
#include "testdb.h"
#include "runtime/connection.h"
#include "runtime/workstation.h"
#include "db/company.h"
#include "db/schema.h"
#include "db/sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace rv::test {

bool postgresConfigured()
{
    return !qEnvironmentVariable("RAVELYN_TEST_PG").isEmpty();
}

bool postgresRequired()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

ConnParams postgresServer()
{
    ConnParams p;
    parseHandleString(qEnvironmentVariable("RAVELYN_TEST_PG"), &p);
    return p;
}

void addEngineColumn()
{
    QTest::addColumn<int>("engine");
    QTest::newRow("sqlite") << int(DbKind::Sqlite);
    QTest::newRow("postgresql") << int(DbKind::PostgreSql);
}

DbKind engineOf(int engine)
{
    return DbKind(engine);
}

TestCompany::TestCompany(DbKind kind, const QString &adminPassword)
{
    if (kind == DbKind::Sqlite) {
        m_params.kind = DbKind::Sqlite;
        m_params.server = QStringLiteral("localhost");
        m_params.user = QStringLiteral("ravelyn");
        m_params.database = m_dir.filePath(QStringLiteral("company.db"));
    } else {
        m_params = postgresServer();
        // Twelve hex digits of a random UUID give each company a name of its own, so several can
        // share one server.
        m_params.database = QStringLiteral("rv_t_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    }
    m_ok = initCompanyDatabase(m_params, adminPassword, &m_error);
}

TestCompany::~TestCompany()
{
    for (const QString &c : m_connections) {
        // The connections go before the database is dropped; the SQLite file goes later, when
        // m_dir is destroyed after this body.
        QSqlDatabase::database(c, false).close();
        QSqlDatabase::removeDatabase(c);
    }
    if (m_params.kind == DbKind::PostgreSql && m_ok) {
        ConnParams admin = m_params;
        // PostgreSQL does not drop the database a session is connected to, so the drop runs from
        // another one; FORCE ends sessions still open on it.
        admin.database = QStringLiteral("postgres");
        const QString name = QStringLiteral("rv_drop");
        if (openConnection(admin, name, nullptr)) {
            QSqlQuery q(QSqlDatabase::database(name, false));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_params.database));
        }
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

QSqlDatabase TestCompany::open(const QString &connectionName)
{
    QString err;
    if (!openConnection(m_params, connectionName, &err))
        qWarning("open %s: %s", qPrintable(connectionName), qPrintable(err));
    // Noted even after a failed open, so that the destructor removes the name as well.
    m_connections << connectionName;
    return QSqlDatabase::database(connectionName, false);
}

TestWorkstation::TestWorkstation(const TestCompany &company, bool connect)
    : m_session(std::make_unique<Session>())
{
    WorkstationSetup w;
    w.workdir = m_dir.path();
    w.conn = company.params();
    if (!setupWorkstation(w, &m_error))
        return;
    if (!m_local.open(m_dir.path(), false, &m_error))
        return;
    setSession(m_session.get());
    m_session->local = &m_local;
    m_session->netId = networkIdentification();
    if (connect) {
        if (connect_1(*m_session, m_local, &m_error) <= 0)
            return;
        m_session->sys_option = m_local.sysconfRow();
    }
    m_ok = true;
}

TestWorkstation::~TestWorkstation()
{
    closeCompany(*m_session);
    // Leaves a session alone that was installed in place of this one in the meantime.
    if (hasSession() && &rv::session() == m_session.get())
        setSession(nullptr);
}

int scalarInt(QSqlDatabase db, const QString &sqlText, const QVariantMap &params)
{
    QSqlQuery q(db);
    // -1 stands for a failed statement or an empty result; a NULL in the first column gives 0.
    if (!sql::exec(q, sqlText, params, nullptr) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace rv::test
