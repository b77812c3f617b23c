/*
 * Gives tests a printer system whose printers are an editable in-memory list, with A4 and A5 as
 * driver papers for each printer it can find. Paper forms still come from the base class, which
 * TempStore can back with a real local store in a temporary folder.
 */
#pragma once
// Printers of a test: a fixed list, the real paper forms in a local store.
#include "local/localstore.h"
#include "report/printers.h"

#include <QTemporaryDir>

class FakePrinters : public rv::report::LocalFormsPrinterSystem {
public:
    using LocalFormsPrinterSystem::LocalFormsPrinterSystem;
    QList<rv::report::PrinterEntry> list{{QStringLiteral("EPSON LQ-630K"), QStringLiteral("usb://EPSON/LQ-630K"), true},
                                         {QStringLiteral("HP1"), QStringLiteral("socket://10.0.0.9"), false}};

    QList<rv::report::PrinterEntry> printers() const override { return list; }
    QString defaultPrinter() const override
    {
        for (const auto &p : list)
            if (p.isDefault)
                return p.name;
        return {};
    }
    QList<rv::report::PaperEntry> driverPapers(const QString &printer) const override
    {
        if (findPrinter(printer).isEmpty())
            return {};
        // Sizes are in thousandths of a millimetre: 210000 is 210 mm.
        return {{9, QStringLiteral("A4"), 210000, 297000}, {11, QStringLiteral("A5"), 148000, 210000}};
    }
};

// A workstation folder with its local tables.
struct TempStore {
    // Declared before the store so that it is destroyed after it.
    QTemporaryDir dir;
    rv::LocalStore store;
    TempStore()
    {
        QString err;
        if (!store.open(dir.path(), true, &err) || !store.ensureTables(&err))
            qFatal("local store: %s", qPrintable(err));
    }
};
