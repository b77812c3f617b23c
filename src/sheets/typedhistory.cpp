#include "sheets/typedhistory.h"

#include "db/sql.h"
#include "local/localstore.h"

namespace rv::sheets {

TypedHistory::TypedHistory(LocalStore *local, const QString &box)
    : m_local(local)
    , m_box(box)
{
}

QStringList TypedHistory::values() const
{
    QStringList out;
    if (!m_local || !m_local->isOpen())
        return out;
    QList<QVariantMap> rows;
    if (!sql::rows(m_local->db(), QStringLiteral("SELECT value FROM typedvalues WHERE box = :box ORDER BY value"),
                   {{QStringLiteral("box"), m_box}}, &rows))
        return out;
    for (const QVariantMap &r : rows)
        out << r.value(QStringLiteral("value")).toString();
    return out;
}

bool TypedHistory::remember(const QString &value)
{
    const QString v = value.trimmed();
    if (v.isEmpty() || !m_local || !m_local->isOpen())
        return false;
    return sql::run(m_local->db(),
                    QStringLiteral("INSERT OR IGNORE INTO typedvalues (box, value) VALUES (:box, :value)"),
                    {{QStringLiteral("box"), m_box}, {QStringLiteral("value"), v}});
}

} // namespace rv::sheets
