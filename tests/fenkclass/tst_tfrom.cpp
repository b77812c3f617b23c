// The base window: connection test and silent reconnect, opening by name,
// working copies, status texts and its side of the task bar.
#include "db/company.h"
#include "db/sql.h"
#include "fenkclass/doform.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/tfrom.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include <QMdiArea>
#include <QPointer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

using namespace rv;
using namespace rv::test;

namespace {

// Writes each call down as one line of text, in the order made, so a test can compare the whole
// sequence or look for a single entry.
class FakeTaskBar : public TaskBarLink {
public:
    void addPage(const QString &name, const QString &caption, bool modalMark) override
    {
        // The two-argument arg() fills %1 and %2 in one pass and leaves %3 for the flag, which is
        // written as 1 or 0: "add gyd_gl 探针 1" is a marked page.
        calls << QStringLiteral("add %1 %2 %3").arg(name, caption).arg(modalMark);
    }
    void selectPage(const QString &name) override { calls << QStringLiteral("select ") + name; }
    void setPagesEnabled(bool enabled) override { calls << QStringLiteral("enabled %1").arg(enabled); }
    void closeForm(const QString &name) override { calls << QStringLiteral("close ") + name; }
    QStringList calls;
};

// A minimal window on the base class. The object name given here is the name the task bar's lines
// show, and the title is the caption in them.
class Probe : public tfrom {
public:
    explicit Probe(const QString &name, const QVariantList &args = {})
        : args(args)
    {
        setObjectName(name);
        setWindowTitle(QStringLiteral("探针"));
    }
    QVariantList args;
    // Still 0 when opening stopped before the init step, which is how a test sees that a refused
    // window was never set up.
    int inits = 0;

protected:
    void initStep() override
    {
        ++inits;
        tfrom::initStep();
    }
};

// Terminates the company connection's backend from another connection.
void terminateBackend(QSqlDatabase company, QSqlDatabase other)
{
    // The pid has to be asked on the company connection itself, because pg_backend_pid() answers
    // for the session that runs it.
    QVariantMap row;
    QVERIFY(sql::firstRow(company, QStringLiteral("SELECT pg_backend_pid() AS pid"), {}, &row));
    const QVariantMap pid{{QStringLiteral("pid"), row.value(QStringLiteral("pid"))}};
    // pg_terminate_backend() only sends a signal and can return while the backend still lives. The
    // wait on pg_stat_activity below keeps the test from going on with a connection that still
    // works.
    QVERIFY(sql::run(other, QStringLiteral("SELECT pg_terminate_backend(:pid)"), pid));
    QTRY_COMPARE(scalarInt(other, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :pid"), pid), 0);
}

} // namespace

// The two connection tests need a PostgreSQL server, because they end a backend; the two that open
// windows through the frame use SQLite. The main frame and the task bar are set globally but are
// local objects here, so a test that sets one takes it back at its end.
class TstTfrom : public QObject {
    Q_OBJECT
private slots:
    void reconnectAfterServerEndsConnection()
    {
        RV_NEED_ENGINE(DbKind::PostgreSql);
        TestUi ui;
        CompanyFixture w(DbKind::PostgreSql);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        QSqlDatabase other = w.company.open(QStringLiteral("killer"));
        terminateBackend(w.session().db(), other);
        // Noted after the cut and before the window opens, so a greater handle later can only come
        // from the reconnect.
        const int before = w.session().handle;

        auto *probe = new Probe(QStringLiteral("probe"));
        // Not modal, so the window is still open when openNew returns and the test closes it
        // itself.
        probe->setModal(false);
        auto *win = tfrom::openNew(probe);
        QVERIFY(win);
        QVERIFY(w.session().handle > before); // a new connection
        QVERIFY(ui.messages.isEmpty());
        // The texts follow the steps: first try, retry on the old connection, then a new
        // connection. The empty text at the end clears the status line.
        QCOMPARE(ui.statusTexts,
                 (QStringList{QStringLiteral("          正在连接服务器...          "),
                              QStringLiteral("          服务器连接不上,正在重试...          "),
                              QStringLiteral("          服务器连接不上,正在重新连接,请稍候...          "),
                              QString()}));
        QVERIFY(sql::run(w.session().db(), QStringLiteral("SELECT 1")));
        win->close();
    }

    void unreachableServerOpensNothing()
    {
        RV_NEED_ENGINE(DbKind::PostgreSql);
        TestUi ui;
        CompanyFixture w(DbKind::PostgreSql);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        FakeTaskBar bar;
        setTaskBar(&bar);
        QSqlDatabase other = w.company.open(QStringLiteral("killer2"));
        // The server is gone for this workstation: its saved string now points nowhere.
        ConnParams p;
        // The saved string is taken apart, only its server is changed, and it is put together
        // again, so the other parts stay as they were.
        parseHandleString(w.session().handlestring, &p);
        p.server = QStringLiteral("127.0.0.1,1");
        w.session().handlestring = handleString(p);
        // Both steps are needed: the cut ends the live connection, and the changed string makes
        // the reconnect fail as well.
        terminateBackend(w.session().db(), other);

        auto *probe = new Probe(QStringLiteral("khgl"));
        probe->setTaskBarWindow(true);
        // The guard turns null once the probe is deleted. That must not happen inside openNew,
        // because the probe's counter is read right after it; the last check waits for the
        // deletion with the event loop running.
        QPointer<Probe> guard(probe);
        ui.expectMessage(QStringLiteral("连接数据库失败!"));
        QVERIFY(!tfrom::openNew(probe));
        QCOMPARE(probe->inits, 0);
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QStringLiteral("连接数据库失败!"));
        QCOMPARE(ui.messages[0].title, QStringLiteral("提示"));
        QCOMPARE(ui.messages[0].icon, MsgIcon::Warning);
        const int waiting = ui.statusTexts.indexOf(QStringLiteral("          服务器连接不上,正在重新连接,请稍候...          "));
        QVERIFY(waiting >= 0);
        // busyAtStatus runs parallel to statusTexts, so the index of a text also finds the cursor
        // state at the moment it was shown.
        QVERIFY(ui.busyAtStatus.at(waiting)); // the busy cursor while it waits
        QVERIFY(!QGuiApplication::overrideCursor());
        // Although this is a task-bar window, no page may be added for it when the connection
        // fails.
        QVERIFY(bar.calls.isEmpty());
        QVERIFY(w.session().handle <= 0);
        QTRY_VERIFY(!guard); // released, never shown
        setTaskBar(nullptr);
    }

    void doformOpensOnceAndPassesArguments()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        MainFrame frame;
        setMainFrame(&frame);
        QList<QVariantList> opened;
        // Each run of the factory adds one entry to the list, so its size tells how many windows
        // were really made, as against found again.
        registerForm(QStringLiteral("probe_form"), [&](const QVariantList &args) -> QWidget * {
            opened << args;
            auto *p = new Probe(args.size() == 3 ? args[2].toString() : QStringLiteral("probe_form"), args);
            p->setModal(false);
            p->setTaskBarWindow(true);
            return tfrom::openNew(p);
        });
        // Form names are matched without regard to case: the second call, in small letters, must
        // return this same window without running the factory.
        QWidget *first = doform(QStringLiteral("PROBE_FORM"));
        QVERIFY(first);
        QWidget *second = doform(QStringLiteral("probe_form"));
        QCOMPARE(second, first);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(frame.mdi()->subWindowList().size(), 1);

        // p1 and the window name without p2: the form opens without arguments.
        doform(QStringLiteral("probe_form"), 1, absent(), QStringLiteral("other_name"));
        // The factory runs again although a probe_form window is open, as another window name was
        // asked for.
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened[1].isEmpty());
        // true/false counts as absent.
        QCOMPARE(formArguments(5, true, absent()), (QVariantList{5}));
        QCOMPARE(formArguments(5, 6, absent()), (QVariantList{5, 6}));
        QCOMPARE(formArguments(5, 6, QStringLiteral("n")), (QVariantList{5, 6, QStringLiteral("n")}));
        // A gap at the end only shortens the list: 5, 6, absent gives 5 and 6. A gap in front of a
        // given argument empties it, here as with 1, absent, other_name above.
        QCOMPARE(formArguments(absent(), 6, QStringLiteral("n")), QVariantList());

