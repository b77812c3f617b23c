// Every editor and dialog of the program, opened as the program opens it on
// a small company with ADMIN logged in: Tab from the first stop visits every
// enabled input in the order of the screen (page by page) and comes back,
// Shift+Tab the same backwards, and an input that Tab passes over does so on
// purpose.
#include "app/programforms.h"
#include "app/connectionwindow.h"
#include "db/session.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "outbound/outboundlistwindow.h"
#include "sheets/formulachooserwindow.h"
#include "sheets/sheetfixture.h"
#include "shell/loginwindow.h"
#include "shell/noticewindow.h"
#include "support/focuschain.h"
#include "support/framefixture.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

using namespace rv;
using namespace rv::shell;
using namespace rv::test;

namespace {

// The shown window of that name (or class): a window of its own or an MDI
// child.
QWidget *shownWindow(const QString &name)
{
    // Every widget is looked at, not just top-level windows, because an MDI child is no window of
    // its own: its parent is the QMdiSubWindow. The last condition also keeps out an inner control
    // that happens to carry the wanted name. The name may be a class as well, as with
    // rv::report::DesignerWindow.
    for (QWidget *w : QApplication::allWidgets())
        if (w->isVisible() && (w->objectName().compare(name, Qt::CaseInsensitive) == 0 || w->inherits(qPrintable(name)))
            && (w->isWindow() || qobject_cast<QMdiSubWindow *>(w->parentWidget())))
            return w;
    return nullptr;
}

// Once the window of that name shows, the step runs on it, active; the
// window is closed afterwards if it is still open.
class WhenShown {
public:
    // Make it before the call that opens the window. A modal window holds that call until it
    // closes, and the timer reaches it through the window's own event loop. The object must
    // outlive the whole wait, since the timer's lambda keeps a pointer to it.
    WhenShown(const QString &name, std::function<void(QWidget *)> step)
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this, name, step = std::move(step)] {
            // Held in a QPointer because the step may close the window and so delete it; the code
            // after the step asks again whether it is still there.
            QPointer<QWidget> w = shownWindow(name);
            if (!w)
                return;
            // Stopped before the step, which may run event loops of its own (QTRY_VERIFY,
            // qWaitFor, a modal child). A timer still running would find the same window there and
            // start the step a second time.
            m_poll.stop();
            activateWindowOf(w);
            // A window that can't be made active skips the step but is still closed, and ran still
            // turns true. In chains() the empty list of walked pages then fails the test.
            if (activate(w->window()))
                step(w);
            if (auto *d = qobject_cast<QDialog *>(w))
                d->done(QDialog::Rejected); // some take no close
            else if (w && w->isVisible())
                w->close();
            // Set last, after the step and the closing, so whoever waits for it finds the step's
            // results complete.
            ran = true;
        });
        m_poll.start(10);
    }
    bool ran = false;

private:
    QTimer m_poll;
};

QAbstractButton *button(QWidget *w, const char *name)
{
    // Null when there is no window or no button of that object name. The cases click the result
    // directly, so the names must match the windows' object names.
    return w ? w->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
}

// Types the text and Enter into the box with the focus.
void enter(const QString &text)
{
    // The keys go to whatever has the focus, so the window must be active first; WhenShown sees to
    // that before it runs a step.
    typeKeys(text);
    pressKey(Qt::Key_Return);
}

// Inputs that Tab passes over on purpose, in any window: the control (or
// what holds it) by name or class, and why.
struct PassedOver {
    QString control, reason;
};
// Each entry is compared with the control and with its parents, by stop name and by class. A
// button in a tool bar is thus excused by the QToolBar entry at its parent.
const QList<PassedOver> kPassedOver{
    {"rv::rq", "a date picker is never a Tab stop, the library's rule (tst_rq tabPassesOver)"},
    {"QToolBar", "a tool bar's buttons take no focus (Qt's tool bar): the preview's and the layout designer's are "
                 "worked by mouse and by their keys (Ctrl+P, Esc; Ctrl+S, Ctrl+Z, Ctrl+Y)"},
};

