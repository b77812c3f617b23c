/*
 * Builds the navigation panel: a header with section buttons, date and clock above a stack of four
 * pages of tiles. Panel supplies the rules, and this code applies them to the widgets. The
 * constructor creates everything and lays it out once; each resize then updates what is visible
 * and arranges the tiles again. Section numbers run from 1 and serve as button ids, while the page
 * stack counts from 0, hence the conversions by one. Three timers, started in initStep, drive the
 * clock, the docking of previews with the task bar's state, and the polling for notices.
 */
#include "shell/panelwindow.h"
#include "core/paths.h"
#include "db/session.h"
#include "fenkclass/doform.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/tiles.h"
#include "shell/clockarea.h"
#include "shell/noticewindow.h"
#include "shell/panel.h"
#include "shell/taskbar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace rv::shell {

namespace {
// Returns the complete style sheet, since setting a sheet replaces the previous one. Colour and
// compactness therefore have to be passed together whenever either changes.
QString buttonStyle(const QColor &c, bool compact)
{
    return QStringLiteral("QPushButton { background-color: %1; color: #18302f; border: 2px solid transparent;"
                          " border-radius: 6px; padding: %2; font-size: 15px; font-weight: 600; }"
                          "QPushButton:focus { border-color: white; }")
        .arg(c.name(), compact ? QStringLiteral("4px 12px") : QStringLiteral("7px 24px"));
}
} // namespace

PanelWindow::PanelWindow()
{
    setObjectName(QStringLiteral("c_main"));
    setWindowTitle(QStringLiteral("导航面板"));
    setWindowIcon(programIcon());
    setModal(false);
    setTaskBarWindow(true);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildHeader());

    // The stack must exist before buildPage, which uses it as the parent of each page. Adding the
    // pages in order puts section n at index n - 1.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    for (int n = 1; n <= 4; ++n)
        m_pages->addWidget(buildPage(n));
    root->addWidget(m_pages, 1);
    // Needs the header and all pages in place, because applyLayout goes through the buttons,
    // headings, tiles and grids collected while they were built.
    arrangeTiles();

    // The timers are only prepared here; none of them runs until initStep starts it.
    clockTimer = new QTimer(this);
    clockTimer->setInterval(900);
    connect(clockTimer, &QTimer::timeout, this, &PanelWindow::showClock);
    switchTimer = new QTimer(this);
    switchTimer->setInterval(800);
    connect(switchTimer, &QTimer::timeout, this, &PanelWindow::switchTaskBar);
    noticeTimer = new QTimer(this);
    noticeTimer->setInterval(60000);
    connect(noticeTimer, &QTimer::timeout, this, &PanelWindow::pollNotices);
}

QWidget *PanelWindow::buildHeader()
{
    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("header"));
    header->setStyleSheet(QStringLiteral(
        "#header { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1e6f8e, stop:1 #12405a); }"
        "#header QLabel { color: white; }"));
    auto *row = new QHBoxLayout(header);
    row->setSpacing(12);
    // Kept because applyLayout changes the header's margins with each layout.
    m_headerRow = row;

    m_buttons = new QButtonGroup(this);
    const QStringList captions = Panel::sections();
    for (int n = 1; n <= captions.size(); ++n) {
        auto *b = new QPushButton(captions[n - 1], header);
        b->setObjectName(QStringLiteral("section%1").arg(n));
        b->setCursor(Qt::PointingHandCursor);
        // Tab reaches it, Space or Enter chooses it.
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAutoDefault(true);
        // The filter gives the section buttons the same arrow-key handling as the tiles.
        b->installEventFilter(this);
        // The colour is stored on the button because its style sheet is rebuilt on layout changes;
        // applyLayout and sectionColour read it back from here.
        b->setProperty("colour", Panel::sectionColour(false));
        // The id equals the section number, which botton_click and arrowTarget rely on.
        m_buttons->addButton(b, n);
        row->addWidget(b, 0, Qt::AlignVCenter);
    }
    connect(m_buttons, &QButtonGroup::idClicked, this, &PanelWindow::botton_click);
    row->addStretch(1);

    m_dateBox = new QWidget(header);
    auto *dates = new QVBoxLayout(m_dateBox);
    dates->setContentsMargins(0, 0, 8, 0);
    dates->setSpacing(4);
    dateLabel = new QLabel(m_dateBox);
    dateLabel->setObjectName(QStringLiteral("dateLabel"));
    dateLabel->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 600;"));
    weekLabel = new QLabel(m_dateBox);
    weekLabel->setObjectName(QStringLiteral("weekLabel"));
    weekLabel->setStyleSheet(QStringLiteral("font-size: 15px;"));
    dateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    weekLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dates->addStretch(1);
    dates->addWidget(dateLabel);
    dates->addWidget(weekLabel);
    dates->addStretch(1);
    row->addWidget(m_dateBox);

    ctp = new ClockArea(header);
    ctp->setFace(QPixmap(paths::find(QStringLiteral("bmp/clock.png"))));
    row->addWidget(ctp, 0, Qt::AlignVCenter);

    // Without a session the date is null, and dateText turns that into an empty text.
    const QDate today = hasSession() ? session().p_today : QDate();
    dateLabel->setText(Panel::dateText(today));
    weekLabel->setText(Panel::weekdayText(today));
    return header;
}

