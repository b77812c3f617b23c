#include "db/dialect.h"

#include <QStringList>

namespace rv {

QString Dialect::joinedText(const QStringList &columns) const
{
    QStringList parts;
    for (const QString &c : columns)
        parts << QStringLiteral("COALESCE(%1, '')").arg(c);
    return QLatin1Char('(') + parts.join(QLatin1Char(' ') + textJoinOperator() + QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace rv
