// The set-up commands take no password on the command line: environment
// variables, or a prompt that does not echo on a terminal.
#include "core/encrypt.h"
#include "db/sql.h"
#include "local/localstore.h"
#include "support/testdb.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace rv;

namespace {

// The outcome of one program run. After runOnTerminal, out holds what the terminal showed and err
// stays null, because a terminal mixes both output streams into one.
struct Run {
    int code = -1;
    QString out, err;
};

// Both password variables are taken out of the inherited environment before env is applied, so a
// value set on the machine that runs the tests cannot change a result. The program sees a password
// in these variables only when the test passes one.
Run run(const QStringList &args, const QMap<QString, QString> &env)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("RAVELYN_DB_PASSWORD"));
    e.remove(QStringLiteral("RAVELYN_ADMIN_PASSWORD"));
    for (auto it = env.cbegin(); it != env.cend(); ++it)
        e.insert(it.key(), it.value());
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(RAVELYN_BIN), args);
    // Ends the program's standard input at once, so that a read from it gets end of file instead
    // of waiting for the 60-second limit.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Reads the password of ADMIN straight from the SQLite file, without the program, and turns the
// scrambled column back with encrypt(..., false).
QString adminPassword(const QString &file)
{
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cli"));
        db.setDatabaseName(file);
        db.open();
        QVariantMap row;
        sql::firstRow(db, QStringLiteral("SELECT yhmm FROM yhxxb WHERE yhbh = 'ADMIN'"), {}, &row);
        result = encrypt(row.value(QStringLiteral("yhmm")).toString(), false);
        db.close();
    }
    // The connection may be removed only after the block above has destroyed db, since Qt wants no
    // QSqlDatabase object left on a name that is removed. Removing it frees the name "cli" for the
    // next call.
    QSqlDatabase::removeDatabase(QStringLiteral("cli"));
    return result;
}

// Runs a command on a terminal of its own (script(1)), typing each line when
// the prompt before it has shown.
Run runOnTerminal(const QString &command, const QList<QPair<QString, QString>> &dialogue)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("RAVELYN_ADMIN_PASSWORD"));
    p.setProcessEnvironment(e);
    // With -e, script ends with the exit code of the command, so code means the same as in run; -q
    // drops its own start and end lines, and the recording goes to /dev/null.
    p.start(QStringLiteral("script"), {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    QString seen;
    for (const auto &[prompt, line] : dialogue) {
        // Waits until the prompt is in the text gathered so far, or until 20 seconds pass without
        // output; the line is then typed in either case. seen is not emptied between prompts, so
        // the prompts of one dialogue must differ, or the second would match the text of the
        // first.
        while (!seen.contains(prompt) && p.waitForReadyRead(20000))
            seen += QString::fromLocal8Bit(p.readAllStandardOutput());
        p.write((line + QLatin1Char('\n')).toLocal8Bit());
    }
    p.waitForFinished(60000);
    seen += QString::fromLocal8Bit(p.readAllStandardOutput());
    return {p.exitCode(), seen, QString()};
}

} // namespace

