// The system menu: its pads and bars, the dimming by login, child windows and
// rights, the windows its bars open, the exit, the window commands and the
// help document.
#include "core/forms.h"
#include "core/paths.h"
#include "runtime/eventlog.h"
#include "fenkclass/doform.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/startupseams.h"
#include "fenkclass/tfrom.h"
#include "fenkclass/tiles.h"
#include "shell/menubar.h"
#include "shell/panelwindow.h"
#include "shell/passwordwindow.h"
#include "support/framefixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace rv;
using namespace rv::shell;
using namespace rv::test;

namespace {

// A separator is written as "-" whatever its own text, so one list comparison in padsAndBars
// covers wording, order and grouping. The ampersands of the access keys stay in the captions.
QStringList captions(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Two passes are needed: a plain sendPostedEvents() leaves an object alive after deleteLater()
// while control has not returned to an event loop, so the second pass asks for DeferredDelete by
// name. Nothing waits here; where a result may come later, the tests use the QTRY macros.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Chooses a bar as the operator does: opens its popup and clicks it.
void choose(QMenu *pad, QAction *bar)
{
    // popup() returns at once, unlike exec(), so the click can follow from the same function. The
    // popup must be open first, because actionGeometry() gives a usable rectangle only for a menu
    // that has been laid out.
    pad->popup(QPoint(10, 10));
    QTest::mouseClick(pad, Qt::LeftButton, {}, pad->actionGeometry(bar).center());
    // A click on a dimmed bar triggers nothing and leaves the popup open. Hiding it here gives the
    // next call a closed menu in both cases.
    pad->hide();
    settle();
}

// A window of the task bar with a box and a size of its own.
class Probe : public tfrom {
public:
    explicit Probe(const QString &title)
    {
        setObjectName(title);
        setWindowTitle(title);
        setModal(false);
        setTaskBarWindow(true);
        auto *box = new QVBoxLayout(this);
        // The line edit gives the window something that can hold the keyboard focus.
        // windowCommandsWithThePanel remembers that widget and expects the focus to be on it still
        // after cascading.
        box->addWidget(new QLineEdit(this));
        // Two of these side by side and two on top of each other need 1040 by 720, which fits the
        // 1280 by 900 frame of windowCommandsWithThePanel. A larger minimum takes away the room
        // that tiling without overlap needs.
        setMinimumSize(520, 360);
    }
};

// Whether every window lies inside the area and the area shows no scroll bars.
bool allInside(const QMdiArea *mdi)
{
    // A subwindow is a child of the viewport, so its geometry and the viewport's rect() share one
    // coordinate system and need no mapping. With no windows the answer rests on the scroll bars
    // alone.
    for (const QMdiSubWindow *w : mdi->subWindowList())
        if (!mdi->viewport()->rect().contains(w->geometry()))
            return false;
    return !mdi->horizontalScrollBar()->isVisible() && !mdi->verticalScrollBar()->isVisible();
}

// The main window with the menu that start-up installs, before the login.
struct Rig : FrameFixture {
    explicit Rig(DbKind kind = DbKind::Sqlite)
        : FrameFixture(allRights(), kind)
    {
        // The fixture is built with all rights, but the operator's row is cleared before the menu
        // is installed. The menu therefore starts as it does before a login, and a test that needs
        // an operator calls desk.logInAs() itself.
        session().yhxxb.reset();
        frame.resize(1000, 700);
        installMenu();
        registerForm(forms::Password, &PasswordWindow::openForm);
        startupSeams().installMenu(frame);
        // Read only after the installation has put its bar into the frame. The cast gives null if
        // the frame holds another kind of menu bar, which padsAndBars checks before anything else.
        menu = qobject_cast<MenuBar *>(frame.menuBar());
    }
    // Sends the activation straight to the frame, so the tests do not depend on the window system
    // giving it the focus. In padsFollowLoginAndWindows it stands between logInAs() and the check
    // that the system pad has opened.
    void activate()
    {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&frame, &e);
    }
    MenuBar *menu = nullptr;
};

} // namespace

