// The navigation panel: tiles by the operator's rights and their doform calls,
// the sections and the outbound switch, the date texts, the clock and its
// height rule, and the panel's place in the main window.
#include "fenkclass/doform.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/tfrom.h"
#include "fenkclass/tiles.h"
#include "shell/clock.h"
#include "shell/clockarea.h"
#include "shell/panelwindow.h"
#include "shell/panel.h"
#include "support/framefixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

using namespace rv;
using namespace rv::shell;
using namespace rv::test;

namespace {

// One expected tile. The caption is UTF-16 and is read with QString::fromUtf16, while form and
// right are plain ASCII names read through QLatin1String; right is the key of the value in the
// operator's row that decides whether the tile can be used.
struct TileCall {
    const char16_t *caption;
    const char *form;
    QVariantList args; // as the form receives them
    const char *right;
};

// The panel's tiles as the works knows them: caption, form, arguments, right.
const QList<TileCall> &expectedTiles()
{
    // Tests look tiles up by caption, so captions must stay unique; forms and rights need not be.
    // Right b3 governs two tiles, 加料/加修单 and 预设辅料, and the form sjtj serves two tiles that differ
    // in their arguments, the third of which names the window to open.
    static const QList<TileCall> list{
        {u"布料成份", "blcf", {}, "a4"},
        {u"染料信息", "ylxx", {}, "a2"},
        {u"辅助材料", "flxx", {}, "a3"},
        {u"客户信息", "khgl", {}, "a1"},
        {u"成品颜色", "cpys", {}, "a5"},
        {u"品名管理", "cpxx", {}, "a6"},
        {u"本公司信息", "bgsxx", {}, "a7"},
        {u"配方管理", "pf_gl", {}, "b1"},
        {u"工艺单管理", "gyd_gl", {}, "b2"},
        {u"加料/加修单", "jld_gl", {}, "b3"},
        {u"预设辅料", "ysfl", {}, "b3"},
        {u"材料使用明细", "sjtj", {0, 0, QStringLiteral("sjtj_mx")}, "c1"},
        {u"材料使用统计", "sjtj", {1, 0, QStringLiteral("sjtj_hz")}, "c2"},
        {u"产量统计", "cltj", {}, "c3"},
        {u"出库管理", "chgl", {}, "d1"},
    };
    return list;
}

// What the registered stand-in forms were asked to open.
QList<QPair<QString, QVariantList>> g_calls;

// The keys that operatorWith fills in. No tile in expectedTiles depends on o1 or o3.
const QStringList kRights{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "b1", "b2", "b3",
                          "c1", "c2", "c3", "d1", "o1", "o3"};

// Builds an operator's row by walking kRights and giving each right the common value unless except
// names it. operatorWith(1, {{"a2", 0}}) yields a2 = 0 and 1 for the others. A key in except that
// kRights lacks is dropped without notice.
QVariantMap operatorWith(const QVariant &every, const QVariantMap &except = {})
{
    QVariantMap row;
    // The override is found with contains, not by testing its value, so that an exception may
    // itself be NULL, as {"b3", QVariant()} is in the mixed row.
    for (const QString &r : kRights)
        row.insert(r, except.contains(r) ? except.value(r) : every);
    return row;
}

// A bare window to open beside the panel. Its name serves as object name and title alike, and the
// tests find it again by that name through findWindow.
class Probe : public tfrom {
public:
    explicit Probe(const QString &name)
    {
        setObjectName(name);
        setWindowTitle(name);
        setModal(false);
        setTaskBarWindow(true);
    }
};

// A connected workstation, a logged-in operator and the main window (or
// none: the panel alone).
struct Rig : FrameFixture {
    // By default the operator holds every right and the panel opens inside the shown main window.
    // With withFrame false the frame object still exists but is no longer registered as the main
    // frame, so the panel opens by itself and a test can give it any size.
    explicit Rig(const QVariantMap &op = operatorWith(1), bool withFrame = true)
        : FrameFixture(op)
    {
        // A fixed day keeps the date texts independent of the machine's clock. A test that wants
        // another day must set it after building the rig and before open().
        session().p_today = QDate(2026, 1, 4);
        if (withFrame)
            frame.show();
        else
            setMainFrame(nullptr);
    }
    // This body runs before the FrameFixture base is torn down, so the panel goes while its
    // session and frame still exist. If the panel is already gone, the pointer is null and the
    // delete does nothing.
    ~Rig() { delete panel.data(); }
    // Gives null when openPanel returns no window or one of another type, which is why callers
    // wrap it in QVERIFY before they use panel.
    PanelWindow *open()
    {
        panel = qobject_cast<PanelWindow *>(openPanel());
        return panel;
    }
    // Clears itself when the panel is destroyed, so a test can tell a refused close from one that
    // deleted the window.
    QPointer<PanelWindow> panel;
};

} // namespace

