#include "outbound/statisticsmodel.h"

namespace rv::outbound {

StatisticsModel::StatisticsModel(QStringList columns, Caption caption, Shown shown, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
    , m_caption(std::move(caption))
    , m_shown(std::move(shown))
{
}

void StatisticsModel::bind(const report::ResultSet &rows)
{
    beginResetModel();
    m_rows = rows;
    m_bound = true;
    endResetModel();
}

void StatisticsModel::unbind()
{
    beginResetModel();
    m_rows = {};
    m_bound = false;
    endResetModel();
}

int StatisticsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int StatisticsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant StatisticsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.rowCount())
        return {};
    const QString &f = m_columns.at(index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_shown ? m_shown(f, m_rows.value(index.row(), f)) : m_rows.value(index.row(), f).toString();
    if (role == Qt::TextAlignmentRole && m_right.contains(f))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant StatisticsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_caption ? m_caption(m_columns.at(section)) : m_columns.at(section);
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags StatisticsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace rv::outbound
