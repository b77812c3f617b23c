#pragma once
// A window's Tab chain walked by keys, beside the controls that Tab should
// stop at, in the order of the screen.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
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

// Presses Tab (Shift+Tab backwards) from the focused control until the focus
// comes back to it: the controls visited in order, the start first, a grid
// once however many of its cells Tab visits. When the focus has not come back
// after limit presses, the list ends with a null entry.
inline QWidgetList tabWalk(bool backwards = false, int limit = 300)
{
    QWidgetList visited;
    QWidget *start = focusStop(QApplication::focusWidget());
    if (!start)
        return visited;
    visited << start;
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget *now = focusStop(QApplication::focusWidget());
        if (now == start && visited.last() != start)
            return visited;
        if (now != visited.last())
            visited << now;
    }
    visited << nullptr;
    return visited;
}

// Whether Tab should stop at the control: shown, enabled, taking Tab focus,
// a text box only when it can be edited, of a group of exclusive options only
// the chosen one (Qt's own rule), no cell box (its grid stands for it).
inline bool takesTab(QWidget *w)
{
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    if (focusStop(w) != w)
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

// The controls of the window that Tab should stop at, in the order of the
// screen: top to bottom, left to right within a row, and a column of the
// window (the controls beside a tall grid, say) read through before the next.
inline QWidgetList tabStops(QWidget *window)
{
    QList<detail::Placed> items;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->window() == window && takesTab(w))
            items.append({QRect(w->mapTo(window, QPoint(0, 0)), w->size()), w});
    QWidgetList out;
    detail::readingOrder(items, out);
    return out;
}

// The controls by object name (or class name when unnamed), one text to
// compare, so that a failure shows both orders.
inline QString namesOf(const QWidgetList &widgets)
{
    QStringList out;
    for (QWidget *w : widgets)
        out << (!w ? QStringLiteral("<no end>")
                   : w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return out.join(u' ');
}

// The window's Tab chain walked from its first stop, forwards and then
// backwards, beside its stops in those two orders.
struct TabChain {
    QString forwards, stops;
    QString backwards, stopsBackwards;
};

inline TabChain walkTabChain(QWidget *window)
{
    TabChain c;
    const QWidgetList stops = tabStops(window);
    if (stops.isEmpty())
        return c;
    QWidgetList back = stops; // the first, then the rest from the last
    std::reverse(back.begin() + 1, back.end());
    c.stops = namesOf(stops);
    c.stopsBackwards = namesOf(back);
    stops.first()->setFocus();
    if (!QTest::qWaitFor([&] { return focusStop(QApplication::focusWidget()) == stops.first(); }))
        return c;
    c.forwards = namesOf(tabWalk());
    c.backwards = namesOf(tabWalk(true));
    return c;
}

} // namespace rv::test
