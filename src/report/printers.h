#pragma once
// The platform's printers behind one interface: installed printers with their
// ports, the papers a printer offers with their paper numbers, and the paper
// forms added to a printer. Linux: CUPS for the printers (the device URI is
// the port), the local table prtform for the paper forms.
#include <QList>
#include <QString>

#include <memory>

namespace rv {
class LocalStore;
}

namespace rv::report {

struct PrinterEntry {
    QString name;
    QString port;
    bool isDefault = false;
};

struct PaperEntry {
    int number = 0; // standard papers: QPageSize::windowsId(); paper forms: 256 up
    QString name;
    qint64 width = 0, height = 0; // thousandths of a millimetre
};

// A paper form of a printer. Sizes and printable area in thousandths of a
// millimetre; the area is the whole sheet.
struct PaperForm {
    QString name;
    qint64 width = 0, height = 0;
    qint64 areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
    int number = 0;
};

enum class FormError {
    None,
    NoPrinter,   // the printer cannot be found or opened
    NoSuchForm,  // delete: the printer has no form of that name
    FormExists,  // add: the printer already has a paper of that name
    BadForm,     // empty name or a size that is not positive
    NoStore,     // no local tables to keep the forms in
    StoreFailed, // the local tables refused the change
};

class PrinterSystem {
public:
    static constexpr int kFirstFormNumber = 256;

    virtual ~PrinterSystem() = default;

    virtual QList<PrinterEntry> printers() const = 0;
    virtual QString defaultPrinter() const = 0;
    // The standard papers the printer's driver reports.
    virtual QList<PaperEntry> driverPapers(const QString &printer) const = 0;

    virtual QList<PaperForm> forms(const QString &printer) const = 0;
    virtual FormError addForm(const QString &printer, PaperForm form) = 0;
    virtual FormError deleteForm(const QString &printer, const QString &name) = 0;
    virtual void setFormStore(LocalStore *store) = 0;

    // The installed printer of that name (case-insensitive), empty when none.
    QString findPrinter(const QString &name) const;
    QString portOf(const QString &printer) const;
    // Driver papers, then the printer's paper forms.
    QList<PaperEntry> papers(const QString &printer) const;
};

// Paper forms in the local table prtform; printers come from a subclass.
class LocalFormsPrinterSystem : public PrinterSystem {
public:
    explicit LocalFormsPrinterSystem(LocalStore *store = nullptr) : m_store(store) {}

    QList<PaperForm> forms(const QString &printer) const override;
    FormError addForm(const QString &printer, PaperForm form) override;
    FormError deleteForm(const QString &printer, const QString &name) override;
    void setFormStore(LocalStore *store) override { m_store = store; }
    LocalStore *formStore() const { return m_store; }

private:
    LocalStore *m_store;
};

class CupsPrinterSystem : public LocalFormsPrinterSystem {
public:
    using LocalFormsPrinterSystem::LocalFormsPrinterSystem;
    QList<PrinterEntry> printers() const override;
    QString defaultPrinter() const override;
    QList<PaperEntry> driverPapers(const QString &printer) const override;
};

// The platform's implementation.
std::unique_ptr<PrinterSystem> createPrinterSystem(LocalStore *forms = nullptr);

// The instance the report engine prints through; the platform's one unless
// the program or a test installs another (not owned).
PrinterSystem &printerSystem();
void setPrinterSystem(PrinterSystem *system);

// The printer of the following print when the caller names none: the system's
// default until a print of this run selected another.
QString printerInUse();
void setPrinterInUse(const QString &name);

} // namespace rv::report