class TstPanel : public QObject {
    Q_OBJECT
private slots:
    // Before any form is registered: a tile whose window does not exist yet says so.
    void tileOfMissingWindowSaysSo()
    {
        Rig rig;
        QVERIFY(rig.open());
        // The message is announced before the click because the click itself raises it. It ends in
        // the form name of the clicked tile, khgl.
        rig.ui.expectMessage(QStringLiteral("该功能尚未提供: khgl"));
        rig.panel->tile(QStringLiteral("客户信息"))->click();
    }

    void tilesFollowRights_data()
    {
        QTest::addColumn<QVariantMap>("op");
        QTest::newRow("all granted") << operatorWith(1);
        QTest::newRow("all 0") << operatorWith(0);
        QTest::newRow("all NULL") << operatorWith(QVariant());
        // Covers each kind of value at once: 0 and NULL refuse, and any other number grants, so d1
        // = 2 counts as granted. The tiles of a1 and c2 and the two of b3 are refused, which
        // leaves 11 of the 15 usable.
        QTest::newRow("mixed") << operatorWith(1, {{"a1", 0}, {"b3", QVariant()}, {"c2", 0}, {"d1", 2}});
    }
    void tilesFollowRights()
    {
        QFETCH(QVariantMap, op);
        Rig rig(op);
        auto &calls = g_calls;
        for (const TileCall &t : expectedTiles()) {
            const QString form = QLatin1String(t.form);
            registerForm(form, [form](const QVariantList &args) -> QWidget * {
                g_calls.append({form, args});
                return nullptr;
            });
        }
        QVERIFY(rig.open());
        QCOMPARE(rig.panel->tiles().size(), expectedTiles().size());
        for (const TileCall &t : expectedTiles()) {
            const QString caption = QString::fromUtf16(t.caption);
            mainbottom *tile = rig.panel->tile(caption);
            QVERIFY2(tile, qPrintable(caption));
            QVERIFY(!tile->Image1->picture().isNull());
            QVERIFY(!tile->Image2->picture().isNull());
            const QVariant right = op.value(QLatin1String(t.right));
            // A right that is NULL or 0 refuses the tile; 1 and 2 both grant it.
            const bool granted = !right.isNull() && right.toInt() != 0;
            QCOMPARE(tile->isEnabled(), granted);
            // Image2 is the picture that shows on a refused tile. isHidden asks for the widget's
            // own flag; isVisible would also be false for tiles on a page that is not the current
            // one.
            QCOMPARE(tile->Image2->isHidden(), granted);
            // Emptied for each tile, so that the counts below belong to this tile alone.
            calls.clear();
            // Picture and label are clicked in turn, since both have to act as the tile: a granted
            // tile gives two calls, a refused one none.
            QTest::mouseClick(tile->Image1, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(tile->LL, Qt::LeftButton, {}, QPoint(5, 5));
            if (!granted) {
                QVERIFY2(calls.isEmpty(), qPrintable(caption));
                continue;
            }
            QCOMPARE(calls.size(), 2);
            QCOMPARE(calls[0].first, QLatin1String(t.form));
            QCOMPARE(calls[0].second, t.args);
        }
        // Refused tiles stay silent rather than explain themselves, and no granted tile reports a
        // missing window.
        QVERIFY(rig.ui.messages.isEmpty());
        // Section buttons switch pages whatever the rights.
        QTest::mouseClick(rig.panel->sectionButton(3), Qt::LeftButton);
        QCOMPARE(rig.panel->section(), 3);
    }

    // Both tiles call the form sjtj, so only the window name in the third argument keeps their
    // windows apart. The test shows that a tile whose window is already open brings that window
    // forward and does not call the form again.
    void materialUsageTilesOpenTwoWindows()
    {
        Rig rig;
        int opened = 0;
        // Names the new window after the third argument, so the detail tile's {0, 0, "sjtj_mx"}
        // yields a window that findWindow finds as sjtj_mx.
        registerForm(QStringLiteral("sjtj"), [&](const QVariantList &args) -> QWidget * {
            ++opened;
            return tfrom::openNew(new Probe(args.value(2).toString()));
        });
        QVERIFY(rig.open());
        mainbottom *detail = rig.panel->tile(QStringLiteral("材料使用明细"));
        detail->click();
        QWidget *first = findWindow(QStringLiteral("sjtj_mx"));
        QVERIFY(first);
        rig.panel->tile(QStringLiteral("材料使用统计"))->click();
        QVERIFY(findWindow(QStringLiteral("sjtj_hz")));
        QCOMPARE(opened, 2);
        // The second window is in front by now. This click has to leave the count at 2 and make
        // the first window the active one again.
        detail->click();
        QCOMPARE(opened, 2);
        QCOMPARE(rig.frame.mdi()->activeSubWindow()->widget(), first);
        // Removed by hand while the rig still stands, so that no window of these names is left for
        // a later test to find.
        delete first;
        delete findWindow(QStringLiteral("sjtj_hz"));
    }

    void sectionsAndOutboundSwitch_data()
    {
        QTest::addColumn<QVariant>("chd");
        QTest::addColumn<bool>("outbound");
        QTest::newRow("chd 1") << QVariant(1) << true;
        QTest::newRow("chd 2") << QVariant(2) << true;
        // Only 0 hides the outbound section; the value 2 shows that the switch is not compared
        // with 1.
        QTest::newRow("chd 0") << QVariant(0) << false;
    }
    void sectionsAndOutboundSwitch()
    {
        QFETCH(QVariant, chd);
        QFETCH(bool, outbound);
        Rig rig;
        // Stored before the panel opens, so that the panel finds the switch already set.
        QVERIFY(rig.desk.local().updateSysconf({{QStringLiteral("chd"), chd}}));
        QVERIFY(rig.open());
        const QStringList captions{QStringLiteral("基础资料"), QStringLiteral("Ravelyn"), QStringLiteral("查询统计"),
                                   QStringLiteral("出库管理")};
        const QColor normal(175, 190, 187), green(0, 255, 0);
        // Sections count from 1 and the caption list from 0. Before any click all four buttons
        // have the normal colour, even that of section 1, which is already the current one; green
        // appears only with a click.
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(rig.panel->sectionButton(n)->text(), captions[n - 1]);
            QCOMPARE(rig.panel->sectionColour(n), normal);
        }
        QCOMPARE(rig.panel->section(), 1);
        QCOMPARE(rig.panel->sectionButton(1)->isVisible(), true);
        QCOMPARE(rig.panel->sectionButton(4)->isVisible(), outbound);
        // The order matters: 3 leaves the starting section at once, and 1 comes directly before 4,
        // so a click on the hidden fourth button must find and leave section 1.
        for (int n : {3, 2, 1, 4}) {
            QTest::mouseClick(rig.panel->sectionButton(n), Qt::LeftButton);
            if (n == 4 && !outbound) {
                QCOMPARE(rig.panel->section(), 1);
                continue;
            }
            QCOMPARE(rig.panel->section(), n);
            for (int m = 1; m <= 4; ++m)
                QCOMPARE(rig.panel->sectionColour(m), m == n ? green : normal);
        }
    }