QWidget *PanelWindow::buildPage(int n)
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("page%1").arg(n));
    auto *box = new QVBoxLayout(page);
    box->setSpacing(0);
    // The page's margins are left to applyLayout, which reaches each page's box through this list;
    // the headings and grids are collected for the same purpose.
    m_pageBoxes << box;

    // The heading with its accent line.
    auto *top = new QWidget(page);
    auto *topBox = new QVBoxLayout(top);
    topBox->setContentsMargins(0, 0, 0, 24);
    topBox->setSpacing(8);
    auto *heading = new QLabel(Panel::sections().value(n - 1), top);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setStyleSheet(QStringLiteral("color: #17475a; font-size: 24px; font-weight: 700;"));
    topBox->addWidget(heading);
    auto *accent = new QFrame(top);
    accent->setFixedSize(56, 3);
    accent->setStyleSheet(QStringLiteral("background: #2a9d8f; border: none;"));
    topBox->addWidget(accent);
    box->addWidget(top);
    m_headings << top;

    // The tiles stand on a white card.
    auto *card = new QFrame(page);
    card->setObjectName(QStringLiteral("card"));
    card->setStyleSheet(QStringLiteral("#card { background: white; border: 1px solid #dde6e8; border-radius: 12px; }"));
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(20, 60, 70, 40));
    card->setGraphicsEffect(shadow);
    auto *grid = new QGridLayout(card);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (const PanelTile &t : Panel::tiles()) {
        if (t.page != n)
            continue;
        auto *tile = new mainbottom(card);
        // The window name is preferred because two tiles share one form; the form name alone would
        // give both the same object name.
        tile->setObjectName(t.windowName.isValid() ? t.windowName.toString() : t.form);
        tile->setCaption(t.caption);
        tile->setPictures(t.picture, t.grey);
        tile->enabled2 = QStringLiteral("yhxxb.") + t.right;
        // The tile record is captured by value, so the command carries its own copy of the form
        // name and parameters.
        tile->clickcmd = [t] { doform(t.form, t.p1, t.p2, t.windowName); };
        tile->setup();
        tile->installEventFilter(this);
        m_tiles << tile;
        // A provisional place in a single row: count() is the next free column. The adding order
        // is what matters, since applyLayout later deals the tiles into their cells in that order.
        grid->addWidget(tile, 0, grid->count());
    }
    m_grids << grid;
    box->addWidget(card);
    // Takes up the spare height, so the card stays at the top of the page.
    box->addStretch(1);
    return page;
}

