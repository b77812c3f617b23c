#pragma once
// The rows of a statistics result set for a read-only grid: the named columns
// under their captions, each cell as its logic class shows it.
#include "fenkclass/fetchmodel.h"
#include "fenkclass/listfields.h"
#include "report/reportdata.h"

#include <functional>

namespace rv::outbound {

// Rows are held by position in the order of the columns: bound whole, or read
// from a statement as the grid shows them (FetchModel::start).
class StatisticsModel : public FetchModel {
    Q_OBJECT
public:
    using Shown = std::function<QString(const QString &field, const QVariant &value)>;

    // The grid columns of the fields, under their captions, the amounts at the right.
    StatisticsModel(ListFields fields, Shown shown, QObject *parent = nullptr);

    // Binds the grid to the rows (a copy); unbind() leaves it empty.
    void bind(const report::ResultSet &rows);
    void unbind();
    // Bound to rows, or to a statement.
    bool isBound() const { return m_bound || !statement().isEmpty(); }
    QString field(int column) const { return m_columns.value(column); }

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList m_columns;
    QStringList m_captions;
    Shown m_shown;
    QList<bool> m_right;
    bool m_bound = false;
};

} // namespace rv::outbound