// QTest runs the private slots as tests and calls a slot ending in _data first to fill the table
// for its namesake. Each test builds its own Rig, so login, menu and child windows do not carry
// over through it.
class TstMenu : public QObject {
    Q_OBJECT
private slots:
    void padsAndBars()
    {
        Rig r;
        QVERIFY(r.menu);
        // The comparison is exact: the blank in front of the printer caption and the access key
        // letters belong to the expected text.
        QCOMPARE(captions(r.menu->systemPad),
                 (QStringList{QStringLiteral(" 打印机设置(&O)"), "-", QStringLiteral("系统设置(&S)"), "-",
                              QStringLiteral("操作员管理(&U)"), QStringLiteral("修改密码(&P)"), "-",
                              QStringLiteral("退出系统(&Q)")}));
        // Without child windows the pad holds just these three commands. Once windows exist their
        // entries follow, and windowCommandsWithThePanel reads them from index 4 on.
        QCOMPARE(captions(r.menu->windowPad),
                 (QStringList{QStringLiteral("层叠(&S)"), QStringLiteral("全部重排(&A)"), QStringLiteral("停靠(&K)")}));
        QCOMPARE(captions(r.menu->helpPad), QStringList{QStringLiteral("帮助信息(&H)")});
        QStringList pads;
        for (const QAction *a : r.menu->actions())
            pads << a->text();
        QCOMPARE(pads, (QStringList{QStringLiteral("系统设置(&S)"), QStringLiteral("窗口(&W)"), QStringLiteral("帮助(&H)")}));
        QCOMPARE(r.menu->helpBar->shortcut().toString(), QStringLiteral("F1"));
        QCOMPARE(r.menu->cascadeBar->statusTip(), QStringLiteral("用平铺层叠排列窗口"));
        QCOMPARE(r.menu->tileBar->statusTip(), QStringLiteral("用非重叠方式重排窗口"));
        QCOMPARE(r.menu->dockBar->statusTip(), QStringLiteral("启动窗口停靠功能"));
    }

    // Dimmed during the login, open after it; the window pad follows the children.
    void padsFollowLoginAndWindows()
    {
        Rig r;
        QVERIFY(!r.menu->systemPad->menuAction()->isEnabled());
        QVERIFY(!r.menu->windowPad->menuAction()->isEnabled());
        QVERIFY(r.menu->helpPad->menuAction()->isEnabled());

        r.desk.logInAs(QStringLiteral("ADMIN"));
        r.activate();
        QVERIFY(r.menu->systemPad->menuAction()->isEnabled());
        // The login alone is not enough for this pad: with no child window there is nothing to
        // arrange, so it is expected to stay dimmed until the subwindow below is shown.
        QVERIFY(!r.menu->windowPad->menuAction()->isEnabled());

        QMdiSubWindow *child = r.frame.mdi()->addSubWindow(new QWidget);
        child->show();
        settle();
        QVERIFY(r.menu->windowPad->menuAction()->isEnabled());
        child->close();
        // addSubWindow() wraps the plain widget in a subwindow that deletes itself on closing, but
        // close() only posts that deletion, so the pointer still holds here. Deleting it directly
        // also drops the posted event, and settle() cannot delete it a second time.
        delete child;
        settle();
        QVERIFY(!r.menu->windowPad->menuAction()->isEnabled());
    }

