// The login dialog on both engines: the tries, the messages, the event-log
// rows, the client's presence, the ways out, and start-up through it.
#include "core/forms.h"
#include "app/startup.h"
#include "runtime/addresses.h"
#include "runtime/eventlog.h"
#include "db/settingsrow.h"
#include "db/sql.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/tiles.h"
#include "shell/loginwindow.h"
#include "shell/panelwindow.h"
#include "shell/shell.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace rv;
using namespace rv::shell;
using namespace rv::test;

namespace {

using Msg = QPair<QString, QString>; // text, title

// The same text answers a wrong password and an unknown code, so the operator cannot tell which of
// the two was wrong.
const Msg kWrong{QStringLiteral("用户编号或密码错误，请重新输入!"), QStringLiteral("密码错误")};

// A company with the operator WANG (password "secret1") and a connected workstation.
struct Rig : CompanyFixture {
    TestUi ui;
    // b1 decides whether event-log rows are written: 1 writes them, 0 does not, as unknownCode
    // checks. It is stored in the table before readDnbhb runs at the end of the constructor.
    explicit Rig(DbKind kind, int b1 = 1)
        : CompanyFixture(kind)
    {
        QSqlDatabase db = company.open(QStringLiteral("setup"));
        sql::run(db, QStringLiteral("UPDATE dnbhb SET b1 = :b1"), {{QStringLiteral("b1"), b1}});
        addOperator(QStringLiteral("WANG"), QStringLiteral("王工"), granting({QStringLiteral("a1")}),
                    QStringLiteral("secret1"));
        // Fixed addresses, which logRows expects in each row of the event log.
        ws.session().p_lip = QStringLiteral("10.1.2.3");
        ws.session().p_mac = QStringLiteral("00:11:22:33:44:55");
        readDnbhb(ws.session(), nullptr);
    }
    QSqlDatabase check() { return company.open(QStringLiteral("check")); }
    // Event-log rows as "name|window|event".
    QStringList logRows()
    {
        QList<QVariantMap> rows;
        // The column name window is quoted because it is a reserved word in PostgreSQL. The values
        // are read below under lower-case keys, although the query writes Event, Lip and Mac.
        sql::rows(check(), QStringLiteral("SELECT yhmc, \"window\", Event, Lip, Mac FROM MGLOG ORDER BY id"), {},
                  &rows);
        QStringList out;
        for (const QVariantMap &r : rows) {
            out << QStringLiteral("%1|%2|%3").arg(r.value(QStringLiteral("yhmc")).toString(),
                                               r.value(QStringLiteral("window")).toString(),
                                               r.value(QStringLiteral("event")).toString());
            // A row with other addresses adds an extra entry, so a comparison of the list, or of
            // its size, fails without each test having to check the addresses.
            if (r.value(QStringLiteral("lip")).toString() != QStringLiteral("10.1.2.3")
                || r.value(QStringLiteral("mac")).toString() != QStringLiteral("00:11:22:33:44:55"))
                out << QStringLiteral("addresses missing");
        }
        return out;
    }
    // Reduces the recorded messages to text and title, in the order they came up, so that they can
    // be compared with a plain list.
    QList<Msg> messages() const
    {
        QList<Msg> out;
        for (const auto &m : ui.messages)
            out << Msg{m.text, m.title};
        return out;
    }
};

// Shows the login window without exec(), so the test keeps control and can type, look at the boxes
// and type again. The outcome is read afterwards from result().
struct Dialog {
    LoginWindow dlg;
    explicit Dialog(Session &s)
        : dlg(s)
    {
        dlg.show();
        dlg.activateWindow();
    }
    // Has to succeed before enter() is called: the keys go to the application's focus widget,
    // which needs an active window.
    bool ready() { return QTest::qWaitForWindowActive(&dlg); }
    // Types the code and the password and presses Enter in the password box.
    void enter(const QString &code, const QString &password)
    {
        dlg.codeBox()->setFocus();
        // After a failed try the old code is still in the box. Selecting it makes the typed code
        // replace it; otherwise a second WANG would be added to the first.
        dlg.codeBox()->selectAll();
        QTest::keyClicks(dlg.codeBox(), code);
        QTest::keyClick(dlg.codeBox(), Qt::Key_Return); // on to the password box
        // The password goes to whatever has the focus, not to passwordBox() directly. If Enter did
        // not move the focus, the text would land in the code box and the test would fail.
        QTest::keyClicks(QApplication::focusWidget(), password);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};

// Start-up to its event loop on a screen large enough; the seams are forgotten after.
Startup::Outcome runStartup(Startup &st)
{
    // Replaces the real screen's size, so the result does not depend on the machine that runs the
    // test.
    st.screenSize = [] { return QSize(1024, 768); };
    const Startup::Outcome o = st.run();
    // The seams are global, and a test may have put a lambda there that refers to its local
    // variables. They must be gone before that test returns.
    startupSeams() = StartupSeams();
    return o;
}

// Makes the report of the client's presence fail. SQLite needs the table yhvar for it and
// PostgreSQL the function x_yhver, so a different object is dropped on each engine.
void dropPresence(Rig &rig)
{
    QSqlDatabase db = rig.check();
    if (rig.company.kind() == DbKind::Sqlite)
        QVERIFY(sql::run(db, QStringLiteral("DROP TABLE yhvar")));
    else
        QVERIFY(sql::run(db, QStringLiteral("DROP FUNCTION x_yhver(varchar, varchar, varchar, varchar, varchar, integer)")));
}

} // namespace

class TstLogin : public QObject {
    Q_OBJECT
    int m_ends = 0;
private slots:
    // Qt Test calls this before each test function and each data row. The quit state belongs to
    // the whole process, so a quit in one test would otherwise still count in the next; the
    // handler counts ends instead of ending the test run.
    void init()
    {
        resetQuitForTest();
        m_ends = 0;
        setEndProgram([this] { ++m_ends; });
    }

