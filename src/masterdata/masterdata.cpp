#include "masterdata/masterdata.h"
#include "fenkclass/doform.h"
#include "masterdata/customerwindow.h"
#include "masterdata/listwindow.h"
#include "masterdata/materials.h"
#include "masterdata/singlelist.h"

namespace rv::masterdata {

namespace {

std::unique_ptr<GridList> listFor(const QString &form)
{
    if (form == QLatin1String("blcf"))
        return std::make_unique<SingleList>(ListKind::Composition);
    if (form == QLatin1String("cpys"))
        return std::make_unique<SingleList>(ListKind::Colour);
    if (form == QLatin1String("cpxx"))
        return std::make_unique<SingleList>(ListKind::Product);
    if (form == QLatin1String("ylxx"))
        return std::make_unique<Materials>(MaterialKind::Dye);
    return std::make_unique<Materials>(MaterialKind::Auxiliary);
}

QVariant openModal(tfrom *w, bool *opened)
{
    bool ok = false;
    const QVariant result = w->open(&ok);
    if (opened)
        *opened = ok;
    return result;
}

QVariant chooseFrom(const QString &form, const QString &text, bool *opened)
{
    QVariantList args{1};
    if (!text.isEmpty())
        args << text;
    return openModal(new ListWindow(listFor(form), args), opened);
}

} // namespace

void registerForms()
{
    for (const char *name : {"blcf", "cpys", "cpxx", "ylxx", "flxx"}) {
        const QString form = QLatin1String(name);
        // Modal: open() returns when the window has gone.
        registerForm(form, [form](const QVariantList &args) -> QWidget * {
            openModal(new ListWindow(listFor(form), args), nullptr);
            return nullptr;
        });
    }
    registerForm(QStringLiteral("khgl"), [](const QVariantList &) -> QWidget * {
        return tfrom::openNew(new CustomerWindow);
    });
    registerForm(QStringLiteral("pf_kh"), [](const QVariantList &) -> QWidget * {
        openModal(new CustomerChooser, nullptr);
        return nullptr;
    });
}

int chooseComposition(bool *opened)
{
    return chooseFrom(QStringLiteral("blcf"), {}, opened).toInt();
}

int chooseColour(bool *opened)
{
    return chooseFrom(QStringLiteral("cpys"), {}, opened).toInt();
}

QString chooseProduct(bool *opened)
{
    return chooseFrom(QStringLiteral("cpxx"), {}, opened).toString();
}

int chooseDye(const QString &text, bool *opened)
{
    return chooseFrom(QStringLiteral("ylxx"), text, opened).toInt();
}

int chooseAuxiliary(const QString &text, bool *opened)
{
    return chooseFrom(QStringLiteral("flxx"), text, opened).toInt();
}

int chooseCustomer(bool *opened)
{
    return openModal(new CustomerChooser, opened).toInt();
}

} // namespace rv::masterdata
