// Benchmark, run by hand on a generated company database (tests/data/gendata):
// the material-usage summary for one month and for one year and the output by
// shift for one year, each from the button to the filled grid, beside the
// window's own statement bare over the same connection and the floor, the
// best hand-written statement of the result through the engine's client
// library; then the query plans. Rows and sums must agree (exit code 3 when
// not).
//
//   bench_statistics sqlite FILE [RUNS]
//   bench_statistics postgresql "driver=postgresql;server=H,P;uid=U;pwd=P;database=D" [RUNS]
//
// The month is the last whole month before the newest sheet, the year the
// twelve months that end with it.
#include "../data/benchsupport.h"
#include "db/company.h"
#include "db/session.h"
#include "db/sql.h"
#include "fenkclass/rq.h"
#include "outbound/materialusagewindow.h"
#include "outbound/shiftoutputwindow.h"
#include "outbound/statisticsmodel.h"
#include "outbound/statisticswidgets.h"
#include "support/testui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace rv;
using namespace rv::outbound;

namespace {

QTextStream out(stdout);

QString usageSql(const Dialect &d)
{
    return QStringLiteral("SELECT c.bh, c.mc, m.dw, CAST(SUM(ROUND(%1, 2)) AS varchar(40)) AS scyl "
                          "FROM gydmxb m JOIN gydxxb h ON h.gydid = m.gydid JOIN clxxb c ON c.clid = m.clid "
                          "WHERE 1 = 1 AND h.rq >= :d1 AND h.rq <= :d2 AND c.cllb = :cllb "
                          "GROUP BY c.bh, c.mc, m.dw ORDER BY m.dw, c.bh")
        .arg(d.numExpr(QStringLiteral("m.scyl")));
}

// The shifts' sums in SQL, each sheet's texts cast leniently.
QString shiftSql(const Dialect &d)
{
    return QStringLiteral("SELECT h.bc, CAST(SUM(ROUND(%1, 2)) AS varchar(40)) AS zl, "
                          "CAST(SUM(ROUND(%2, 2)) AS varchar(40)) AS ps FROM gydxxb h "
                          "WHERE 1 = 1 AND h.rq >= :d1 AND h.rq <= :d2 GROUP BY h.bc ORDER BY h.bc")
        .arg(d.numExpr(QStringLiteral("h.zl")), d.numExpr(QStringLiteral("h.ps")));
}

// The window's statement: it counts the distinct texts and sums them itself.
QString shiftTextsSql()
{
    return QStringLiteral("SELECT h.bc, h.zl, h.ps, COUNT(*) AS n FROM gydxxb h WHERE 1 = 1 "
                          "AND h.rq >= :d1 AND h.rq <= :d2 GROUP BY h.bc, h.zl, h.ps ORDER BY h.bc");
}

QVariantMap bounds(const QDate &from, const QDate &to, bool withKind)
{
    const Dialect &d = session().sqlDialect();
    QVariantMap p{{QStringLiteral("d1"), d.timeParam(QDateTime(from, QTime(0, 0)))},
                  {QStringLiteral("d2"), d.timeParam(QDateTime(to.addDays(1), QTime(0, 0)))}};
    if (withKind)
        p.insert(QStringLiteral("cllb"), 0);
    return p;
}

// PostgreSQL prepares no EXPLAIN: there the benchmark's own bounds (dates
// and a kind, never typed text) are written into the statement.
void plan(const QString &title, QString sql, const QVariantMap &params)
{
    const bool pg = session().sqlDialect().kind() == DbKind::PostgreSql;
    QSqlQuery q(session().db());
    const QString explain = pg ? QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") : QStringLiteral("EXPLAIN QUERY PLAN ");
    if (pg)
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            sql.replace(QLatin1Char(':') + it.key(), QLatin1Char('\'') + it.value().toString() + QLatin1Char('\''));
    QString err;
    if (!sql::exec(q, explain + sql, pg ? QVariantMap() : params, &err)) {
        out << "\n-- no plan for " << title << ": " << err << "\n";
        return;
    }
    out << "\n-- plan: " << title << "\n";
    while (q.next())
        out << (pg ? q.value(0).toString() : q.value(3).toString()) << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreen();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        out << "usage: bench_statistics sqlite FILE [RUNS] | postgresql CONNECTION [RUNS]\n";
        return 2;
    }
    ConnParams p;
    if (!bench::targetOf(args.at(1), args.at(2), &p)) {
        out << "not a connection string\n";
        return 2;
    }
    const int runs = args.size() > 3 ? args.at(3).toInt() : 5;
    Session s;
    setSession(&s);
    rv::test::TestUi ui;
    QString err;
    if (connectWith(s, handleString(p), &err) <= 0) {
        out << "no connection: " << err << "\n";
        return 1;
    }
    QVariantMap newest;
    sql::firstRow(s.db(), QStringLiteral("SELECT MAX(rq) AS rq FROM gydxxb"), {}, &newest);
    const QDate last = newest.value(QStringLiteral("rq")).toDateTime().date();
    const QDate monthStart = QDate(last.year(), last.month(), 1).addMonths(-1);
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    const QDate yearStart = monthStart.addMonths(-11);
    out << kindText(p.kind) << ": newest sheet " << last.toString(Qt::ISODate) << ", month "
        << monthStart.toString(Qt::ISODate) << ".." << monthEnd.toString(Qt::ISODate) << ", year "
        << yearStart.toString(Qt::ISODate) << ".." << monthEnd.toString(Qt::ISODate) << ", " << runs
        << " runs, medians\n";