bool onPurpose(QWidget *control)
{
    return std::any_of(kPassedOver.cbegin(), kPassedOver.cend(), [&](const PassedOver &p) {
        // The climb ends below the window itself, so an entry can't excuse everything in a window
        // by matching that window's own name or class.
        for (QWidget *c = control; c && !c->isWindow(); c = c->parentWidget())
            if (p.control == stopName(c) || c->inherits(qPrintable(p.control)))
                return true;
        return false;
    });
}

// Pages whose Tab order differs from the screen's on purpose: the case, the
// page, the ring Tab walks from the first stop, and why.
struct FixedOrder {
    // The row must equal the case's row and the page the tab's text, or the entry is not found.
    // The ring lists stop names parted by single spaces, starting with the first stop. An empty
    // page stands for a window without page sets.
    QString row, page, ring, reason;
};
const QList<FixedOrder> kFixedOrders{
    {"msg notice", {}, "关闭 QPlainTextEdit",
     "the notice's text is a stop though read-only: a long notice is scrolled and copied by keys"},
    {"khgl editing", "详细编辑",
     "qt_tabwidget_tabbar findBox clearFind detailList khbh khmc lxr dz dh sj cz http email bz Command1 Command2 "
     "Command5 Command6 Command3 Command4",
     "the page reads by its two columns, as the window sets it: the find row and the list, then the customer's "
     "fields (the first beside the find row)"},
};

struct Walked {
    QString page;
    TabChain chain;
    QStringList passedOver;
};

// The chain on each page of the window's page sets, and what Tab passes
// over not on purpose.
QList<Walked> walkPages(QWidget *w)
{
    // The result holds the page shown at the start and then every other page of each set. Two sets
    // of three and two pages give 1 + 2 + 1 = 4 entries.
    QList<Walked> out;
    const auto walkHere = [&](const QString &page) {
        const TabChain c = walkTabChain(w, Cells::Each);
        QStringList over;
        for (QWidget *o : passedOver(w))
            if (!onPurpose(o))
                over << stopName(o);
        out.append({page, c, over});
    };
    // Collected once, before any page is turned. A set that lies on a page not shown at this
    // moment isn't visible and so isn't taken.
    QList<QTabWidget *> sets;
    for (QWidget *c : controlsOf(w))
        if (auto *pages = qobject_cast<QTabWidget *>(c); pages && pages->isVisible() && pages->isEnabled())
            sets << pages;
    // The window is walked as it opened, even with no page set at all; the entry's page is empty
    // then. With several sets the first one gives the name.
    walkHere(sets.isEmpty() ? QString() : sets.first()->tabText(sets.first()->currentIndex()));
    for (QTabWidget *pages : sets) {
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            // This page was walked above with the window as it opened. A set of three that opens
            // on page 1 is walked as 1, 0, 2.
            if (i == shown)
                continue;
            pages->setCurrentIndex(i);
            walkHere(pages->tabText(i));
        }
        // Put back before the next set is turned, so that set is walked beside the page the window
        // opened with, and a set lying on that page is visible again.
        pages->setCurrentIndex(shown);
    }
    return out;
}

// The row is both the name of the test row and the key into kFixedOrders, so renaming one means
// renaming the other. The prepare step runs on the active window just before the walk and may be
// left out.
struct Case {
    const char *row;
    QString window;                          // its object name or class
    std::function<void(FrameFixture &)> open; // returns once it was shown (a modal one once it closed)
    std::function<void(QWidget *)> prepare = {};
};

// In the process-sheet editor: R100 entered, the stage pages open.
void enterColour(QWidget *editor)
{
    enter(QStringLiteral("r100"));
    // The pages are walked only if their tab widget is enabled, hence the wait. A failed
    // QTRY_VERIFY marks the test as failed but returns from this helper alone; the caller's step
    // goes on.
    QTRY_VERIFY(editor->findChild<QTabWidget *>()->isEnabled());
}

