#include "db/connparams.h"
#include "db/dialect.h"

#include <QMap>

namespace rv {

QString odbcValue(const QString &value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('}'))
        && !value.startsWith(QLatin1Char('{')))
        return value;
    QString v = value;
    v.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString handleString(const ConnParams &p)
{
    const auto d = Dialect::create(p.kind);
    const QString driver = d->usesOdbcDriverName() ? p.odbcDriver : d->name();
    return QStringLiteral("driver=") + odbcValue(driver) + QStringLiteral(";server=") + odbcValue(p.server)
        + QStringLiteral(";uid=") + odbcValue(p.user) + QStringLiteral(";pwd=") + odbcValue(p.password)
        + QStringLiteral(";database=") + odbcValue(p.database);
}

bool parseHandleString(const QString &text, ConnParams *out)
{
    QMap<QString, QString> values;
    int i = 0;
    while (i < text.size()) {
        const int eq = text.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            return false;
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        QString value;
        if (i < text.size() && text[i] == QLatin1Char('{')) {
            ++i;
            while (i < text.size()) {
                if (text[i] == QLatin1Char('}')) {
                    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            if (i < text.size() && text[i] == QLatin1Char(';'))
                ++i;
        } else {
            const int semi = text.indexOf(QLatin1Char(';'), i);
            value = semi < 0 ? text.mid(i) : text.mid(i, semi - i);
            i = semi < 0 ? int(text.size()) : semi + 1;
        }
        values.insert(key, value);
    }
    if (!values.contains(QStringLiteral("driver")))
        return false;
    ConnParams p;
    // Any other driver word is an ODBC driver name of SQL Server.
    const auto d = Dialect::forName(values.value(QStringLiteral("driver")));
    p.kind = d->kind();
    if (d->usesOdbcDriverName())
        p.odbcDriver = values.value(QStringLiteral("driver"));
    p.server = values.value(QStringLiteral("server"));
    p.user = values.value(QStringLiteral("uid"));
    p.password = values.value(QStringLiteral("pwd"));
    p.database = values.value(QStringLiteral("database"));
    *out = p;
    return true;
}

} // namespace rv

namespace rv {

DbKind kindFromText(const QString &driver, bool *known)
{
    return Dialect::forName(driver, known)->kind();
}

QString kindText(DbKind kind)
{
    return Dialect::create(kind)->name();
}

} // namespace rv
