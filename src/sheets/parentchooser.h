#pragma once
// The parent of a dosing sheet: the process and repair sheets whose number
// contains a typed text (gyd_xz).
#include "fenkclass/fetchmodel.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace rv {
class Dialect;
} // namespace rv

namespace rv::sheets {

// The candidates as a chooser's grid shows them: number, date, colour number
// and customer, read page by page in the sheets' order.
class ParentRows : public FetchModel {
    Q_OBJECT
public:
    using FetchModel::FetchModel;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
};

class ParentChooser {
public:
    ParentChooser();
    // gyd_xz: the sheets of kind 0 or 2 whose dh contains the trimmed text
    // (taken literally), in the sheets' order. An empty text finds none.
    bool find(QSqlDatabase db, const Dialect &dialect, const QString &typed, QString *error = nullptr);
    // The candidates read so far: all of them when fewer than a page.
    int found() const { return m_rows->fetched(); }
    qint64 key(int row) const;
    QString number(int row) const;
    ParentRows *rows() const { return m_rows.get(); }
    void clear() { m_rows->clear(); }

    // The number dh of a sheet by its key; *found false when it is gone.
    static bool numberOf(QSqlDatabase db, qint64 gydid, QString *dh, bool *found, QString *error = nullptr);

private:
    std::unique_ptr<ParentRows> m_rows;
};

} // namespace rv::sheets
