#pragma once
// The grid model of an editor's working copy held outside the model (a list
// of lines in a logic class). It follows changes of that list without a
// reset, so that an open cell box and the current cell stay where they are.
#include <QAbstractTableModel>
#include <functional>

namespace rv {

class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The number of rows the working copy holds now.
    virtual int lineCount() const = 0;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_shown; }

    // The working copy changed: rows added at its end are inserted, rows
    // gone from its end removed, and every cell shown again.
    void refresh();
    // Removes one row: `remove` takes it out of the working copy.
    void removeLine(int row, const std::function<void()> &remove);
    // The working copy was replaced as a whole (a new formula, a new sheet).
    void replaceAll();

private:
    int m_shown = 0;
};

} // namespace rv
