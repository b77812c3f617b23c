#pragma once
// A window's Tab chain walked by keys, beside the places that Tab should stop
// at, in the order of the screen. A grid is one stop; with Cells::Each an
// entry grid's editable cells are stops of their own.
#include "fenkclass/grids.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <algorithm>

namespace rv::test {

// Makes the window the active one, for the focus and the keys.
inline bool activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// The control the focus stands in: a cell box counts as its grid.
inline QWidget *focusStop(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *view = qobject_cast<QAbstractItemView *>(p))
            return view;
    return w;
}

// Sends the key to whatever has the focus now.
inline void pressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *f = QApplication::focusWidget();
    QVERIFY2(f, "nothing has the focus");
    QTest::keyClick(f, key, mods);
}

// Types the text, key by key, into whatever has the focus (the focus may move on).
inline void typeKeys(const QString &text)
{
    for (QChar c : text) {
        QWidget *f = QApplication::focusWidget();
        QVERIFY2(f, "nothing has the focus");
        QTest::keyClick(f, c.toLatin1());
    }
}

// Presses Tab (Shift+Tab backwards) until the focus stands in the control;
// false when it does not within limit presses.
inline bool tabTo(QWidget *target, bool backwards = false, int limit = 200)
{
    for (int i = 0; i < limit && focusStop(QApplication::focusWidget()) != target; ++i) {
        QWidget *f = QApplication::focusWidget();
        if (!f)
            return false;
        QTest::keyClick(f, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return focusStop(QApplication::focusWidget()) == target;
}

// How an entry grid (mygrid::entryKeys) counts: one stop, or a stop at
// each editable cell.
enum class Cells { Grid, Each };

// A place Tab stops at: a control, or a cell of an entry grid.
struct Stop {
    QWidget *widget = nullptr;
    int row = -1, column = -1;
    bool operator==(const Stop &) const = default;
};

// Whether the cell takes entries as mygrid's entry keys see it.
inline bool entryCell(const mygrid *g, const QModelIndex &i)
{
    return i.isValid() && g->allowCellSelection() && !g->isColumnReadOnly(i.column()) && !g->isColumnHidden(i.column())
        && !g->isRowHidden(i.row()) && (i.flags() & Qt::ItemIsEditable) && (i.flags() & Qt::ItemIsEnabled);
}

inline const mygrid *entryGrid(const QWidget *w, Cells cells)
{
    auto *g = qobject_cast<const mygrid *>(w);
    return cells == Cells::Each && g && g->entryKeys() ? g : nullptr;
}

// The stop the focus stands at.
inline Stop stopAt(QWidget *focus, Cells cells = Cells::Grid)
{
    QWidget *w = focusStop(focus);
    if (const mygrid *g = entryGrid(w, cells); g && entryCell(g, g->currentIndex()))
        return {w, g->currentIndex().row(), g->currentIndex().column()};
    return {w};
}

// For a cell "name r,c" (an unnamed grid "grid"), else the control's
// object name, else its caption, else its class.
inline QString stopName(const Stop &s)
{
    QWidget *w = s.widget;
    if (!w)
        return QStringLiteral("<no end>");
    QString name = w->objectName();
    if (auto *b = qobject_cast<QAbstractButton *>(w); name.isEmpty() && b)
        name = b->text().trimmed();
    if (name.isEmpty())
        name = s.row < 0 ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("grid");
    return s.row < 0 ? name : QStringLiteral("%1 %2,%3").arg(name).arg(s.row).arg(s.column);
}

inline QString stopName(QWidget *focus, Cells cells = Cells::Grid)
{
    return stopName(stopAt(focus, cells));
}

// The stops by name, one text to compare, so that a failure shows both orders.
inline QString namesOf(const QList<Stop> &stops)
{
    QStringList out;
    for (const Stop &s : stops)
        out << stopName(s);
    return out.join(u' ');
}

// Part of another control: a cell box, the text box of a date or a drop-down.
inline bool partOfControl(const QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p) || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p))
            return true;
    return false;
}

// Whether the control is one Tab may stop at: shown, enabled, a text box
// only when it can be edited, of a group of exclusive options only the
// chosen one (Qt's own rule), no part of another control.
inline bool mayStop(QWidget *w)
{
    if (!w->isVisible() || !w->isEnabled() || w->focusProxy() || partOfControl(w))
        return false;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return !e->isReadOnly();
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return !e->isReadOnly();
    if (auto *e = qobject_cast<QTextEdit *>(w))
        return !e->isReadOnly();
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable() && !b->isChecked()) {
        if (QButtonGroup *g = b->group())
            return !g->exclusive() || !g->checkedButton();
        if (b->autoExclusive() && b->parentWidget())
            for (QAbstractButton *other : b->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
                if (other != b && other->autoExclusive() && other->isChecked())
                    return false;
    }
    return true;
}

// Whether Tab should stop at the control.
inline bool takesTab(QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && mayStop(w);
}

// Whether the control takes input from the operator, by Tab or not: a text
// box, a button, a choice, a date, a grid, a page's tab.
inline bool takesInput(QWidget *w)
{
    const bool input = qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
        || qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)
        || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTabBar *>(w)
        || (qobject_cast<QAbstractSlider *>(w) && !qobject_cast<QScrollBar *>(w));
    return (input || (w->focusPolicy() & Qt::TabFocus)) && mayStop(w);
}

// The window's own controls, none of a window inside it.
inline QWidgetList controlsOf(QWidget *window)
{
    QWidgetList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QWidget *p = w;
        while (p != window && !p->isWindow())
            p = p->parentWidget();
        if (p == window)
            out << w;
    }
    return out;
}

