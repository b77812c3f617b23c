// Benchmark, run by hand, on a company database such as the data generator
// makes: the outbound list's by-sheet query of one customer's open sheets,
// and the whole open list, each run as the list runs it, beside the same
// statement bare and the hand-written floor through the client library;
// the exit code is 3 when their rows or weights differ.
//   bench_outbound CONNECTION [RUNS]
// CONNECTION is a connection string ("driver=postgresql;server=HOST,PORT;
// uid=U;pwd=P;database=NAME", or "driver=sqlite;database=FILE").
#include "../data/outboundstatements.h"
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

// Median and slowest of the list's runs, in milliseconds, beside the same
// statement bare through the driver and the floor through the engine's
// client library; all three must agree on the rows and the weight.
bool measure(const QString &what, int runs, const OutboundQuery &q, const ConnParams &p)
{
    OutboundList list;
    const bench::OutboundStatements st = bench::outboundStatements(q);
    const auto weigh = [&st](const bench::RowTexts &r) { return st.weight(r); };
    QList<double> ms, bareMs, floorMs;
    bench::Fetched bare, floor;
    QString err;
    bench::Client client(p, &err);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!list.run(q, &err)) {
            out << what << ": " << err << Qt::endl;
            return false;
        }
        bench::fetchAll(&list);
        ms << t.nsecsElapsed() / 1e6;
        bare = bench::bareRun(st.sql, st.params, {st.weightColumn}, weigh, &err);
        floor = client.run(st.floorSql, st.params, weigh, &err);
        if (bare.ms < 0 || floor.ms < 0) {
            out << what << ": " << err << Qt::endl;
            return false;
        }
        bareMs << bare.ms;
        floorMs << floor.ms;
    }
    std::sort(ms.begin(), ms.end());
    const QString caption = q.mode == QueryMode::BySheet ? QStringLiteral("重量") : QStringLiteral("出库数量");
    const int rows = list.rowCount();
    const double sum = bench::columnSum(&list, bench::columnOf(&list, caption));
    const bool ok = bare.rows == rows && floor.rows == rows && bench::same(bare.sum, sum) && bench::same(floor.sum, sum);
    out << what << ": " << rows << " rows, list median " << QString::number(ms.at(ms.size() / 2), 'f', 1)
        << " ms (slowest " << QString::number(ms.last(), 'f', 1) << "), bare " << QString::number(bench::median(bareMs), 'f', 1)
        << " ms, floor " << QString::number(bench::median(floorMs), 'f', 1) << " ms over " << runs << " runs; weight "
        << QString::number(sum, 'f', 1) << (ok ? ", check ok" : ", check FAILED") << Qt::endl;
    if (!ok)
        out << "  bare " << bare.rows << " rows, weight " << QString::number(bare.sum, 'f', 1) << "; floor " << floor.rows
            << " rows, weight " << QString::number(floor.sum, 'f', 1) << Qt::endl;
    return ok;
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
    bool ok = measure(QStringLiteral("open sheets of one customer"), runs, q, p);
    q.bySheetDate = true;
    q.sheetTo = QDate::currentDate();
    q.sheetFrom = q.sheetTo.addMonths(-1);
    ok &= measure(QStringLiteral("open sheets of one customer, last month"), runs, q, p);
    q = OutboundQuery();
    ok &= measure(QStringLiteral("all open sheets"), std::max(1, runs / 4), q, p);
    q.mode = QueryMode::ByOutbound;
    q.byOutboundDate = true;
    q.outboundTo = QDate::currentDate();
    q.outboundFrom = q.outboundTo.addDays(-7);
    ok &= measure(QStringLiteral("outbound rows of the last week"), runs, q, p);
    setSession(nullptr);
    return ok ? 0 : 3;
}