// Applies one set of measures to the whole panel. It can be run repeatedly, as arrangeTiles does
// when the normal measures prove too large, because it sets each value afresh and keeps the order
// of the tiles.
void PanelWindow::applyLayout(const Panel::PageLayout &l)
{
    // The heading flag doubles as the sign of the compact layout; m_compact is remembered for
    // botton_click, which rebuilds the button styles later.
    m_compact = !l.heading;
    m_headerRow->setContentsMargins(l.headerMargin, l.headerTop, l.headerMargin, l.headerTop);
    for (QAbstractButton *b : m_buttons->buttons()) {
        b->setMinimumWidth(m_compact ? 0 : 120);
        b->setStyleSheet(buttonStyle(b->property("colour").value<QColor>(), m_compact));
    }
    for (QVBoxLayout *box : std::as_const(m_pageBoxes))
        box->setContentsMargins(l.pageMargin, l.pageTop, l.pageMargin, l.pageTop);
    for (QWidget *top : std::as_const(m_headings))
        top->setVisible(l.heading);
    for (mainbottom *tile : std::as_const(m_tiles)) {
        QFont f = tile->font();
        f.setPixelSize(m_compact ? 13 : 15);
        tile->setFont(f);
        tile->setFixedWidth(l.tile.width);
        tile->setPictureSize(QSize(l.tile.picture, l.tile.picture));
    }
    for (QGridLayout *grid : std::as_const(m_grids)) {
        // The card's border line is one pixel of its padding.
        const int padding = l.cardPadding - 1;
        // With the normal card padding of 28 this sets 27, and the border supplies the remaining
        // pixel.
        grid->setContentsMargins(padding, padding, padding, padding);
        grid->setHorizontalSpacing(l.tileSpacing);
        grid->setVerticalSpacing(l.tileSpacing);
        // The widgets are collected before any is removed, because removing one shifts the indexes
        // of the items after it.
        QList<QWidget *> widgets;
        for (int i = 0; i < grid->count(); ++i)
            widgets << grid->itemAt(i)->widget();
        // The panel's full width is passed, since tileColumns itself subtracts the page margins
        // and the card padding.
        const int columns = Panel::tileColumns(int(widgets.size()), width(), l);
        // removeWidget only takes the widget out of the grid; it stays a child of the card and is
        // added again below.
        for (QWidget *w : widgets)
            grid->removeWidget(w);
        for (int i = 0; i < widgets.size(); ++i) {
            const QPoint cell = Panel::tileCell(i, columns);
            grid->addWidget(widgets[i], cell.x(), cell.y());
        }
        // The least sizes held for the card and its page are stale now.
        grid->parentWidget()->updateGeometry();
    }
    // Hidden pages are included, so that the stack's minimum size, which arrangeTiles measures,
    // reflects the new measures for each page.
    for (int n = 0; n < m_pages->count(); ++n)
        m_pages->widget(n)->updateGeometry();
    m_pages->updateGeometry();
    m_headerRow->parentWidget()->updateGeometry();
}

void PanelWindow::arrangeTiles()
{
    // The compact measures when the normal ones do not fit the panel.
    applyLayout(Panel::pageLayout(width(), height(), false));
    // The minimum size is known only once the normal measures have been applied. Because each call
    // starts with them, a panel that has grown again leaves the compact layout by itself.
    const QSize least = layout()->totalMinimumSize();
    if (least.width() > width() || least.height() > height())
        applyLayout(Panel::pageLayout(width(), height(), true));
}

QWidget *PanelWindow::openForm(const QVariantList &)
{
    auto *panel = tfrom::openNew(new PanelWindow);
    // openNew can return null, in which case there is nothing to place or focus and null is passed
    // on.
    if (panel) {
        panel->settleInFrame();
        panel->focusStart();
    }
    return panel;
}

void PanelWindow::settleInFrame()
{
    // Only a panel inside the main window's area has a sub-window as its parent; in any other case
    // the frame and its state are left alone.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub)
        return;
    // Other windows keep their own size when they come to the front.
    if (MainFrame *frame = mainFrame())
        frame->setHomeWindow(sub);
    // A title bar, but no close, minimise or maximise box and no system menu.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setSystemMenu(nullptr);
    sub->setWindowIcon(windowIcon());
    sub->showMaximized();
    // The panel stays maximised behind the other windows, except when the
    // operator arranges them ("层叠", "全部重排"), which lays it out with them
    // until the next "停靠", and except under the tabs of "停靠".
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [sub](Qt::WindowStates before, Qt::WindowStates now) {
        // Reacts only to the step out of the maximised state; changes between other states, and
        // the one back to maximised, are ignored.
        if (!(before & Qt::WindowMaximized) || (now & Qt::WindowMaximized))
            return;
        if (sub->mdiArea() && sub->mdiArea()->viewMode() == QMdiArea::TabbedView)
            return;
        if (MainFrame *frame = mainFrame(); frame && frame->arranging())
            return;
        // Put off to the next turn of the event loop, so that the state change now being reported
        // can finish first. With sub as context, the call is dropped if the sub-window is
        // destroyed before then.
        QTimer::singleShot(0, sub, [sub] { sub->showMaximized(); });
    });
}

