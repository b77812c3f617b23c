/*
 * Loads formulas with their customers into memory, then answers text searches and colour lookups
 * from that copy by row index, without another query.
 */
#include "sheets/formulachooser.h"

#include "db/sql.h"

namespace rv::sheets {

bool FormulaChooser::read(QSqlDatabase db, QString *error)
{
    // Indexes that find returned before this no longer apply.
    m_rows.clear();
    return sql::rows(db,
                     QStringLiteral("SELECT p.pfid, p.sh, p.blcf, p.cpys, k.khbh, k.khmc "
                                    "FROM pfxxb p INNER JOIN khxxb k ON k.khid = p.khid"),
                     {}, &m_rows, error);
}

QList<int> FormulaChooser::find(const QString &text) const
{
    const QString t = text.trimmed().toUpper();
    QList<int> out;
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVariantMap &r = m_rows.at(i);
        // No separator stands between the fields, so a match can span two: sh "A1" and khmc "B2"
        // join to "A1B2", which "1b" finds.
        const QString joined = (r.value(QStringLiteral("sh")).toString() + r.value(QStringLiteral("khmc")).toString()
                                + r.value(QStringLiteral("blcf")).toString()
                                + r.value(QStringLiteral("cpys")).toString())
                                   .toUpper();
        if (t.isEmpty() || joined.contains(t))
            out << i;
    }
    return out;
}

QString FormulaChooser::colour(int index) const
{
    // The index counts rows in m_rows, as find returns it, not positions in a filtered list.
    if (index < 0 || index >= m_rows.size())
        return {};
    return m_rows.at(index).value(QStringLiteral("sh")).toString();
}

} // namespace rv::sheets
