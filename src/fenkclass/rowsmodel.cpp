/*
 * Keeps m_shown, the row count the views have been told, in step with lineCount().
 */
#include "fenkclass/rowsmodel.h"

namespace rv {

void RowsModel::refresh()
{
    const int now = lineCount();
    if (now > m_shown) {
        // With 3 rows shown and 5 held, rows 3 to 4 are announced.
        beginInsertRows({}, m_shown, now - 1);
        m_shown = now;
        endInsertRows();
    } else if (now < m_shown) {
        beginRemoveRows({}, now, m_shown - 1);
        m_shown = now;
        endRemoveRows();
    }
    if (m_shown > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(m_shown - 1, columnCount() - 1));
}

void RowsModel::removeLine(int row, const std::function<void()> &remove)
{
    // A row the views do not know cannot be announced; refresh() settles whatever difference the
    // removal leaves.
    if (row < 0 || row >= m_shown) {
        remove();
        refresh();
        return;
    }
    beginRemoveRows({}, row, row);
    remove();
    --m_shown;
    endRemoveRows();
    refresh();
}

void RowsModel::replaceAll()
{
    beginResetModel();
    m_shown = lineCount();
    endResetModel();
}

} // namespace rv
