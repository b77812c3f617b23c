#include "fenkclass/printerform.h"

using rv::Decimal;
using rv::report::FormError;
using rv::report::PaperForm;

namespace {

// Sizes are whole thousandths of a millimetre.
qint64 wholeThousandths(const Decimal &v)
{
    return v.rounded(0).toInt();
}

} // namespace

printerform::printerform(const QString &unit, rv::LocalStore *store)
    : m_unit(unit == QLatin1String("Metric") ? unit : QStringLiteral("English")),
      m_factor(m_unit == QLatin1String("Metric") ? 10 * 1000 : 25400),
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

bool printerform::addform(const QString &name, const Decimal &width, const Decimal &height, const QString &printer)
{
    m_width = wholeThousandths(width * Decimal(m_factor));
    m_height = wholeThousandths(height * Decimal(m_factor));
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
