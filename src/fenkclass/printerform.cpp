#include "fenkclass/printerform.h"

#include <cmath>

using rv::report::FormError;
using rv::report::PaperForm;

printerform::printerform(const QString &unit, rv::LocalStore *store)
    : m_unit(unit == QLatin1String("Metric") ? unit : QStringLiteral("English")),
      m_factor(m_unit == QLatin1String("Metric") ? 10.0 * 1000 : 25.4 * 1000),
      m_own(rv::report::createPrinterSystem(store))
{
    m_printer = system().defaultPrinter();
}

printerform::~printerform() = default;

void printerform::setStore(rv::LocalStore *store)
{
    m_own->setFormStore(store);
}

void printerform::setPrinterSystem(rv::report::PrinterSystem *system)
{
    m_system = system;
    if (m_printer.isEmpty())
        m_printer = this->system().defaultPrinter();
}

rv::report::PrinterSystem &printerform::system() const
{
    return m_system ? *m_system : *m_own;
}

bool printerform::addform(const QString &name, double width, double height, const QString &printer)
{
    // Sizes are made whole by rounding to the nearest thousandth of a
    // millimetre, halves away from zero: 8.26 in is 209804, not 209803.99...
    m_width = std::llround(width * m_factor);
    m_height = std::llround(height * m_factor);
    if (!printer.isEmpty())
        m_printer = printer;
    const QString p = system().findPrinter(m_printer);
    if (p.isEmpty()) {
        m_error = FormError::NoPrinter;
        return false;
    }
    PaperForm form;
    form.name = name;
    form.width = m_width;
    form.height = m_height;
    m_error = system().addForm(p, form);
    return m_error == FormError::None;
}

bool printerform::deleteform(const QString &name, const QString &printer)
{
    if (!printer.isEmpty())
        m_printer = printer;
    const QString p = system().findPrinter(m_printer);
    if (p.isEmpty()) {
        m_error = FormError::NoPrinter;
        return false;
    }
    m_error = system().deleteForm(p, name);
    return m_error == FormError::None;
}
