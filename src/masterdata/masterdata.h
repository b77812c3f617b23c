#pragma once
// The master-data windows by name, and the choose dialogs that other windows
// open. Each chooser opens modally and waits; *opened is false when the
// window could not open (no database), and the caller then does nothing
// further. A result of 0 (or an empty text) means that nothing was chosen.
#include <QString>
#include <QVariantList>

class QWidget;

namespace rv::masterdata {

// Opens the list of a master-data form (blcf, cpys, cpxx, ylxx, flxx) as doform
// does: modal, so it returns null once the window has gone.
QWidget *openList(const QString &form, const QVariantList &args);

// Fabric composition: blcfb.blid.
int chooseComposition(bool *opened = nullptr);
// Finished colour: cpysb.ysid.
int chooseColour(bool *opened = nullptr);
// Product name: the text cpxxb.cpmc, empty for none.
QString chooseProduct(bool *opened = nullptr);
// Dye or auxiliary: clxxb.clid. A text that is not empty is put into the
// quick-find box before the window shows.
int chooseDye(const QString &text = {}, bool *opened = nullptr);
int chooseAuxiliary(const QString &text = {}, bool *opened = nullptr);
// Live customer: khxxb.khid.
int chooseCustomer(bool *opened = nullptr);

} // namespace rv::masterdata
