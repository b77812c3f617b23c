// Times a 10-page material list and a 10-page process sheet: pagination alone
// and pagination plus PDF. Not a test; run it and read the figures.
//   bench_report [REPORTS_DIR]
#include "report/report.h"
#include "report/reportrender.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace rv::report;

namespace {

// Rows until the layout makes at least `pages` pages.
ReportData grow(const Report &r, int pages)
{
    const ReportData sample = r.sampleData();
    ReportData d = sample;
    // Starts from an empty set with the sample's columns and repeats the sample's rows in turn
    // through the modulo index: with 8 sample rows, i = 8 takes row 0 again. The sample must hold
    // at least one row.
    d.rows = ResultSet(sample.rows.columns());
    int i = 0;
    while (true) {
        d.rows.addRow(sample.rows.row(i++ % sample.rows.rowCount()));
        // The layout is paginated only after each 20 rows, so the result is a multiple of 20 rows
        // and can run past the wanted page count.
        if (d.rows.rowCount() % 20 == 0 && r.render(d, r.paper()).pages.size() >= pages)
            return d;
    }
}

// Takes its list by value, so sorting leaves the caller's order alone. For 7 runs it returns index
// 3, the fourth smallest; the list must not be empty.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which loads its platform plugin on construction.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(RAVELYN_REPORTS_DIR);
    QTextStream out(stdout);
    QTemporaryDir tmp;
    for (const char *name : {"clmx", "gyd"}) {
        Report r;
        QString error;
        if (!r.load(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".json"), &error)) {
            out << error << '\n';
            return 1;
        }
        // Grown once outside the timed loop, so the trial renders do not count.
        const ReportData data = grow(r, 10);
        const PaperChoice paper = r.paper();
        QList<double> pag, pdf;
        int pages = 0;
        for (int run = 0; run < 7; ++run) {
            QElapsedTimer t;
            t.start();
            const Document doc = r.render(data, paper);
            pag << t.nsecsElapsed() / 1e6;
            writePdf(doc, tmp.filePath(QStringLiteral("bench.pdf")), &error);
            // The timer is not restarted after pagination, so this figure includes it.
            pdf << t.nsecsElapsed() / 1e6;
            pages = int(doc.pages.size());
        }
        out << name << ": " << data.rows.rowCount() << " rows, " << pages << " pages: paginate "
            << QString::number(median(pag), 'f', 1) << " ms, paginate + PDF " << QString::number(median(pdf), 'f', 1)
            << " ms (median of 7)\n";
    }
    return 0;
}
