#include "db/dialect.h"

#include <QStringList>

namespace rv {

QString Dialect::joinedText(const QStringList &columns) const
{
    QStringList parts;
    for (const QString &c : columns)
        parts << QStringLiteral("COALESCE(%1, '')").arg(c);
    // SQL Server joins texts with "+", the others with "||".
    const QString op = kind() == DbKind::SqlServer ? QStringLiteral(" + ") : QStringLiteral(" || ");
    return QLatin1Char('(') + parts.join(op) + QLatin1Char(')');
}

} // namespace rv
