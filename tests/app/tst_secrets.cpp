// Passwords read from the environment leave it, so that no program started
// later inherits them, and no core file can carry one.
#include "app/secrets.h"

#include <QProcess>
#include <QTest>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace {

// The environment a program started now gets.
QString childEnvironment()
{
    // A real child process is asked, with no environment set for it, so it prints what it inherits
    // from this one.
    QProcess env;
    env.start(QStringLiteral("/usr/bin/env"), QStringList());
    if (!env.waitForFinished(30000))
        return QStringLiteral("env did not finish");
    return QString::fromLocal8Bit(env.readAllStandardOutput());
}

} // namespace

class TstSecrets : public QObject {
    Q_OBJECT
private slots:
    void readVariableLeavesEnvironment_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::newRow("login") << QByteArray("RAVELYN_DB_PASSWORD");
        QTest::newRow("admin") << QByteArray("RAVELYN_ADMIN_PASSWORD");
    }
    void readVariableLeavesEnvironment()
    {
        QFETCH(QByteArray, variable);
        qputenv(variable.constData(), "Pw-of-the-test-7");
        QString value, error;
        QVERIFY(rv::readSecret(variable.constData(), QStringLiteral("Password: "), true, &value, &error));
        QCOMPARE(value, QStringLiteral("Pw-of-the-test-7"));
        QVERIFY(!qEnvironmentVariableIsSet(variable.constData()));
        const QString seen = childEnvironment();
        QVERIFY2(!seen.contains(QString::fromLatin1(variable)), qPrintable(seen));
        // Looked for apart from the name, so a copy of the password under another variable would
        // be found too.
        QVERIFY(!seen.contains(QStringLiteral("Pw-of-the-test-7")));
    }

    void droppedVariablesReachNoChild()
    {
        qputenv("RAVELYN_DB_PASSWORD", "Pw-of-the-login-1");
        qputenv("RAVELYN_ADMIN_PASSWORD", "Pw-of-the-admin-2");
        // Shows first that a child does inherit the password, so its absence further down is owed
        // to dropSecretVariables.
        QVERIFY(childEnvironment().contains(QStringLiteral("Pw-of-the-login-1")));
        rv::dropSecretVariables();
        QVERIFY(!qEnvironmentVariableIsSet("RAVELYN_DB_PASSWORD"));
        QVERIFY(!qEnvironmentVariableIsSet("RAVELYN_ADMIN_PASSWORD"));
        const QString seen = childEnvironment();
        QVERIFY(!seen.contains(QStringLiteral("RAVELYN_DB_PASSWORD")));
        QVERIFY(!seen.contains(QStringLiteral("RAVELYN_ADMIN_PASSWORD")));
    }

    void noCoreFile()
    {
        // This holds for the rest of the process: without privilege a hard limit of 0 can't be
        // raised again.
        QVERIFY(rv::keepSecretsFromCores());
        rlimit core {};
        QCOMPARE(getrlimit(RLIMIT_CORE, &core), 0);
        QCOMPARE(core.rlim_cur, rlim_t(0));
        QCOMPARE(core.rlim_max, rlim_t(0));
        // The size limit doesn't bind a core that the kernel pipes to a handler program; a process
        // that isn't dumpable leaves none there either. Hence both are checked.
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    }
};

QTEST_GUILESS_MAIN(TstSecrets)
#include "tst_secrets.moc"