    void goodPassword_data() { addEngineColumn(); }
    void goodPassword()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Rig rig(engineOf(engine));
        QVERIFY2(rig.ok(), qPrintable(rig.company.error() + rig.ws.error()));
        Dialog d(rig.ws.session());
        QVERIFY(d.ready());
        // The code is typed in lower case with a leading blank. The box turns it to upper case but
        // keeps the blank, and the login still finds WANG, so the blank is dropped on the way to
        // the database.
        d.enter(QStringLiteral(" wang"), QStringLiteral("secret1"));
        QCOMPARE(d.dlg.codeBox()->text(), QStringLiteral(" WANG"));
        QVERIFY(rig.ui.messages.isEmpty());
        QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
        QVERIFY(!d.dlg.isVisible());
        const Session &s = rig.ws.session();
        QVERIFY(s.loggedIn());
        QCOMPARE(s.yhxxb->value(QStringLiteral("yhbh")).toString(), QStringLiteral("WANG"));
        QCOMPARE(s.yhxxb->value(QStringLiteral("a1")).toInt(), 1);
        // The login time, which the status bar shows later, is filled in by the login itself.
        QVERIFY(!s.yhxxb->value(QStringLiteral("dlsj")).toString().isEmpty());
        QCOMPARE(rig.logRows(), QStringList{QStringLiteral("王工|登录系统|登录成功")});
        QVariantMap presence;
        // The presence row is found by the session's netId, stored in the column hname.
        QVERIFY(sql::firstRow(rig.check(), QStringLiteral("SELECT * FROM yhvar WHERE hname = :h"),
                              {{QStringLiteral("h"), s.netId}}, &presence));
        QCOMPARE(presence.value(QStringLiteral("flag")).toInt(), 1);
        QCOMPARE(presence.value(QStringLiteral("yhmc")).toString(), QStringLiteral("王工"));
        QCOMPARE(presence.value(QStringLiteral("lip")).toString(), getip()); // looked up afresh
        QCOMPARE(presence.value(QStringLiteral("ver")).toString(), QStringLiteral("1.0"));

        // The operator stays logged in until the exit, which logs and reports it.
        myquit();
        // The quit adds its row under the operator's name and turns the presence flag from 1 to 0.
        // Neither happens when nobody is logged in.
        QCOMPARE(rig.logRows().last(), QStringLiteral("王工|退出系统！|退出系统！"));
        QCOMPARE(scalarInt(rig.check(), QStringLiteral("SELECT flag FROM yhvar")), 0);
    }

