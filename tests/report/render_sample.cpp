// Renders a layout over its sample rows to a PDF, to look at a layout as paper:
//   render_sample LAYOUT.json OUT.pdf [--save NORMALISED.json]
#include "report/report.h"
#include "report/reportrender.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    // The program name counts as an argument, so two paths make a size of 3. Wrong usage exits
    // with 2, a failed load or write with 1.
    if (args.size() < 3) {
        err << "usage: render_sample LAYOUT.json OUT.pdf [--save FILE.json]\n";
        return 2;
    }
    rv::report::Report report;
    QString error;
    if (!report.load(args[1], &error)) {
        err << error << '\n';
        return 1;
    }
    const int save = int(args.indexOf(QStringLiteral("--save")));
    // indexOf gives -1 without the option, and a trailing --save with no file after it is ignored.
    // With LAYOUT, OUT, --save, FILE the option is at 3 and its file at 4, within a size of 5.
    if (save > 0 && save + 1 < args.size() && !rv::report::saveLayout(report.layout(), args[save + 1], &error)) {
        err << error << '\n';
        return 1;
    }
    const rv::report::Document doc = report.render(report.sampleData(), report.paper());
    if (!rv::report::writePdf(doc, args[2], &error)) {
        err << error << '\n';
        return 1;
    }
    QTextStream(stdout) << doc.pages.size() << " page(s)\n";
    return 0;
}
