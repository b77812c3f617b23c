#pragma once
// The report engine's front: find a layout by name on the search path, run it
// over a result set to a printer, a PDF file or the preview, open the designer.
#include "report/paginator.h"
#include "report/printersetup.h"
#include "report/reportdata.h"
#include "report/reportlayout.h"

class QWidget;

namespace rv::report {

class PreviewWindow;

// The workstation folder and its subfolders reports, frx and print; without a
// workstation folder, the installed layouts.
QStringList defaultSearchPath(const QString &workdir);
QStringList installedLayoutDirs();
void setSearchPath(const QStringList &dirs);
QStringList searchPath();
// The file of a layout name ("gyd" finds gyd.json); a path is taken as it is.
// Empty when not found.
QString findLayout(const QString &nameOrPath);

class Report {
public:
    Report() = default;
    explicit Report(const Layout &layout) : m_layout(layout) {}

    // Finds and reads the layout; the error names the file and the fault.
    bool load(const QString &nameOrPath, QString *error);
    const Layout &layout() const { return m_layout; }
    Layout &layout() { return m_layout; }

    // The paper of the printer setup block for that printer (empty: in use).
    PaperChoice paper(const QString &printer = QString()) const;
    Document render(const ReportData &data, const QString &printer = QString()) const;
    Document render(const ReportData &data, const PaperChoice &paper) const;

    // No dialog; an empty printer name prints on the printer in use.
    bool print(const ReportData &data, const QString &printer, QString *error) const;
    bool exportPdf(const ReportData &data, const QString &path, QString *error) const;
    // The preview window "打印预览", shown, deleted when closed.
    PreviewWindow *preview(const ReportData &data, QWidget *parent = nullptr, const QString &printer = QString()) const;

    // The layout's sample rows, or made-up rows when it has none.
    ReportData sampleData() const;

private:
    Layout m_layout;
};

// One call each, by layout name.
bool printReport(const QString &layout, const ReportData &data, const QString &printer, QString *error);
bool exportReportPdf(const QString &layout, const ReportData &data, const QString &path, QString *error);
PreviewWindow *previewReport(const QString &layout, const ReportData &data, QWidget *parent, QString *error);
// Opens the designer on the layout (modal); false when it cannot be read.
bool designReport(const QString &layout, QWidget *parent, QString *error);

} // namespace rv::report
