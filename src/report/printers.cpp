/*
 * Lists the CUPS printers, keeps each printer's paper forms in an SQL table and remembers which
 * printer system and printer are in use. The base class builds name lookup and the joined paper
 * list on the virtual calls, the middle class adds the form storage, and the CUPS class supplies
 * printers and driver papers. Nothing is cached: each lookup asks for the printer list again. Two
 * file-level variables hold the installed system and the chosen printer, and they are read and
 * written without a lock.
 */
#include "report/printers.h"
#include "local/localstore.h"

#include <QPageSize>
#include <QPrinterInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cups/cups.h>

namespace rv::report {

// Returns the name as the system spells it, not as the caller typed it, so the result can be
// passed to calls that need the exact name. Blank input returns early, without asking for the
// printers.
QString PrinterSystem::findPrinter(const QString &name) const
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return {};
    for (const PrinterEntry &p : printers())
        if (p.name.compare(n, Qt::CaseInsensitive) == 0)
            return p.name;
    return {};
}

// Empty is ambiguous here: either no printer has that name or the printer reports no port.
QString PrinterSystem::portOf(const QString &printer) const
{
    for (const PrinterEntry &p : printers())
        if (p.name.compare(printer.trimmed(), Qt::CaseInsensitive) == 0)
            return p.port;
    return {};
}

// addForm() relies on this joined list to refuse a form name that a driver paper already carries.
QList<PaperEntry> PrinterSystem::papers(const QString &printer) const
{
    QList<PaperEntry> list = driverPapers(printer);
    for (const PaperForm &f : forms(printer))
        list << PaperEntry{f.number, f.name, f.width, f.height};
    return list;
}

// ---------------------------------------------------------------- forms

namespace {

// The form in which printer names are stored in prtform: " Office " and "OFFICE" share the same
// rows. Every statement on the table must bind the name through this, or it misses the stored
// rows.
QString key(const QString &printer)
{
    return printer.trimmed().toUpper();
}

} // namespace

// A closed store, a failed query and a printer without forms all give an empty list; callers
// cannot tell them apart.
QList<PaperForm> LocalFormsPrinterSystem::forms(const QString &printer) const
{
    QList<PaperForm> list;
    if (!m_store || !m_store->isOpen())
        return list;
    QSqlQuery q(m_store->db());
    // The values are read below by position, so the column order must match the indexes 0 to 7.
    // The ordering by number is needed too: addForm() finds a free number in a single pass over
    // this list.
    q.prepare(QStringLiteral("SELECT name, width, height, area_left, area_top, area_right, area_bottom, number"
                             " FROM prtform WHERE printer = :p ORDER BY number"));
    q.bindValue(QStringLiteral(":p"), key(printer));
    if (!q.exec())
        return list;
    while (q.next()) {
        PaperForm f;
        f.name = q.value(0).toString();
        f.width = q.value(1).toLongLong();
        f.height = q.value(2).toLongLong();
        f.areaLeft = q.value(3).toLongLong();
        f.areaTop = q.value(4).toLongLong();
        f.areaRight = q.value(5).toLongLong();
        f.areaBottom = q.value(6).toLongLong();
        f.number = q.value(7).toInt();
        list << f;
    }
    return list;
}

// The checks run from printer to form to store, so the first problem in that order is the one
// reported. The caller's number and printable area are ignored: the number is chosen here and the
// area is written as the full sheet.
FormError LocalFormsPrinterSystem::addForm(const QString &printer, PaperForm form)
{
    if (findPrinter(printer).isEmpty())
        return FormError::NoPrinter;
    if (form.name.trimmed().isEmpty() || form.width <= 0 || form.height <= 0)
        return FormError::BadForm;
    if (!m_store || !m_store->isOpen())
        return FormError::NoStore;
    for (const PaperEntry &p : papers(printer))
        if (p.name.compare(form.name, Qt::CaseInsensitive) == 0)
            return FormError::FormExists;
    // The lowest free number from 256 up, so a form deleted and added again
    // keeps its number.
    int number = kFirstFormNumber;
    // With 256, 257 and 259 taken, the candidate moves to 257, then 258, and 259 no longer
    // matches, so 258 is used. This works only because forms() returns ascending numbers.
    for (const PaperForm &f : forms(printer))
        if (f.number == number)
            ++number;
    QSqlQuery q(m_store->db());
    q.prepare(QStringLiteral("INSERT INTO prtform (printer, name, width, height, area_left, area_top,"
                             " area_right, area_bottom, number)"
                             " VALUES (:p, :n, :w, :h, 0, 0, :r, :b, :num)"));
    q.bindValue(QStringLiteral(":p"), key(printer));
    q.bindValue(QStringLiteral(":n"), form.name);
    q.bindValue(QStringLiteral(":w"), form.width);
    q.bindValue(QStringLiteral(":h"), form.height);
    q.bindValue(QStringLiteral(":r"), form.width);
    q.bindValue(QStringLiteral(":b"), form.height);
    q.bindValue(QStringLiteral(":num"), number);
    return q.exec() ? FormError::None : FormError::StoreFailed;
}

