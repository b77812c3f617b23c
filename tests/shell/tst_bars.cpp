// The status bar and the window task bar: the masked server and the operator,
// the icons' rights at each click, the quit question, re-docking, and the
// task bar's pages as windows open, come to the front, turn modal and close.
#include "runtime/eventlog.h"
#include "core/encrypt.h"
#include "fenkclass/doform.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/tfrom.h"
#include "shell/panelwindow.h"
#include "shell/statusbar.h"
#include "shell/status.h"
#include "shell/taskbar.h"
#include "support/framefixture.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace rv;
using namespace rv::shell;
using namespace rv::test;

namespace {

// Form names in the order their factories ran. The factories registered in initTestCase append to
// it and it outlives a single test, so a test that compares it has to clear it first.
QStringList g_opened;

// A window with no content of its own. Its object name is the key of its page on the task bar, so
// the name given to openProbe is also the one to look for in pages() and to pass to clickPage().
class Probe : public tfrom {
public:
    // The defaults give a modeless window with a page. With modal set it is a modal window whose
    // page is marked; with modal set and taskBarWindow false it is a dialog that disables the
    // pages instead.
    explicit Probe(const QString &name, bool modal = false, bool taskBarWindow = true)
    {
        setObjectName(name);
        setWindowTitle(QStringLiteral("窗口 ") + name);
        setModal(modal);
        setTaskBarWindow(taskBarWindow);
    }
    // While this is false the window refuses to close, because queryClose returns it.
    bool mayClose = true;

protected:
    bool queryClose() override { return mayClose; }
};

// Tests that look at the window after closing it keep the result in a QPointer: a closed window is
// deleted, and a plain pointer would dangle.
Probe *openProbe(const QString &name)
{
    return tfrom::openNew(new Probe(name));
}

// A workstation with a logged-in operator, the main window, both bars and the panel.
struct Rig : FrameFixture {
    // The granted rights o1 and o3 are the ones behind the two status bar icons;
    // iconsAskTheRightAtEachClick overwrites them. The status bar is opened before the frame is
    // shown, and the panel comes last.
    Rig()
        : FrameFixture(granting({QStringLiteral("o1"), QStringLiteral("o3")}))
    {
        // A fixed login time lets statusBarShowsWhoAndWhere compare the exact text 2026-01-05
        // 08:30:05, leading zeros included.
        session().yhxxb->insert(QStringLiteral("dlsj"), QDateTime(QDate(2026, 1, 5), QTime(8, 30, 5)));
        frame.resize(1024, 768);
        openStatusBar();
        status = frame.findChild<StatusBar *>();
        bar = qobject_cast<TaskBar *>(taskBar());
        QVERIFY(status && bar);
        QVERIFY(show());
        // The panel brings the page c_main, which therefore stands at index 0 before a test opens
        // a window of its own.
        panel = openPanel();
    }
    QStringList pages() const { return bar->pageNames(); }
    // The click lands in the middle of the tab, so it takes the same way through the mouse
    // handling as an operator's click. The index is looked up at each call because a closed page
    // shifts those after it: with c_main, a, b, c the page c has index 3, and 2 once b is gone.
    void clickPage(const QString &name)
    {
        const int i = bar->pageframe1->pageIndex(name);
        QTest::mouseClick(bar->pageframe1, Qt::LeftButton, {}, bar->pageframe1->tabRect(i).center());
    }
    // A double click asks for the window to be closed. The closing follows from the event loop, so
    // callers wait for its result with the QTRY_ macros.
    void doubleClickPage(const QString &name)
    {
        const int i = bar->pageframe1->pageIndex(name);
        QTest::mouseDClick(bar->pageframe1, Qt::LeftButton, {}, bar->pageframe1->tabRect(i).center());
    }

    StatusBar *status = nullptr;
    TaskBar *bar = nullptr;
    // Becomes null if the panel is destroyed, which is how doubleClickClosesWindow sees that the
    // panel has survived.
    QPointer<QWidget> panel;
};

} // namespace

