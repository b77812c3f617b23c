#include "fenkclass/ca.h"
#include "db/session.h"
#include "db/sql.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace rv {

ca::ca(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ca::setup()
{
    my_new();
}

void ca::my_new()
{
    if (alias.isEmpty())
        return;
    m_select = QStringLiteral("select * from ") + tableName;
    if (!whereby.isEmpty())
        m_select += QLatin1Char(' ') + whereby;
    if (m_built)
        return;
    // The table's own columns, from a read without rows.
    QSqlQuery q(session().db());
    if (!q.exec(QStringLiteral("select * from %1 where 1 = 0").arg(tableName)))
        return;
    const QSqlRecord rec = q.record();
    m_columns.clear();
    m_types.clear();
    for (int i = 0; i < rec.count(); ++i) {
        m_columns << rec.fieldName(i).toLower();
        m_types << rec.field(i).metaType();
    }
    if (m_columns.isEmpty())
        return;
    m_key = m_columns.last().compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 ? m_columns.last()
                                                                                    : m_columns.first();
    m_built = true;
}

QStringList ca::columnMapping() const
{
    QStringList out;
    for (const QString &c : m_columns)
        out << tableName + QLatin1Char('.') + c;
    return out;
}

bool ca::fill(QString *error)
{
    if (!m_built) {
        if (error)
            *error = QStringLiteral("adapter not set up");
        return false;
    }
    QSqlQuery q(session().db());
    q.setForwardOnly(true);
    if (!q.exec(m_select)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    beginResetModel();
    m_rows.clear();
    while (q.next()) {
        Row r;
        for (int i = 0; i < m_columns.size(); ++i)
            r.filled << q.value(i);
        r.current = r.filled;
        m_rows << r;
    }
    endResetModel();
    return true;
}

int ca::internalIndex(int visibleRow) const
{
    int v = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].state == RowState::Deleted)
            continue;
        if (++v == visibleRow)
            return i;
    }
    return -1;
}

int ca::rows() const
{
    int n = 0;
    for (const Row &r : m_rows)
        if (r.state != RowState::Deleted)
            ++n;
    return n;
}

int ca::columnIndex(const QString &column) const
{
    return int(m_columns.indexOf(column.toLower()));
}

QVariant ca::value(int row, const QString &column) const
{
    const int i = internalIndex(row), c = columnIndex(column);
    if (i < 0 || c < 0)
        return {};
    return m_rows[i].current.value(c);
}

QVariantMap ca::rowValues(int row) const
{
    QVariantMap m;
    const int i = internalIndex(row);
    if (i < 0)
        return m;
    for (int c = 0; c < m_columns.size(); ++c)
        m.insert(m_columns[c], m_rows[i].current.value(c));
    return m;
}

bool ca::setValue(int row, const QString &column, const QVariant &v)
{
    const int i = internalIndex(row), c = columnIndex(column);
    if (i < 0 || c < 0)
        return false;
    Row &r = m_rows[i];
    if (r.current[c] == v && r.current[c].isNull() == v.isNull())
        return true;
    r.current[c] = v;
    if (r.state == RowState::Clean)
        r.state = RowState::Changed;
    emit dataChanged(index(row, c), index(row, c));
    return true;
}

int ca::appendRow(const QVariantMap &values)
{
    Row r;
    for (int c = 0; c < m_columns.size(); ++c) {
        const QString &name = m_columns[c];
        QVariant v;
        if (values.contains(name))
            v = values.value(name);
        else if (name == m_key)
            v = 0;
        else if (m_types.value(c).id() == QMetaType::QString)
            v = QStringLiteral("");
        r.current << v;
    }
    r.filled = r.current;
    r.state = RowState::Added;
    const int visible = rows();
    beginInsertRows({}, visible, visible);
    m_rows << r;
    endInsertRows();
    return visible;
}

void ca::deleteRow(int row)
{
    const int i = internalIndex(row);
    if (i < 0)
        return;
    beginRemoveRows({}, row, row);
    if (m_rows[i].state == RowState::Added)
        m_rows.removeAt(i);
    else
        m_rows[i].state = RowState::Deleted;
    endRemoveRows();
}