FormError LocalFormsPrinterSystem::deleteForm(const QString &printer, const QString &name)
{
    if (findPrinter(printer).isEmpty())
        return FormError::NoPrinter;
    if (!m_store || !m_store->isOpen())
        return FormError::NoStore;
    QSqlQuery q(m_store->db());
    q.prepare(QStringLiteral("DELETE FROM prtform WHERE printer = :p AND name = :n COLLATE NOCASE"));
    q.bindValue(QStringLiteral(":p"), key(printer));
    q.bindValue(QStringLiteral(":n"), name);
    if (!q.exec())
        return FormError::StoreFailed;
    // The statement also succeeds when it matches nothing, so the row count decides between
    // success and an unknown form.
    return q.numRowsAffected() > 0 ? FormError::None : FormError::NoSuchForm;
}

// ---------------------------------------------------------------- CUPS

QList<PrinterEntry> CupsPrinterSystem::printers() const
{
    QList<PrinterEntry> list;
    cups_dest_t *dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i) {
        const cups_dest_t &d = dests[i];
        // CUPS lists saved option sets of a queue as extra instances under the same name; skipping
        // them keeps one entry per queue.
        if (d.instance)
            continue;
        PrinterEntry e;
        e.name = QString::fromUtf8(d.name);
        // cupsGetOption() returns null when the option is absent, which fromUtf8() turns into an
        // empty port.
        e.port = QString::fromUtf8(cupsGetOption("device-uri", d.num_options, d.options));
        e.isDefault = d.is_default;
        list << e;
    }
    // The entries hold their own QString copies, so the CUPS array can be released before
    // returning.
    cupsFreeDests(n, dests);
    return list;
}

// Falls back to the first listed printer when none is marked as default; empty only when there is
// no named printer at all.
QString CupsPrinterSystem::defaultPrinter() const
{
    QString first;
    for (const PrinterEntry &p : printers()) {
        if (p.isDefault)
            return p.name;
        if (first.isEmpty())
            first = p.name;
    }
    return first;
}

QList<PaperEntry> CupsPrinterSystem::driverPapers(const QString &printer) const
{
    QList<PaperEntry> list;
    const QPrinterInfo info = QPrinterInfo::printerInfo(findPrinter(printer));
    if (info.isNull())
        return list;
    // Sizes without a Windows number are left out, since papers are selected by that number.
    // Millimetres become thousandths: a 210 mm width is stored as 210000.
    for (const QPageSize &s : info.supportedPageSizes())
        if (s.windowsId() > 0)
            list << PaperEntry{s.windowsId(), s.name(), qRound64(s.size(QPageSize::Millimeter).width() * 1000),
                               qRound64(s.size(QPageSize::Millimeter).height() * 1000)};
    return list;
}

// ---------------------------------------------------------------- instances

std::unique_ptr<PrinterSystem> createPrinterSystem(LocalStore *forms)
{
    // Without a store the printers still work, but forms() stays empty and addForm() answers
    // NoStore for a valid form until setFormStore() is called.
    return std::make_unique<CupsPrinterSystem>(forms);
}

namespace {

// Not owned: whoever installs a system must keep it alive until another one, or null, is set.
PrinterSystem *g_installed = nullptr;
QString g_inUse;

} // namespace

PrinterSystem &printerSystem()
{
    if (g_installed)
        return *g_installed;
    // Built on first use and kept until the program ends; setting the installed system to null
    // brings this one back.
    static std::unique_ptr<PrinterSystem> platform = createPrinterSystem();
    return *platform;
}

void setPrinterSystem(PrinterSystem *system)
{
    g_installed = system;
}

// The chosen printer is checked against the installed ones on each call. If it has disappeared the
// default is returned, but the choice is kept and counts again once the printer is back.
QString printerInUse()
{
    if (!g_inUse.isEmpty() && !printerSystem().findPrinter(g_inUse).isEmpty())
        return g_inUse;
    return printerSystem().defaultPrinter();
}

void setPrinterInUse(const QString &name)
{
    g_inUse = name.trimmed();
}

} // namespace rv::report