    // The two gated bars follow the rights each time the popup shows.
    void rightsDimBars_data()
    {
        // The values are QVariants so that a row can also carry a database NULL. The expected
        // results tie o1 to the operators bar and o3 to the printer bar.
        QTest::addColumn<QVariant>("o1");
        QTest::addColumn<QVariant>("o3");
        QTest::addColumn<bool>("operators");
        QTest::addColumn<bool>("printer");
        QTest::newRow("both granted") << QVariant(1) << QVariant(1) << true << true;
        QTest::newRow("neither") << QVariant(0) << QVariant(0) << false << false;
        QTest::newRow("o1 only") << QVariant(1) << QVariant(0) << true << false;
        // The 2 shows that the right is not tied to the value 1: another number that is not zero
        // opens the printer bar as well.
        QTest::newRow("o3 only") << QVariant(0) << QVariant(2) << false << true;
        QTest::newRow("NULL denies") << QVariant(QMetaType(QMetaType::Int)) << QVariant(QMetaType(QMetaType::Int))
                                     << false << false;
    }
    void rightsDimBars()
    {
        QFETCH(QVariant, o1);
        QFETCH(QVariant, o3);
        QFETCH(bool, operators);
        QFETCH(bool, printer);
        Rig r;
        r.desk.logInAs(QStringLiteral("ADMIN"));
        r.activate();
        // This first popup runs with the rights the fixture granted and finds the printer bar
        // open. A bar that is dimmed at the second popup must therefore have followed the changed
        // row, not a state it had from the start.
        r.menu->systemPad->popup(QPoint(10, 10));
        QVERIFY(r.menu->printerBar->isEnabled());
        r.menu->systemPad->hide();
        // Changed without reinstalling the menu.
        r.session().yhxxb->insert(QStringLiteral("o1"), o1);
        r.session().yhxxb->insert(QStringLiteral("o3"), o3);
        r.menu->systemPad->popup(QPoint(10, 10));
        QCOMPARE(r.menu->operatorsBar->isEnabled(), operators);
        QCOMPARE(r.menu->printerBar->isEnabled(), printer);
        // These three bars hang on neither right, so they must stay open even in the rows where
        // both o1 and o3 refuse.
        for (QAction *open : {r.menu->optionsBar, r.menu->passwordBar, r.menu->quitBar})
            QVERIFY(open->isEnabled());
        r.menu->systemPad->hide();
    }

    // Every bar goes through open-or-activate; a dimmed bar opens nothing.
    void barsOpenTheirWindows()
    {
        Rig r;
        r.desk.logInAs(QStringLiteral("ADMIN"));
        // A zero in o3 dims the printer bar. Its click is still made below, to show that it leaves
        // no entry in the list.
        r.session().yhxxb->insert(QStringLiteral("o3"), 0);
        r.activate();
        QStringList opened;
        for (const QString &form : {QStringLiteral("setprint"), QStringLiteral("set"), QStringLiteral("x_yhgl")})
            registerForm(form, [&opened, form](const QVariantList &args) -> QWidget * {
                opened << form + QLatin1Char('/') + QString::number(args.size());
                return nullptr;
            });
        choose(r.menu->systemPad, r.menu->printerBar);
        choose(r.menu->systemPad, r.menu->optionsBar);
        choose(r.menu->systemPad, r.menu->operatorsBar);
        // Three clicks leave two entries: "setprint" is missing because its bar was dimmed, and
        // the others were called in click order without arguments.
        QCOMPARE(opened, (QStringList{QStringLiteral("set/0"), QStringLiteral("x_yhgl/0")}));

        // The own password change: the logged-in operator, the old password asked.
        choose(r.menu->systemPad, r.menu->passwordBar);
        // The QPointer turns null if the window is deleted behind the test's back, so the
        // comparison after the second click cannot be made with a dangling pointer.
        QPointer<PasswordWindow> dlg = qobject_cast<PasswordWindow *>(findWindow(QStringLiteral("x_yhgl_2")));
        QVERIFY(dlg);
        QCOMPARE(dlg->logic().mode(), 2);
        QCOMPARE(dlg->codeBox()->text(), QStringLiteral("ADMIN"));
        QVERIFY(dlg->oldBox()->isEnabled());
        // Choosing the bar again while the window is open must bring back the same object. A
        // second window would make findWindow() and the remembered pointer differ, or leave the
        // choice between two.
        choose(r.menu->systemPad, r.menu->passwordBar);
        QCOMPARE(findWindow(QStringLiteral("x_yhgl_2")), dlg.data());
        delete dlg.data();
        QVERIFY(r.ui.messages.isEmpty());
    }