// The controls of the window that take input but not Tab: what Tab passes
// over.
inline QWidgetList passedOver(QWidget *window)
{
    QWidgetList out;
    for (QWidget *w : controlsOf(window))
        if (takesInput(w) && !takesTab(w))
            out << w;
    return out;
}

namespace detail {

struct Placed {
    QRect rect;
    QWidget *widget;
};

// Splits the controls into bands separated by a gap that no control spans:
// rows (top to bottom) or columns (left to right).
inline QList<QList<Placed>> bands(QList<Placed> items, bool rows)
{
    const auto start = [rows](const Placed &p) { return rows ? p.rect.top() : p.rect.left(); };
    const auto end = [rows](const Placed &p) { return rows ? p.rect.top() + p.rect.height() : p.rect.left() + p.rect.width(); };
    std::stable_sort(items.begin(), items.end(), [&](const Placed &a, const Placed &b) { return start(a) < start(b); });
    QList<QList<Placed>> out;
    int reach = 0;
    for (const Placed &p : items) {
        if (out.isEmpty() || start(p) >= reach) {
            out.append(QList<Placed>());
            reach = end(p);
        }
        reach = std::max(reach, end(p));
        out.last().append(p);
    }
    return out;
}

// Reading order by recursive cuts: rows first, then the columns of a row.
inline void readingOrder(const QList<Placed> &items, QWidgetList &out)
{
    if (items.size() > 1) {
        for (bool rows : {true, false}) {
            const QList<QList<Placed>> parts = bands(items, rows);
            if (parts.size() > 1) {
                for (const QList<Placed> &part : parts)
                    readingOrder(part, out);
                return;
            }
        }
    }
    // Overlapping controls: top, then left.
    QList<Placed> rest = items;
    std::stable_sort(rest.begin(), rest.end(), [](const Placed &a, const Placed &b) {
        return std::pair(a.rect.top(), a.rect.left()) < std::pair(b.rect.top(), b.rect.left());
    });
    for (const Placed &p : rest)
        out << p.widget;
}

} // namespace detail

// The places of the window that Tab should stop at, in the order of the
// screen: top to bottom, left to right within a row, and a column of the
// window (the controls beside a tall grid, say) read through before the
// next; an entry grid's editable cells row by row (none: the grid).
inline QList<Stop> screenStops(QWidget *window, Cells cells = Cells::Grid)
{
    QList<detail::Placed> items;
    for (QWidget *w : controlsOf(window))
        if (takesTab(w))
            items.append({QRect(w->mapTo(window, QPoint(0, 0)), w->size()), w});
    QWidgetList ordered;
    detail::readingOrder(items, ordered);
    QList<Stop> out;
    for (QWidget *w : ordered) {
        const qsizetype before = out.size();
        if (const mygrid *g = entryGrid(w, cells))
            for (int r = 0; r < g->model()->rowCount(g->rootIndex()); ++r)
                for (int c = 0; c < g->model()->columnCount(g->rootIndex()); ++c)
                    if (entryCell(g, g->model()->index(r, c, g->rootIndex())))
                        out.append({w, r, c});
        if (out.size() == before)
            out.append({w});
    }
    return out;
}

// Presses Tab (Shift+Tab backwards) from the focus until the focus comes
// back to where it stood: the stops visited in order, the start first, a
// control once however many presses it keeps the focus (with Cells::Grid a
// grid over its cells). When the focus has not come back after limit
// presses, the list ends with an empty stop.
inline QList<Stop> tabWalk(bool backwards = false, Cells cells = Cells::Grid, int limit = 300)
{
    QList<Stop> visited;
    const Stop start = stopAt(QApplication::focusWidget(), cells);
    if (!start.widget)
        return visited;
    visited << start;
    for (int i = 0; i < limit && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
        const Stop now = stopAt(QApplication::focusWidget(), cells);
        if (now == start && (cells == Cells::Each || visited.last() != start))
            return visited;
        if (cells == Cells::Each || now != visited.last())
            visited << now;
    }
    visited << Stop();
    return visited;
}

// The window's Tab chain walked from the focus, forwards and then
// backwards, beside its stops in those two orders from the focus's stop.
struct TabChain {
    QString forwards, stops;
    QString backwards, stopsBackwards;
};

inline TabChain tabRing(QWidget *window, Cells cells = Cells::Grid)
{
    TabChain c;
    QList<Stop> stops = screenStops(window, cells);
    if (const qsizetype at = stops.indexOf(stopAt(QApplication::focusWidget(), cells)); at > 0)
        stops = stops.mid(at) + stops.first(at);
    QList<Stop> back = stops; // the first, then the rest from the last
    if (!back.isEmpty())
        std::reverse(back.begin() + 1, back.end());
    c.stops = namesOf(stops);
    c.stopsBackwards = namesOf(back);
    c.forwards = namesOf(tabWalk(false, cells));
    c.backwards = namesOf(tabWalk(true, cells));
    return c;
}

// The same from the window's first stop, the focus put there first.
inline TabChain walkTabChain(QWidget *window, Cells cells = Cells::Grid)
{
    QCoreApplication::processEvents(); // a focus step of the window still to run
    const QList<Stop> stops = screenStops(window, cells);
    if (stops.isEmpty())
        return {};
    const Stop first = stops.first();
    if (stopAt(QApplication::focusWidget(), cells) != first) {
        if (auto *g = qobject_cast<mygrid *>(first.widget); g && first.row >= 0)
            g->goToCell(first.row, first.column);
        else
            first.widget->setFocus(Qt::OtherFocusReason);
    }
    if (!QTest::qWaitFor([&] { return stopAt(QApplication::focusWidget(), cells) == first; }))
        return {};
    return tabRing(window, cells);
}

} // namespace rv::test
