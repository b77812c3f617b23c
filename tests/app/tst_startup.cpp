// Start-up in its order: connect, the settings rows, the addresses; and its ends.
#include "runtime/eventlog.h"
#include "app/startup.h"
#include "app/qtui.h"
#include "core/dates.h"
#include "db/sql.h"
#include "fenkclass/mainframe.h"
#include "support/companyfixture.h"
#include "support/silentserver.h"
#include "support/testui.h"

#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

using namespace rv;
using namespace rv::test;

class TstStartup : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row. The quit state and the end-of-program function
    // belong to the whole process, so one test's start-up would otherwise carry over into the
    // next.
    void init()
    {
        resetQuitForTest();
        // An empty function, so that a start-up which comes to its end leaves the test process
        // running.
        setEndProgram([] {});
    }

    void goodConnection_data() { addEngineColumn(); }
    void goodConnection()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        TestUi ui;
        CompanyFixture w(engineOf(engine), false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        Startup st(w.session(), w.local());
        // Replaces the real screen, so the result doesn't depend on the machine. This is the
        // smallest size that passes, as screenCheck shows.
        st.screenSize = [] { return QSize(1024, 768); };
        // Each seam adds its name when it is called, so the list gives the order as well as the
        // fact of the calls.
        QStringList seams;
        startupSeams().installMenu = [&](MainFrame &) { seams << QStringLiteral("menu"); };
        startupSeams().login = [&] {
            seams << QStringLiteral("login");
            w.session().yhxxb = QVariantMap{{QStringLiteral("yhmc"), QStringLiteral("x")}};
        };
        startupSeams().openStatusBar = [&](MainFrame &) { seams << QStringLiteral("status"); };
        startupSeams().openTaskBar = [&](MainFrame &) { seams << QStringLiteral("tasks"); };
        startupSeams().openPanel = [&](MainFrame &) { seams << QStringLiteral("panel"); };
        QCOMPARE(st.run(), Startup::Outcome::Running);
        // The seams are shared by the whole process and hold references to this test's locals, so
        // they are put back before anything else can call them.
        startupSeams() = StartupSeams();
        QCOMPARE(seams, (QStringList{"menu", "login", "status", "tasks", "panel"}));

        // A login that ends without an operator opens nothing after it.
        seams.clear();
        // The first run left its operator in the session; it must go, or the second run would pass
        // for logged in.
        w.session().yhxxb.reset();
        startupSeams().login = [&] { seams << QStringLiteral("login"); };
        startupSeams().openPanel = [&](MainFrame &) { seams << QStringLiteral("panel"); };
        Startup again(w.session(), w.local());
        again.screenSize = [] { return QSize(1024, 768); };
        QCOMPARE(again.run(), Startup::Outcome::Failed);
        startupSeams() = StartupSeams();
        // Just the login and the panel record themselves in this run, so a lone "login" says that
        // the panel was not opened.
        QCOMPARE(seams, QStringList{"login"});
        // Covers both runs: ending for want of an operator brings up no message.
        QVERIFY(ui.messages.isEmpty());
        // The list holds the texts of both runs; the first four come from the first one and show
        // connecting, then preparing, then the menu.
        QCOMPARE(ui.statusTexts.mid(0, 4),
                 (QStringList{"Connecting to database,Please wait....", "数据库连接成功,准备数据...",
                              "正在获取系统初始数据...", "运行菜单..."}));
        QVERIFY(w.session().handle > 0);
        QCOMPARE(w.session().sys_option.value(QStringLiteral("ver1")).toString(), QStringLiteral("1.0"));
        QVERIFY(w.session().dnbhb.contains(QStringLiteral("gydbh")));
        QVERIFY(w.session().dnbhb.contains(QStringLiteral("p_today")));
        // The server's date at start-up; midnight may have passed since.
        QCOMPARE(w.session().p_today, readDateTime(w.session().dnbhb.value(QStringLiteral("p_today"))).date());
        QVERIFY(qAbs(w.session().p_today.daysTo(QDate::currentDate())) <= 1);
        QVERIFY(!w.session().p_lip.startsWith(QStringLiteral("127.")));
        QCOMPARE(w.session().p_nip, QString()); // no page configured
        QCOMPARE(st.frame()->windowTitle(), QStringLiteral("Ravelyn"));
        QVERIFY(st.frame()->minimumSize() == QSize(750, 550));
        QVERIFY(!mainFrame()->isHidden());
    }

    // Start-up's status text stands at the top right of the working area,
    // clear of the menu bar and the docked bars.
    void statusTextBelowTheBars()
    {
        MainFrame frame;
        // The menu and the first bar are there before the frame shows, so the working area already
        // starts below them when the text is placed.
        frame.menuBar()->addMenu(QStringLiteral("系统设置(&S)"));
        frame.addToolBar(QStringLiteral("tasks"))->addAction(QStringLiteral("主界面"));
        frame.resize(1024, 768);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        setMainFrame(&frame);
        QtUi qt;
        qt.statusText(QStringLiteral("正在获取系统初始数据..."), StatusPlace::TopRight);
        auto *label = frame.findChild<QLabel *>(QStringLiteral("status_topright"));
        QVERIFY(label && label->isVisible());
        QVERIFY(label->geometry().top() >= frame.centralWidget()->geometry().top());
        QVERIFY(label->geometry().right() <= frame.width());
        // A bar docked later moves it down with the working area.
        const int top = frame.centralWidget()->geometry().top();
        // The break gives the new bar a row of its own. Beside the first bar it would leave the
        // working area where it is, and the wait below would run out.
        frame.addToolBarBreak();
        frame.addToolBar(QStringLiteral("status"))->addAction(QStringLiteral("操作员"));
        // The layout follows in later events, so both checks are retried rather than made once.
        QTRY_VERIFY(frame.centralWidget()->geometry().top() > top);
        QTRY_VERIFY(label->geometry().top() >= frame.centralWidget()->geometry().top());
        // The frame is a local of this test; the global pointer to it has to be cleared before it
        // is destroyed.
        setMainFrame(nullptr);
    }

    // A server that takes the connection and never answers: start-up shows
    // its status text and goes on with its events while it waits.
    void silentServerShowsTheWait()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite, false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        SilentServer server;
        QVERIFY(server.isListening());
        // The fixture itself runs on SQLite; the workstation's connection row is then turned
        // towards the silent server, so start-up tries PostgreSQL there.
        QVERIFY(w.local().updateSysconf({{QStringLiteral("driver"), QStringLiteral("postgresql")},
                                         {QStringLiteral("server"), server.address()},
                                         {QStringLiteral("database"), QStringLiteral("works")},
                                         {QStringLiteral("user"), QStringLiteral("sa")}}));
        Startup st(w.session(), w.local());
        st.screenSize = [] { return QSize(1024, 768); };
        // Does nothing, so the failed connection doesn't leave the test waiting in a dialog.
        st.openConnectDialog = [] {};
        QString shown;
        // The callback notes the newest status text during the wait, before the failure can add
        // another. With no text yet, value(-1) gives an empty string and the comparison below
        // fails.
        server.dropAfterTwentyTicks([&] { shown = ui.statusTexts.value(ui.statusTexts.size() - 1); });
        ui.expectMessage(QStringLiteral("连接不到数据库!\n请检查网络情况或与管理员联系!"));
        QCOMPARE(st.run(), Startup::Outcome::NoConnection);
        // All twenty ticks had passed by the time run() returned, so events were handled while the
        // connection was pending.
        QCOMPARE(server.ticks(), 20);
        QCOMPARE(shown, QStringLiteral("Connecting to database,Please wait...."));
    }

    void failedConnectionOpensDialog_data() { addEngineColumn(); }
    void failedConnectionOpensDialog()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        TestUi ui;
        CompanyFixture w(engineOf(engine), false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        // A database that is not there.
        QVERIFY(w.local().updateSysconf({{QStringLiteral("database"), QStringLiteral("missing_db_x")}}));
        Startup st(w.session(), w.local());
        st.screenSize = [] { return QSize(1280, 1024); };
        int dialogs = 0;
        st.openConnectDialog = [&] { ++dialogs; };
        ui.expectMessage(QStringLiteral("连接不到数据库!\n请检查网络情况或与管理员联系!"));
        QCOMPARE(st.run(), Startup::Outcome::NoConnection);
        // The dialog is offered exactly once, and the outcome is NoConnection even though it was
        // opened: run() doesn't try again by itself.
        QCOMPARE(dialogs, 1);
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QStringLiteral("连接不到数据库!\n请检查网络情况或与管理员联系!"));
        QCOMPARE(ui.messages[0].title, QStringLiteral("警告"));
        QCOMPARE(ui.messages[0].icon, MsgIcon::Stop);
        // run() reports the outcome without quitting.
        QVERIFY(!quitHasRun());
    }

    void screenCheck_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("passes");
        // The limit itself passes, and one pixel less in either direction fails, so width and
        // height are each checked on their own.
        QTest::newRow("1024x768") << QSize(1024, 768) << true;
        QTest::newRow("1024x767") << QSize(1024, 767) << false;
        QTest::newRow("1023x768") << QSize(1023, 768) << false;
    }
    void screenCheck()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, passes);
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite, false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        Startup st(w.session(), w.local());
        st.screenSize = [screen] { return screen; };
        if (!passes)
            ui.expectMessage(QStringLiteral("本系统必须在1024*768以上屏幕分辨才可正常运行"));
        const Startup::Outcome o = st.run();
        if (passes) {
            // This test installs no login, and Running is still expected, whereas in
            // goodConnection a login that leaves no operator ends as Failed.
            QCOMPARE(o, Startup::Outcome::Running);
        } else {
            QCOMPARE(o, Startup::Outcome::ScreenTooSmall);
            QCOMPARE(ui.messages.size(), 1);
            QCOMPARE(ui.messages[0].text, QStringLiteral("本系统必须在1024*768以上屏幕分辨才可正常运行"));
            QCOMPARE(ui.messages[0].icon, MsgIcon::None);
            QCOMPARE(w.session().handle, 0); // nothing was opened
        }
    }

    void missingSettingsRow()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite, false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        // The row is deleted over a connection of its own. The database stays reachable, so
        // start-up gets past connecting and ends as Failed, not as NoConnection.
        QVERIFY(sql::run(w.company.open(QStringLiteral("wipe")), QStringLiteral("DELETE FROM dnbhb")));
        Startup st(w.session(), w.local());
        st.screenSize = [] { return QSize(1024, 768); };
        ui.expectMessage(QStringLiteral("读取系统设置失败!\n公司数据库中的系统设置表 dnbhb 必须有一条记录。\n"
                                        "表 dnbhb 中没有记录"));
        QCOMPARE(st.run(), Startup::Outcome::Failed);
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.messages[0].text.startsWith(QStringLiteral("读取系统设置失败!")));
        QVERIFY(ui.messages[0].text.contains(QStringLiteral("dnbhb")));
    }

    void missingSysconfRow()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite, false);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        // This empties the workstation's own settings, not the company's: start-up can't learn
        // where to connect, and the message names the local file.
        QVERIFY(sql::run(w.local().db(), QStringLiteral("DELETE FROM sysconf")));
        Startup st(w.session(), w.local());
        st.screenSize = [] { return QSize(1024, 768); };
        ui.expectMessage(QStringLiteral("本地连接设置不能读取 (%1)。\n表 sysconf 中没有记录\n"
                                        "请先建立工作站设置: ravelyn --init-workstation")
                             .arg(w.local().filePath()));
        QCOMPARE(st.run(), Startup::Outcome::Failed);
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.messages[0].text.contains(QStringLiteral("sysconf")));
        // The path is checked in the message so that the operator can tell which file lacks the
        // row.
        QVERIFY(ui.messages[0].text.contains(w.local().filePath()));
    }
};

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