    // "退出系统(&Q)" ends at once, without the status bar's question.
    void quitWithoutQuestion()
    {
        Rig r;
        r.desk.logInAs(QStringLiteral("ADMIN"));
        r.activate();
        bool ended = false;
        // Whether the program has ended is remembered outside the Rig, so it is cleared before the
        // click, for quitHasRun() to report this click alone, and again at the end for the tests
        // that follow.
        resetQuitForTest();
        // The replacement only sets a flag, so the test process goes on after the click and can
        // check the result.
        setEndProgram([&ended] { ended = true; });
        choose(r.menu->systemPad, r.menu->quitBar);
        QVERIFY(ended);
        QVERIFY(quitHasRun());
        QVERIFY(r.ui.questions.isEmpty());
        resetQuitForTest();
    }

    void windowCommands()
    {
        Rig r;
        r.desk.logInAs(QStringLiteral("ADMIN"));
        QMdiArea *mdi = r.frame.mdi();
        // A maximised window with a large least size, as the panel is.
        auto *big = new QWidget;
        big->setMinimumSize(500, 300);
        // Being maximised, this window covers the area and would overlap all the others. Tiling
        // and cascading must bring it back to normal size first, which the isMaximized() checks
        // below look for.
        mdi->addSubWindow(big)->showMaximized();
        for (int i = 0; i < 3; ++i) {
            QMdiSubWindow *w = mdi->addSubWindow(new QWidget);
            w->resize(300, 200);
            w->show();
        }
        r.frame.resize(1100, 800);
        r.frame.show();
        settle();
        // Kept to show that arranging happens inside the frame: the 500 by 300 minimum of the big
        // window must not push the frame to another size.
        const QSize frameSize = r.frame.size();
        const auto windows = mdi->subWindowList();

        choose(r.menu->windowPad, r.menu->tileBar);
        QCOMPARE(r.frame.size(), frameSize);
        for (int i = 0; i < windows.size(); ++i) {
            QVERIFY(!windows[i]->isMaximized());
            QVERIFY(mdi->viewport()->rect().contains(windows[i]->geometry()));
            // Starting at i + 1 compares each pair once and no window with itself; four windows
            // give six pairs.
            for (int j = i + 1; j < windows.size(); ++j)
                QVERIFY(!windows[i]->geometry().intersects(windows[j]->geometry()));
        }

        choose(r.menu->windowPad, r.menu->cascadeBar);
        QCOMPARE(r.frame.size(), frameSize);
        // StackingOrder lists the windows from the back to the front, so stacked[i - 1] lies
        // directly behind stacked[i]. The creation order in "windows" would not tell which title
        // bar covers which.
        const auto stacked = mdi->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stacked.size(), 4);
        for (int i = 1; i < stacked.size(); ++i) {
            QVERIFY(!stacked[i]->isMaximized());
            QVERIFY(stacked[i]->geometry().intersects(stacked[i - 1]->geometry()));
            QVERIFY(stacked[i]->x() > stacked[i - 1]->x());
            QVERIFY(stacked[i]->y() > stacked[i - 1]->y());
        }