const QList<Case> &cases()
{
    static const QList<Case> list{
        {"gyd_add", "gyd_add", [](FrameFixture &) { doform("gyd_add"); }, enterColour},
        {"gyd_add_yl stage lines", "gyd_add_yl", [](FrameFixture &) {
             // Two pollers are at work here: this one brings the editor to the point where the
             // stage lines open, while the one in chains() waits for gyd_add_yl and walks it. The
             // editor is closed when this step returns.
             WhenShown editor(QStringLiteral("gyd_add"), [](QWidget *w) {
                 enterColour(w);
                 auto *pages = w->findChild<QTabWidget *>();
                 pages->setCurrentIndex(1);
                 // The buttons of the current page alone are searched, and the return stops at the
                 // first enabled one, so a single window opens.
                 for (QAbstractButton *b : pages->currentWidget()->findChildren<QAbstractButton *>())
                     if (b->objectName().startsWith(QLatin1String("edit")) && b->isEnabled())
                         return b->click();
             });
             doform("gyd_add");
         }},
        {"reportPreview of gyd_add", "reportPreview", [](FrameFixture &) {
             WhenShown editor(QStringLiteral("gyd_add"), [](QWidget *w) {
                 enter(QStringLiteral("r100"));
                 button(w, "preview")->click();
                 // No modal window: the editor stays until the preview has been walked.
                 QTest::qWaitFor([] { return shownWindow(QStringLiteral("reportPreview")) != nullptr; });
                 // The wait before this one is needed because this condition also holds while the
                 // preview has not appeared yet. Returning earlier would let WhenShown close the
                 // editor under the preview.
                 QTest::qWaitFor([] { return !shownWindow(QStringLiteral("reportPreview")); });
             });
             doform("gyd_add");
         },
         [](QWidget *w) { QTRY_VERIFY(!w->findChild<QToolBar *>()->isVisible()); }}, // the editor hides the bar
        {"jld_add new dosing sheet", "jld_add", [](FrameFixture &) { doform("jld_add"); }},
        {"jld_add under a parent", "jld_add", [](FrameFixture &) { doform("jld_add"); },
         [](QWidget *w) {
             enter(QStringLiteral("3005"));
             // The focus landing on the dyes box marks the parent number as taken in; walking
             // before that would meet the sheet in its earlier state.
             QTRY_COMPARE(QApplication::focusWidget(), w->findChild<QWidget *>("dyes"));
         }},
        {"jld_add_xz parent chooser", "jld_add_xz", [](FrameFixture &f) {
             // A second sheet that the typed number finds: the chooser opens.
             sheettest::run(f.desk.db(),
                            QStringLiteral("INSERT INTO gydxxb (dh, djlb, pfid, khid) SELECT '2026123006', 0, pfid, khid "
                                           "FROM gydxxb WHERE dh = :dh"),
                            {{QStringLiteral("dh"), sheettest::kParent}});
             // The walk closes the chooser without a choice, which is what brings this message up.
             // It is announced here, ahead of the steps that lead to it.
             f.ui.expectMessage(QStringLiteral("没有对应的工艺单号或加修单号,请重新输入!")); // nothing chosen
             WhenShown editor(QStringLiteral("jld_add"), [](QWidget *) { enter(QStringLiteral("2026")); });
             doform("jld_add");
         }},
        {"pf_add", "pf_add", [](FrameFixture &) { doform("pf_add"); }},
        {"ysfl", "ysfl", [](FrameFixture &) { doform("ysfl"); }},
        {"ysfl_add preset editor", "ysfl_add", [](FrameFixture &) {
             WhenShown list(QStringLiteral("ysfl"), [](QWidget *w) {
                 for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                     if (b->text() == QStringLiteral("新增"))
                         return b->click();
             });
             doform("ysfl");
         }},
        {"chgl", "chgl", [](FrameFixture &) { doform("chgl"); }},
        {"chgl_1 outbound sheet", "chgl_1", [](FrameFixture &) {
             auto *w = qobject_cast<outbound::OutboundListWindow *>(doform("chgl"));
             w->list().setTicked(0, true);
             w->makeButton()->click();
         }},
        {"khgl", "khgl", [](FrameFixture &) { doform("khgl"); }},
        {"khgl editing", "khgl",
         [](FrameFixture &f) {
             f.ui.expectQuestion(QStringLiteral("是否保存数据?"), false); // on closing
             doform("khgl");
         },
         [](QWidget *w) { button(w, "Command3")->click(); }}, // 修改
        {"pf_kh customer chooser", "pf_kh", [](FrameFixture &) { doform("pf_kh"); }},
        {"bgsxx", "bgsxx", [](FrameFixture &) { doform("bgsxx"); }},
        {"blcf", "blcf", [](FrameFixture &) { doform("blcf"); }},
        {"blcf editing", "blcf", [](FrameFixture &) { doform("blcf"); },
         [](QWidget *w) { button(w, "Command1")->click(); }}, // 新增
        {"ylxx", "ylxx", [](FrameFixture &) { doform("ylxx"); }},
        {"flxx", "flxx", [](FrameFixture &) { doform("flxx"); }},
        {"cpys", "cpys", [](FrameFixture &) { doform("cpys"); }},
        {"cpxx", "cpxx", [](FrameFixture &) { doform("cpxx"); }},
        {"pf_gl", "pf_gl", [](FrameFixture &) { doform("pf_gl"); }},
        {"gyd_gl", "gyd_gl", [](FrameFixture &) { doform("gyd_gl"); }},
        {"jld_gl", "jld_gl", [](FrameFixture &) { doform("jld_gl"); }},
        {"gyd_pf formula chooser", "gyd_pf", [](FrameFixture &) { sheets::FormulaChooserWindow::choose(); }},
        {"scsj", "scsj", [](FrameFixture &) { doform("scsj"); }},
        {"layout designer", "rv::report::DesignerWindow",
         [](FrameFixture &) { button(doform("gyd_gl"), "designButton")->click(); }},
        {"sjtj_mx", "sjtj_mx", [](FrameFixture &) { doform("sjtj", 0, 0, "sjtj_mx"); }},
        {"sjtj_hz", "sjtj_hz", [](FrameFixture &) { doform("sjtj", 1, 0, "sjtj_hz"); }},
        {"cltj", "cltj", [](FrameFixture &) { doform("cltj"); }},
        {"x_yhgl", "x_yhgl", [](FrameFixture &) { doform("x_yhgl"); }},
        {"x_yhgl editing", "x_yhgl", [](FrameFixture &) { doform("x_yhgl"); },
         [](QWidget *w) {
             auto *grid = w->findChild<QTableView *>();
             // The second row is made current before the edit button is clicked, in the column the
             // grid already had, so the seeded data must hold at least two operators.
             grid->setCurrentIndex(grid->model()->index(1, grid->currentIndex().column())); // not ADMIN
             button(w, "Command3")->click(); // 修改
         }},
        {"x_yhgl_1 new operator", "x_yhgl_1",
         [](FrameFixture &) { button(doform("x_yhgl"), "Command1")->click(); }}, // 新增
        {"x_yhgl_2 password", "x_yhgl_2", [](FrameFixture &) { doform("x_yhgl_2"); }},
        {"setprint", "setprint", [](FrameFixture &) { doform("setprint"); }},
        {"set", "set", [](FrameFixture &) { doform("set"); }},
        {"c_main panel", "c_main", [](FrameFixture &) { doform("main", absent(), absent(), "c_main"); }},
        {"msg notice", "msg", [](FrameFixture &) {
             shell::NoticeWindow dlg({1, QStringLiteral("染料已到货"), QStringLiteral("http://example.com/notice")});
             // Blocks until the poller in chains() has walked the dialog and ended it with done(),
             // so the dialog can live on the stack.
             dlg.exec();
         }},
        {"x_yhdl login", "x_yhdl", [](FrameFixture &) {
             LoginWindow dlg(session(), mainFrame());
             dlg.exec();
         }},
        {"setconnect", "setconnect", [](FrameFixture &) {
             ConnectionWindow dlg(session(), *session().local, nullptr, mainFrame());
             dlg.exec();
         }},
    };
    return list;
}

} // namespace