    void threeFailuresEnd_data() { addEngineColumn(); }
    void threeFailuresEnd()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Rig rig(engineOf(engine));
        QVERIFY(rig.ok());
        Dialog d(rig.ws.session());
        QVERIFY(d.ready());
        // Two failures, with wrong0 and wrong1, stay within the limit: the dialog remains open,
        // empties the password and puts the focus back on the code.
        for (int i = 0; i < 2; ++i) {
            rig.ui.expectMessage(kWrong.first);
            d.enter(QStringLiteral("wang"), QStringLiteral("wrong%1").arg(i));
            QVERIFY(d.dlg.isVisible());
            QCOMPARE(d.dlg.codeBox()->text(), QStringLiteral("WANG")); // the code stays
            QCOMPARE(d.dlg.passwordBox()->text(), QString());
            QVERIFY(d.dlg.codeBox()->hasFocus());
            QVERIFY(!rig.ws.session().loggedIn());
        }
        QCOMPARE(m_ends, 0);
        // The third failure brings two messages, the usual one first and then the announcement of
        // the end. Both must be expected before the click that causes them.
        rig.ui.expectMessage(kWrong.first).expectMessage(QStringLiteral("连续输入 3 次密码错误，按'确定'退出系统！"));
        // The code is not typed again: WANG is still in the box, so Enter just moves on to the
        // password. This try ends with the button instead of Enter, and it counts the same.
        QTest::keyClick(d.dlg.codeBox(), Qt::Key_Return);
        QTest::keyClicks(d.dlg.passwordBox(), QStringLiteral("wrong2"));
        QTest::mouseClick(d.dlg.loginButton(), Qt::LeftButton);
        QCOMPARE(m_ends, 1);
        QVERIFY(!d.dlg.isVisible());
        QVERIFY(!rig.ws.session().loggedIn());
        // Three plain failures and the final message make four entries; the last has the Stop icon
        // and the first the Warning icon.
        QCOMPARE(rig.messages(), (QList<Msg>{kWrong, kWrong, kWrong,
                                             {QStringLiteral("连续输入 3 次密码错误，按'确定'退出系统！"),
                                              QStringLiteral("密码错误")}}));
        QCOMPARE(rig.ui.messages.last().icon, MsgIcon::Stop);
        QCOMPARE(rig.ui.messages.first().icon, MsgIcon::Warning);
        // No exit event and no presence: nobody was logged in.
        QCOMPARE(rig.logRows(), (QStringList{QStringLiteral("王工|用户登录|用户名:WANG  第 1 次登录失败"),
                                             QStringLiteral("王工|用户登录|用户名:WANG  第 2 次登录失败"),
                                             QStringLiteral("王工|用户登录|用户名:WANG  第 3 次登录失败"),
                                             QStringLiteral("王工|用户登录|用户名:WANG 连续3次登录失败,系统退出!")}));
        QCOMPARE(scalarInt(rig.check(), QStringLiteral("SELECT COUNT(*) FROM yhvar")), 0);
    }

    // Crosses both engines with the event log on and off. The count of tries must not depend on
    // whether the failures are logged.
    void unknownCode_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("b1");
        QTest::newRow("sqlite, log on") << int(DbKind::Sqlite) << 1;
        QTest::newRow("sqlite, log off") << int(DbKind::Sqlite) << 0;
        QTest::newRow("postgresql, log on") << int(DbKind::PostgreSql) << 1;
        QTest::newRow("postgresql, log off") << int(DbKind::PostgreSql) << 0;
    }
    void unknownCode()
    {
        QFETCH(int, engine);
        QFETCH(int, b1);
        RV_NEED_ENGINE(engineOf(engine));
        Rig rig(engineOf(engine), b1);
        QVERIFY(rig.ok());
        Dialog d(rig.ws.session());
        QVERIFY(d.ready());
        rig.ui.expectMessage(kWrong.first);
        d.enter(QStringLiteral("nobody"), QStringLiteral("secret1"));
        QCOMPARE(rig.messages(), QList<Msg>{kWrong});
        // An unknown code uses up a try just as a wrong password does.
        QCOMPARE(d.dlg.logic().dlcs(), 1);
        // No operator was found, so the name before the first bar is empty; the code typed, in
        // upper case, appears in the event text instead.
        QCOMPARE(rig.logRows(), b1 == 1 ? QStringList{QStringLiteral("|用户登录|用户名:NOBODY  第 1 次登录失败")}
                                        : QStringList());
        // The count carries within the dialog only; the right password still passes.
        d.enter(QStringLiteral("wang"), QStringLiteral("secret1"));
        QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
        // With the log on there are two rows, the failure and the success; with it off there are
        // none.
        QCOMPARE(rig.logRows().size(), b1 == 1 ? 2 : 0);
    }

    // Blanks count as nothing in both fields. In the first two rows the password is correct in
    // itself, so what stops the login is the missing code.
    void emptyInputCountsNoTry_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::newRow("no code") << "" << "secret1";
        QTest::newRow("blank code") << "   " << "secret1";
        QTest::newRow("no password") << "wang" << "";
        QTest::newRow("two blanks as password") << "wang" << "  ";
    }
    void emptyInputCountsNoTry()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        Rig rig(DbKind::Sqlite);
        QVERIFY(rig.ok());
        // An operator whose stored password is empty can never log in either.
        QVERIFY(sql::run(rig.check(), QStringLiteral("UPDATE yhxxb SET yhmm = '' WHERE yhbh = 'WANG'")));
        Dialog d(rig.ws.session());
        QVERIFY(d.ready());
        rig.ui.expectMessage(QStringLiteral("没有输入用户名或密码，请重新输入!"));
        d.enter(code, password);
        QCOMPARE(rig.messages(), (QList<Msg>{{QStringLiteral("没有输入用户名或密码，请重新输入!"), QStringLiteral("提示")}}));
        // The input is turned away before it counts as a try, so there is no failure row in the
        // event log either.
        QCOMPARE(d.dlg.logic().dlcs(), 0);
        QVERIFY(rig.logRows().isEmpty());
        QVERIFY(d.dlg.isVisible());
        QVERIFY(!rig.ws.session().loggedIn());
    }

    void escapeAndCloseDoNotPass()
    {
        Rig rig(DbKind::Sqlite);
        QVERIFY(rig.ok());
        Dialog d(rig.ws.session());
        QVERIFY(d.ready());
        QVERIFY(!(d.dlg.windowFlags() & Qt::WindowCloseButtonHint));
        // Escape, close() and a direct reject() are tried in turn. Each must leave the dialog
        // visible, and together they must not end the program.
        QTest::keyClick(d.dlg.codeBox(), Qt::Key_Escape);
        QVERIFY(d.dlg.isVisible());
        QVERIFY(!d.dlg.close());
        QVERIFY(d.dlg.isVisible());
        d.dlg.reject();
        QVERIFY(d.dlg.isVisible());
        QCOMPARE(m_ends, 0);

        QCOMPARE(d.dlg.quitButton()->text(), QStringLiteral("退出(&Q)"));
        // The quit button is the way out without logging in: it ends the program once and leaves
        // the result at Rejected. With nobody logged in, neither an event-log row nor a presence
        // is written.
        QTest::mouseClick(d.dlg.quitButton(), Qt::LeftButton);
        QCOMPARE(m_ends, 1);
        QVERIFY(quitHasRun());
        QVERIFY(!d.dlg.isVisible());
        QCOMPARE(d.dlg.result(), int(QDialog::Rejected));
        QVERIFY(rig.logRows().isEmpty());
        QCOMPARE(scalarInt(rig.check(), QStringLiteral("SELECT COUNT(*) FROM yhvar")), 0);
        QVERIFY(rig.ui.messages.isEmpty());
    }

    void failedCalls_data() { addEngineColumn(); }
    void failedCalls()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Rig rig(engineOf(engine));
        QVERIFY(rig.ok());
        // A presence that cannot be reported is told, and the login completes.
        dropPresence(rig);
        Dialog d(rig.ws.session());
        QVERIFY(d.ready());
        // The presence is reported after the password has been accepted, so its failure costs a
        // message but not the login, and the success is still logged.
        rig.ui.expectMessage(QStringLiteral("未更新数据"));
        d.enter(QStringLiteral("wang"), QStringLiteral("secret1"));
        QCOMPARE(rig.messages(), (QList<Msg>{{QStringLiteral("未更新数据"), QStringLiteral("提示")}}));
        QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
        QCOMPARE(rig.logRows(), QStringList{QStringLiteral("王工|登录系统|登录成功")});

        // An operator row that cannot be fetched: "Error", and no try is used up.
        rig.ws.session().yhxxb.reset();
        // Forgets the first part's message, so that the comparison below sees the second part
        // alone.
        rig.ui.clear();
        QSqlDatabase db = rig.check();
        // The operator row comes from the table yhxxb on SQLite and from the function yhdl on
        // PostgreSQL, so the one in use is dropped.
        QVERIFY(sql::run(db, rig.company.kind() == DbKind::Sqlite ? QStringLiteral("DROP TABLE yhxxb")
                                                                  : QStringLiteral("DROP FUNCTION yhdl(varchar)")));
        // A new dialog starts with no tries used, so a count of 0 afterwards shows that the failed
        // fetch added none.
        Dialog again(rig.ws.session());
        QVERIFY(again.ready());
        rig.ui.expectMessage(QStringLiteral("Error"));
        again.enter(QStringLiteral("wang"), QStringLiteral("secret1"));
        QCOMPARE(rig.messages(), (QList<Msg>{{QStringLiteral("Error"), QStringLiteral("提示")}}));
        QCOMPARE(again.dlg.logic().dlcs(), 0);
        QVERIFY(again.dlg.isVisible());
        QVERIFY(!rig.ws.session().loggedIn());
    }

    void startupRunsThroughTheLogin_data() { addEngineColumn(); }
    void startupRunsThroughTheLogin()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        TestUi ui;
        CompanyFixture c(engineOf(engine), false);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        shell::installLogin();
        QStringList seen;
        // Stands in for opening the panel and notes who is logged in at that moment. The entry
        // "panel ADMIN" shows that the operator was known before the panel was asked for.
        startupSeams().openPanel = [&](MainFrame &) {
            seen << QStringLiteral("panel ") + session().yhxxb.value_or(QVariantMap()).value(QStringLiteral("yhbh")).toString();
        };
        // The dialog comes up modal; an operator types into it.
        QTimer poll;
        poll.setInterval(20);
        // run() does not return while the login dialog is open, so the typing has to come from a
        // timer inside the dialog's own event loop. Ticks before the dialog is visible do nothing.
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto *dlg = qobject_cast<LoginWindow *>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible())
                return;
            // Stopped before the button is clicked, so that a later tick cannot log in a second
            // time.
            poll.stop();
            seen << dlg->windowTitle();
            dlg->codeBox()->setText(QStringLiteral("admin"));
            dlg->passwordBox()->setText(QStringLiteral("admin"));
            dlg->loginButton()->click();
        });
        poll.start();
        Startup st(c.session(), c.ws.local());
        QCOMPARE(runStartup(st), Startup::Outcome::Running);
        // The order matters as well: the login dialog comes first, then the panel.
        QCOMPARE(seen, (QStringList{QStringLiteral("用户登录"), QStringLiteral("panel ADMIN")}));
    }

    // From the login to a window by keys alone: after the login the focus
    // stands on the panel's first tile, and Right and Enter open the next one.
    void keysFromLoginToAWindow()
    {
        TestUi ui;
        CompanyFixture c(DbKind::Sqlite, false);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        shell::installLogin();
        shell::installBars();
        // Here the real panel is opened and no seam replaces it, because the test needs its tiles
        // and their focus.
        registerForm(forms::Panel, &shell::PanelWindow::openForm);
        QStringList opened;
        // Notes the call and opens nothing, so the test sees that the tile led to the right form.
        registerForm(QStringLiteral("ylxx"), [&opened](const QVariantList &) -> QWidget * {
            opened << QStringLiteral("ylxx");
            return nullptr;
        });
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto *dlg = qobject_cast<LoginWindow *>(QApplication::activeModalWidget());
            // Real key presses need more than a visible dialog: it has to be active with the focus
            // in the code box. Until then the tick returns and the next one, 20 ms later, tries
            // again.
            if (!dlg || !dlg->isActiveWindow() || QApplication::focusWidget() != dlg->codeBox())
                return;
            poll.stop();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("admin"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("admin"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        poll.start();
        Startup st(c.session(), c.ws.local());
        QCOMPARE(runStartup(st), Startup::Outcome::Running);
        auto *panel = qobject_cast<shell::PanelWindow *>(findWindow(QStringLiteral("c_main")));
        QVERIFY(panel);
        // The focus reaches the first tile some time after start-up has returned, so it is waited
        // for. The keys below go to the focus widget and would otherwise miss the panel.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel->tile(QStringLiteral("布料成份"))));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Right moved from the first tile to its neighbour and Enter opened that one, once.
        QCOMPARE(opened, QStringList{QStringLiteral("ylxx")});
        QVERIFY(ui.messages.isEmpty());
    }
};

// Supplies main() with a QApplication. The .moc file is included after it because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TstLogin)
#include "tst_login.moc"
