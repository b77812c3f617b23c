#pragma once
// The workstation's dates around an action that reads the clock itself, so a
// check accepts the day it saw whether or not midnight passed meanwhile.
#include <QDate>
#include <QStringList>

#include <functional>

namespace rv::test {

// The date before `action` and, when midnight passed during it, the date after.
inline QList<QDate> daysAround(const std::function<void()> &action)
{
    const QDate before = QDate::currentDate();
    action();
    const QDate after = QDate::currentDate();
    return before == after ? QList<QDate>{before} : QList<QDate>{before, after};
}

// Each day as `prefix` + the day in `format` + `suffix`.
inline QStringList dayTexts(const QList<QDate> &days, const QString &format, const QString &prefix = {},
                            const QString &suffix = {})
{
    QStringList out;
    for (const QDate &day : days)
        out << prefix + day.toString(format) + suffix;
    return out;
}

} // namespace rv::test