        // The dock bar works as a switch with a check mark. Tiling while docked must leave the
        // tabbed view as well, so the mark has to go without the dock bar being clicked a second
        // time.
        choose(r.menu->windowPad, r.menu->dockBar);
        QCOMPARE(mdi->viewMode(), QMdiArea::TabbedView);
        QVERIFY(r.menu->dockBar->isChecked());
        choose(r.menu->windowPad, r.menu->tileBar);
        QCOMPARE(mdi->viewMode(), QMdiArea::SubWindowView);
        QVERIFY(!r.menu->dockBar->isChecked());
    }

    // The window commands with the panel and three windows: the title names
    // the active window; cascaded, the panel stays behind and the active
    // window in front; tiled, nothing overlaps and the panel shows all its
    // tiles; docked, each window fills the area under its tab.
    void windowCommandsWithThePanel()
    {
        Rig r;
        r.desk.logInAs(QStringLiteral("ADMIN"));
        r.frame.setProgramTitle(QStringLiteral("Ravelyn"));
        r.frame.resize(1280, 900);
        QVERIFY(r.show());
        auto *panel = qobject_cast<PanelWindow *>(r.openPanel());
        QVERIFY(panel);
        QMdiArea *mdi = r.frame.mdi();
        // Taken while the panel is the only window opened by the test and therefore the active
        // one; the windows opened below take the activation from it.
        QMdiSubWindow *home = mdi->activeSubWindow();
        QTRY_COMPARE(r.frame.windowTitle(), QStringLiteral("Ravelyn - [导航面板]"));
        QList<QMdiSubWindow *> subs;
        for (const QString &title : {QStringLiteral("产量统计"), QStringLiteral("客户管理"), QStringLiteral("出库单管理")}) {
            QVERIFY(tfrom::openNew(new Probe(title)));
            // openNew() is followed directly by this read, so the new window must already be
            // active when the call returns. The list then keeps the opening order: subs[0] is
            // 产量统计, subs[2] is 出库单管理.
            subs << mdi->activeSubWindow();
            // The first maximised, as that window shows itself: its buttons go to the menu bar.
            if (subs.size() == 1)
                subs[0]->showMaximized();
            QTRY_COMPARE(r.frame.windowTitle(), QStringLiteral("Ravelyn - [%1]").arg(title));
        }
        // The pad lists the windows, the active one checked; its number brings one up.
        r.menu->windowPad->popup(QPoint(10, 10));
        QStringList listed;
        // The window entries start at index 4, behind the fixed part of the pad. The active
        // window's check mark is written as " *", so a single comparison covers numbers, titles
        // and mark.
        for (QAction *a : r.menu->windowPad->actions().mid(4))
            listed << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
        QCOMPARE(listed, (QStringList{QStringLiteral("&1 导航面板"), QStringLiteral("&2 产量统计"),
                                      QStringLiteral("&3 客户管理"), QStringLiteral("&4 出库单管理 *")}));
        // The panel has number 1, so number 3 is the second of the opened windows, subs[1]. The
        // numbering runs one ahead of the position in the list plus one.
        QTest::keyClick(r.menu->windowPad, Qt::Key_3);
        settle();
        QCOMPARE(mdi->activeSubWindow(), subs[1]);
        QTRY_COMPARE(r.frame.windowTitle(), QStringLiteral("Ravelyn - [客户管理]"));

        // The focused line edit of subs[1]. Rearranging raises and moves windows, which could take
        // the focus away from the operator's input; the check after cascading expects the very
        // same widget.
        QWidget *typing = QApplication::focusWidget();
        QVERIFY(subs[1]->isAncestorOf(typing));
        choose(r.menu->windowPad, r.menu->cascadeBar);
        QCOMPARE(QApplication::focusWidget(), typing);
        const auto stacked = mdi->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stacked.first(), home);
        QCOMPARE(stacked.last(), subs[1]);
        QCOMPARE(mdi->activeSubWindow(), subs[1]);
        QVERIFY(allInside(mdi));
        // Each title bar stands below and right of the one behind it.
        for (int i = 1; i < stacked.size(); ++i) {
            QVERIFY(stacked[i]->y() > stacked[i - 1]->y());
            QVERIFY(stacked[i]->x() > stacked[i - 1]->x());
        }
        QTRY_COMPARE(r.frame.windowTitle(), QStringLiteral("Ravelyn - [客户管理]"));

        choose(r.menu->windowPad, r.menu->tileBar);
        // Read again in creation order, because the order no longer matters for the pairwise
        // overlap check that follows.
        const auto all = mdi->subWindowList();
        for (int i = 0; i < all.size(); ++i)
            for (int j = i + 1; j < all.size(); ++j)
                QVERIFY(!all[i]->geometry().intersects(all[j]->geometry()));
        QVERIFY(allInside(mdi));
        QCOMPARE(mdi->activeSubWindow(), subs[1]);
        // The panel fits its cell: every tile of its page whole inside it.
        QTRY_VERIFY(home->rect().contains(panel->geometry()));
        // The panel's tiles are spread over pages and those of the other pages are hidden, so a
        // hidden tile is passed over. mapTo() turns a visible tile's corner into panel
        // coordinates, as the tile need not be a direct child of the panel.
        for (mainbottom *t : panel->tiles()) {
            if (!t->isVisible())
                continue;
            QVERIFY(panel->rect().contains(QRect(t->mapTo(panel, QPoint(0, 0)), t->size())));
            // Lying inside the panel is not enough: a tile squeezed flat would pass that check
            // too, so its height is held against the least height it asks for.
            QVERIFY(t->height() >= t->minimumSizeHint().height());
        }

        choose(r.menu->windowPad, r.menu->dockBar);
        QCOMPARE(mdi->viewMode(), QMdiArea::TabbedView);
        // The panel comes last on purpose: it is then the active window when docking ends, and one
        // of its tiles holds the focus that the checks below follow.
        for (QMdiSubWindow *w : QList<QMdiSubWindow *>{subs[1], subs[2], subs[0], home}) {
            mdi->setActiveSubWindow(w);
            QTRY_COMPARE(r.frame.windowTitle(), QStringLiteral("Ravelyn - [%1]").arg(w->windowTitle()));
            QVERIFY2(w->isMaximized(), qPrintable(w->windowTitle()));
            QCOMPARE(w->size(), mdi->viewport()->size());
        }
        // Docked no more: the windows take their own size again, the panel
        // stays maximised and its tile keeps the focus.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(qobject_cast<mainbottom *>(focused));
        // The second click on the same bar undocks. The panel returns maximised but at the very
        // back, so the three windows, now at their own sizes, stay visible in front of it.
        choose(r.menu->windowPad, r.menu->dockBar);
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(mdi->viewMode(), QMdiArea::SubWindowView);
        QTRY_VERIFY(home->isMaximized());
        QCOMPARE(mdi->subWindowList(QMdiArea::StackingOrder).first(), home);
        for (QMdiSubWindow *w : subs)
            QVERIFY(!w->isMaximized());
        QTRY_VERIFY(allInside(mdi));
        // The expected title is built from whichever window is active now. The test asks that
        // title and activation agree and does not fix which window it is.
        QTRY_COMPARE(r.frame.windowTitle(), QStringLiteral("Ravelyn - [%1]").arg(mdi->activeSubWindow()->windowTitle()));
    }

    // Alt and a letter that a button of the window in front carries press
    // that button; the menu bar's pad with the same letter stays shut.
    void windowAccessKeysWin()
    {
        Rig r;
        r.desk.logInAs(QStringLiteral("ADMIN"));
        auto *page = new QWidget;
        auto *box = new QLineEdit(page);
        // The button shares the letter S with the caption 系统设置(&S) of the system pad, so Alt+S has
        // two possible receivers.
        auto *save = new QPushButton(QStringLiteral("保存(&S)"), page);
        save->move(0, 40);
        int saved = 0;
        QObject::connect(save, &QPushButton::clicked, [&] { ++saved; });
        r.frame.mdi()->addSubWindow(page)->show();
        r.frame.show();
        // Focus and shortcuts are handled in the active window only, so the key presses wait until
        // the frame has really become active.
        QVERIFY(QTest::qWaitForWindowActive(&r.frame));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
        settle();
        QCOMPARE(saved, 1);
        QVERIFY(!r.menu->systemPad->isVisible());
        // An empty box shows that the key was used up as an access key and did not also type a
        // letter.
        QCOMPARE(box->text(), QString());
        // A letter no button carries still reaches the menu bar.
        save->hide();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
        settle();
        QCOMPARE(saved, 1);
        QTRY_VERIFY(r.menu->systemPad->isVisible());
        r.menu->systemPad->hide();
    }

    // F1 opens the help document from the program's folders, or says it is missing.
    void help_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("program"); // a program opens the document
        QTest::newRow("own help") << QStringList{QStringLiteral("help/ravelyn-help.html")}
                                  << QStringLiteral("help/ravelyn-help.html") << true;
        QTest::newRow("works' manual first")
            << QStringList{QStringLiteral("help/ravelyn-help.html"), QStringLiteral("Ravelyn（网络版）说明书.doc")}
            << QStringLiteral("Ravelyn（网络版）说明书.doc") << true;
        // An empty "opened" stands for no document at all, and help() takes its early return on
        // it.
        QTest::newRow("missing") << QStringList{} << QString() << true;
        // "<source>" is a marker and not a file name: help() writes nothing for it and searches
        // the source tree instead of the temporary folder, so the document kept there must exist.
        QTest::newRow("shipped in the tree") << QStringList{QStringLiteral("<source>")}
                                             << QStringLiteral("help/ravelyn-help.html") << true;
        QTest::newRow("no program for it") << QStringList{QStringLiteral("help/ravelyn-help.html")}
                                           << QStringLiteral("help/ravelyn-help.html") << false;
    }
    void help()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, opened);
        QTemporaryDir dir;
        QStringList roots{dir.path()};
        for (const QString &f : files) {
            if (f == QLatin1String("<source>")) {
                roots = QStringList{QStringLiteral(RAVELYN_SOURCE_DIR)};
                continue;
            }
            // Creates "help" for a name with a folder in it. For a bare file name path() gives
            // ".", which already exists, so both forms go through the same line.
            QDir(dir.path()).mkpath(QFileInfo(f).path());
            QFile file(QDir(dir.path()).filePath(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<p>帮助</p>");
        }
        // The search roots belong to the whole program and not to the Rig, so the old ones are
        // kept to be put back after the key press.
        const QStringList oldRoots = paths::searchRoots();
        paths::setSearchRoots(roots);

        QFETCH(bool, program);
        Rig r;
        r.ui.openSucceeds = program;
        r.frame.show();
        r.frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&r.frame));
        // The expected message is announced before the key press that causes it. The two cases
        // with a message are a missing document and a document that no program opens.
        if (opened.isEmpty())
            r.ui.expectMessage(QStringLiteral("找不到帮助文件！"));
        else if (!program)
            r.ui.expectMessage(QStringLiteral("没有可以打开帮助文件的程序！\n\n") + QDir(dir.path()).filePath(opened));
        QTest::keyClick(&r.frame, Qt::Key_F1);
        // Restored ahead of the checks because a failing QCOMPARE leaves the function at once, and
        // later tests would then search a temporary folder that no longer exists.
        paths::setSearchRoots(oldRoots);

        if (opened.isEmpty()) {
            QVERIFY(r.ui.opened.isEmpty());
            QCOMPARE(r.ui.messageTexts(), QStringList{QStringLiteral("找不到帮助文件！")});
            QCOMPARE(r.ui.messages.last().title, QStringLiteral("警告"));
            QCOMPARE(r.ui.messages.last().icon, MsgIcon::Warning);
            return;
        }
        if (program) {
            QVERIFY(r.ui.messages.isEmpty());
        } else {
            QCOMPARE(r.ui.messages.size(), 1);
            QVERIFY(r.ui.messages.last().text.startsWith(QStringLiteral("没有可以打开帮助文件的程序！\n\n")));
            QCOMPARE(r.ui.messages.last().title, QStringLiteral("警告"));
        }
        // This is reached with "program" false too: the attempt to open is recorded even when
        // openSucceeds makes it fail, so one entry is expected in both cases.
        QCOMPARE(r.ui.opened.size(), 1);
        // Only the end of the path is compared, since the root is a temporary folder in most rows.
        // The leading slash makes sure that a whole path part matches and not the tail of a longer
        // name.
        QVERIFY2(r.ui.opened.first().endsWith(QLatin1Char('/') + opened), qPrintable(r.ui.opened.first()));
        QVERIFY(QFileInfo(r.ui.opened.first()).isAbsolute());
        QVERIFY(QFileInfo(r.ui.opened.first()).isFile());
    }
};

// The include below must come after the class: Q_OBJECT in a .cpp file puts the class's
// meta-object code into that .moc file, and it needs the full declaration.
QTEST_MAIN(TstMenu)
#include "tst_menu.moc"
