#include "core/numtext.h"

namespace rv {

Decimal numberOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Decimal::lenient(QString::number(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::fromDouble(value.toDouble());
    case QMetaType::Bool:
        return Decimal(value.toBool() ? 1 : 0);
    default:
        if (value.isNull())
            return Decimal();
        return Decimal::lenient(value.toString());
    }
}

QString cl(const Decimal &value)
{
    if (value.isZero())
        return QString(19, QLatin1Char(' ')) + QLatin1Char('0');
    // Six decimals; then as many as are not trailing zeros. A number too long for
    // the 20-character field is written whole.
    QString text = value.toString(6);
    if (text.size() < 9)
        text = text.rightJustified(9, QLatin1Char(' '));
    return text;
}

QString cl(const QVariant &value)
{
    return cl(numberOf(value));
}

QString clTrim(const QVariant &value)
{
    return cl(value).trimmed();
}

} // namespace rv
