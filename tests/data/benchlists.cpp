// Times the sheet lists on a generated company database (see gendata), run
// by hand:
//
//   benchlists ENGINE TARGET [--day yyyy-mm-dd] [--month yyyy-mm] [--text T] [--runs N]
//
// ENGINE and TARGET as for gendata. For one day, one month and the whole
// range with a free text, on the process-sheet list and the follow-up list,
// it times "查询" from the click to the grid model read to its end, beside the bare
// statement returning the same rows, and prints both with their ratio, then
// the plan of the process-sheet month query. Defaults: the last day and the
// last whole month of the data.
#include "benchsupport.h"

#include "fenkclass/mainframe.h"
#include "fenkclass/rq.h"
#include "fenkclass/inputtext.h"
#include "sheets/followupsheetlistwindow.h"
#include "sheets/processsheetlistwindow.h"
#include "support/testui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

using namespace rv;
using namespace rv::sheets;

namespace {

struct Case {
    QString name;
    ListFilter filter;
};

// The statement alone, every value of every row read.
double bare(const SheetList &list, const ListFilter &f, int *rows)
{
    QVariantMap params;
    const QString sqlText = list.statement(f, &params);
    QElapsedTimer t;
    t.start();
    QSqlQuery q(session().db());
    q.setForwardOnly(true);
    if (!sql::exec(q, sqlText, params)) {
        std::fprintf(stderr, "statement failed\n");
        return -1;
    }
    int n = 0;
    const int columns = int(ListColumn::Count);
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            q.value(c);
        ++n;
    }
    *rows = n;
    return t.nsecsElapsed() / 1e6;
}

// The window's "查询" with the controls set to the filter.
double clicked(SheetListWindow *w, const ListFilter &f, int *rows)
{
    w->dateBox()->setChecked(f.dated);
    if (f.dated) {
        w->firstDay()->setValue(f.first);
        w->lastDay()->setValue(f.last);
    }
    w->textBox()->setText(f.text);
    if (auto *fw = qobject_cast<FollowUpSheetListWindow *>(w))
        fw->kindBox()->setCurrentIndex(fw->kindBox()->findData(f.kind));
    QElapsedTimer t;
    t.start();
    w->queryButton()->click();
    // The grid reads as it shows: read it to its end, as the bare statement is.
    auto *m = w->rowsModel();
    while (m->canFetchMore())
        m->fetchMore();
    const double ms = t.nsecsElapsed() / 1e6;
    *rows = m->rowCount();
    return ms;
}

