#include "sheets/parentchooser.h"

#include "db/dialect.h"
#include "db/sql.h"

namespace rv::sheets {

bool ParentCandidates::find(QSqlDatabase db, const Dialect &dialect, const QString &typed, QString *error)
{
    m_rows.clear();
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return true;
    return sql::rows(db,
                     QStringLiteral("SELECT g.*, p.blcf AS blcf, p.cpys AS cpys, k.khbh AS khbh, k.khmc AS khmc "
                                    "FROM gydxxb g INNER JOIN pfxxb p ON p.pfid = g.pfid "
                                    "INNER JOIN khxxb k ON k.khid = g.khid "
                                    "WHERE g.djlb IN (0, 2) AND ")
                         + dialect.likeClause(QStringLiteral("g.dh"), QStringLiteral("dh")),
                     {{QStringLiteral("dh"), Dialect::likeContains(text)}}, &m_rows, error);
}

qint64 ParentCandidates::key(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return 0;
    return m_rows.at(row).value(QStringLiteral("gydid")).toLongLong();
}

bool ParentCandidates::numberOf(QSqlDatabase db, qint64 gydid, QString *dh, bool *found, QString *error)
{
    QVariantMap row;
    bool have = false;
    if (!sql::firstRow(db, QStringLiteral("SELECT dh FROM gydxxb WHERE gydid = :gydid"),
                       {{QStringLiteral("gydid"), gydid}}, &row, &have, error))
        return false;
    *found = have;
    *dh = have ? row.value(QStringLiteral("dh")).toString() : QString();
    return true;
}

} // namespace rv::sheets
