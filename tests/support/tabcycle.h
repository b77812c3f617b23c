#pragma once
// The Tab cycle of a window: the stops Tab goes through from the focus until
// it comes back, and the stops the window's controls make in screen order.
// A grid with entry keys stops at each of its editable cells.
#include "fenkclass/grids.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

namespace rv::test {

inline QString cellStop(const mygrid *g, int row, int column)
{
    const QString name = g->objectName().isEmpty() ? QStringLiteral("grid") : g->objectName();
    return QStringLiteral("%1 %2,%3").arg(name).arg(row).arg(column);
}

// "grid r,c" for a cell of an entry grid (its box or the grid itself), else
// the widget's object name, else its caption, else its class.
inline QString stopName(QWidget *w)
{
    if (!w)
        return QStringLiteral("<none>");
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *g = qobject_cast<mygrid *>(p); g && g->entryKeys())
            return cellStop(g, g->currentIndex().row(), g->currentIndex().column());
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text().trimmed();
    return QString::fromLatin1(w->metaObject()->className());
}

// Tab from the focus until it is back at the first stop (at most `limit`
// presses): the stops, the first one first.
inline QStringList tabCycle(int limit = 100)
{
    QStringList stops{stopName(QApplication::focusWidget())};
    for (int i = 0; i < limit && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QString s = stopName(QApplication::focusWidget());
        if (s == stops.first())
            break;
        stops << s;
    }
    return stops;
}

// The stops of the form's controls that are shown, enabled and taken by Tab
// (no read-only box), in lines from the top and each line from the left,
// turned to begin at `first`.
inline QStringList screenStops(QWidget *form, const QString &first)
{
    struct Place {
        QRect r;
        QWidget *w;
    };
    QList<Place> places;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w); e && e->isReadOnly())
            continue;
        bool part = false; // of a cell, a date or a drop-down
        for (QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
            part = part || qobject_cast<QAbstractItemView *>(p) || qobject_cast<QAbstractSpinBox *>(p)
                || qobject_cast<QComboBox *>(p);
        if (!part)
            places.append({QRect(w->mapTo(form, QPoint(0, 0)), w->size()), w});
    }
    std::sort(places.begin(), places.end(), [](const Place &a, const Place &b) { return a.r.top() < b.r.top(); });
    QList<QList<Place>> lines;
    for (const Place &p : places) {
        if (lines.isEmpty() || p.r.center().y() > lines.last().first().r.bottom())
            lines.append(QList<Place>());
        lines.last().append(p);
    }
    QStringList stops;
    for (QList<Place> &line : lines) {
        std::sort(line.begin(), line.end(), [](const Place &a, const Place &b) { return a.r.left() < b.r.left(); });
        for (const Place &p : line) {
            auto *g = qobject_cast<mygrid *>(p.w);
            if (!g || !g->entryKeys()) {
                stops << stopName(p.w);
                continue;
            }
            for (int r = 0; r < g->model()->rowCount(); ++r)
                for (int c = 0; c < g->model()->columnCount(); ++c) {
                    const Qt::ItemFlags f = g->model()->index(r, c).flags();
                    if (!g->isColumnReadOnly(c) && !g->isColumnHidden(c) && (f & Qt::ItemIsEditable)
                        && (f & Qt::ItemIsEnabled))
                        stops << cellStop(g, r, c);
                }
        }
    }
    const qsizetype at = stops.indexOf(first);
    if (at > 0)
        stops = stops.mid(at) + stops.first(at);
    return stops;
}

} // namespace rv::test
