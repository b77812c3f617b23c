#include "core/dates.h"

#include <QVariant>

namespace rv {

QString dateText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString dateTimeText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString stampText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QDateTime latestTime()
{
    return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));
}

QDateTime readDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    QString s = value.toString().trimmed();
    if (s.size() > 10 && s[10] == QLatin1Char('T'))
        s[10] = QLatin1Char(' ');
    if (s.size() >= 19)
        return QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (s.size() >= 16)
        return QDateTime::fromString(s.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
    const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

QString weekdayText(const QDate &d)
{
    static const char16_t *names[] = {u"星期一", u"星期二", u"星期三", u"星期四",
                                      u"星期五", u"星期六", u"星期日"};
    if (!d.isValid())
        return {};
    return QString::fromUtf16(names[d.dayOfWeek() - 1]);
}

} // namespace rv
