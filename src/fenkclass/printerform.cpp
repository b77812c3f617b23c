#include "fenkclass/printerform.h"

#include <cmath>

using rv::report::FormError;
using rv::report::PaperForm;

namespace {

// Sizes are whole thousandths of a millimetre: the product is rounded to the
// nearest one, halves away from zero; a product within a millionth of a half
// counts as a half, so 0.00015 cm (1.4999999... in binary) gives 2.
qint64 wholeThousandths(double v)
{
    const double a = std::abs(v);
    const double whole = std::floor(a);
    const qint64 r = qint64(whole) + (a - whole >= 0.5 - 1e-6 ? 1 : 0);
    return v < 0 ? -r : r;
}

} // namespace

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
    m_printer = this->system().defaultPrinter();
}

rv::report::PrinterSystem &printerform::system() const
{
    return m_system ? *m_system : *m_own;
}

bool printerform::addform(const QString &name, double width, double height, const QString &printer)
{
    m_width = wholeThousandths(width * m_factor);
    m_height = wholeThousandths(height * m_factor);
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