void ca::forgetRow(int row)
{
    const int i = internalIndex(row);
    if (i < 0)
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(i);
    endRemoveRows();
}

ca::RowState ca::state(int row) const
{
    const int i = internalIndex(row);
    return i < 0 ? RowState::Clean : m_rows[i].state;
}

bool ca::hasPending() const
{
    for (const Row &r : m_rows)
        if (r.state != RowState::Clean)
            return true;
    return false;
}

QVariant ca::keyValue(const Row &r) const
{
    return r.filled.value(columnIndex(m_key));
}

bool ca::storeRow(Row &r, QString *error)
{
    Session &s = session();
    const int k = columnIndex(m_key);
    switch (r.state) {
    case RowState::Clean:
        return true;
    case RowState::Added: {
        QVariantMap values;
        for (int c = 0; c < m_columns.size(); ++c)
            if (c != k)
                values.insert(m_columns[c], r.current[c]);
        QVariant key;
        if (!s.sqlDialect().insertReturningKey(s.db(), tableName, values, m_key, &key, error))
            return false;
        r.current[k] = key;
        break;
    }
    case RowState::Changed: {
        QStringList sets;
        QVariantMap params;
        for (int c = 0; c < m_columns.size(); ++c) {
            if (r.current[c] == r.filled[c] && r.current[c].isNull() == r.filled[c].isNull())
                continue;
            sets << QStringLiteral("%1 = :v%2").arg(m_columns[c]).arg(c);
            params.insert(QStringLiteral("v%1").arg(c), r.current[c]);
        }
        if (!sets.isEmpty()) {
            params.insert(QStringLiteral("key"), keyValue(r));
            int affected = 0;
            if (!sql::run(s.db(),
                          QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :key")
                              .arg(tableName, sets.join(QStringLiteral(", ")), m_key),
                          params, &affected, error))
                return false;
            if (affected < 1) {
                if (error)
                    *error = QStringLiteral("row not found");
                return false;
            }
        }
        break;
    }
    case RowState::Deleted: {
        int affected = 0;
        if (!sql::run(s.db(), QStringLiteral("DELETE FROM %1 WHERE %2 = :key").arg(tableName, m_key),
                      {{QStringLiteral("key"), keyValue(r)}}, &affected, error))
            return false;
        if (affected < 1) {
            if (error)
                *error = QStringLiteral("row not found");
            return false;
        }
        break;
    }
    }
    r.filled = r.current;
    return true;
}

bool ca::storeAll(QString *error)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &r = m_rows[i];
        const RowState was = r.state;
        if (!storeRow(r, error))
            return false;
        if (was == RowState::Deleted) {
            m_rows.removeAt(i--);
            continue;
        }
        if (was == RowState::Added) {
            int visible = -1;
            for (int j = 0; j <= i; ++j)
                if (m_rows[j].state != RowState::Deleted)
                    ++visible;
            const int k = columnIndex(m_key);
            emit dataChanged(index(visible, k), index(visible, k));
        }
        r.state = RowState::Clean;
    }
    return true;
}

void ca::discardAll()
{
    beginResetModel();
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        Row &r = m_rows[i];
        if (r.state == RowState::Added) {
            m_rows.removeAt(i);
            continue;
        }
        r.current = r.filled;
        r.state = RowState::Clean;
    }
    endResetModel();
}

int ca::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int ca::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ca::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = value(idx.row(), m_columns.value(idx.column()));
    return v.isNull() && role == Qt::DisplayRole ? QVariant(QString()) : v;
}

bool ca::setData(const QModelIndex &idx, const QVariant &v, int role)
{
    if (!idx.isValid() || role != Qt::EditRole)
        return false;
    return setValue(idx.row(), m_columns.value(idx.column()), v);
}

Qt::ItemFlags ca::flags(const QModelIndex &idx) const
{
    if (!idx.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant ca::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == ColumnNameRole)
        return m_columns.value(section);
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return m_captions.value(m_columns.value(section), m_columns.value(section));
    return section + 1;
}

void ca::setCaption(const QString &column, const QString &caption)
{
    m_captions.insert(column.toLower(), caption);
    const int c = columnIndex(column);
    if (c >= 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
}

} // namespace rv
