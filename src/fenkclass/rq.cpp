#include "fenkclass/rq.h"
#include "core/dates.h"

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
