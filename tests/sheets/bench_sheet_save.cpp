// Benchmark, run by hand: new 40-line process sheets saved through the
// editor's save logic, and the same statements sent raw over the same
// connection, on SQLite and (with RAVELYN_TEST_PG) PostgreSQL; then, on
// PostgreSQL, 16 sheet_saver programs at once against one.
//   bench_sheet_save [SAVES]
#include "db/dialect.h"
#include "db/sql.h"
#include "sheets/sheetsave.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

using namespace rv;
using namespace rv::sheets;

namespace rv::sheets {
Sheet benchSheet(QSqlDatabase db);
}

namespace {

QTextStream out(stdout);

// The save's statements, written out by hand and sent one by one.
bool rawSave(QSqlDatabase db, const Dialect &dialect, const Sheet &sheet, const QDate &today, int *statements)
{
    // Counts a statement before sending it, and copies the first result row if the caller wants
    // one. Without a result row the caller's map stays as it was.
    const auto go = [&](const QString &sql, const QVariantMap &p = {}, QVariantMap *row = nullptr) {
        ++*statements;
        QSqlQuery q(db);
        if (!sql::exec(q, sql, p))
            return false;
        if (row && q.next())
            *row = sql::rowOf(q);
        return true;
    };
    // The counter is raised before it is read, within one transaction: on PostgreSQL the update
    // locks the row, so another saver cannot take the same number before the commit.
    QVariantMap c, k;
    if (!go(dialect.beginSql()) || !go(QStringLiteral("UPDATE dnbhb SET gydbh = %1").arg(dialect.counterNextExpr("gydbh")))
        || !go(QStringLiteral("SELECT gydbh AS c FROM dnbhb"), {}, &c))
        return false;
    QVariantMap h;
    // Null header values are sent as empty text, except for yswd2 and yssj2, which stay null.
    for (const QString &col : processInsertColumns())
        h.insert(col, sheet.header.value(col).isNull() && col != "yswd2" && col != "yssj2" ? QVariant(QString())
                                                                                          : sheet.header.value(col));
    // These columns are sent as integers; an empty or absent value becomes 0.
    for (const char *n : {"pfid", "khid", "zhprt", "zhprt1", "cyhid", "pfprt"})
        h.insert(QString::fromLatin1(n), h.value(QString::fromLatin1(n)).toInt());
    // The number is the date, a "0" and the counter: a counter of 12 on 10 March 2026 gives
    // 20260310012. It replaces any dh taken from the header.
    h.insert("dh", today.toString("yyyyMMdd") + "0" + c.value("c").toString());
    // Columns and placeholders come from the same key list, so they stay in step: column bc gets
    // :bc.
    QStringList cols = h.keys(), params;
    for (const QString &col : cols)
        params << u':' + col;
    // RETURNING hands back the new key, which the lines below need as their gydid.
    if (!go(QStringLiteral("INSERT INTO gydxxb (%1) VALUES (%2) RETURNING gydid").arg(cols.join(", "), params.join(", ")),
            h, &k))
        return false;
    const qint64 gydid = k.value("gydid").toLongLong();
    // Prepared once and executed for each line, so the database does not parse the insert again
    // for each of the 40 lines.
    QSqlQuery line(db);
    if (!line.prepare(QStringLiteral("INSERT INTO gydmxb (gydid, clid, clbh1, clbh, clmc, dw, jbyl, zk, scyl, gylb) "
                                     "VALUES (:gydid, :clid, :clbh1, :clbh, :clmc, :dw, :jbyl, :zk, :scyl, :gylb)")))
        return false;
    for (int st = 1; st <= 9; ++st)
        for (const SheetLine &l : sheet.stage(st)) {
            ++*statements;
            // Bound by position, so the order must be that of the placeholders above, with the
            // stage number last as gylb.
            const QVariantList values = {gydid, l.clid, l.clbh1, l.clbh, l.clmc, l.dw, l.jbyl, l.zk, l.scyl, st};
            for (int i = 0; i < values.size(); ++i)
                line.bindValue(i, values.at(i));
            if (!line.exec())
                return false;
        }
    // The commit counts as a statement, as the begin did.
    ++*statements;
    return dialect.commit(db);
}

// Times both ways of saving on one open connection and prints their rates. The first failed save
// ends the measurement without a result line.
void sameConnection(DbKind kind, int saves)
{
    test::TestCompany company(kind);
    if (!company.ok()) {
        out << "cannot make the database: " << company.error() << "\n";
        return;
    }
    QSqlDatabase db = company.open(QStringLiteral("bench"));
    auto dialect = Dialect::create(kind);
    const Sheet sheet = benchSheet(db);
    const QDate today = QDate::currentDate();
    SheetSave save(db, *dialect);
    const SavePlan plan = SavePlan::process(false, 1, today);
    qint64 logicStatements = 0;
    int rawStatements = 0;
    double logicSeconds = 0, rawSeconds = 0;
    // Alternating rounds, so that both see the same table sizes.
    for (int round = 0; round < 2; ++round) {
        // Each way does half of its saves in each round. The clock is restarted between them, so
        // each part counts for one side only.
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < saves / 2; ++i) {
            // A fresh copy for each save, so that nothing save writes into its sheet carries over
            // to the next one. The copying is part of the measured time.
            Sheet copy = sheet;
            SaveResult r;
            const Outcome saved = save.save(copy, 0, plan, &r);
            logicStatements += r.statements;
            if (!saved.ok) {
                out << "save failed: " << saved.text << " " << r.error << "\n";
                return;
            }
        }
        logicSeconds += t.nsecsElapsed() / 1e9;
        t.restart();
        for (int i = 0; i < saves / 2; ++i)
            if (!rawSave(db, *dialect, sheet, today, &rawStatements)) {
                out << "raw save failed\n";
                return;
            }
        rawSeconds += t.nsecsElapsed() / 1e9;
    }
    // The rounds drop an odd save: 401 gives two rounds of 200, so the rates are taken over 400.
    const int n = saves / 2 * 2;
    // A ratio above 1 means that the raw statements are faster: 500 raw saves/s against 400 of the
    // editor give 1.25.
    out << kindText(kind) << ": " << n << " saves each; editor's save " << n / logicSeconds << " saves/s, raw "
        << n / rawSeconds << " saves/s, ratio raw/editor " << (n / rawSeconds) / (n / logicSeconds)
        << "; statements per save " << double(logicStatements) / n << " (raw " << double(rawStatements) / n
        << ")\n";
}

