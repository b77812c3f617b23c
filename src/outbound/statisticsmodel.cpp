/*
 * Serves a statistics result set to a grid, with columns, captions and alignment fixed by the
 * field list in the constructor. bind() copies the named columns into rows held by position, and
 * data() passes each cell through the given function, or shows it as plain text when there is
 * none.
 */
#include "outbound/statisticsmodel.h"

namespace rv::outbound {

StatisticsModel::StatisticsModel(ListFields fields, Shown shown, QObject *parent)
    : FetchModel(parent)
    , m_columns(gridNames(fields))
    , m_captions(gridCaptions(fields))
    , m_shown(std::move(shown))
{
    // Looked up by grid column in data(), so gridFields must give the same order as gridNames.
    for (const int f : gridFields(fields))
        m_right << fields[f].right;
}

void StatisticsModel::bind(const report::ResultSet &rows)
{
    QList<Row> held;
    held.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        Row row;
        for (const QString &c : m_columns)
            row << rows.value(r, c);
        held << row;
    }
    // Set before setRows, so whatever reacts to the new rows already finds isBound() true.
    m_bound = true;
    setRows(std::move(held));
}

void StatisticsModel::unbind()
{
    m_bound = false;
    clear();
}

int StatisticsModel::columnCount(const QModelIndex &parent) const
{
    // A flat table: a cell has no children, hence no columns below it.
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant StatisticsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= fetched())
        return {};
    const QString &f = m_columns.at(index.column());
    const QVariant v = value(index.row(), index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_shown ? m_shown(f, v) : v.toString();
    if (role == Qt::TextAlignmentRole && m_right.at(index.column()))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant StatisticsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_captions.at(section);
    return FetchModel::headerData(section, o, role);
}

Qt::ItemFlags StatisticsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace rv::outbound
