// Benchmark, run by hand on a generated company database (tests/data/gendata):
// the material-usage summary for one month and for one year and the output by
// shift for one year, each from the button to the filled grid, beside the bare
// SQL of the same result over the same connection; then the query plans.
//
//   bench_statistics sqlite FILE [RUNS]
//   bench_statistics postgresql "driver=postgresql;server=H,P;uid=U;pwd=P;database=D" [RUNS]
//
// The month is the last whole month before the newest sheet, the year the
// twelve months that end with it.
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

// The median of the runs, in milliseconds.
double median(const std::function<void()> &run, int runs)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}

// The statement sent as it stands; every row and value fetched.
int bare(const QString &sql, const QVariantMap &params)
{
    QSqlQuery q(session().db());
    q.setForwardOnly(true);
    if (!sql::exec(q, sql, params))
        qFatal("bare statement failed");
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < q.record().count(); ++c)
            q.value(c);
        ++rows;
    }
    return rows;
}

QString usageSql(const Dialect &d)
{
    return QStringLiteral("SELECT c.bh, c.mc, m.dw, CAST(SUM(ROUND(%1, 2)) AS varchar(40)) AS scyl "
                          "FROM gydmxb m JOIN gydxxb h ON h.gydid = m.gydid JOIN clxxb c ON c.clid = m.clid "
                          "WHERE 1 = 1 AND h.rq >= :d1 AND h.rq <= :d2 AND c.cllb = :cllb "
                          "GROUP BY c.bh, c.mc, m.dw ORDER BY m.dw, c.bh")
        .arg(d.numExpr(QStringLiteral("m.scyl")));
}

// The window's statement counts the distinct texts and sums them itself; the
// bare form of the same sums is the lenient cast per sheet.
QString shiftSql(const Dialect &d)
{
    return QStringLiteral("SELECT h.bc, CAST(SUM(ROUND(%1, 4)) AS varchar(40)) AS zl, "
                          "CAST(SUM(ROUND(%2, 4)) AS varchar(40)) AS ps FROM gydxxb h "
                          "WHERE 1 = 1 AND h.rq >= :d1 AND h.rq <= :d2 GROUP BY h.bc ORDER BY h.bc")
        .arg(d.numExpr(QStringLiteral("h.zl")), d.numExpr(QStringLiteral("h.ps")));
}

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
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        out << "usage: bench_statistics sqlite FILE [RUNS] | postgresql CONNECTION [RUNS]\n";
        return 2;
    }
    ConnParams p;
    if (args.at(1) == QLatin1String("sqlite")) {
        p.kind = DbKind::Sqlite;
        p.server = QStringLiteral("localhost");
        p.database = args.at(2);
    } else if (!parseHandleString(args.at(2), &p)) {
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
    struct Case {
        const char *name;
        std::function<void()> window;
        QString sql;
        QVariantMap params;
        std::function<int()> rows;
    };
    const Dialect &d = s.sqlDialect();
    const QList<Case> cases = {
        {"summary, one month", press(usage, monthStart, monthEnd), usageSql(d), bounds(monthStart, monthEnd, true),
         [&] { return usage.model()->rowCount(); }},
        {"summary, one year", press(usage, yearStart, monthEnd), usageSql(d), bounds(yearStart, monthEnd, true),
         [&] { return usage.model()->rowCount(); }},
        {"output by shift, one year (bare: lenient cast per sheet)", press(shifts, yearStart, monthEnd), shiftSql(d),
         bounds(yearStart, monthEnd, false), [&] { return shifts.model()->rowCount(); }},
        {"output by shift, one year (bare: the window's statement)", press(shifts, yearStart, monthEnd),
         shiftTextsSql(), bounds(yearStart, monthEnd, false), [&] { return shifts.model()->rowCount(); }},
    };
    for (const Case &c : cases) {
        const double window = median(c.window, runs);
        const int shown = c.rows();
        int rows = 0;
        const double raw = median([&] { rows = bare(c.sql, c.params); }, runs);
        out << QStringLiteral("%1: window %2 ms (%3 rows), bare SQL %4 ms (%5 rows), ratio %6\n")
                   .arg(QLatin1String(c.name))
                   .arg(window, 0, 'f', 1)
                   .arg(shown)
                   .arg(raw, 0, 'f', 1)
                   .arg(rows)
                   .arg(window / raw, 0, 'f', 2);
        out.flush();
    }
    plan(QStringLiteral("summary, one month"), usageSql(d), bounds(monthStart, monthEnd, true));
    plan(QStringLiteral("summary, one year"), usageSql(d), bounds(yearStart, monthEnd, true));
    plan(QStringLiteral("output by shift, one year"), shiftTextsSql(), bounds(yearStart, monthEnd, false));
    return 0;
}
