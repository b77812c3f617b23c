#pragma once
// The customers of khxxb: the working copy of the customer window (khgl). A
// deleted customer is marked (del 1), never removed. The list of the customer
// chooser (pf_kh) is CustomerChooser (masterdata/customerchooser).
#include "masterdata/masterlist.h"

#include <QHash>
#include <QString>

namespace rv::masterdata {

// The customer's code and name columns and the captions of its fields, shared
// by Customers and CustomerChooser.
namespace customerfields {

inline const QString khbh = QStringLiteral("khbh"), khmc = QStringLiteral("khmc");

const QHash<QString, QString> &captions();

} // namespace customerfields

class Customers : public MasterList {
public:
    Customers();

    // One-line fields of the detail page, in order, with their captions.
    static QStringList detailFields();
    static QString fieldCaption(const QString &field);
    // Columns of the browse list.
    static QStringList listColumns();
    static QString rightField() { return QStringLiteral("a1"); }

    // Formulas that name the customer; false when they cannot be counted.
    static bool formulaCount(const QVariant &khid, int *count, QString *error = nullptr);

    int addRow();
    Outcome checkDelete(int row, QString *question) const;
    // Marks the row deleted (a row added in this opening just goes). The
    // quick find then gives way to the live rows alone; the find boxes keep
    // their text until it changes again. Returns the row that becomes
    // current: the following live row, else the last one, -1 when none.
    int markDeleted(int row);
    // Drops the rows without a code or a name (all of them, also those the
    // filter hides and those not read yet): a new row goes, a stored one is marked deleted with its
    // stored code and name, unless a formula names it. Then stores.
    Outcome save(int currentRow);

protected:
    QStringList searchValues(int row) const override;
    bool listed(int row) const override;
    bool keptInView(int row) const override;
    QStringList trimmedColumns() const override { return {QStringLiteral("khbh"), QStringLiteral("khmc")}; }

private:
    Outcome usedRefusal(const QString &name) const;
};

} // namespace rv::masterdata
