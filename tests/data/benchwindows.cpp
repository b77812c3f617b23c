// Times what an operator waits for in a list window on a generated company
// database (see gendata), run by hand:
//
//   benchwindows sqlite|postgresql FILE|CONNECTION CASE [--window-only [--first]]
//
// CASE is outbound-open (the outbound list as it opens), detail-all (the
// material-usage detail without dates, "查询"), process-all (the
// process-sheet list without dates, "查询"), process-month or followup-month
// (the last whole month of the data, "查询"). It prints one line:
//
//   CASE first-rows-ms N all-rows-ms N rows N opened-ms N bare-ms N floor-ms N sum S check ok
//
// first-rows: from the action to the grid's first paint that shows rows;
// all-rows: to the model saying it has no more to fetch; opened: to the end
// of the action, counts and sums on the status line included. bare: the window's
// statement through Qt's driver, forward only, every value read; floor: the
// best hand-written statement of the same rows through the engine's client
// library. The three must agree on the rows and the sum of the weight (or
// quantity) column, else the line says "check FAILED" and the exit code is 3.
//
// --window-only runs the window alone (no bare or floor statement), so that
// /usr/bin/time -v gives the window's own peak memory; with --first it stops
// at the first screen, without reading on.
#include "benchsupport.h"
#include "outboundstatements.h"

#include "core/decimal.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/grids.h"
#include "fenkclass/controls.h"
#include "fenkclass/rq.h"
#include "fenkclass/inputtext.h"
#include "outbound/materialusagewindow.h"
#include "outbound/outbound.h"
#include "outbound/outboundlistwindow.h"
#include "outbound/statisticswidgets.h"
#include "sheets/followupsheetlistwindow.h"
#include "sheets/processsheetlistwindow.h"
#include "sheets/sheetlist.h"
#include "shell/login.h"
#include "support/testui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace rv;
using namespace rv::shell;

namespace {

// Notes the time of the viewport's first paint with rows, after it painted.
class PaintWatch : public QObject {
public:
    PaintWatch(QAbstractItemView *view, const QElapsedTimer &clock)
        : m_view(view)
        , m_clock(clock)
    {
        view->viewport()->installEventFilter(this);
    }
    double ms = -1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || ms >= 0 || !m_view->model() || m_view->model()->rowCount() == 0)
            return false;
        o->event(e);
        ms = m_clock.nsecsElapsed() / 1e6;
        return true;
    }

private:
    QAbstractItemView *m_view;
    const QElapsedTimer &m_clock;
};

double number(const char *text)
{
    return text ? Decimal::lenient(QString::fromUtf8(text)).toDouble() : 0;
}

struct Case {
    QString sql;          // the window's statement
    QString floorSql;     // the hand-written one
    QVariantMap params;
    QString caption;      // of the summed column in the grid
    QList<int> weighed;   // the statement's columns that weigh needs
    std::function<double(const bench::RowTexts &)> weigh;
};

