/*
 * Turns a tile's right into a value and the value into yes or no; operatorHas chains the two for a
 * field name.
 */
#include "fenkclass/tileright.h"
#include "db/session.h"

namespace rv {

bool rightGranted(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    const double n = text.toDouble(&ok);
    // A text that is not a number grants: "x" gives true, "0.0" false.
    return !ok || n != 0;
}

QVariant rightValue(const QVariant &enabled2)
{
    if (enabled2.typeId() != QMetaType::QString)
        return enabled2;
    QString expr = enabled2.toString().trimmed();
    bool ok = false;
    const double n = expr.toDouble(&ok);
    if (ok)
        return n;
    // With the prefix cut and the case lowered, "YHXXB.A2" is looked up as "a2".
    if (expr.startsWith(QLatin1String("yhxxb."), Qt::CaseInsensitive))
        expr = expr.mid(6);
    // Without an operator the invalid value returned here makes rightGranted deny.
    if (expr.isEmpty() || !hasSession() || !session().yhxxb)
        return {};
    return session().yhxxb->value(expr.toLower());
}

bool operatorHas(const QString &field)
{
    return rightGranted(rightValue(field));
}

} // namespace rv