    MaterialUsageWindow usage(UsageMode::Summary);
    ShiftOutputWindow shifts;
    // The range is put into the pickers (microseconds), then the button pressed.
    const auto press = [](auto &w, const QDate &from, const QDate &to) {
        return [&w, from, to] {
            w.dates()->from()->setValue(from);
            w.dates()->to()->setValue(to);
            w.queryButton()->click();
            if (!w.model()->isBound())
                qFatal("query failed");
        };
    };
    // The usage in kilograms as the grid shows it: unit and sum in columns 2, 3.
    const auto usageWeigh = [](const bench::RowTexts &r) {
        // The engine's binary sum rounded to the cent first, as the window does.
        return shownQuantity(QString::fromUtf8(r[2] ? r[2] : ""), sumOf(QString::fromUtf8(r[3] ? r[3] : ""), 2))
            .quantity.toDouble();
    };
    // A shift's weight: the window's rows are texts and their counts, the floor's the sums.
    const auto textsWeigh = [](const bench::RowTexts &r) {
        return Decimal::lenient(QString::fromUtf8(r[1] ? r[1] : "")).rounded(2).toDouble()
            * Decimal::lenient(QString::fromUtf8(r[3])).toDouble();
    };
    const auto sumWeigh = [](const bench::RowTexts &r) {
        return Decimal::lenient(QString::fromUtf8(r[1] ? r[1] : "")).toDouble();
    };
    struct Case {
        const char *name;
        std::function<void()> window;
        QAbstractItemModel *model;
        QString caption;
        QString sql, floorSql;
        QVariantMap params;
        QList<int> weighed;
        std::function<double(const bench::RowTexts &)> bareWeigh, floorWeigh;
        bool bareRows; // the bare statement has the window's rows
    };
    const Dialect &d = s.sqlDialect();
    const QList<Case> cases = {
        {"summary, one month", press(usage, monthStart, monthEnd), usage.model(), QStringLiteral("生产用量"),
         usageSql(d), usageSql(d), bounds(monthStart, monthEnd, true), {2, 3}, usageWeigh, usageWeigh, true},
        {"summary, one year", press(usage, yearStart, monthEnd), usage.model(), QStringLiteral("生产用量"), usageSql(d),
         usageSql(d), bounds(yearStart, monthEnd, true), {2, 3}, usageWeigh, usageWeigh, true},
        {"output by shift, one year", press(shifts, yearStart, monthEnd), shifts.model(), QStringLiteral("产量"),
         shiftTextsSql(), shiftSql(d), bounds(yearStart, monthEnd, false), {1, 3}, textsWeigh, sumWeigh, false},
    };
    bool allOk = true;
    bench::Client client(p, &err);
    for (const Case &c : cases) {
        const double window = bench::median([&] {
            QList<double> ms;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer t;
                t.start();
                c.window();
                bench::fetchAll(c.model);
                ms << t.nsecsElapsed() / 1e6;
            }
            return ms;
        }());
        const int shown = c.model->rowCount();
        const double sum = bench::columnSum(c.model, bench::columnOf(c.model, c.caption));
        QList<double> bareMs, floorMs;
        bench::Fetched bare, floor;
        for (int i = 0; i < runs; ++i) {
            bare = bench::bareRun(c.sql, c.params, c.weighed, c.bareWeigh, &err);
            floor = client.run(c.floorSql, c.params, c.floorWeigh, &err);
            if (bare.ms < 0 || floor.ms < 0)
                qFatal("%s", qPrintable(err));
            bareMs << bare.ms;
            floorMs << floor.ms;
        }
        const bool ok = (!c.bareRows || bare.rows == shown) && floor.rows == shown && bench::same(bare.sum, sum)
            && bench::same(floor.sum, sum);
        allOk &= ok;
        out << QStringLiteral("%1: window %2 ms (%3 rows), bare %4 ms (%5 rows), floor %6 ms (%7 rows), sum %8, check %9\n")
                   .arg(QLatin1String(c.name))
                   .arg(window, 0, 'f', 1)
                   .arg(shown)
                   .arg(bench::median(bareMs), 0, 'f', 1)
                   .arg(bare.rows)
                   .arg(bench::median(floorMs), 0, 'f', 1)
                   .arg(floor.rows)
                   .arg(sum, 0, 'f', 1)
                   .arg(ok ? QStringLiteral("ok") : QStringLiteral("FAILED (bare %1, floor %2)").arg(bare.sum, 0, 'f', 1).arg(floor.sum, 0, 'f', 1));
        out.flush();
    }
    plan(QStringLiteral("summary, one month"), usageSql(d), bounds(monthStart, monthEnd, true));
    plan(QStringLiteral("summary, one year"), usageSql(d), bounds(yearStart, monthEnd, true));
    plan(QStringLiteral("output by shift, one year"), shiftTextsSql(), bounds(yearStart, monthEnd, false));
    return allOk ? 0 : 3;
}
