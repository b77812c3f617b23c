/*
 * Turns a form name into a list window and runs it modally, for maintenance or for choosing. The
 * choosers, apart from the one for customers, pass through chooseFrom, which has listFor build the
 * list and openModal show it. The window's variant result is then converted to a key or a text.
 */
#include "masterdata/masterdata.h"
#include "core/forms.h"
#include "masterdata/customerchooserwindow.h"
#include "masterdata/listwindow.h"
#include "masterdata/materials.h"
#include "masterdata/singlelist.h"

namespace rv::masterdata {

namespace {

std::unique_ptr<GridList> listFor(const QString &form)
{
    if (form == forms::Compositions)
        return std::make_unique<SingleList>(ListKind::Composition);
    if (form == forms::Colours)
        return std::make_unique<SingleList>(ListKind::Colour);
    if (form == forms::Products)
        return std::make_unique<SingleList>(ListKind::Product);
    if (form == forms::Dyes)
        return std::make_unique<Materials>(MaterialKind::Dye);
    // Any name not matched above ends here, so a new form needs its own branch or it would open
    // the auxiliaries.
    return std::make_unique<Materials>(MaterialKind::Auxiliary);
}

QVariant openModal(tfrom *w, bool *opened)
{
    bool ok = false;
    const QVariant result = w->open(&ok);
    // Callers that do not care whether the window opened pass null.
    if (opened)
        *opened = ok;
    return result;
}

QVariant chooseFrom(const QString &form, const QString &text, bool *opened)
{
    // The leading 1 puts ListWindow into choose mode; the text follows as its second argument.
    QVariantList args{1};
    if (!text.isEmpty())
        args << text;
    return openModal(new ListWindow(listFor(form), args), opened);
}

} // namespace

QWidget *openList(const QString &form, const QVariantList &args)
{
    // Modal: open() returns when the window has gone.
    openModal(new ListWindow(listFor(form), args), nullptr);
    return nullptr;
}

int chooseComposition(bool *opened)
{
    return chooseFrom(forms::Compositions, {}, opened).toInt();
}

int chooseColour(bool *opened)
{
    return chooseFrom(forms::Colours, {}, opened).toInt();
}

QString chooseProduct(bool *opened)
{
    // toString would turn the number 0 of GridList::chosen into "0", so an empty text depends on
    // the product list returning its own empty result.
    return chooseFrom(forms::Products, {}, opened).toString();
}

int chooseDye(const QString &text, bool *opened)
{
    return chooseFrom(forms::Dyes, text, opened).toInt();
}

int chooseAuxiliary(const QString &text, bool *opened)
{
    return chooseFrom(forms::Auxiliaries, text, opened).toInt();
}

int chooseCustomer(bool *opened)
{
    return openModal(new CustomerChooserWindow, opened).toInt();
}

} // namespace rv::masterdata
