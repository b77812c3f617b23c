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

} // namespace

rq *rq::nextIn(QWidget *scope)
{
    QList<rq *> fields;
    for (rq *f : scope->findChildren<rq *>())
        if (f->isVisibleTo(scope) && f->isEnabled())
            fields << f;
    if (fields.isEmpty())
        return nullptr;
    // Top to bottom, and left to right within a row.
    const auto place = [scope](const rq *f) {
        const QPoint p = f->mapTo(scope, QPoint(0, f->height() / 2));
        return std::pair(p.y() / qMax(1, f->height()), p.x());
    };
    std::stable_sort(fields.begin(), fields.end(), [&](rq *a, rq *b) { return place(a) < place(b); });
    QWidget *focus = QApplication::focusWidget();
    const auto at = std::find_if(fields.cbegin(), fields.cend(), [focus](rq *f) { return f == focus || f->isAncestorOf(focus); });
    if (at == fields.cend() || at + 1 == fields.cend())
        return fields.first();
    return *(at + 1);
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
        if (rq *next = nextIn(scope)) {
            next->setFocus(Qt::ShortcutFocusReason);
            next->setSelectedSection(QDateTimeEdit::DaySection);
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