// Runs events until done() or the minutes have passed.
bool waitFor(const std::function<bool()> &done, int minutes = 30)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > minutes * 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// Lets the window settle after it opened.
void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreen();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList names{QStringLiteral("outbound-open"), QStringLiteral("detail-all"),
                            QStringLiteral("process-all"), QStringLiteral("process-month"),
                            QStringLiteral("followup-month")};
    ConnParams p;
    const bool windowOnly = args.contains(QStringLiteral("--window-only"));
    const bool firstOnly = windowOnly && args.contains(QStringLiteral("--first"));
    const qsizetype flags = (windowOnly ? 1 : 0) + (firstOnly ? 1 : 0);
    if (args.size() != 4 + flags || !names.contains(args.at(3)) || !bench::targetOf(args.at(1), args.at(2), &p)) {
        std::fprintf(stderr, "usage: benchwindows sqlite|postgresql FILE|CONNECTION %s [--window-only [--first]]\n",
                     qPrintable(names.join(u'|')));
        return 2;
    }
    const QString name = args.at(3);

    test::TestUi ui;
    Session s;
    setSession(&s);
    QString error;
    if (connectWith(s, handleString(p), &error) <= 0) {
        std::fprintf(stderr, "benchwindows: %s\n", qPrintable(error));
        return 1;
    }
    Login login(s);
    Login::Result result = Login::Result::Refused;
    login.login(QStringLiteral("ADMIN"), QStringLiteral("admin"), &result);
    if (result != Login::Result::LoggedIn) {
        std::fprintf(stderr, "benchwindows: ADMIN could not log in\n");
        return 1;
    }
    const QDate last = bench::newestDay(s);
    const QDate monthStart = QDate(last.year(), last.month(), 1).addMonths(-1);
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);

    MainFrame frame;
    frame.resize(1200, 800);
    frame.show();
    setMainFrame(&frame);

    Case c;
    QElapsedTimer clock;
    QAbstractItemView *view = nullptr;
    std::unique_ptr<PaintWatch> watch;
    std::function<bool()> act;
    // The process and follow-up lists: the filter into the controls, then "查询".
    auto sheetCase = [&](sheets::SheetListWindow *w, const sheets::ListFilter &f) {
        c.sql = sheets::SheetList(s).statement(f, &c.params);
        c.floorSql = c.sql;
        c.caption = QStringLiteral("重量");
        c.weighed = {int(sheets::ListColumn::Zl)};
        c.weigh = [](const bench::RowTexts &r) { return number(r[int(sheets::ListColumn::Zl)]); };
        act = [&, w, f] {
            if (!tfrom::openNew(w))
                return false;
            settle();
            w->dateBox()->setChecked(f.dated);
            if (f.dated) {
                w->firstDay()->setValue(f.first);
                w->lastDay()->setValue(f.last);
            }
            if (auto *fw = qobject_cast<sheets::FollowUpSheetListWindow *>(w))
                fw->kindBox()->setCurrentIndex(fw->kindBox()->findData(f.kind));
            view = w->grid();
            watch = std::make_unique<PaintWatch>(view, clock);
            clock.start();
            w->queryButton()->click();
            return true;
        };
    };
    sheets::ListFilter f;
    if (name == QLatin1String("outbound-open")) {
        // As the window opens: every open process sheet with its shipments.
        const bench::OutboundStatements st = bench::outboundStatements(outbound::OutboundQuery());
        c.sql = st.sql;
        c.floorSql = st.floorSql;
        c.params = st.params;
        c.caption = QStringLiteral("重量");
        c.weighed = {st.weightColumn};
        c.weigh = [st](const bench::RowTexts &r) { return st.weight(r); };
        act = [&] {
            clock.start();
            auto *w = new outbound::OutboundListWindow;
            view = w->grid();
            watch = std::make_unique<PaintWatch>(view, clock);
            return tfrom::openNew(w) != nullptr;
        };
    } else if (name == QLatin1String("detail-all")) {
        const QString select = QStringLiteral(
            "SELECT h.rq, h.dh, c.bh, c.mc, m.dw, m.scyl FROM gydmxb m JOIN gydxxb h ON h.gydid = m.gydid "
            "JOIN clxxb c ON c.clid = m.clid WHERE 1 = 1 AND c.cllb = :cllb ORDER BY h.rq, h.dh, m.gymxid");
        c.sql = select;
        c.floorSql = select;
        c.floorSql.replace(QStringLiteral("WHERE 1 = 1 AND "), QStringLiteral("WHERE "));
        c.params = {{QStringLiteral("cllb"), 0}};
        c.caption = QStringLiteral("生产用量");
        c.weighed = {4, 5};
        c.weigh = [](const bench::RowTexts &r) {
            return outbound::shownQuantity(QString::fromUtf8(r[4] ? r[4] : ""),
                                           Decimal::lenient(QString::fromUtf8(r[5] ? r[5] : "")))
                .quantity.toDouble();
        };
        act = [&] {
            auto *w = tfrom::openNew(new outbound::MaterialUsageWindow(outbound::UsageMode::Detail));
            if (!w)
                return false;
            settle();
            w->dates()->check()->setChecked(false);
            view = w->grid();
            watch = std::make_unique<PaintWatch>(view, clock);
            clock.start();
            w->queryButton()->click();
            return true;
        };
    } else if (name == QLatin1String("process-all")) {
        f.dated = false;
        sheetCase(new sheets::ProcessSheetListWindow, f);
    } else {
        f.first = monthStart;
        f.last = monthEnd;
        if (name == QLatin1String("process-month"))
            sheetCase(new sheets::ProcessSheetListWindow, f);
        else {
            f.kind = sheets::kEveryFollowUp;
            sheetCase(new sheets::FollowUpSheetListWindow, f);
        }
    }

    if (!act()) {
        std::fprintf(stderr, "benchwindows: the window did not open (%s)\n", qPrintable(ui.messageTexts().join(u' ')));
        return 1;
    }
    const double openedMs = clock.nsecsElapsed() / 1e6;
    if (!waitFor([&] { return watch->ms >= 0; })) {
        std::fprintf(stderr, "benchwindows: no rows painted\n");
        return 1;
    }
    const double firstMs = watch->ms;
    QAbstractItemModel *model = view->model();
    if (!firstOnly)
        bench::fetchAll(model);
    const double allMs = clock.nsecsElapsed() / 1e6;
    const int rows = model->rowCount();
    if (windowOnly) {
        std::printf("%s first-rows-ms %.0f %s %.0f rows %d opened-ms %.0f\n", qPrintable(name), firstMs,
                    firstOnly ? "held-ms" : "all-rows-ms", allMs, rows, openedMs);
        std::fflush(stdout);
        setMainFrame(nullptr);
        closeCompany(s);
        return 0;
    }
    const int column = bench::columnOf(model, c.caption);
    const double sum = bench::columnSum(model, column);

    const bench::Fetched bare = bench::bareRun(c.sql, c.params, c.weighed, c.weigh, &error);
    // The client's first run warms its connection; the second is timed.
    bench::Client client(p, &error);
    client.run(c.floorSql, c.params, c.weigh, &error);
    const bench::Fetched floor = client.run(c.floorSql, c.params, c.weigh, &error);
    if (bare.ms < 0 || floor.ms < 0)
        std::fprintf(stderr, "benchwindows: %s\n", qPrintable(error));
    const bool ok = column >= 0 && bare.rows == rows && floor.rows == rows && bench::same(bare.sum, sum)
        && bench::same(floor.sum, sum);
    std::printf("%s first-rows-ms %.0f all-rows-ms %.0f rows %d opened-ms %.0f bare-ms %.0f floor-ms %.0f sum %.1f "
                "check %s\n",
                qPrintable(name), firstMs, allMs, rows, openedMs, bare.ms, floor.ms, sum, ok ? "ok" : "FAILED");
    if (!ok)
        std::printf("  bare: rows %d sum %.1f; floor: rows %d sum %.1f\n", bare.rows, bare.sum, floor.rows, floor.sum);
    std::fflush(stdout);
    setMainFrame(nullptr);
    closeCompany(s);
    return ok ? 0 : 3;
}
