#include "fenkclass/rq.h"
#include "core/dates.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QShortcut>
#include <algorithm>

namespace rv {

rq::rq(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    setFocusPolicy(Qt::ClickFocus);
    setValue(QDate::currentDate());
    // A picked day keeps the time of day at 00:00.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &dt) {
        if (dt.time() != QTime(0, 0))
            setValue(dt.date());
    });
}

namespace {

const QString kDateKeyName = QStringLiteral("rqDateKey");

// What the date key walks: an MDI child's own widget, or the window.
QWidget *dateScope(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QMdiSubWindow *>(p->parentWidget()))
            return p;
    return w->window();
}

// Before in the order of the screen: the upper row first (rows told apart by
// half a line), then the left.
bool beforeOnScreen(QWidget *scope, const QWidget *a, const QWidget *b, int line)
{
    const QPoint pa = a->mapTo(scope, a->rect().center()), pb = b->mapTo(scope, b->rect().center());
    if (qAbs(pa.y() - pb.y()) > line / 2)
        return pa.y() < pb.y();
    return pa.x() < pb.x();
}

// The date field after the one with the focus, in the order of the screen,
// among those of scope that can take it; the first when none has it.
rq *nextDateIn(QWidget *scope)
{
    QList<rq *> fields;
    for (rq *f : scope->findChildren<rq *>())
        if (f->isVisibleTo(scope) && f->isEnabled())
            fields << f;
    if (fields.isEmpty())
        return nullptr;
    // Top to bottom, and left to right within a row.
    std::stable_sort(fields.begin(), fields.end(),
                     [&](rq *a, rq *b) { return beforeOnScreen(scope, a, b, a->height()); });
    QWidget *focus = QApplication::focusWidget();
    const auto at = std::find_if(fields.cbegin(), fields.cend(), [focus](rq *f) { return f == focus || f->isAncestorOf(focus); });
    if (at == fields.cend() || at + 1 == fields.cend())
        return fields.first();
    return *(at + 1);
}

} // namespace

bool rq::focusNextPrevChild(bool next)
{
    // Off the Tab chain, a date field has no place of its own in it: Tab goes
    // to the stop that follows it on screen, Shift+Tab to the one before.
    QWidget *scope = dateScope(this);
    QWidget *best = nullptr;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() || !w->isEnabled()
            || !scope->isAncestorOf(w) || !w->isVisibleTo(scope))
            continue;
        const int line = height();
        const bool onItsSide = next ? beforeOnScreen(scope, this, w, line) : beforeOnScreen(scope, w, this, line);
        if (onItsSide && (!best || (next ? beforeOnScreen(scope, w, best, line) : beforeOnScreen(scope, best, w, line))))
            best = w;
    }
    if (!best)
        return QDateEdit::focusNextPrevChild(next);
    best->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}


void rq::showEvent(QShowEvent *event)
{
    QDateEdit::showEvent(event);
    QWidget *scope = dateScope(this);
    if (scope->findChild<QShortcut *>(kDateKeyName, Qt::FindDirectChildrenOnly))
        return;
    auto *key = new QShortcut(QKeySequence(dateKey()), scope);
    key->setObjectName(kDateKeyName);
    key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(key, &QShortcut::activated, scope, [scope] {
        if (rq *next = nextDateIn(scope)) {
            next->setFocus(Qt::ShortcutFocusReason);
            next->setSelectedSection(next->sectionAt(0)); // typed from the year on
        }
    });
}

QDateTime rq::value() const
{
    return QDateTime(date(), QTime(0, 0));
}

void rq::setValue(const QDateTime &v)
{
    setValue(v.date());
}

void rq::setValue(const QDate &d)
{
    setDateTime(QDateTime(d, QTime(0, 0)));
}

QString rq::dayText() const
{
    return dateText(date());
}

QString rq::nextDayText() const
{
    return dateText(date().addDays(1));
}

QString rq::valueText() const
{
    return dateTimeText(value());
}

} // namespace rv
