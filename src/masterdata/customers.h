#pragma once
// The customers of khxxb: the working copy of the customer window (khgl) and
// the list of the customer chooser (pf_kh). A deleted customer is marked
// (del 1), never removed.
#include "masterdata/masterlist.h"

namespace rv::masterdata {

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

// The chooser's list: key, code, name and contact of the live customers,
// ordered by code, read as the grid shows them.
class CustomerChooser : public KeyedRows {
    Q_OBJECT
public:
    explicit CustomerChooser(QObject *parent = nullptr);

    bool read(QString *error = nullptr);
    // What choosing the row returns: its key, 0 for none.
    QVariant chosen(int row) const;
    bool shown(int row) const;
    // A text to find reads the rest of the rows first.
    void setFindText(const QString &text);
    const QString &findText() const { return m_find; }

private:
    QString m_find;
};

} // namespace rv::masterdata