    // Month and day are written without leading zeros. The rows take both ends of the week, where
    // Qt counts Monday as 1 and Sunday as 7.
    void dateAndWeekday_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("weekday");
        QTest::newRow("Sunday") << QDate(2026, 1, 4) << QStringLiteral("2026年1月4日") << QStringLiteral("星期日");
        QTest::newRow("Saturday") << QDate(2026, 12, 26) << QStringLiteral("2026年12月26日")
                                  << QStringLiteral("星期六");
        QTest::newRow("Monday") << QDate(2025, 9, 1) << QStringLiteral("2025年9月1日") << QStringLiteral("星期一");
    }
    void dateAndWeekday()
    {
        QFETCH(QDate, today);
        QFETCH(QString, date);
        QFETCH(QString, weekday);
        Rig rig;
        // Replaces the day that the rig has set, which works because the panel is not open yet.
        rig.session().p_today = today;
        QVERIFY(rig.open());
        QCOMPARE(rig.panel->dateLabel->text(), date);
        QCOMPARE(rig.panel->weekLabel->text(), weekday);
    }

    // The panel stands alone here, because inside the main window it is maximised and its height
    // would not be the test's to choose. At 700 pixels the date, weekday and clock are hidden, at
    // 701 they are shown.
    void clockHiddenAtSevenHundred()
    {
        Rig rig(operatorWith(1), false);
        QVERIFY(rig.open());
        PanelWindow *p = rig.panel;
        // isVisibleTo judges the widgets relative to the panel, whether or not the panel itself is
        // on the screen.
        const auto shown = [p] {
            return p->dateLabel->isVisibleTo(p) && p->weekLabel->isVisibleTo(p) && p->ctp->isVisibleTo(p);
        };
        // Not the negation of shown: all three have to be hidden, so a state in which only some
        // are visible fails either check.
        const auto hidden = [p] {
            return !p->dateLabel->isVisibleTo(p) && !p->weekLabel->isVisibleTo(p) && !p->ctp->isVisibleTo(p);
        };
        // Crosses the limit in both directions, so the widgets must come back after being hidden
        // and go again after being shown.
        for (int h : {700, 701, 700, 900, 650}) {
            p->resize(1000, h);
            // If a minimum size had changed the requested height, the visibility check below would
            // test a different case.
            QCOMPARE(p->height(), h);
            QVERIFY2(h > 700 ? shown() : hidden(), qPrintable(QString::number(h)));
        }
    }

    // Angles are degrees counted anticlockwise from three o'clock, brought into 0 to 360, so
    // twelve o'clock is 90. For 03:30 the hour hand is at 90 - 3.5 * 30 = -15, hence 345, and the
    // minute hand at 90 - 180 = -90, hence 270.
    void clockAngles_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<double>("hour");
        QTest::addColumn<double>("minute");
        QTest::addColumn<double>("second");
        QTest::newRow("03:30") << QTime(3, 30, 0) << 345.0 << 270.0 << 90.0;
        QTest::newRow("15:30") << QTime(15, 30, 0) << 345.0 << 270.0 << 90.0;
        QTest::newRow("12:00") << QTime(12, 0, 0) << 90.0 << 90.0 << 90.0;
        QTest::newRow("00:00:15") << QTime(0, 0, 15) << 90.0 << 90.0 << 0.0;
        // Shows that seconds move neither of the other hands: the minute hand is at 90 - 45 * 6 =
        // -180, hence 180, and the hour hand at 90 - 9.75 * 30 = -202.5, hence 157.5.
        QTest::newRow("09:45:45") << QTime(9, 45, 45) << 157.5 << 180.0 << 180.0;
    }
    void clockAngles()
    {
        QFETCH(QTime, time);
        QFETCH(double, hour);
        QFETCH(double, minute);
        QFETCH(double, second);
        const ClockAngles a = ClockGeometry::angles(time);
        QCOMPARE(a.hour, hour);
        QCOMPARE(a.minute, minute);
        // QCOMPARE allows doubles a relative difference, which shrinks to nothing at 0, so the row
        // 00:00:15 needs an exact 0.0.
        QCOMPARE(a.second, second);
    }

    void clockHands()
    {
        ClockArea ctp;
        // With 120 by 120 the centre is (60, 60), and the expected ends give lengths of 25, 35 and
        // 45 for the hour, minute and second hand.
        ctp.setFixedSize(120, 120);
        ctp.setTime(QTime(12, 0, 0));
        // The ends are computed from angles, so they are compared by distance to absorb rounding.
        const auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 1e-3; };
        // Hour and minute hands straight up, the second hand too.
        QVERIFY(near(ctp.lnh.p1(), QPointF(60, 60)));
        QVERIFY(near(ctp.lnh.p2(), QPointF(60, 35)));
        QVERIFY(near(ctp.lnm.p2(), QPointF(60, 25)));
        QVERIFY(near(ctp.lns.p2(), QPointF(60, 15)));
        ctp.setTime(QTime(3, 0, 30));
        // Screen y grows downwards: at three the hour hand ends at 60 + 25 = 85 to the right, and
        // at 30 seconds the second hand ends at 60 + 45 = 105, below the centre.
        QVERIFY(near(ctp.lnh.p2(), QPointF(85, 60)));
        QVERIFY(near(ctp.lns.p2(), QPointF(60, 105)));
    }

    // Rows of nearly equal length: seven tiles never leave one alone on a row.
    void tileColumns_data()
    {
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<int>("columns");
        // Four columns split seven tiles into rows of 4 and 3.
        QTest::newRow("7 at 1024x768") << 7 << QSize(1016, 660) << 4;
        QTest::newRow("7 at 1920x1080") << 7 << QSize(1912, 960) << 7;
        QTest::newRow("4 at 1024x768") << 4 << QSize(1016, 660) << 4;
        QTest::newRow("1") << 1 << QSize(1016, 660) << 1;
        // Too narrow for two tiles side by side, yet the result must not drop below one column.
        QTest::newRow("narrow") << 7 << QSize(300, 400) << 1;
    }
    void tileColumns()
    {
        QFETCH(int, tiles);
        QFETCH(QSize, panel);
        QFETCH(int, columns);
        // The tile width itself depends on the panel's size, so it is taken from tileSize and each
        // row checks the two functions together.
        const int tileWidth = Panel::tileSize(panel.width(), panel.height()).width;
        QCOMPARE(Panel::tileColumns(tiles, panel.width(), tileWidth), columns);
    }

    // The tiles by keys alone: the focus starts on the first tile the
    // operator may use, arrows and Tab move it in screen order over the
    // refused tiles, and Enter and Space open the tile as a click does.
    void keysReachAndOpenTiles_data()
    {
        QTest::addColumn<QVariantMap>("op");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focused"); // a tile's caption or a section button's
        const QVariantMap all = operatorWith(1);
        // Right a2 belongs to 染料信息, the second tile, and a4 to 布料成份, the first.
        const QVariantMap noDyes = operatorWith(1, {{"a2", 0}});
        const QVariantMap noCloth = operatorWith(1, {{"a4", 0}});
        using L = QList<int>;
        QTest::newRow("start") << all << L{} << QStringLiteral("布料成份");
        QTest::newRow("right") << all << L{Qt::Key_Right} << QStringLiteral("染料信息");
        QTest::newRow("right, left") << all << L{Qt::Key_Right, Qt::Key_Left} << QStringLiteral("布料成份");
        // Down leads from the first tile to the fifth, so these rows count on four tiles in a row
        // on the first page.
        QTest::newRow("down") << all << L{Qt::Key_Down} << QStringLiteral("成品颜色");
        QTest::newRow("down, up") << all << L{Qt::Key_Down, Qt::Key_Up} << QStringLiteral("布料成份");
        QTest::newRow("tab") << all << L{Qt::Key_Tab, Qt::Key_Tab} << QStringLiteral("辅助材料");
        QTest::newRow("up to the sections") << all << L{Qt::Key_Up} << QStringLiteral("基础资料");
        // Four Tabs pass the three other section buttons and enter the page, which holds only
        // while the outbound button is visible.
        QTest::newRow("sections by tab") << all << L{Qt::Key_Up, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}
                                         << QStringLiteral("布料成份");
        QTest::newRow("another section") << all << L{Qt::Key_Up, Qt::Key_Right, Qt::Key_Space, Qt::Key_Down}
                                         << QStringLiteral("配方管理");
        QTest::newRow("refused skipped") << noDyes << L{Qt::Key_Right} << QStringLiteral("辅助材料");
        QTest::newRow("refused first") << noCloth << L{} << QStringLiteral("染料信息");
        // With the first tile refused there is nothing usable to the left, so the focus stays
        // where it is. Back Tab in the next row leaves the page for the last section button
        // instead.
        QTest::newRow("refused first, left") << noCloth << L{Qt::Key_Left} << QStringLiteral("染料信息");
        QTest::newRow("refused first, back tab")
            << noCloth << L{Qt::Key_Backtab} << QStringLiteral("出库管理");
    }
    void keysReachAndOpenTiles()
    {
        QFETCH(QVariantMap, op);
        QFETCH(QList<int>, keys);
        QFETCH(QString, focused);
        Rig rig(op);
        // Makes the fourth section button visible, on which the Tab and back Tab rows depend.
        QVERIFY(rig.desk.local().updateSysconf({{QStringLiteral("chd"), 1}}));
        QStringList opened;
        for (const TileCall &t : expectedTiles()) {
            const QString form = QLatin1String(t.form);
            registerForm(form, [&opened, form](const QVariantList &) -> QWidget * {
                opened << form;
                return nullptr;
            });
        }
        // The main window is shown before the panel opens, because the keys go to the
        // application's focus widget, which exists only in an active window.
        QVERIFY(rig.show());
        QVERIFY(rig.open());
        // The focus widget is asked for again before each key, since the key before may have moved
        // it.
        for (int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QWidget *w = QApplication::focusWidget();
        QVERIFY(w && rig.panel->isAncestorOf(w));
        auto *tile = qobject_cast<mainbottom *>(w);
        auto *button = qobject_cast<QAbstractButton *>(w);
        // The focus may rest on a tile or on a section button; anything else gives an empty text
        // and fails against every row.
        QCOMPARE(tile ? tile->caption() : button ? button->text() : QString(), focused);
        // Rows that end on a section button have nothing to open and stop here.
        if (!tile)
            return;
        QVERIFY(tile->isEnabled());
        QCOMPARE(tile->LL->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
        // Enter and Space open what a click opens.
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Space);
        QTest::mouseClick(tile->LL, Qt::LeftButton, {}, QPoint(5, 5));
        // Return, Space and the click make three calls, and all three must name the same form.
        QCOMPARE(opened.size(), 3);
        QCOMPARE(opened.count(opened.first()), 3);
        // A refused tile never takes the focus: from the section buttons Tab
        // goes through the page past it.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        // The tiles stand in two rows at most here, so two Ups reach the section buttons and a
        // third must stay among them.
        QVERIFY(qobject_cast<QAbstractButton *>(QApplication::focusWidget()));
        QStringList reached;
        // Ends when the focus leaves the panel. The limit of 40 exceeds the 15 tiles and 4 section
        // buttons together and stops the loop if Tab goes round inside the panel.
        for (int i = 0; i < 40 && rig.panel->isAncestorOf(QApplication::focusWidget()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (auto *t = qobject_cast<mainbottom *>(QApplication::focusWidget()))
                reached << t->caption();
        }
        // Checked both ways: every usable tile on the current page was reached and no refused one
        // was. Tiles on other pages are not visible and are passed over.
        for (mainbottom *t : rig.panel->tiles())
            if (t->isVisible())
                QCOMPARE(reached.contains(t->caption()), t->isEnabled());
    }

    // Maximised on main windows of the usual sizes, the panel fits the area
    // with its normal measures (the page heading shown) and no scroll bars.
    void panelFitsTheArea_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1600x1000") << QSize(1600, 1000);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void panelFitsTheArea()
    {
        QFETCH(QSize, frame);
        Rig rig;
        rig.frame.resize(frame);
        QVERIFY(rig.open());
        QMdiArea *mdi = rig.frame.mdi();
        // The parent is the subwindow. Its maximised size may arrive only with later events, so
        // the comparison is retried for a while.
        QTRY_COMPARE(rig.panel->parentWidget()->size(), mdi->viewport()->size());
        QVERIFY(rig.panel->minimumSizeHint().width() <= mdi->viewport()->width());
        QVERIFY(rig.panel->findChild<QWidget *>(QStringLiteral("page1"))->findChild<QLabel *>(QStringLiteral("heading"))->isVisible());
        QVERIFY(!mdi->horizontalScrollBar()->isVisible());
        QVERIFY(!mdi->verticalScrollBar()->isVisible());
    }

    // The panel's measures follow its size: normal where they fit (seven
    // large tiles in a row fill 1600 pixels exactly), compact where they do
    // not, and never wider or higher than the panel.
    void measuresFollowTheSize()
    {
        Rig rig(operatorWith(1), false);
        QVERIFY(rig.open());
        PanelWindow *p = rig.panel;
        // Alone on the screen, as it is in its frame in the main window: its
        // least size does not hold the window's size.
        p->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        // Normal and compact sizes alternate, so the panel has to return to its normal measures as
        // well as leave them; 1600x900 comes before and after a compact step.
        const struct {
            QSize size;
            bool normal;
        } steps[] = {{{1600, 900}, true}, {{700, 420}, false}, {{1600, 900}, true},
                     {{1016, 600}, true}, {{520, 380}, false}, {{1912, 960}, true}};
        for (const auto &step : steps) {
            p->resize(step.size);
            const QString at = QStringLiteral("%1x%2").arg(step.size.width()).arg(step.size.height());
            QCOMPARE(p->size(), step.size);
            // The page heading is shown with the normal measures and hidden with the compact ones,
            // so its visibility tells which are in use.
            QVERIFY2(p->findChild<QWidget *>(QStringLiteral("page1"))
                             ->findChild<QLabel *>(QStringLiteral("heading"))
                             ->isVisibleTo(p)
                         == step.normal,
                     qPrintable(at));
            const QSize least = p->minimumSizeHint();
            QVERIFY2(least.width() <= step.size.width() && least.height() <= step.size.height(), qPrintable(at));
        }
    }

    void panelStaysMaximisedBehind()
    {
        Rig rig;
        QVERIFY(rig.open());
        QCOMPARE(rig.panel->windowTitle(), QStringLiteral("导航面板"));
        // Found as C_MAIN here and opened as c_main below: the case of a window name does not
        // count.
        QCOMPARE(findWindow(QStringLiteral("C_MAIN")), rig.panel.data());
        auto *sub = qobject_cast<QMdiSubWindow *>(rig.panel->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        QVERIFY(!(sub->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!sub->systemMenu());
        // The subwindow and the panel inside it are closed separately, as each could be asked to
        // close; both must refuse, and the panel must survive.
        QVERIFY(!sub->close());
        QVERIFY(!rig.panel->close());
        QVERIFY(rig.panel);
        // Cascading takes a maximised subwindow back to normal size, so the panel has to maximise
        // itself again, possibly only after further events.
        rig.frame.mdi()->cascadeSubWindows();
        QTRY_VERIFY(sub->isMaximized());
        // A second open brings the same panel up.
        QCOMPARE(doform(QStringLiteral("main"), absent(), absent(), QStringLiteral("c_main")),
                 static_cast<QWidget *>(rig.panel.data()));
        // Other windows keep their own size in front of it.
        auto *other = tfrom::openNew(new Probe(QStringLiteral("gyd_gl")));
        QVERIFY(other);
        // By default QMdiArea maximises the next window it activates when the active one is
        // maximised, so this would fail without a countermeasure.
        QVERIFY(!other->parentWidget()->isMaximized());
        QVERIFY(sub->isMaximized());
        delete other;
    }
};

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TstPanel)
#include "tst_panel.moc"
