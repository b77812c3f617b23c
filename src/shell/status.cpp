/*
 * Turns stored values into the status bar's texts, its strip width and its permission answer,
 * keeping no state.
 */
#include "shell/status.h"
#include "core/dates.h"
#include "core/encrypt.h"
#include "fenkclass/tileright.h"

#include <QDateTime>

namespace rv::shell {

QString Status::serverText(const QString &stored)
{
    QString server = storedName(stored);
    server = server.section(QLatin1Char(','), 0, 0).trimmed();
    const QString mask = QStringLiteral("******");
    if (server.isEmpty())
        return mask;
    // "db01,1433" becomes "db01" and shows as d******1; a single "x" shows as x******x.
    return server.front() + mask + server.back();
}

QString Status::loginTimeText(const QVariant &dlsj)
{
    if (dlsj.typeId() == QMetaType::QDateTime)
        return dateTimeText(dlsj.toDateTime());
    if (dlsj.typeId() == QMetaType::QDate)
        return dateText(dlsj.toDate());
    return dlsj.toString().trimmed();
}

int Status::stripWidth(int mainWidth)
{
    // A main window of 256 pixels or less gives 0, never a negative width.
    return qMax(0, mainWidth - 256);
}

bool Status::mayOpen(const QString &rightField)
{
    return operatorHas(rightField);
}

} // namespace rv::shell