class TstFocusChains : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all rows; the cases open their windows by form name through doform, which
    // needs the names registered.
    void initTestCase() { registerProgramForms(); }

    void chains_data()
    {
        QTest::addColumn<int>("index");
        // A row carries just the index, and chains() looks the case up again in the same static
        // list.
        for (int i = 0; i < int(cases().size()); ++i)
            QTest::newRow(cases()[i].row) << i;
    }

    void chains()
    {
        QFETCH(int, index);
        const Case &c = cases()[index];
        FrameFixture f;
        QVERIFY2(f.ok(), qPrintable(f.error()));
        sheettest::seedMasterData(f.desk.db());
        sheettest::seedParent(f.desk.db());
        f.op = f.desk.logInAs(QStringLiteral("ADMIN"));
        QVERIFY(f.show());
        QList<Walked> walked;
        // Made before c.open, which may not return until the window is closed. The walked list is
        // declared earlier because the step writes into it by reference.
        WhenShown walk(c.window, [&](QWidget *w) {
            if (c.prepare)
                c.prepare(w);
            walked = walkPages(w);
        });
        c.open(f);
        // For a window that isn't modal, open returns before the poller has fired; the wait lets
        // the events run until the walk is done.
        QTRY_VERIFY(walk.ran);
        QVERIFY(!walked.isEmpty());
        for (Walked &p : walked) {
            const QString at = p.page.isEmpty() ? QString() : QStringLiteral(" on ") + p.page;
            // Without this check a page with no stops could pass, as an empty walk equals an empty
            // expectation.
            QVERIFY2(!p.chain.stops.isEmpty(), qPrintable(at));
            const auto fixed = std::find_if(kFixedOrders.cbegin(), kFixedOrders.cend(), [&](const FixedOrder &o) {
                return o.row == QLatin1String(c.row) && o.page == p.page;
            });
            // The fixed ring replaces what was read off the screen, in both directions. Shift+Tab
            // starts at the same stop, so the first name stays and the rest is reversed: "a b c"
            // becomes "a c b". In khgl's ring qt_tabwidget_tabbar is followed backwards by
            // Command4, Command3 and Command6.
            if (fixed != kFixedOrders.cend()) {
                QStringList ring = fixed->ring.split(u' ');
                p.chain.stops = ring.join(u' ');
                std::reverse(ring.begin() + 1, ring.end());
                p.chain.stopsBackwards = ring.join(u' ');
            }
            QVERIFY2(p.chain.forwards == p.chain.stops,
                     qPrintable(QStringLiteral("Tab%1:\n  walked %2\n  screen %3").arg(at, p.chain.forwards, p.chain.stops)));
            QVERIFY2(p.chain.backwards == p.chain.stopsBackwards,
                     qPrintable(QStringLiteral("Shift+Tab%1:\n  walked %2\n  screen %3")
                                    .arg(at, p.chain.backwards, p.chain.stopsBackwards)));
            QVERIFY2(p.passedOver.isEmpty(),
                     qPrintable(QStringLiteral("passed over%1: %2").arg(at, p.passedOver.join(u' '))));
        }
    }
};

QTEST_MAIN(TstFocusChains)
#include "tst_focuschains.moc"
