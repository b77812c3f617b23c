// The connection string, connect_1 and the connection dialog driven through its window.
#include "runtime/connection.h"
#include "runtime/eventlog.h"
#include "app/connectionwindow.h"
#include "runtime/workstation.h"
#include "db/schema.h"
#include "db/session.h"
#include "local/localstore.h"
#include "core/encrypt.h"
#include "db/company.h"
#include "support/companyfixture.h"
#include "support/silentserver.h"
#include "support/testui.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace rv;
using namespace rv::test;

namespace {

// The raw bytes show a write to the file even when the values read from it stay the same.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// Each test builds its own CompanyFixture, so changes to the stored connection row do not reach
// the next test. Where a window is driven, the expected message is announced before the click,
// because the message is raised and answered before the click returns.
class TstConnection : public QObject {
    Q_OBJECT
private slots:
    void handleStringForm_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "SRV,1433" << "sa" << "pw" << "works"
                               << "driver=sql server;server=SRV,1433;uid=sa;pwd=pw;database=works";
        // A bare semicolon would end the pwd value after "a", so such a value is put in braces.
        QTest::newRow("semicolon braced") << "S" << "u" << "a;b" << "d"
                                          << "driver=sql server;server=S;uid=u;pwd={a;b};database=d";
        // Within braces a closing brace is written twice: a}b becomes {a}}b}. A single one would
        // end the value early.
        QTest::newRow("brace doubled") << "S" << "u" << "a}b" << "d"
                                       << "driver=sql server;server=S;uid=u;pwd={a}}b};database=d";
        QTest::newRow("empty password") << "S" << "u" << "" << "d"
                                        << "driver=sql server;server=S;uid=u;pwd=;database=d";
    }
    void handleStringForm()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, database);
        QFETCH(QString, expected);
        ConnParams p;
        p.server = server;
        p.user = user;
        p.password = password;
        p.database = database;
        QCOMPARE(handleString(p), expected);
        // Parsing has to undo the quoting: pwd={a}}b} must give back a}b. The driver part of the
        // string decides the kind.
        ConnParams back;
        QVERIFY(parseHandleString(expected, &back));
        QCOMPARE(back.password, password);
        QCOMPARE(back.server, server);
        QCOMPARE(back.kind, DbKind::SqlServer);
    }

    void emptyServerBecomesComputerName()
    {
        CompanyFixture w(DbKind::Sqlite, false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        QVERIFY(w.local().updateSysconf({{QStringLiteral("server"), QString()}}));
        QVERIFY(connect_1(w.session(), w.local()) > 0);
        // connect_1 does more than fill the gap for this connection: it writes the computer's name
        // back into the stored row.
        QCOMPARE(w.local().sysconfRow().value(QStringLiteral("server")).toString(), computerName());
        // The semicolons on both sides make the whole name count, so that a longer name starting
        // with the same letters does not pass.
        QVERIFY(w.session().handlestring.contains(QStringLiteral(";server=") + computerName() + QLatin1Char(';')));
    }

    void plainPasswordRestoresEmpty()
    {
        // A password stored plain restores to the empty text.
        CompanyFixture w(DbKind::Sqlite, false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        QVERIFY(w.local().updateSysconf({{QStringLiteral("pw"), QStringLiteral("secret")}}));
        // Only the string that connect_1 leaves in the session matters here, so its result is not
        // checked.
        connect_1(w.session(), w.local());
        QVERIFY(w.session().handlestring.contains(QStringLiteral(";pwd=;")));
    }

    void dialogKeepsMeaningAndStoresFresh_data() { addEngineColumn(); }
    void dialogKeepsMeaningAndStoresFresh()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        TestUi ui;
        CompanyFixture w(engineOf(engine), false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        // The reference for both halves of the test: the test button must leave the row exactly
        // like this, while the OK button may change the text of scrambled values but not what they
        // mean.
        const QVariantMap before = w.local().sysconfRow();

        ConnectionWindow dlg(w.session(), w.local(), nullptr);
        // Stored values fill the boxes whole, masked; the 100-digit password too.
        QCOMPARE(dlg.passwordBox()->text(), before.value(QStringLiteral("pw")).toString());
        QCOMPARE(dlg.userBox()->echoMode(), QLineEdit::Password);

        // The test button connects and writes nothing.
        const QByteArray fileBefore = fileBytes(w.local().filePath());
        // Read after the dialog is built, so that a difference later on can only come from the
        // click.
        ui.expectMessage(QStringLiteral("连接成功!!"));
        QTest::mouseClick(dlg.testButton(), Qt::LeftButton);
        QCOMPARE(ui.messages.last().text, QStringLiteral("连接成功!!"));
        QCOMPARE(ui.messages.last().title, QStringLiteral("提示"));
        QVERIFY(w.session().handle > 0);
        QCOMPARE(w.local().sysconfRow(), before);
        // Equal rows alone would not show a write that stores the same values again; the bytes of
        // the file do.
        QCOMPARE(fileBytes(w.local().filePath()), fileBefore);

        // "确定" unchanged: the stored text changes, its meaning does not.
        ui.expectMessage(QStringLiteral("连接成功!!"));
        QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
        QCOMPARE(ui.messages.last().text, QStringLiteral("连接成功!!"));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const QVariantMap after = w.local().sysconfRow();
        for (const char *f : {"user", "pw", "database", "server"}) {
            const QString k = QLatin1String(f);
            // A stored text of 100 characters is a scrambled one. It must come back with the same
            // length but other characters, since scrambling the same value again gives a new text.
            // A value stored plain has only to keep its meaning, which the comparison after this
            // block checks for both sorts.
            if (before.value(k).toString().size() == 100) {
                QCOMPARE(after.value(k).toString().size(), 100);
                QVERIFY(after.value(k) != before.value(k));
            }
            QCOMPARE(storedName(after.value(k).toString()), storedName(before.value(k).toString()));
        }
        QCOMPARE(encrypt(after.value(QStringLiteral("pw")).toString(), false), w.company.params().password);
    }

    // "测试连接" against a server that takes the connection and never
    // answers: the dialog says that it is connecting and goes on with its
    // events (a timer keeps firing) until the server drops the connection.
    void silentServerKeepsTheDialogAnswering()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite, false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        // The fixture's own database is a SQLite file, which has no server that could keep the
        // dialog waiting, so the stored driver is switched to PostgreSQL. This has to come before
        // the dialog is built on the store.
        QVERIFY(w.local().updateSysconf({{QStringLiteral("driver"), QStringLiteral("postgresql")}}));
        SilentServer server;
        QVERIFY(server.isListening());
        ConnectionWindow dlg(w.session(), w.local(), nullptr);
        dlg.show();
        dlg.serverBox()->setText(server.address());
        dlg.databaseBox()->setText(QStringLiteral("works"));
        dlg.userBox()->setText(QStringLiteral("sa"));
        dlg.passwordBox()->setText(QStringLiteral("pw"));
        QString shown;
        // The label has to be read during the wait, from within the server's ticks: once the click
        // returns, the dialog has already emptied it, as the check further down requires.
        server.dropAfterTwentyTicks([&] { shown = dlg.statusLabel()->text(); });
        ui.expectMessage(QStringLiteral("连接失败，请检查各参数!"));
        QTest::mouseClick(dlg.testButton(), Qt::LeftButton);
        // The ticks are counted while the click is still being handled, so 20 of them show that
        // events went on during the connection attempt.
        QCOMPARE(server.ticks(), 20);
        QCOMPARE(shown, QStringLiteral("正在连接服务器..."));
        QCOMPARE(dlg.statusLabel()->text(), QString());
        QCOMPARE(ui.messages.last().title, QStringLiteral("失败"));
    }

    // The dialog opens in the server box; Enter in a box is "确定": it tests,
    // stores and closes the dialog.
    void enterIsOk()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite, false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        ConnectionWindow dlg(w.session(), w.local(), nullptr);
        dlg.show();
        dlg.activateWindow();
        // Keyboard focus is settled only when the window is active; asking for the focus widget
        // earlier could give null or another window's box.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dlg.serverBox()));
        ui.expectMessage(QStringLiteral("连接成功!!"));
        // The key goes to the box that has the focus, not to the dialog, so the test also covers
        // the way of Enter from the box to the OK button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    void refusedNamesStoredPlain()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite, false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        ConnectionWindow dlg(w.session(), w.local(), nullptr);
        // A login with "_" and a two-letter server cannot be scrambled: stored plain.
        dlg.userBox()->setText(QStringLiteral("db_user"));
        dlg.serverBox()->setText(QStringLiteral("pc"));
        ui.expectMessage(QStringLiteral("连接成功!!"));
        QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
        QCOMPARE(ui.messages.last().text, QStringLiteral("连接成功!!"));
        const QVariantMap row = w.local().sysconfRow();
        QCOMPARE(row.value(QStringLiteral("user")).toString(), QStringLiteral("db_user"));
        QCOMPARE(row.value(QStringLiteral("server")).toString(), QStringLiteral("pc"));
        // The database box was not touched, so its value must still mean the same, however it is
        // stored next to the two plain ones.
        QCOMPARE(storedName(row.value(QStringLiteral("database")).toString()), w.company.params().database);
    }

    void emptyBoxesAndBadValues()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite, false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        ConnectionWindow dlg(w.session(), w.local(), nullptr);
        const QVariantMap before = w.local().sysconfRow();

        // Blanks alone count as empty: the dialog must stop with the warning before it tries to
        // connect.
        dlg.userBox()->setText(QStringLiteral("   "));
        ui.expectMessage(QStringLiteral("服务器名称，数据库名称，登录帐号均不能空!"));
        QTest::mouseClick(dlg.testButton(), Qt::LeftButton);
        QCOMPARE(ui.messages.last().text, QStringLiteral("服务器名称，数据库名称，登录帐号均不能空!"));
        QCOMPARE(ui.messages.last().icon, MsgIcon::Warning);
        // An emptied box shows what is typed from then on.
        dlg.userBox()->clear();
        // The two boxes differ on purpose of this check: once emptied, the login box shows its
        // text, while the password box stays masked.
        QCOMPARE(dlg.userBox()->echoMode(), QLineEdit::Normal);
        dlg.passwordBox()->clear();
        QCOMPARE(dlg.passwordBox()->echoMode(), QLineEdit::Password);

        // A wrong database: the failure message, nothing stored, the dialog stays.
        dlg.userBox()->setText(QStringLiteral("ravelyn"));
        dlg.databaseBox()->setText(QStringLiteral("/nonexistent/company.db"));
        ui.expectMessage(QStringLiteral("连接失败，请检查各参数!"));
        QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
        QCOMPARE(ui.messages.last().text, QStringLiteral("连接失败，请检查各参数!"));
        QCOMPARE(ui.messages.last().title, QStringLiteral("失败"));
        QCOMPARE(ui.messages.last().icon, MsgIcon::Stop);
        QVERIFY(dlg.result() != int(QDialog::Accepted));
        QCOMPARE(w.local().sysconfRow(), before);

        // A password the scrambler cannot keep is refused before anything is stored.
        dlg.databaseBox()->setText(w.company.params().database);
        dlg.passwordBox()->setText(QStringLiteral("a_b"));
        ui.expectMessage(QStringLiteral("密码无法保存!\n密码须为3到44个英文字母、数字或符号, 不能含有 _ 和 ' ."));
        QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
        QVERIFY(ui.messages.last().text.startsWith(QStringLiteral("密码无法保存")));
        // The row is compared whole: a refused password must not leave the other values stored
        // while its own is missing.
        QCOMPARE(w.local().sysconfRow(), before);
    }

    void typingLimitAndScrambledLoginBox()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite, false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        // A login of 100 scrambled digits is unscrambled for the test, not taken as a password.
        QVERIFY(w.local().updateSysconf({{QStringLiteral("user"), encrypt(QStringLiteral("operator1"), true)}}));
        ConnectionWindow dlg(w.session(), w.local(), nullptr);
        ui.expectMessage(QStringLiteral("连接成功!!"));
        QTest::mouseClick(dlg.testButton(), Qt::LeftButton);
        // The connection string carries the readable login, although the box was filled with the
        // 100 digits from the store.
        QVERIFY(w.session().handlestring.contains(QStringLiteral(";uid=operator1;")));
        // The password box takes at most 30 typed characters.
        dlg.passwordBox()->clear();
        // The keys are sent one by one, so the limit for typing applies: of 35 characters 30 stay.
        // Text filled in from the store is not cut by it, as the 100-digit password shows in
        // dialogKeepsMeaningAndStoresFresh.
        QTest::keyClicks(dlg.passwordBox(), QString(35, QLatin1Char('x')));
        QCOMPARE(dlg.passwordBox()->text().size(), 30);
    }

    // Connection values the scrambler cannot keep are stored so that they read
    // back exactly, by the workstation set-up and by the dialog alike.
    void storedValuesRoundTrip_data()
    {
        QTest::addColumn<int>("pathLength");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("scrambled");
        // A pathLength of 0 takes the folder name from the row; a larger one makes the test build
        // a folder name that brings the whole path to that length.
        QTest::newRow("short path") << 0 << "db" << "ravelyn" << true;
        QTest::newRow("90 characters") << 90 << "" << "ravelyn" << false;
        // The hard case for reading back: a plain path exactly as long as a scrambled text, so
        // length alone cannot tell the two apart.
        QTest::newRow("100 characters") << 100 << "" << "ravelyn" << false;
        QTest::newRow("Chinese folder") << 0 << "染厂数据" << "操作员" << false;
    }
    void storedValuesRoundTrip()
    {
        QFETCH(int, pathLength);
        QFETCH(QString, folder);
        QFETCH(QString, user);
        QFETCH(bool, scrambled);
        TestUi ui;
        // A folder name without "_", so that a short path can be scrambled.
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/rvXXXXXX"));
        const QString tail = QStringLiteral("/c.db");
        // Fills the path up to the wanted length. With a temporary folder of 13 characters, such
        // as /tmp/rvAbCdEf, and the 5 of "/c.db", a length of 90 leaves 90 - 13 - 1 - 5 = 71
        // letters. The check below catches a temporary folder too long for this sum.
        if (pathLength > 0)
            folder = QString(pathLength - dir.path().size() - 1 - tail.size(), QLatin1Char('a'));
        ConnParams p;
        p.kind = DbKind::Sqlite;
        p.server = QStringLiteral("localhost");
        p.user = user;
        p.database = dir.path() + QLatin1Char('/') + folder + tail;
        if (pathLength > 0)
            QCOMPARE(p.database.size(), pathLength);
        QString err;
        // The subfolder in the path does not exist yet, so the set-up of the database has to
        // create it as well.
        QVERIFY2(initCompanyDatabase(p, QStringLiteral("admin"), &err), qPrintable(err));

        // The first pass lets the workstation set-up store the path itself; the second lets the
        // dialog replace a path stored before.
        for (const bool viaDialog : {false, true}) {
            QTemporaryDir workdir;
            WorkstationSetup w;
            w.workdir = workdir.path();
            w.conn = p;
            if (viaDialog)
                w.conn.database = QStringLiteral("/elsewhere/x.db");
            QVERIFY2(setupWorkstation(w, &err), qPrintable(err));
            LocalStore local;
            QVERIFY(local.open(workdir.path(), false, &err));
            Session s;
            setSession(&s);
            if (viaDialog) {
                ConnectionWindow dlg(s, local, nullptr);
                dlg.databaseBox()->setText(p.database);
                ui.expectMessage(QStringLiteral("连接成功!!"));
                QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
                QCOMPARE(ui.messages.last().text, QStringLiteral("连接成功!!"));
            }
            const QVariantMap row = local.sysconfRow();
            const QString stored = row.value(QStringLiteral("database")).toString();
            // Both conditions are needed: in the row of 100 characters the stored text has the
            // length of a scrambled one but equals the path, so it counts as plain.
            QCOMPARE(stored.size() == 100 && stored != p.database, scrambled);
            QCOMPARE(storedName(stored), p.database);
            QCOMPARE(storedName(row.value(QStringLiteral("user")).toString()), user);
            // Drops the connection the dialog may have opened, so that the one made next comes
            // from the stored values alone.
            closeCompany(s);
            QVERIFY2(connect_1(s, local, &err) > 0, qPrintable(err));
            ConnParams back;
            QVERIFY(parseHandleString(s.handlestring, &back));
            QCOMPARE(back.database, p.database);
            QCOMPARE(back.user, user);
            closeCompany(s);
            // s ends with this pass of the loop, so the program must not keep a pointer to it.
            setSession(nullptr);
        }
    }

    void quitButtonRunsExit()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite, false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        int quits = 0;
        // The dialog does not end the program itself but calls the function it is given; here that
        // function only counts, so one click must give exactly one call.
        ConnectionWindow dlg(w.session(), w.local(), [&] { ++quits; });
        // Esc does not close it.
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(dlg.isVisible());
        QTest::mouseClick(dlg.quitButton(), Qt::LeftButton);
        QCOMPARE(quits, 1);
    }
};

QTEST_MAIN(TstConnection)
#include "tst_connection.moc"