QList<mainbottom *> PanelWindow::pageTiles(int n) const
{
    // Tiles were collected in building order, so the result is in reading order, as tileToward
    // requires. A number without a page gives an empty list.
    QList<mainbottom *> out;
    QWidget *page = m_pages->widget(n - 1);
    for (mainbottom *t : m_tiles)
        if (page && page->isAncestorOf(t))
            out << t;
    return out;
}

mainbottom *PanelWindow::firstUsableTile() const
{
    const QList<mainbottom *> tiles = pageTiles(section());
    for (mainbottom *t : tiles)
        if (t->isEnabled())
            return t;
    return nullptr;
}

void PanelWindow::focusStart()
{
    // When the operator may use no tile on the page, the focus goes to the section's button, so
    // the keyboard still has a starting point.
    if (QWidget *w = firstUsableTile())
        w->setFocus(Qt::OtherFocusReason);
    else if (QAbstractButton *b = sectionButton(section()))
        b->setFocus(Qt::OtherFocusReason);
}

QWidget *PanelWindow::arrowTarget(QWidget *from, int key) const
{
    // id() returns -1 for anything outside the button group, and so a tile falls through to the
    // grid part below.
    const int n = m_buttons->id(qobject_cast<QAbstractButton *>(from));
    if (n > 0) {
        if (key == Qt::Key_Down)
            return firstUsableTile();
        if (key != Qt::Key_Left && key != Qt::Key_Right)
            return nullptr;
        const int step = key == Qt::Key_Left ? -1 : 1;
        // Hidden buttons are stepped over: with section 4 hidden, Right from section 3 finds
        // nothing and returns null.
        for (int m = n + step; m >= 1 && m <= int(m_buttons->buttons().size()); m += step)
            if (QAbstractButton *b = m_buttons->button(m); b && !b->isHidden())
                return b;
        return nullptr;
    }
    const QList<mainbottom *> tiles = pageTiles(section());
    // The cast pointer is only compared with the list's entries; an object that is no tile of the
    // current page gives -1 and is turned away below.
    const int index = int(tiles.indexOf(static_cast<mainbottom *>(from)));
    const QGridLayout *grid = nullptr;
    for (const QGridLayout *g : m_grids)
        if (g->indexOf(from) >= 0)
            grid = g;
    if (index < 0 || !grid)
        return nullptr;
    QList<QPoint> cells;
    QList<bool> usable;
    for (mainbottom *t : tiles) {
        int row = 0, column = 0, rows = 0, columns = 0;
        // The cells are read from the grid itself, so the arrows follow the arrangement
        // applyLayout made last. The spans are fetched only because the call demands them.
        grid->getItemPosition(grid->indexOf(t), &row, &column, &rows, &columns);
        cells << QPoint(row, column);
        usable << t->isEnabled();
    }
    using Toward = Panel::Toward;
    const Toward toward = key == Qt::Key_Left ? Toward::Left
                          : key == Qt::Key_Right ? Toward::Right
                          : key == Qt::Key_Up   ? Toward::Up
                                                : Toward::Down;
    const int to = Panel::tileToward(cells, usable, index, toward);
    if (to >= 0)
        return tiles[to];
    // Up from the first row: the page's section button.
    return toward == Toward::Up ? m_buttons->button(section()) : nullptr;
}

bool PanelWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const int key = ke->key();
        const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
        // Number-pad arrows carry KeypadModifier and count as plain arrows; combinations with
        // Ctrl, Shift or Alt are left to the base class.
        if (arrow && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (QWidget *to = arrowTarget(static_cast<QWidget *>(watched), key))
                to->setFocus(Qt::TabFocusReason);
            // The key is consumed even when there is no target; otherwise the widget's own arrow
            // handling could move the focus somewhere else.
            return true;
        }
    }
    return tfrom::eventFilter(watched, event);
}

void PanelWindow::initStep()
{
    // Visibility and the clock's time are set before the timers start; otherwise the hands would
    // wait 900 ms for the first tick.
    openStep();
    showClock();
    clockTimer->start();
    switchTimer->start();
    noticeTimer->start();
}

