#pragma once
// Adds and deletes named paper forms of a printer (the dot-matrix half sheet).
// Shows no message: each call answers true or false, and lastError() tells
// why a call was refused.
#include "core/decimal.h"
#include "report/printers.h"

#include <QString>

#include <memory>

namespace rv {
class LocalStore;
}

class printerform {
public:
    using Error = rv::report::FormError;

    // unit "English" (inches) or "Metric" (centimetres), written exactly so;
    // any other value gives inches. The forms are kept in the local tables of
    // store; the printer name starts as the system's default printer.
    explicit printerform(const QString &unit = QStringLiteral("English"), rv::LocalStore *store = nullptr);
    ~printerform();

    void setStore(rv::LocalStore *store);
    // Another printer layer than the platform's (not owned); the printer name
    // starts again as its default printer.
    void setPrinterSystem(rv::report::PrinterSystem *system);

    // Width and height in the unit, rounded to whole thousandths of a
    // millimetre (halves away from zero); a printer given here is kept for later calls.
    bool addform(const QString &name, const rv::Decimal &width, const rv::Decimal &height,
                 const QString &printer = QString());
    bool deleteform(const QString &name, const QString &printer = QString());

    QString unit() const { return m_unit; }
    int factor() const { return m_factor; } // thousandths of a millimetre per unit
    QString printerName() const { return m_printer; }
    qint64 paperWidth() const { return m_width; } // of the latest addform
    qint64 paperHeight() const { return m_height; }
    Error lastError() const { return m_error; }

private:
    rv::report::PrinterSystem &system() const;

    QString m_unit;
    int m_factor;
    QString m_printer;
    qint64 m_width = 0, m_height = 0;
    Error m_error = Error::None;
    std::unique_ptr<rv::report::PrinterSystem> m_own;
    rv::report::PrinterSystem *m_system = nullptr;
};