// The plan of a statement, its values bound.
void explain(const SheetList &list, const ListFilter &f, const ConnParams &p)
{
    QVariantMap params;
    const QString sqlText = list.statement(f, &params);
    if (p.kind == DbKind::Sqlite) {
        QList<QVariantMap> rows;
        sql::rows(session().db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sqlText, params, &rows);
        for (const QVariantMap &r : rows)
            std::printf("  %s\n", qPrintable(r.value(QStringLiteral("detail")).toString()));
        return;
    }
    // PostgreSQL: the same statement with $n in place of the names.
    QList<QByteArray> values;
    const QByteArray numbered = bench::numbered(sqlText, params, &values);
    PGconn *c = bench::pgConnect(p);
    std::vector<const char *> v;
    for (const QByteArray &b : values)
        v.push_back(b.constData());
    const QByteArray text = "EXPLAIN (ANALYZE, BUFFERS) " + numbered;
    PGresult *r = PQexecParams(c, text.constData(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        std::printf("  %s\n", PQerrorMessage(c));
    for (int i = 0; i < PQntuples(r); ++i)
        std::printf("  %s\n", PQgetvalue(r, i, 0));
    PQclear(r);
    PQfinish(c);
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreen();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: benchlists sqlite|postgresql FILE|CONNECTION [--day yyyy-mm-dd] [--month yyyy-mm]"
                             " [--text T] [--runs N]\n");
        return 2;
    }
    ConnParams p;
    if (!bench::targetOf(args.at(1), args.at(2), &p)) {
        std::fprintf(stderr, "benchlists: not a connection string\n");
        return 2;
    }
    QDate day, month;
    QString text = QStringLiteral("大红");
    int runs = 5;
    for (int i = 3; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--day"))
            day = QDate::fromString(args.at(i + 1), QStringLiteral("yyyy-MM-dd"));
        else if (args.at(i) == QLatin1String("--month"))
            month = QDate::fromString(args.at(i + 1) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        else if (args.at(i) == QLatin1String("--text"))
            text = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--runs"))
            runs = qMax(1, args.at(i + 1).toInt());
    }

    test::TestUi ui;
    Session s;
    setSession(&s);
    QString error;
    if (connectWith(s, handleString(p), &error) <= 0) {
        std::fprintf(stderr, "benchlists: %s\n", qPrintable(error));
        return 1;
    }
    s.yhxxb = QVariantMap{{QStringLiteral("yhbh"), QStringLiteral("BENCH")}};
    if (!day.isValid() || !month.isValid()) {
        const QDate last = bench::newestDay(s);
        if (!day.isValid())
            day = last;
        if (!month.isValid())
            month = QDate(last.year(), last.month(), 1).addMonths(-1);
    }

    MainFrame frame;
    frame.resize(1200, 800);
    frame.show();
    setMainFrame(&frame);
    auto *process = tfrom::openNew(new ProcessSheetListWindow);
    auto *followUp = tfrom::openNew(new FollowUpSheetListWindow);
    if (!process || !followUp) {
        std::fprintf(stderr, "benchlists: the lists did not open (%s)\n", qPrintable(ui.messageTexts().join(u' ')));
        return 1;
    }
    const SheetList list(s);

    auto filter = [](int kind, bool dated, QDate first, QDate last, const QString &t) {
        ListFilter f;
        f.kind = kind;
        f.dated = dated;
        f.first = first;
        f.last = last;
        f.text = t;
        return f;
    };
    const QDate monthEnd = month.addMonths(1).addDays(-1);
    const QList<std::pair<SheetListWindow *, Case>> cases = {
        {process, {QStringLiteral("process, one day ") + day.toString(Qt::ISODate), filter(0, true, day, day, {})}},
        {process, {QStringLiteral("process, one month ") + month.toString(QStringLiteral("yyyy-MM")),
                   filter(0, true, month, monthEnd, {})}},
        {process, {QStringLiteral("process, every date, text ") + text, filter(0, false, {}, {}, text)}},
        {followUp, {QStringLiteral("follow-up, one day"), filter(kEveryFollowUp, true, day, day, {})}},
        {followUp, {QStringLiteral("follow-up, one month"), filter(kEveryFollowUp, true, month, monthEnd, {})}},
        {followUp, {QStringLiteral("follow-up, every date, text ") + text, filter(kEveryFollowUp, false, {}, {}, text)}},
    };
    std::printf("%s, %d runs each (median)\n", qPrintable(kindText(p.kind)), runs);
    std::printf("%-44s %8s %12s %10s %7s\n", "case", "rows", "list ms", "bare ms", "ratio");
    for (const auto &[window, c] : cases) {
        QList<double> listMs, bareMs;
        int listRows = 0, bareRows = 0;
        for (int i = 0; i < runs; ++i) {
            listMs << clicked(window, c.filter, &listRows);
            bareMs << bare(list, c.filter, &bareRows);
        }
        const double l = bench::median(listMs), b = bench::median(bareMs);
        std::printf("%-44s %8d %12.1f %10.1f %7.2f%s\n", qPrintable(c.name), listRows, l, b, b > 0 ? l / b : 0.0,
                    listRows == bareRows ? "" : "  (row counts differ)");
    }
    std::printf("\nplan of the process-sheet month query:\n");
    explain(list, cases.at(1).second.filter, p);
    std::printf("\nplan of the follow-up month query:\n");
    explain(list, cases.at(4).second.filter, p);
    process->close();
    followUp->close();
    setMainFrame(nullptr);
    closeCompany(s);
    return 0;
}
