/*
 * Connects layout files, data and output: a layout is found on the search path and loaded, a paper
 * is chosen for the target printer, and the data is paginated into a Document that goes to a
 * printer, a PDF or the preview window. Report carries the loaded layout through these steps, and
 * the free functions at the end wrap them into single calls. The search path is shared by the
 * whole process and also serves as a list of image folders.
 */
#include "report/report.h"
#include "report/designerwindow.h"
#include "report/previewwindow.h"
#include "report/printers.h"
#include "report/reportrender.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rv::report {

namespace {

QStringList g_searchPath;
// Kept apart from the list so that a path deliberately set to empty stays empty instead of falling
// back to the installed folders.
bool g_searchPathSet = false;

} // namespace

QStringList installedLayoutDirs()
{
    QStringList dirs;
    const QString app = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        QDir(app).filePath(QStringLiteral("reports")),
        QDir(app).filePath(QStringLiteral("../share/ravelyn/reports")),
#ifdef RAVELYN_SOURCE_DIR
        QStringLiteral(RAVELYN_SOURCE_DIR "/reports"),
#endif
    };
    for (const QString &c : candidates) {
        // Cleaned before the comparison, so that two spellings of one folder, such as one with
        // "..", are added once. The order matters, because findLayout() takes the first match.
        const QString clean = QDir::cleanPath(c);
        if (QFileInfo(clean).isDir() && !dirs.contains(clean))
            dirs << clean;
    }
    return dirs;
}

QStringList defaultSearchPath(const QString &workdir)
{
    // A workstation prints with its own layouts only: the installed copies
    // carry another printer and paper.
    if (workdir.isEmpty())
        return installedLayoutDirs();
    const QDir w(workdir);
    // These folders are not checked for existence; findLayout() tests for the file itself and
    // passes over a missing folder.
    return {w.absolutePath(), w.filePath(QStringLiteral("reports")), w.filePath(QStringLiteral("frx")),
            w.filePath(QStringLiteral("print"))};
}

void setSearchPath(const QStringList &dirs)
{
    g_searchPath = dirs;
    g_searchPathSet = true;
}

QStringList searchPath()
{
    return g_searchPathSet ? g_searchPath : defaultSearchPath(QString());
}

// Anything with a slash or a .json ending is a path and is never searched for, so "gyd.json" is
// looked up relative to the current directory, while "gyd" goes through the search path. A path
// with a slash gets no ending added.
QString findLayout(const QString &nameOrPath)
{
    const QString n = nameOrPath.trimmed();
    if (n.isEmpty())
        return {};
    if (n.contains(QLatin1Char('/')) || n.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        return QFileInfo::exists(n) ? QFileInfo(n).absoluteFilePath() : QString();
    for (const QString &d : searchPath()) {
        const QString p = QDir(d).filePath(n + QStringLiteral(".json"));
        if (QFileInfo::exists(p))
            return p;
    }
    return {};
}

bool Report::load(const QString &nameOrPath, QString *error)
{
    const QString path = findLayout(nameOrPath);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("找不到报表格式文件 %1 (查找位置: %2)")
                         .arg(nameOrPath, searchPath().join(QStringLiteral(", ")));
        return false;
    }
    return loadLayout(path, &m_layout, error);
}

// A blank name is replaced by the printer in use before the choice, because form numbers are
// looked up per printer.
PaperChoice Report::paper(const QString &printer) const
{
    const QString p = printer.trimmed().isEmpty() ? printerInUse() : printer.trimmed();
    return choosePaper(m_layout, p, printerSystem());
}

Document Report::render(const ReportData &data, const QString &printer) const
{
    return render(data, paper(printer));
}

// Pagination works with the sheet as it lies, while the document keeps the upright size and the
// orientation separately; both come from the same choice and must stay in step.
Document Report::render(const ReportData &data, const PaperChoice &paper) const
{
    PaginateOptions opt;
    opt.paperMm = paper.paperMm();
    if (!m_layout.fileName.isEmpty()) {
        const QDir dir = QFileInfo(m_layout.fileName).absoluteDir();
        // Images are listed for lookup beside the layout first, then in its parent folder, then on
        // the search path. A layout without a file name has just the search path.
        opt.imageDirs << dir.absolutePath() << QDir::cleanPath(dir.filePath(QStringLiteral("..")));
    }
    opt.imageDirs << searchPath();
    Document doc = paginate(m_layout, data, opt);
    doc.pageSize = paper.size;
    doc.orientation = paper.orientation;
    return doc;
}

bool Report::print(const ReportData &data, const QString &printer, QString *error) const
{
    const QString wanted = printer.trimmed();
    // The printer is settled before rendering, because its forms can change the paper and with it
    // the page breaks. An empty result stops here, before any pagination.
    const QString name = installedPrinter(wanted, error);
    if (name.isEmpty())
        return false;
    // The pages are rendered for the resolved name, but when the caller named no printer the empty
    // name is passed on.
    return printDocument(render(data, name), wanted.isEmpty() ? QString() : name, error);
}

// Rendered without a printer name, so a layout that asks for a printer form takes its size from
// the block's device or the printer in use, even for a PDF.
bool Report::exportPdf(const ReportData &data, const QString &path, QString *error) const
{
    return writePdf(render(data), path, error);
}

// The window copies the document, so it can outlive this Report. It deletes itself on closing, so
// callers must not keep the pointer beyond that.
PreviewWindow *Report::preview(const ReportData &data, QWidget *parent, const QString &printer) const
{
    auto *w = new PreviewWindow(render(data, printer), printer, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

ReportData Report::sampleData() const
{
    if (!m_layout.sample.isEmpty())
        return ReportData::fromJson(m_layout.sample);
    // Five rows without columns: enough for a layout to repeat its rows, with each column lookup
    // giving a null value.
    ReportData d;
    for (int i = 0; i < 5; ++i)
        d.rows.addRow(QVariantList());
    return d;
}

bool printReport(const QString &layout, const ReportData &data, const QString &printer, QString *error)
{
    Report r;
    // The second step runs only if loading succeeded, so the error comes from the step that
    // failed.
    return r.load(layout, error) && r.print(data, printer, error);
}

bool exportReportPdf(const QString &layout, const ReportData &data, const QString &path, QString *error)
{
    Report r;
    return r.load(layout, error) && r.exportPdf(data, path, error);
}

PreviewWindow *previewReport(const QString &layout, const ReportData &data, QWidget *parent, QString *error)
{
    Report r;
    if (!r.load(layout, error))
        return nullptr;
    return r.preview(data, parent);
}

bool designReport(const QString &layout, QWidget *parent, QString *error)
{
    DesignerWindow d(parent);
    if (!d.openLayout(layout, error))
        return false;
    d.exec();
    // True means the layout was opened and the designer was closed again; it does not tell whether
    // anything was saved.
    return true;
}

} // namespace rv::report
