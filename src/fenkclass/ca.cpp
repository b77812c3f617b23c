#include "fenkclass/ca.h"
#include "db/session.h"
#include "db/sql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace rv {

namespace {

// The table's rows as the statement gives them; a store, shown by the copy.
class ReadRows : public FetchModel {
public:
    using FetchModel::FetchModel;
    int columnCount(const QModelIndex & = {}) const override { return 0; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
};

bool same(const QVariant &a, const QVariant &b)
{
    return a == b && a.isNull() == b.isNull();
}

} // namespace

ca::ca(QObject *parent)
    : QAbstractTableModel(parent)
    , m_read(new ReadRows(this))
{
    // A page read goes in after the rows read before it, ahead of the rows
    // appended.
    connect(m_read, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex &, int first, int last) {
        const int at = first - m_deleted;
        beginInsertRows({}, at, at + last - first);
    });
    connect(m_read, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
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
    if (!m_built) {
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
    m_paged = paged();
}

PagedStatement ca::paged() const
{
    // whereby is the program's own text: a condition, perhaps with its order.
    static const QRegularExpression orderBy(QStringLiteral("\\border\\s+by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString condition = whereby.trimmed(), order;
    QRegularExpressionMatch last;
    for (auto it = orderBy.globalMatch(condition); it.hasNext();)
        last = it.next();
    if (last.hasMatch()) {
        order = condition.mid(last.capturedEnd()).trimmed();
        condition = condition.left(last.capturedStart()).trimmed();
    }
    const QString lastTerm = order.section(QLatin1Char(','), -1).trimmed();
    if (order.isEmpty())
        order = m_key;
    else if (lastTerm.compare(m_key, Qt::CaseInsensitive) != 0)
        order += QStringLiteral(", ") + m_key;
    PagedStatement st;
    st.columns = QStringLiteral("*");
    st.from = QStringLiteral("FROM ") + tableName + (condition.isEmpty() ? QString() : QLatin1Char(' ') + condition);
    st.order = order;
    return st;
}

QStringList ca::columnMapping() const
{
    QStringList out;
    for (const QString &c : m_columns)
        out << tableName + QLatin1Char('.') + c;
    return out;
}

void ca::setPageRows(int rows)
{
    m_read->setPageRows(rows);
}

bool ca::fill(QString *error)
{
    if (!m_built) {
        if (error)
            *error = QStringLiteral("adapter not set up");
        return false;
    }
    beginResetModel();
    m_pending.clear();
    m_deleted = 0;
    m_added.clear();
    const bool ok = m_read->start(session().db(), session().sqlDialect(), m_paged, error);
    endResetModel();
    return ok;
}

void ca::fetchAll()
{
    m_read->fetchAll();
}

bool ca::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_read->canFetchMore();
}

void ca::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        m_read->fetchMore();
}

int ca::place(int visibleRow) const
{
    if (visibleRow < 0)
        return -1;
    // Each deleted read row at or before the place moves it one further.
    int at = visibleRow;
    if (m_deleted > 0)
        for (const auto &[position, r] : m_pending) {
            if (position > at)
                break;
            if (r.state == RowState::Deleted)
                ++at;
        }
    if (at < readRows())
        return at;
    int skip = at - readRows();
    for (int a = 0; a < m_added.size(); ++a)
        if (m_added[a].state != RowState::Deleted && skip-- == 0)
            return readRows() + a;
    return -1;
}

const ca::Row *ca::whole(int at) const
{
    if (at >= readRows())
        return &m_added[at - readRows()];
    const auto it = m_pending.find(at);
    return it == m_pending.end() ? nullptr : &it->second;
}

ca::Row &ca::editable(int at)
{
    if (at >= readRows())
        return m_added[at - readRows()];
    auto it = m_pending.find(at);
    if (it == m_pending.end()) {
        Row r;
        r.filled = m_read->rowAt(at);
        r.current = r.filled;
        it = m_pending.emplace(at, std::move(r)).first;
    }
    return it->second;
}

QVariant ca::cell(int at, int column) const
{
    if (const Row *r = whole(at))
        return r->current.value(column);
    return m_read->value(at, column);
}

void ca::dropRead(int at)
{
    std::map<int, Row> moved;
    for (auto &[position, r] : m_pending) {
        if (position == at) {
            if (r.state == RowState::Deleted)
                --m_deleted;
            continue;
        }
        moved.emplace(position > at ? position - 1 : position, std::move(r));
    }
    m_pending.swap(moved);
    m_read->removeRowAt(at);
}

int ca::rows() const
{
    int n = readRows() - m_deleted;
    for (const Row &r : m_added)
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
    const int at = place(row), c = columnIndex(column);
    if (at < 0 || c < 0)
        return {};
    return cell(at, c);
}

QVariantMap ca::named(const QVariantList &values) const
{
    QVariantMap m;
    for (int c = 0; c < m_columns.size(); ++c)
        m.insert(m_columns[c], values.value(c));
    return m;
}

QVariantMap ca::rowValues(int row) const
{
    const int at = place(row);
    if (at < 0)
        return {};
    const Row *r = whole(at);
    return named(r ? r->current : m_read->rowAt(at));
}

QVariantMap ca::filledValues(int row) const
{
    const int at = place(row);
    const Row *r = at < 0 ? nullptr : whole(at);
    if (at < 0 || (r && r->state == RowState::Added))
        return {};
    return named(r ? r->filled : m_read->rowAt(at));
}

bool ca::setValue(int row, const QString &column, const QVariant &v)
{
    const int at = place(row), c = columnIndex(column);
    if (at < 0 || c < 0)
        return false;
    if (same(cell(at, c), v))
        return true;
    Row &r = editable(at);
    r.current[c] = v;
    if (r.state == RowState::Clean)
        r.state = RowState::Changed;
    emit dataChanged(index(row, c), index(row, c));
    return true;
}

int ca::appendRow(const QVariantMap &values)
{
    fetchAll();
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
    m_added << r;
    endInsertRows();
    return visible;
}

void ca::deleteRow(int row)
{
    const int at = place(row);
    if (at < 0)
        return;
    beginRemoveRows({}, row, row);
    Row &r = editable(at);
    if (r.state == RowState::Added) {
        m_added.removeAt(at - readRows());
    } else {
        if (at < readRows())
            ++m_deleted;
        r.state = RowState::Deleted;
    }
    endRemoveRows();
}

void ca::forgetRow(int row)
{
    const int at = place(row);
    if (at < 0)
        return;
    beginRemoveRows({}, row, row);
    if (at < readRows())
        dropRead(at);
    else
        m_added.removeAt(at - readRows());
    endRemoveRows();
}

ca::RowState ca::state(int row) const
{
    const int at = place(row);
    const Row *r = at < 0 ? nullptr : whole(at);
    return r ? r->state : RowState::Clean;
}

bool ca::hasPending() const
{
    if (!m_pending.empty())
        return true;
    for (const Row &r : m_added)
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
    fetchAll();
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        const int at = it->first;
        Row &r = it->second;
        const RowState was = r.state;
        if (!storeRow(r, error))
            return false;
        if (was == RowState::Deleted) {
            dropRead(at);
            it = m_pending.lower_bound(at);
            continue;
        }
        // The read row takes the values stored.
        for (int c = 0; c < m_columns.size(); ++c)
            if (!same(m_read->value(at, c), r.current[c]))
                m_read->setValue(at, c, r.current[c]);
        it = m_pending.erase(it);
    }
    int visible = readRows() - m_deleted - 1;
    for (int a = 0; a < m_added.size(); ++a) {
        Row &r = m_added[a];
        const RowState was = r.state;
        if (!storeRow(r, error))
            return false;
        if (was == RowState::Deleted) {
            m_added.removeAt(a--);
            continue;
        }
        ++visible;
        if (was == RowState::Added) {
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
    m_pending.clear();
    m_deleted = 0;
    for (int a = int(m_added.size()) - 1; a >= 0; --a) {
        Row &r = m_added[a];
        if (r.state == RowState::Added) {
            m_added.removeAt(a);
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