class TstCli : public QObject {
    Q_OBJECT
private slots:
    void initDb_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("envAdmin");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("from the environment") << QStringList() << "s3cret" << 0 << "";
        // The environment holds a good password here too, so exit code 2 can only come from the
        // option itself and not from a missing password.
        QTest::newRow("option refused") << QStringList{QStringLiteral("--admin-password"), QStringLiteral("s3cret")}
                                        << "s3cret" << 2 << "RAVELYN_ADMIN_PASSWORD";
        // The null QString makes initDb set no variable, and run gives the program a closed pipe
        // as input, so there is neither a password nor a terminal to ask on.
        QTest::newRow("no terminal") << QStringList() << QString() << 2 << "no terminal";
        // The password does reach the program but is turned down: exit code 1, against 2 for the
        // two rows above, where the call itself is wrong.
        QTest::newRow("weak") << QStringList() << "ab" << 1 << "ADMIN";
    }
    void initDb()
    {
        QFETCH(QStringList, extra);
        QFETCH(QString, envAdmin);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("company.db"));
        QMap<QString, QString> env;
        if (!envAdmin.isNull())
            env.insert(QStringLiteral("RAVELYN_ADMIN_PASSWORD"), envAdmin);
        const Run r = run(QStringList{QStringLiteral("--init-db"), QStringLiteral("--driver"), QStringLiteral("sqlite"),
                                      QStringLiteral("--database"), file}
                              + extra,
                          env);
        QVERIFY2(r.code == code, qPrintable(r.err));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A refused set-up must leave no database file behind, whatever the reason for the
        // refusal.
        QCOMPARE(QFileInfo::exists(file), code == 0);
        if (code == 0)
            QCOMPARE(adminPassword(file), envAdmin);
    }

    // On a terminal the passwords are asked for; what is typed is not echoed.
    void terminalPrompt()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("company.db"));
        const QString command = QStringLiteral("%1 --init-db --driver sqlite --database %2").arg(QStringLiteral(RAVELYN_BIN), file);
        const QString first = QStringLiteral("New password of ADMIN: "), again = QStringLiteral("Again: ");
        // Both passes use the same file, and their order matters. The first repeats the password
        // as "other99" and must create nothing; the second repeats "pass123" and creates the file.
        // The other way round, the file would already exist when the mismatch is checked.
        for (const auto &[second, created] : {std::pair{"other99", false}, std::pair{"pass123", true}}) {
            const Run r = runOnTerminal(command, {{first, QStringLiteral("pass123")}, {again, QLatin1String(second)}});
            if (r.out.contains(QStringLiteral("openpty")))
                QSKIP("this machine gives script(1) no terminal");
            QCOMPARE(QFileInfo::exists(file), created);
            QVERIFY2(!r.out.contains(QStringLiteral("pass123")) && !r.out.contains(QStringLiteral("other99")),
                     qPrintable(r.out));
            QVERIFY2(r.out.contains(again), qPrintable(r.out));
        }
        QCOMPARE(adminPassword(file), QStringLiteral("pass123"));
    }

    void initWorkstation()
    {
        QTemporaryDir dir;
        const QStringList args{QStringLiteral("--init-workstation"), QStringLiteral("--workdir"), dir.path(),
                               QStringLiteral("--driver"), QStringLiteral("postgresql"), QStringLiteral("--server"),
                               QStringLiteral("db.example,5432"), QStringLiteral("--database"),
                               QStringLiteral("works"), QStringLiteral("--user"), QStringLiteral("ravelyn")};
        // Three runs on one folder: the password as an option is refused with the name of the
        // variable to use, no password at all is refused with the same code, and the variable
        // alone succeeds. The store is opened only after that last run.
        Run r = run(args + QStringList{QStringLiteral("--password"), QStringLiteral("secret1")}, {});
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains(QStringLiteral("RAVELYN_DB_PASSWORD")));
        r = run(args, {});
        QCOMPARE(r.code, 2);
        r = run(args, {{QStringLiteral("RAVELYN_DB_PASSWORD"), QStringLiteral("secret1")}});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        LocalStore local;
        QString err;
        QVERIFY(local.open(dir.path(), false, &err));
        const QVariantMap row = local.sysconfRow();
        // The store keeps scrambled text, so neither value is compared as it stands: the password
        // goes back through encrypt, the server name through storedName.
        QCOMPARE(encrypt(row.value(QStringLiteral("pw")).toString(), false), QStringLiteral("secret1"));
        QCOMPARE(storedName(row.value(QStringLiteral("server")).toString()), QStringLiteral("db.example,5432"));
    }
};

// The tests start processes and read files but show no windows, so a QCoreApplication is enough
// and no display is needed.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