class TstBars : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These are the two forms the status bar icons open. Their factories note the name and
        // return null, so a click leaves a trace in g_opened but no window.
        for (const char *form : {"setprint", "x_yhgl"}) {
            const QString name = QLatin1String(form);
            // The name is captured by value because the factory runs long after the loop variable
            // has gone.
            registerForm(name, [name](const QVariantList &) -> QWidget * {
                g_opened << name;
                return nullptr;
            });
        }
    }

    // The mask is the first and last character of the host with six stars between, whatever the
    // length, so the text does not give the length away. The host is the part before the comma;
    // the port is never shown.
    void serverMask_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain with port") << QStringLiteral("DBSRV01,1433") << QStringLiteral("D******1");
        // The setting may be stored plain or scrambled, and both must give the same mask.
        QTest::newRow("scrambled with port") << encrypt(QStringLiteral("DBSRV01,1433"), true)
                                             << QStringLiteral("D******1");
        // With a single character it is both first and last, so X appears on both sides of the
        // stars.
        QTest::newRow("one character") << QStringLiteral("X") << QStringLiteral("X******X");
        // Blanks around the host are dropped before the mask is built; otherwise the first and
        // last characters would be blanks instead of s and 9.
        QTest::newRow("blanks") << QStringLiteral("  srv9 , 1433 ") << QStringLiteral("s******9");
        QTest::newRow("empty") << QString() << QStringLiteral("******");
        // Nothing stands before the comma, so the host is empty and the bare stars remain, as for
        // an empty setting.
        QTest::newRow("port only") << QStringLiteral(",1433") << QStringLiteral("******");
    }
    void serverMask()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // Makes sure this row really holds scrambled text: the 12 characters of the plain value
        // become 100.
        if (QTest::currentDataTag() == QLatin1String("scrambled with port"))
            QCOMPARE(stored.size(), 100);
        QCOMPARE(Status::serverText(stored), shown);
    }

    void statusBarShowsWhoAndWhere()
    {
        Rig rig;
        // The status bar is already open by now, so openStep runs again below to bring the new
        // server setting into its labels.
        QVERIFY(rig.desk.local().updateSysconf({{QStringLiteral("server"), encrypt(QStringLiteral("DBSRV01,1433"), true)}}));
        rig.status->openStep();
        QCOMPARE(rig.status->serverValue->text(), QStringLiteral("D******1"));
        QCOMPARE(rig.status->databaseValue->text(), QStringLiteral("******"));
        QCOMPARE(rig.status->userValue->text(), QStringLiteral("张三"));
        QCOMPARE(rig.status->timeValue->text(), QStringLiteral("2026-01-05 08:30:05"));
        QCOMPARE(rig.frame.toolBarArea(rig.status), Qt::BottomToolBarArea);
        QCOMPARE(rig.frame.toolBarArea(rig.bar), Qt::TopToolBarArea);
        QCOMPARE(rig.status->printerIcon->toolTip(), QStringLiteral("系统设置"));
        QCOMPARE(rig.status->userIcon->toolTip(), QStringLiteral("用户管理"));
        QCOMPARE(rig.status->quitIcon->toolTip(), QStringLiteral("退出系统"));
        // The strip must follow the new width at once; the check below does not wait for the event
        // loop.
        rig.frame.resize(1200, 800);
        QCOMPARE(rig.status->strip->width(), 944); // the window's width less the icons' 256
    }

    // The icon column holds the button's object name, by which the test finds it as a child of the
    // status bar.
    void iconsAskTheRightAtEachClick_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("form");
        QTest::newRow("printer setup") << QStringLiteral("set") << QStringLiteral("o3") << QStringLiteral("setprint");
        QTest::newRow("operators") << QStringLiteral("user") << QStringLiteral("o1") << QStringLiteral("x_yhgl");
    }
    // One status bar serves all four steps, and the right changes beneath it between clicks. A bar
    // that read the rights once, when it opened, would fail at the third step.
    void iconsAskTheRightAtEachClick()
    {
        QFETCH(QString, icon);
        QFETCH(QString, right);
        QFETCH(QString, form);
        Rig rig;
        auto *button = rig.status->findChild<QToolButton *>(icon);
        QVERIFY(button);
        // A right of 0 and a null value both refuse, and 1 opens the form. The closing 0 shows
        // that a right withdrawn after a successful click counts at the next one.
        const QList<QPair<QVariant, bool>> steps{{0, false}, {QVariant(), false}, {1, true}, {0, false}};
        for (const auto &[value, opens] : steps) {
            rig.session().yhxxb->insert(right, value);
            // Both records are emptied at each step, so the comparisons below see this click's
            // effect alone.
            g_opened.clear();
            rig.ui.clear();
            // The message has to be announced before the click, because it comes up while the
            // click is being handled.
            if (!opens)
                rig.ui.expectMessage(QStringLiteral("抱歉，你没有权限！"));
            QTest::mouseClick(button, Qt::LeftButton);
            if (opens) {
                QCOMPARE(g_opened, QStringList{form});
                QVERIFY(rig.ui.messages.isEmpty());
            } else {
                QVERIFY(g_opened.isEmpty());
                QCOMPARE(rig.ui.messages.size(), 1);
                QCOMPARE(rig.ui.messages[0].text, QStringLiteral("抱歉，你没有权限！"));
                QCOMPARE(rig.ui.messages[0].title, QStringLiteral("提示"));
                QCOMPARE(rig.ui.messages[0].icon, MsgIcon::Warning);
            }
        }
    }

    void quitAsksFirst()
    {
        Rig rig;
        bool ended = false;
        // Replaces the end of the program with a flag, so that the test process lives on after the
        // quit.
        setEndProgram([&] { ended = true; });
        // The first answer is no: the question is asked once and the quit must not run.
        rig.ui.expectQuestion(QStringLiteral("要退出系统吗？"), false);
        QTest::mouseClick(rig.status->quitIcon, Qt::LeftButton);
        QCOMPARE(rig.ui.questions.size(), 1);
        QCOMPARE(rig.ui.questions[0].text, QStringLiteral("要退出系统吗？"));
        QCOMPARE(rig.ui.questions[0].title, QStringLiteral("请确认"));
        QVERIFY(!quitHasRun());
        rig.ui.expectQuestion(QStringLiteral("要退出系统吗？"), true);
        QTest::mouseClick(rig.status->quitIcon, Qt::LeftButton);
        QVERIFY(quitHasRun());
        QVERIFY(ended);
        // The quit state and the end handler are shared by the whole process. The handler refers
        // to the local variable ended, so it has to be replaced before this function returns.
        resetQuitForTest();
        setEndProgram({});
    }

    void barsDockAgain()
    {
        Rig rig;
        // Each bar is moved to an area where it does not belong: the task bar to the left, the
        // status bar to the top.
        rig.frame.addToolBar(Qt::LeftToolBarArea, rig.bar);
        rig.frame.addToolBar(Qt::TopToolBarArea, rig.status);
        // Checked before the event loop runs again, while the bars are still out of place. They
        // return later by themselves, hence the waiting check that follows.
        QVERIFY(!rig.bar->isDocked());
        QVERIFY(!rig.status->isDocked());
        QTRY_VERIFY(rig.bar->isDocked() && rig.status->isDocked());
        QCOMPARE(rig.frame.toolBarArea(rig.bar), Qt::TopToolBarArea);
        QCOMPARE(rig.frame.toolBarArea(rig.status), Qt::BottomToolBarArea);
        // Hiding is undone in the same way as moving: the bar shows itself again after a while.
        rig.bar->hide();
        QTRY_VERIFY(rig.bar->isVisible());
    }

    void pageAppearsAndGoes()
    {
        Rig rig;
        QCOMPARE(rig.pages(), QStringList{"c_main"});
        QCOMPARE(rig.bar->pageframe1->captionLabel(0)->text(), QStringLiteral("导航面板"));
        // The session's p_tools must point to this very task bar object.
        QCOMPARE(session().p_tools.data(), static_cast<QObject *>(rig.bar));
        QPointer<Probe> w = openProbe(QStringLiteral("gyd_gl"));
        QVERIFY(w);
        QCOMPARE(rig.pages(), (QStringList{"c_main", "gyd_gl"}));
        QLabel *caption = rig.bar->pageframe1->captionLabel(1);
        QCOMPARE(caption->text(), QStringLiteral("窗口 gyd_gl"));
        // Bold is kept for the pages of modal windows, as modalTaskBarWindowIsMarked checks.
        QVERIFY(!caption->font().bold());
        QCOMPARE(rig.bar->pageframe1->currentName(), QStringLiteral("gyd_gl"));
        w->close();
        // The page and the window both go some time after close(), so each is waited for
        // separately.
        QTRY_COMPARE(rig.pages(), QStringList{"c_main"});
        QTRY_VERIFY(!w);
    }

    void clickBringsWindowToFront()
    {
        Rig rig;
        Probe *a = openProbe(QStringLiteral("khgl"));
        Probe *b = openProbe(QStringLiteral("pf_gl"));
        // The window opened last is in front, so the click on khgl below really has to change
        // something.
        QCOMPARE(rig.activeMdiWidget(), b);
        rig.clickPage(QStringLiteral("khgl"));
        QCOMPARE(rig.activeMdiWidget(), a);
        rig.clickPage(QStringLiteral("c_main"));
        QCOMPARE(rig.activeMdiWidget(), rig.panel.data());
        // Activating a window selects its page.
        rig.frame.mdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(b->parentWidget()));
        // The reverse direction: here the page follows the window. The page c_main was current
        // before, so the selection must have moved.
        QCOMPARE(rig.bar->pageframe1->currentName(), QStringLiteral("pf_gl"));
    }

    void doubleClickClosesWindow()
    {
        Rig rig;
        QPointer<Probe> a = openProbe(QStringLiteral("khgl"));
        rig.doubleClickPage(QStringLiteral("khgl"));
        // The double click records the name in closeform; the window itself goes later, and timer1
        // stops when the work is done.
        QCOMPARE(rig.bar->closeform, QStringLiteral("khgl"));
        QTRY_VERIFY(!a);
        QTRY_COMPARE(rig.pages(), QStringList{"c_main"});
        QTRY_VERIFY(!rig.bar->timer1->isActive());
        // The panel's own page stays, and the panel with it.
        rig.doubleClickPage(QStringLiteral("c_main"));
        // For the panel the timer is not even started, so there is nothing to wait for here.
        QVERIFY(!rig.bar->timer1->isActive());
        QCOMPARE(rig.pages(), QStringList{"c_main"});
        QVERIFY(rig.panel);
    }

    void twoQuickClosesBothHappen()
    {
        Rig rig;
        QPointer<Probe> a = openProbe(QStringLiteral("gyd_gl"));
        QPointer<Probe> b = openProbe(QStringLiteral("jld_gl"));
        QPointer<Probe> c = openProbe(QStringLiteral("cltj"));
        // No event loop turn lies between the two double clicks, so the second request comes while
        // the first window is still open. Neither may replace the other, and cltj, which nobody
        // asked to close, must stay.
        rig.doubleClickPage(QStringLiteral("gyd_gl"));
        rig.doubleClickPage(QStringLiteral("jld_gl"));
        QTRY_VERIFY(!a && !b);
        QTRY_COMPARE(rig.pages(), (QStringList{"c_main", "cltj"}));
        QVERIFY(c);
        c->close();
        QTRY_COMPARE(rig.pages(), QStringList{"c_main"});
    }

    void closingAPageActivatesTheNext()
    {
        Rig rig;
        Probe *a = openProbe(QStringLiteral("a"));
        QPointer<Probe> b = openProbe(QStringLiteral("b"));
        Probe *c = openProbe(QStringLiteral("c"));
        // Makes a current, so that the later change to c comes from closing b and not from the
        // order of opening.
        rig.clickPage(QStringLiteral("a"));
        rig.doubleClickPage(QStringLiteral("b"));
        QTRY_COMPARE(rig.pages(), (QStringList{"c_main", "a", "c"}));
        QVERIFY(!b);
        // The page that followed b takes over, although a was the active window before the close.
        QCOMPARE(rig.bar->pageframe1->currentName(), QStringLiteral("c"));
        QCOMPARE(rig.activeMdiWidget(), c);
        // The last page: the window that becomes active decides.
        c->close();
        QTRY_COMPARE(rig.pages(), (QStringList{"c_main", "a"}));
        // Two subwindows are left, the panel's and a's. The page can go before the subwindow does,
        // so this is waited for as well.
        QTRY_COMPARE(rig.frame.mdi()->subWindowList().size(), 2);
        QVERIFY(rig.activeMdiWidget());
        // Either remaining window may become active; what matters is that the current page names
        // the same one.
        QCOMPARE(rig.bar->pageframe1->currentName(), rig.activeMdiWidget()->objectName());
        delete a;
    }

    void reopenedWindowKeepsItsPage()
    {
        Rig rig;
        QPointer<Probe> first = openProbe(QStringLiteral("gyd_gl"));
        first->close();
        QTRY_VERIFY(!first); // the closed window is released
        QPointer<Probe> second = openProbe(QStringLiteral("gyd_gl"));
        QVERIFY(second && second != first);
        // Once timer1 has stopped, the clean-up after the first close is over. It must not have
        // removed the page, which now belongs to the second window of the same name.
        QTRY_VERIFY(!rig.bar->timer1->isActive());
        QCOMPARE(rig.pages(), (QStringList{"c_main", "gyd_gl"}));
        QVERIFY(second);
        // Deletes the window without closing it; its page must go all the same.
        delete second.data();
        QTRY_COMPARE(rig.pages(), QStringList{"c_main"});
    }

    void windowThatRefusesKeepsItsPage()
    {
        Rig rig;
        QPointer<Probe> a = openProbe(QStringLiteral("khgl"));
        a->mayClose = false;
        rig.doubleClickPage(QStringLiteral("khgl"));
        // The timer stops although the window is still there, so a refusal is not retried for
        // ever.
        QTRY_VERIFY(!rig.bar->timer1->isActive());
        QVERIFY(a);
        QCOMPARE(rig.pages(), (QStringList{"c_main", "khgl"}));
        // The refusal leaves nothing behind: a new double click closes the window as usual.
        a->mayClose = true;
        rig.doubleClickPage(QStringLiteral("khgl"));
        QTRY_COMPARE(rig.pages(), QStringList{"c_main"});
    }

    void modalTaskBarWindowIsMarked()
    {
        Rig rig;
        auto *w = new Probe(QStringLiteral("pf_add"), true);
        bool checked = false;
        // Armed before open(), which returns only after the modal window has closed. The result
        // goes into a flag because a failing QVERIFY would leave the lambda before w->close(), and
        // open() would go on waiting.
        QTimer::singleShot(0, w, [&, w] {
            const int i = rig.bar->pageframe1->pageIndex(QStringLiteral("pf_add"));
            QLabel *caption = rig.bar->pageframe1->captionLabel(i);
            checked = caption && caption->font().bold()
                      && caption->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
            w->close();
        });
        w->open();
        QVERIFY(checked);
        QTRY_COMPARE(rig.pages(), QStringList{"c_main"});
    }

    void modalDialogDisablesPages()
    {
        Rig rig;
        Probe *a = openProbe(QStringLiteral("khgl"));
        Probe *b = openProbe(QStringLiteral("pf_gl"));
        auto *dlg = new Probe(QStringLiteral("pf_kh"), true, false);
        bool disabledWhileOpen = false, clickIgnored = false, stillDisabledLater = false;
        // Runs while the dialog is open. The click on khgl must leave pf_gl in front, which shows
        // that the pages are disabled in effect and not just by their flag.
        QTimer::singleShot(0, dlg, [&] {
            disabledWhileOpen = !rig.bar->pagesEnabled();
            rig.clickPage(QStringLiteral("khgl"));
            clickIgnored = rig.activeMdiWidget() == b;
        });
        // The panel's timer keeps them disabled while the dialog is active.
        QTimer::singleShot(1000, dlg, [&, dlg] {
            stillDisabledLater = !rig.bar->pagesEnabled();
            dlg->close();
        });
        dlg->open();
        QVERIFY(disabledWhileOpen);
        QVERIFY(clickIgnored);
        QVERIFY(stillDisabledLater);
        // The pages are usable as soon as open() returns, and the click that was ignored before
        // now brings khgl to the front.
        QVERIFY(rig.bar->pagesEnabled());
        rig.clickPage(QStringLiteral("khgl"));
        QCOMPARE(rig.activeMdiWidget(), a);
    }

    void doubleClickOnBarClosesModalDialog()
    {
        Rig rig;
        auto *dlg = new Probe(QStringLiteral("pf_kh"), true, false);
        QPointer<Probe> guard(dlg);
        // The point lies on the bar itself, and the event goes to the bar rather than to
        // pageframe1.
        QTimer::singleShot(0, dlg, [&] { QTest::mouseDClick(rig.bar, Qt::LeftButton, {}, QPoint(5, 5)); });
        bool fallback = false;
        // Keeps a failing test from hanging in open(). With dlg as its context, the timer is
        // dropped if the dialog is deleted first.
        QTimer::singleShot(5000, dlg, [&, dlg] { // not reached when the bar closes it
            fallback = true;
            dlg->close();
        });
        dlg->open();
        QVERIFY(!fallback);
        // Deletion may still be pending when open() returns, so a hidden dialog counts as closed
        // too.
        QVERIFY(!guard || !guard->isVisible());
        // With the pages enabled a double click on the bar does nothing.
        QTRY_VERIFY(rig.bar->pagesEnabled());
        QTest::mouseDClick(rig.bar, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!rig.bar->timer1->isActive());
    }

    void previewDisablesPagesAndIsDocked()
    {
        Rig rig;
        Probe *a = openProbe(QStringLiteral("khgl"));
        Probe *b = openProbe(QStringLiteral("pf_gl"));
        // The preview is a plain top-level widget owned by the main window, not a tfrom, so the
        // bar has to notice it without the window's help.
        auto *preview = new QWidget(&rig.frame, Qt::Window);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->setWindowTitle(QStringLiteral("打印预览"));
        QPointer<QWidget> guard(preview);
        // Starts away from the MDI area and with another size, so the docking has to both move and
        // resize it.
        preview->setGeometry(300, 300, 400, 300);
        preview->show();
        QTRY_VERIFY(!rig.bar->pagesEnabled());
        // The frame geometry of a top-level window is in screen coordinates, so the MDI area is
        // mapped to them before the comparison.
        const QRect area(rig.frame.mdi()->mapToGlobal(QPoint(0, 0)), rig.frame.mdi()->size());
        QTRY_COMPARE(preview->frameGeometry(), area);
        rig.clickPage(QStringLiteral("khgl"));
        QCOMPARE(rig.activeMdiWidget(), b);
        // A double click on the bar closes the preview; the pages come back.
        QTest::mouseDClick(rig.bar, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!guard);
        QTRY_VERIFY(rig.bar->pagesEnabled());
        rig.clickPage(QStringLiteral("khgl"));
        QCOMPARE(rig.activeMdiWidget(), a);
    }
};

QTEST_MAIN(TstBars)
#include "tst_bars.moc"
