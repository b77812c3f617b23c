// The first screen of the three long lists on a generated company database
// (see gendata), run by hand, one case a run, under /usr/bin/time -v for the
// peak memory:
//
//   benchfetch sqlite FILE chgl|gyd_gl|sjtj_mx [--end]
//
// chgl opens the outbound list (its opening query: every open sheet);
// gyd_gl and sjtj_mx open their list and run "查询" with the date box
// cleared. It prints the time from the opening or the click to the filled
// first screen, the rows held and the status text; --end then scrolls the
// grid to its last row and times that too.
#include "db/company.h"
#include "db/session.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "fenkclass/mainframe.h"
#include "outbound/materialusagewindow.h"
#include "outbound/outboundlistwindow.h"
#include "outbound/statisticswidgets.h"
#include "sheets/processsheetlistwindow.h"
#include "support/testui.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <cstdio>

using namespace rv;

namespace {

// Scrolls the grid to its end the way the operator's End key does, the view
// fetching as it goes; the milliseconds it took.
double toEnd(QAbstractItemView *grid)
{
    QElapsedTimer t;
    t.start();
    QAbstractItemModel *m = grid->model();
    while (m->canFetchMore({}))
        m->fetchMore({});
    grid->scrollToBottom();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: benchfetch sqlite FILE chgl|gyd_gl|sjtj_mx [--end]\n");
        return 2;
    }
    ConnParams p;
    p.kind = DbKind::Sqlite;
    p.server = QStringLiteral("localhost");
    p.database = args.at(2);
    const QString which = args.at(3);
    const bool end = args.contains(QStringLiteral("--end"));

    test::TestUi ui;
    Session s;
    setSession(&s);
    QString error;
    if (connectWith(s, handleString(p), &error) <= 0) {
        std::fprintf(stderr, "benchfetch: %s\n", qPrintable(error));
        return 1;
    }
    s.yhxxb = QVariantMap{{QStringLiteral("yhbh"), QStringLiteral("BENCH")}};
    MainFrame frame;
    frame.resize(1200, 800);
    frame.show();
    setMainFrame(&frame);

    QElapsedTimer t;
    double ms = 0;
    int rows = 0;
    QString status;
    QAbstractItemView *grid = nullptr;
    if (which == QLatin1String("chgl")) {
        t.start();
        auto *w = tfrom::openNew(new outbound::OutboundListWindow);
        ms = t.nsecsElapsed() / 1e6;
        rows = w->grid()->model()->rowCount();
        status = w->countLabel()->text();
        grid = w->grid();
    } else if (which == QLatin1String("gyd_gl") || which == QLatin1String("sjtj_mx")) {
        // "查询" with the date box cleared.
        const auto query = [&](auto *w, QCheckBox *dated) {
            dated->setChecked(false);
            t.start();
            w->queryButton()->click();
            ms = t.nsecsElapsed() / 1e6;
            rows = w->grid()->model()->rowCount();
            status = w->statusLabel()->text();
            grid = w->grid();
        };
        if (which == QLatin1String("gyd_gl")) {
            auto *w = tfrom::openNew(new sheets::ProcessSheetListWindow);
            query(w, w->dateBox());
        } else {
            auto *w = tfrom::openNew(new outbound::MaterialUsageWindow(outbound::UsageMode::Detail));
            query(w, w->dates()->check());
        }
    } else {
        std::fprintf(stderr, "benchfetch: no case %s\n", qPrintable(which));
        return 2;
    }
    std::printf("%s: first screen %.1f ms, %d rows held, status \"%s\"\n", qPrintable(which), ms, rows,
                qPrintable(status));
    if (end && grid) {
        const double e = toEnd(grid);
        std::printf("%s: to the end %.1f ms, %d rows held\n", qPrintable(which), e, grid->model()->rowCount());
    }
    std::fflush(stdout);
    std::_Exit(0); // the figures are taken; no teardown of the windows
}