void PanelWindow::activateStep()
{
    // The task bar's page is looked up by this window's object name, set in the constructor, so
    // the two must stay in step.
    if (TaskBarLink *bar = taskBar())
        bar->selectPage(objectName());
}

void PanelWindow::openStep()
{
    const bool clock = Panel::clockShown(height());
    m_dateBox->setVisible(clock);
    dateLabel->setVisible(clock);
    weekLabel->setVisible(clock);
    ctp->setVisible(clock);

    // The switch is read again on each call, so a changed setting takes effect at the next resize
    // without a restart.
    const bool outbound = Panel::outboundShown(Panel::localSetting(QStringLiteral("chd")));
    m_buttons->button(Panel::OutboundSection)->setVisible(outbound);
    // Hiding the button does not change the page, so a panel showing the outbound section is moved
    // back to the first one.
    if (!outbound && section() == Panel::OutboundSection)
        m_pages->setCurrentIndex(0);
}

void PanelWindow::resizeEvent(QResizeEvent *event)
{
    tfrom::resizeEvent(event);
    // Must come before arrangeTiles: the date, the clock and the outbound button count towards the
    // header's minimum size only while visible, and that size decides between the normal and the
    // compact layout.
    openStep();
    arrangeTiles();
}

void PanelWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xf5, 0xf8, 0xf8));
    g.setColorAt(1, QColor(0xe3, 0xec, 0xec));
    p.fillRect(rect(), g);
}

void PanelWindow::botton_click(int n)
{
    QAbstractButton *chosen = m_buttons->button(n);
    // A hidden section cannot be chosen, even when this is called directly instead of through a
    // click.
    if (!chosen || chosen->isHidden())
        return;
    const auto buttons = m_buttons->buttons();
    for (QAbstractButton *b : buttons) {
        const QColor c = Panel::sectionColour(b == chosen);
        b->setProperty("colour", c);
        // The colour lives in the style sheet as well as in the property, so both are set;
        // m_compact keeps the padding of the current layout.
        b->setStyleSheet(buttonStyle(c, m_compact));
    }
    m_pages->setCurrentIndex(n - 1);
}

int PanelWindow::section() const
{
    return m_pages->currentIndex() + 1;
}

QAbstractButton *PanelWindow::sectionButton(int n) const
{
    return m_buttons->button(n);
}

QColor PanelWindow::sectionColour(int n) const
{
    QAbstractButton *b = m_buttons->button(n);
    return b ? b->property("colour").value<QColor>() : QColor();
}

// Finds a tile on any page, not just the current one, and returns null when no caption matches
// exactly; with equal captions the first one built wins.
mainbottom *PanelWindow::tile(const QString &caption) const
{
    for (mainbottom *t : m_tiles)
        if (t->caption() == caption)
            return t;
    return nullptr;
}

void PanelWindow::showClock()
{
    ctp->setTime(QTime::currentTime());
}

void PanelWindow::switchTaskBar()
{
    const QList<QWidget *> previews = openPreviewWindows();
    if (MainFrame *frame = mainFrame()) {
        // The area is converted to screen coordinates because previews that are windows of their
        // own are positioned on the screen.
        const QRect area(frame->mdi()->mapToGlobal(QPoint(0, 0)), frame->mdi()->size());
        for (QWidget *w : previews) {
            // A preview embedded in another widget is not moved, but it still counts as open when
            // the task bar is switched below.
            if (!w->isWindow())
                continue;
            const QRect target = Panel::dockGeometry(area, w->frameGeometry(), w->geometry());
            // This runs every 800 ms, so the geometry is set only when it differs; a preview that
            // was moved away returns at the next tick.
            if (w->geometry() != target)
                w->setGeometry(target);
        }
    }
    TaskBarLink *bar = taskBar();
    if (!bar)
        return;
    const QWidget *active = QApplication::activeWindow();
    // Both tests are needed: activeModalWidget covers a modal window that is not the active one,
    // and the second covers an active window that is itself modal.
    const bool modal = QApplication::activeModalWidget() || (active && active->isModal());
    bar->setPagesEnabled(Panel::pagesEnabled(!previews.isEmpty(), modal));
}

void PanelWindow::pollNotices()
{
    noticePoll(noticeTimer);
}

} // namespace rv::shell