// Saves per second of `programs` sheet_saver processes saving `total` sheets
// between them. Missing: numbers up to the counter that no header holds, and
// saves that reported success without a header.
double programs(const test::TestCompany &company, int count, int total, int *duplicates, int *missing)
{
    // All processes are started before the first is waited for, so that they compete for the
    // counter. The time includes starting them.
    QList<QProcess *> list;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i) {
        auto *p = new QProcess;
        p->setProcessChannelMode(QProcess::MergedChannels);
        // The work is split evenly: 800 sheets among 16 programs are 50 each.
        p->start(QStringLiteral(SHEET_SAVER), {company.handlestring(), QString::number(total / count)});
        list << p;
    }
    for (QProcess *p : list) {
        p->waitForFinished(-1);
        // A failed program is reported but does not stop the run; the sheets it did not save still
        // count as expected below.
        if (p->exitCode() != 0)
            out << "saver failed: " << p->readAll() << "\n";
        delete p;
    }
    // Taken before the checks below, so their queries do not lower the rate.
    const double seconds = t.nsecsElapsed() / 1e9;
    // The count is part of the connection name, which keeps the runs with 1 and with 16 programs
    // apart.
    QSqlDatabase db = const_cast<test::TestCompany &>(company).open(QStringLiteral("check%1").arg(count));
    *duplicates = test::scalarInt(db, "SELECT COUNT(*) - COUNT(DISTINCT dh) FROM gydxxb");
    // Leaves out the rest of the division: 200 sheets among 16 programs are 12 each, so 192 are
    // expected.
    const int saved = total / count * count;
    // For the number missing, a counter at 805 with 800 distinct numbers and 800 expected saves
    // gives 5 + 0 = 5. This relies on a company that began with no sheets and a counter at zero.
    const int distinct = test::scalarInt(db, "SELECT COUNT(DISTINCT dh) FROM gydxxb");
    *missing = test::scalarInt(db, "SELECT CAST(gydbh AS integer) FROM dnbhb") - distinct + std::max(0, saved - distinct);
    return saved / seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int saves = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 400;
    sameConnection(DbKind::Sqlite, saves);
    if (!test::postgresConfigured()) {
        out << "RAVELYN_TEST_PG is not set: PostgreSQL left out\n";
        return 0;
    }
    sameConnection(DbKind::PostgreSql, saves);
    // Both runs save the same total, twice the given number, so their rates can be compared
    // directly.
    for (int n : {1, 16}) {
        // A new database for each run, since the check for missing numbers compares the counter
        // with all the headers in it.
        test::TestCompany company(DbKind::PostgreSql);
        int dup = 0, missing = 0;
        const double rate = programs(company, n, saves * 2, &dup, &missing);
        out << "postgresql, " << n << (n == 1 ? " program: " : " programs: ") << rate << " saves/s, "
            << dup << " duplicate numbers, " << missing << " missing\n";
        // Shows the first result before the next run starts.
        out.flush();
    }
    return 0;
}
