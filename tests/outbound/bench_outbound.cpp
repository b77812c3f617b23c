// Benchmark, run by hand, on a company database such as the data generator
// makes: the outbound list's by-sheet query of one customer's open sheets,
// and the whole open list, each run as the list runs it.
//   bench_outbound CONNECTION [RUNS]
// CONNECTION is a connection string ("driver=postgresql;server=HOST,PORT;
// uid=U;pwd=P;database=NAME", or "driver=sqlite;database=FILE").
#include "db/company.h"
#include "db/connparams.h"
#include "db/session.h"
#include "db/sql.h"
#include "outbound/outbound.h"
#include "outbound/outboundlist.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>

using namespace rv;
using namespace rv::outbound;

namespace {

QTextStream out(stdout);

// Median and slowest of the runs, in milliseconds.
void measure(const QString &what, int runs, const OutboundQuery &q)
{
    OutboundList list;
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        QString err;
        if (!list.run(q, &err)) {
            out << what << ": " << err << Qt::endl;
            return;
        }
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    out << what << ": " << list.rowCount() << " rows, median " << QString::number(ms.at(ms.size() / 2), 'f', 1)
        << " ms, slowest " << QString::number(ms.last(), 'f', 1) << " ms over " << runs << " runs" << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_outbound CONNECTION [RUNS]" << Qt::endl;
        return 2;
    }
    ConnParams p;
    if (!parseHandleString(args.at(1), &p)) {
        out << "not a connection string" << Qt::endl;
        return 2;
    }
    const int runs = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 20;
    Session s;
    s.dialect = &Dialect::of(p.kind);
    s.connectionName = QStringLiteral("bench");
    QString err;
    if (!openConnection(p, s.connectionName, &err)) {
        out << err << Qt::endl;
        return 1;
    }
    s.handle = 1;
    setSession(&s);

    // The customer with the most open process sheets.
    QVariantMap top;
    if (!sql::firstRow(s.db(),
                       QStringLiteral("SELECT k.khmc, COUNT(*) AS n FROM gydxxb g JOIN khxxb k ON k.khid = g.khid "
                                      "WHERE g.djlb = 0 AND g.ja <> :closed GROUP BY k.khmc ORDER BY COUNT(*) DESC"),
                       QVariantMap{{QStringLiteral("closed"), closedState()}}, &top, nullptr, &err)) {
        out << err << Qt::endl;
        return 1;
    }
    QVariantMap sizes;
    sql::firstRow(s.db(),
                  QStringLiteral("SELECT (SELECT COUNT(*) FROM gydxxb) AS sheets, (SELECT COUNT(*) FROM chmxb) AS rows"),
                  {}, &sizes);
    out << "sheets " << sizes.value("sheets").toString() << ", outbound rows " << sizes.value("rows").toString()
        << ", customer " << top.value("khmc").toString() << " with " << top.value("n").toString() << " open sheets"
        << Qt::endl;

    OutboundQuery q;
    q.customer = top.value("khmc").toString();
    measure(QStringLiteral("open sheets of one customer"), runs, q);
    q.bySheetDate = true;
    q.sheetTo = QDate::currentDate();
    q.sheetFrom = q.sheetTo.addMonths(-1);
    measure(QStringLiteral("open sheets of one customer, last month"), runs, q);
    q = OutboundQuery();
    measure(QStringLiteral("all open sheets"), std::max(1, runs / 4), q);
    q.mode = QueryMode::ByOutbound;
    q.byOutboundDate = true;
    q.outboundTo = QDate::currentDate();
    q.outboundFrom = q.outboundTo.addDays(-7);
    measure(QStringLiteral("outbound rows of the last week"), runs, q);
    setSession(nullptr);
    return 0;
}
