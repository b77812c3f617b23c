#include "outbound/statisticsquery.h"
#include "core/dates.h"
#include "core/numtext.h"
#include "db/dialect.h"
#include "db/session.h"
#include "local/localstore.h"

namespace rv::outbound {

QString DateRange::condition(const Dialect &dialect, QVariantMap *params) const
{
    if (!byDate)
        return {};
    // Bound as times at the start of the day, the same on every engine.
    params->insert(QStringLiteral("d1"), dialect.timeParam(QDateTime(from, QTime(0, 0))));
    params->insert(QStringLiteral("d2"), dialect.timeParam(QDateTime(to.addDays(1), QTime(0, 0))));
    return QStringLiteral(" AND h.rq >= :d1 AND h.rq <= :d2");
}

QString DateRange::subtitle() const
{
    if (!byDate)
        return QStringLiteral("全部日期");
    return dateText(from) + QStringLiteral(" ～ ") + dateText(to);
}

Decimal sumOf(const QVariant &value, int decimals)
{
    // Every term was rounded to these decimals, so the exact sum has no more;
    // rounding takes off what an engine's binary sum may have added.
    return numberOf(value).rounded(decimals);
}

QString workstationPrinter()
{
    if (!hasSession() || !session().local || !session().local->isOpen())
        return {};
    return session().local->prtsetRow().value(QStringLiteral("打印机名称")).toString().trimmed();
}

QString nothingToPrint()
{
    return QStringLiteral("没有可打印的数据,请先查询!");
}

QString nothingToExport()
{
    return QStringLiteral("没有可导出的数据,请先查询!");
}

Outcome queryFailed()
{
    return {QStringLiteral("查询失败,请检查!")};
}

Outcome printFailed(const QString &error)
{
    return {QStringLiteral("打印失败!\n\n%1").arg(error)};
}

} // namespace rv::outbound