        ui.expectMessage(QStringLiteral("该功能尚未提供: no_such_form"));
        doform(QStringLiteral("no_such_form"));
        setMainFrame(nullptr);
    }

    void taskBarSteps()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        MainFrame frame;
        setMainFrame(&frame);
        FakeTaskBar bar;
        setTaskBar(&bar);

        // A modal task-bar window gets a marked page; closing names it to the task bar.
        auto *list = new Probe(QStringLiteral("gyd_gl"));
        list->setTaskBarWindow(true);
        // A modal open() returns only after the window closes, so the close is put on a timer
        // beforehand; without it the test would hang here. With the window as context, the timer's
        // call is dropped if the window is gone first.
        QTimer::singleShot(50, list, [list] { list->close(); });
        list->open();
        // value(0) gives an empty text when nothing was recorded, so a missing call fails the
        // comparison and does not read past the end of the list.
        QCOMPARE(bar.calls.value(0), QStringLiteral("add gyd_gl 探针 1"));
        QVERIFY(bar.calls.contains(QStringLiteral("close gyd_gl")));

        // A modal window without a page disables the pages while it is open.
        bar.calls.clear();
        auto *dlg = new Probe(QStringLiteral("pf_kh"));
        // The result is changed from 0 to 42 just before the close, and open() must return the
        // later one. The answer comes as a return value, so the dialog is not touched after it
        // closed.
        dlg->setResult(0);
        QTimer::singleShot(50, dlg, [dlg] {
            dlg->setResult(42);
            dlg->close();
        });
        const QVariant chosen = dlg->open();
        QCOMPARE(chosen.toInt(), 42);
        // The whole list is compared, which also shows that no page was added for this window.
        QCOMPARE(bar.calls, (QStringList{QStringLiteral("enabled 0"), QStringLiteral("enabled 1")}));

        // A task-bar window opens centred in the MDI area.
        frame.resize(1200, 900);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        auto *child = new Probe(QStringLiteral("khgl"));
        child->setModal(false);
        child->setTaskBarWindow(true);
        child->resize(400, 300);
        QVERIFY(tfrom::openNew(child));
        auto *sub = qobject_cast<QMdiSubWindow *>(child->parentWidget());
        QVERIFY(sub);
        // The centre is taken from the viewport, because a subwindow's geometry is in the
        // viewport's coordinates.
        const QPoint areaCentre = frame.mdi()->viewport()->rect().center();
        // manhattanLength() adds the distances across and down, so one pixel of rounding each way
        // gives 2 and passes, while 2 and 1 give 3 and fail.
        QVERIFY((sub->geometry().center() - areaCentre).manhattanLength() <= 2);
        child->close();
        frame.hide();

        // Without a task bar the steps do nothing and fail nothing.
        setTaskBar(nullptr);
        auto *lone = new Probe(QStringLiteral("x_yhgl"));
        lone->setModal(false);
        QVERIFY(tfrom::openNew(lone));
        lone->close();
        setMainFrame(nullptr);
    }

    void workingCopiesAndStatusText()
    {
        TestUi ui;
        Probe p(QStringLiteral("p"));
        // The probe lives on the stack, so closing must never delete it.
        p.setAttribute(Qt::WA_DeleteOnClose, false);
        // It has no parent and the test does not delete it, so the guard can only turn null
        // through closetable().
        QPointer<QObject> copy = new QObject;
        p.opentable(QStringLiteral("khxxb_gl"), copy);
        QCOMPARE(p.table(QStringLiteral("KHXXB_GL")), copy.data());
        // Closing a name that is not open must pass quietly. The next call must delete the copy at
        // once, since the check after it does not wait for the event loop.
        p.closetable(QStringLiteral("nothing_open"));
        p.closetable(QStringLiteral("khxxb_gl"));
        QVERIFY(!copy);
        tfrom::waitwindow(QStringLiteral("正在读取..."));
        // waitwindow() puts ten spaces on each side of the text it is given.
        QCOMPARE(ui.statusTexts.last(), QStringLiteral("          正在读取...          "));
        QCOMPARE(ui.places.last(), StatusPlace::Centre);
    }
};

QTEST_MAIN(TstTfrom)
#include "tst_tfrom.moc"
