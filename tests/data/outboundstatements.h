#pragma once
// The outbound list's statement for a query, written out as the list sends
// it, and the hand-written statement of the same rows that the benchmarks
// take as the floor. Column 4 (by sheet zl, by outbound sheet chsl) is the
// weight the grid shows with one decimal.
#include "benchsupport.h"

#include "core/decimal.h"
#include "outbound/outbound.h"
#include "outbound/outboundlist.h"
#include "sheets/sheetlist.h"

#include <cmath>

namespace rv::bench {

struct OutboundStatements {
    QString sql, floorSql;
    QVariantMap params;
    int weightColumn = 4;

    // The weight of a row as the grid shows it.
    double weight(const RowTexts &r) const
    {
        const char *t = r[weightColumn];
        return t ? std::round(Decimal::lenient(QString::fromUtf8(t)).toDouble() * 10) / 10 : 0;
    }
};

inline OutboundStatements outboundStatements(const outbound::OutboundQuery &q)
{
    using namespace rv::outbound;
    const Dialect &d = session().sqlDialect();
    OutboundStatements out;
    QStringList where;
    if (q.mode == QueryMode::BySheet) {
        where << QStringLiteral("g.djlb = 0");
        if (q.bySheetDate) {
            where << QStringLiteral("g.rq >= :d1 AND g.rq <= :d2");
            out.params.insert(QStringLiteral("d1"), d.timeParam(sheets::rangeStart(q.sheetFrom)));
            out.params.insert(QStringLiteral("d2"), d.timeParam(sheets::rangeEnd(q.sheetTo)));
        }
        if (q.filter == ClosingFilter::Open)
            where << QStringLiteral("g.ja <> :closed");
        else if (q.filter == ClosingFilter::Closed)
            where << QStringLiteral("g.ja = :closed");
        if (q.filter != ClosingFilter::All)
            out.params.insert(QStringLiteral("closed"), closedState());
    } else {
        if (q.byOutboundDate) {
            where << QStringLiteral("c.chrq >= :d1 AND c.chrq <= :d2");
            out.params.insert(QStringLiteral("d1"), d.timeParam(dayBound(q.outboundFrom)));
            out.params.insert(QStringLiteral("d2"), d.timeParam(dayBound(q.outboundTo)));
        }
    }
    const QString customer = q.customer.trimmed();
    if (!customer.isEmpty()) {
        where << d.likeClause(QStringLiteral("k.khmc"), QStringLiteral("kh"));
        out.params.insert(QStringLiteral("kh"), Dialect::likeContains(customer));
    }
    const QString filter = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (q.mode == QueryMode::ByOutbound) {
        out.sql = QStringLiteral(
                      "SELECT c.chrq, c.chdh, k.khmc, c.cpmc, c.chsl, g.dh AS gydh, g.ja, c.gydid, c.yhid, "
                      "c.mdate, g.khid, k.khbh FROM chmxb c JOIN gydxxb g ON g.gydid = c.gydid "
                      "JOIN khxxb k ON k.khid = g.khid")
            + filter + QStringLiteral(" ORDER BY c.chrq, c.chdh");
        out.floorSql = out.sql;
        return out;
    }
    const QString from = QStringLiteral(" FROM gydxxb g LEFT JOIN khxxb k ON k.khid = g.khid");
    // The shipments of each listed sheet through the index on gydid.
    out.sql = QStringLiteral("SELECT g.rq AS gydrq, g.dh AS gydh, k.khmc, g.cpmc, g.zl, g.ja, g.gydid, g.khid, k.khbh, "
                             "(SELECT SUM(c.chsl) FROM chmxb c WHERE c.gydid = g.gydid) AS ychsl, "
                             "(SELECT COUNT(*) FROM chmxb c WHERE c.gydid = g.gydid) AS nch")
        + from + filter;
    // A customer or a date lists few sheets: the list's own statement is the
    // best there. Else the shipments of the listed sheets summed once and
    // joined by key.
    if (!customer.isEmpty() || q.bySheetDate) {
        out.floorSql = out.sql;
        return out;
    }
    out.floorSql = QStringLiteral("SELECT g.rq, g.dh, k.khmc, g.cpmc, g.zl, g.ja, g.gydid, g.khid, k.khbh, s.ychsl, "
                                  "s.nch")
        + from + QStringLiteral(" LEFT JOIN (SELECT c.gydid, SUM(c.chsl) AS ychsl, COUNT(*) AS nch FROM chmxb c "
                                "JOIN gydxxb g ON g.gydid = c.gydid LEFT JOIN khxxb k ON k.khid = g.khid")
        + filter + QStringLiteral(" GROUP BY c.gydid) s ON s.gydid = g.gydid") + filter;
    return out;
}

} // namespace rv::bench
