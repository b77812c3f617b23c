/*
 * Decides from the raw arguments whether to run a console set-up command or the windowed program.
 * The decision comes before any Qt application object exists, because the commands build a
 * QCoreApplication and the windows a QApplication. The commands collect the connection values and
 * passwords, do one job and end with an exit code. The windowed path opens the local store, wires
 * up the reports, bars and forms, and enters the event loop only if start-up reports that the
 * program is running.
 */
#include "app/cli.h"
#include "app/programforms.h"
#include "runtime/eventlog.h"
#include "app/qtui.h"
#include "app/secrets.h"
#include "app/startup.h"
#include "runtime/workstation.h"
#include "core/paths.h"
#include "db/dialect.h"
#include "db/schema.h"
#include "db/session.h"
#include "local/localstore.h"
#include "report/printers.h"
#include "report/report.h"
#include "shell/shell.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QTextStream>
#include <cstring>

namespace rv {

namespace {

// Only a whole argument counts. "--init-db" matches, while "--init-db=x" does not and goes on to
// runGui(), whose parser does not know the option and ends the run.
bool hasFlag(int argc, char **argv, const char *flag)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    return false;
}

void addConnectionOptions(QCommandLineParser &p)
{
    p.addOption({QStringLiteral("driver"), QStringLiteral("sql server, postgresql or sqlite."), QStringLiteral("kind"),
                 QStringLiteral("sqlite")});
    p.addOption({QStringLiteral("server"), QStringLiteral("Server (host or host,port)."), QStringLiteral("server")});
    p.addOption({QStringLiteral("database"), QStringLiteral("Database name, or the SQLite file."), QStringLiteral("name")});
    p.addOption({QStringLiteral("user"), QStringLiteral("Login name."), QStringLiteral("login")});
    p.addOption({QStringLiteral("odbc-driver"), QStringLiteral("ODBC driver name for sql server."),
                 QStringLiteral("name"), QStringLiteral("sql server")});
}

// The connection values; the login's password from RAVELYN_DB_PASSWORD or a
// prompt (a file database has none).
bool connectionFrom(const QCommandLineParser &p, ConnParams *c, QString *error)
{
    const auto dialect = Dialect::forName(p.value(QStringLiteral("driver")));
    c->kind = dialect->kind();
    c->server = p.value(QStringLiteral("server"));
    c->database = p.value(QStringLiteral("database"));
    // The value goes into the workstation set-up, and a later start may come from another folder.
    // A relative name is therefore fixed now: data/a.db given in /srv becomes /srv/data/a.db.
    if (dialect->databaseIsFile() && !c->database.isEmpty())
        c->database = QFileInfo(c->database).absoluteFilePath();
    c->user = p.value(QStringLiteral("user"));
    c->odbcDriver = p.value(QStringLiteral("odbc-driver"));
    // Returns before any prompt; password and error stay as the caller passed them.
    if (dialect->databaseIsFile())
        return true;
    return readSecret("RAVELYN_DB_PASSWORD", QStringLiteral("Password of login %1: ").arg(c->user), false,
                      &c->password, error);
}

// Old scripts may still pass a password as an option: refuse it plainly.
void addRefusedPasswordOptions(QCommandLineParser &p)
{
    // The parser would end the run on an unknown option. Registering these two lets runTool() see
    // them and give its own answer.
    for (const char *name : {"password", "admin-password"}) {
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("password"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        p.addOption(o);
    }
}

// Exit codes: 0 when the job is done, 1 when the set-up itself fails, 2 when a password is refused
// or can't be read. The parser ends the process by itself for --help and unknown options.
int runTool(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Ravelyn set-up commands"));
    p.addHelpOption();
    p.addOption({QStringLiteral("init-db"), QStringLiteral("Create a company database.")});
    p.addOption({QStringLiteral("init-workstation"), QStringLiteral("Create a workstation folder.")});
    p.addOption({QStringLiteral("workdir"), QStringLiteral("Workstation folder."), QStringLiteral("dir")});
    p.addOption({QStringLiteral("ver1"), QStringLiteral("Program version reported."), QStringLiteral("text"),
                 QStringLiteral("1.0")});
    p.addOption({QStringLiteral("chd"), QStringLiteral("Outbound switch (0 hides outbound)."), QStringLiteral("n"),
                 QStringLiteral("1")});
    p.addOption({QStringLiteral("cxts"), QStringLiteral("Rounding mode of dye quantities."), QStringLiteral("n"),
                 QStringLiteral("0")});
    addConnectionOptions(p);
    addRefusedPasswordOptions(p);
    p.process(app);
    QTextStream err(stderr), out(stdout);
    // This comes before any prompt or set-up work, so a refused call changes nothing.
    for (const QString &o : {QStringLiteral("password"), QStringLiteral("admin-password")}) {
        if (p.isSet(o)) {
            err << "ravelyn: --" << o << " is not taken: a password on the command line is seen by every user of "
                << "this machine. Set RAVELYN_DB_PASSWORD and RAVELYN_ADMIN_PASSWORD, or type them at the prompt.\n";
            return 2;
        }
    }
    ConnParams conn;
    QString secretError;
    // Both commands need the connection, so the login's password is asked for before that of
    // ADMIN.
    if (!connectionFrom(p, &conn, &secretError)) {
        err << "ravelyn: the login's password is needed: " << secretError << "\n";
        return 2;
    }
    paths::setSearchRoots(paths::defaultRoots(QString()));
    // With both flags given, the database is created and the command ends here; no workstation
    // folder is made in that run.
    if (p.isSet(QStringLiteral("init-db"))) {
        QString admin;
        if (!readSecret("RAVELYN_ADMIN_PASSWORD", QStringLiteral("New password of ADMIN: "), true, &admin,
                        &secretError)) {
            err << "ravelyn: the ADMIN password is needed: " << secretError << "\n";
            return 2;
        }
        QString e;
        if (!initCompanyDatabase(conn, admin, &e)) {
            err << "ravelyn: " << e << "\n";
            return 1;
        }
        out << "company database created: " << conn.database << "\n";
        return 0;
    }
    WorkstationSetup w;
    w.workdir = resolveWorkdir(p.value(QStringLiteral("workdir")));
    w.conn = conn;
    w.ver1 = p.value(QStringLiteral("ver1"));
    // toInt() gives 0 for text that is no number, so "--chd x" has the same effect as "--chd 0".
    // The same holds for cxts below.
    w.chd = p.value(QStringLiteral("chd")).toInt();
    w.cxts = p.value(QStringLiteral("cxts")).toInt();
    QString e;
    if (!setupWorkstation(w, &e)) {
        err << "ravelyn: " << e << "\n";
        return 1;
    }
    out << "workstation folder ready: " << w.workdir << "\n";
    return 0;
}

// Builds the windowed program in a fixed order. qtUi, local and s live on this stack and their
// addresses are handed out below; they stay valid through app.exec() and end with this function.
int runGui(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ravelyn"));
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({QStringLiteral("workdir"), QStringLiteral("Workstation folder."), QStringLiteral("dir")});
    p.process(app);

    // The first family that is installed wins. With neither, Qt's default font stays.
    for (const QString &family : {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC")}) {
        if (QFontDatabase::families().contains(family)) {
            QFont f(family);
            f.setPointSize(10);
            QApplication::setFont(f);
            break;
        }
    }

    // Installed before the local store is opened, since a failure there is already reported
    // through it. Its constructor needs the application object.
    QtUi qtUi;
    setUi(&qtUi);
    const QString workdir = resolveWorkdir(p.value(QStringLiteral("workdir")));
    paths::setSearchRoots(paths::defaultRoots(workdir));

    LocalStore local;
    QString e;
    if (!local.open(workdir, false, &e)) {
        // The set-up hint only when there is no local file at all.
        if (!QFileInfo::exists(local.filePath()))
            e += QStringLiteral("\n请先建立工作站设置: ravelyn --init-workstation --workdir 目录");
        qtUi.message(e, QStringLiteral("警告"), MsgIcon::Stop);
        return 1;
    }
    seedLayouts(workdir);
    report::setSearchPath(report::defaultSearchPath(workdir));
    report::printerSystem().setFormStore(&local);

    Session s;
    setSession(&s);
    shell::installBars();
    // The forms are registered before start-up runs, so a form it opens by name can be found.
    registerProgramForms();
    Startup startup(s, local);
    // Any outcome but Running ends the program with exit code 0: a start that was given up is not
    // reported as an error.
    if (startup.run() != Startup::Outcome::Running)
        return 0;
    return app.exec();
}

} // namespace

int runProgram(int argc, char **argv)
{
    // Every run holds a password (typed, from the environment or from the
    // local settings): no core file may carry it.
    keepSecretsFromCores();
    // The commands branch off before dropSecretVariables(), because they still read their
    // passwords from the environment.
    if (hasFlag(argc, argv, "--init-db") || hasFlag(argc, argv, "--init-workstation"))
        return runTool(argc, argv);
    // The windows take no password from the environment; the programs they
    // start (help, links, workbooks, PDFs) get none from it.
    dropSecretVariables();
    return runGui(argc, argv);
}

} // namespace rv
