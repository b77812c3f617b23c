#pragma once
// The list of the customer chooser (pf_kh) over the live customers of khxxb.
#include "masterdata/masterlist.h"

#include <QString>
#include <QVariant>

namespace rv::masterdata {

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
