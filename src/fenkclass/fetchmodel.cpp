#include "fenkclass/fetchmodel.h"

#include "db/dialect.h"
#include "db/sql.h"
#include "fenkclass/tfrom.h"

#include <QApplication>
#include <QSqlRecord>

namespace rv {

QString PagedStatement::select() const
{
    return QStringLiteral("SELECT ") + columns + QLatin1Char(' ') + from;
}

bool aggregateRow(QSqlDatabase db, const PagedStatement &st, const QString &aggregates, QList<QVariant> *row,
                  QString *error)
{
    row->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!sql::exec(q, QStringLiteral("SELECT ") + aggregates + QLatin1Char(' ') + st.from, st.params, error))
        return false;
    if (q.next())
        for (int c = 0; c < q.record().count(); ++c)
            row->append(q.value(c));
    return true;
}

bool streamRows(QSqlDatabase db, const Dialect &dialect, const PagedStatement &st,
                const std::function<bool(const QSqlQuery &)> &each, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QVariantMap params = st.params;
    params.insert(QStringLiteral("pageskip"), 0);
    if (!sql::exec(q, dialect.pageSql(st.select(), st.order, false), params, error))
        return false;
    while (q.next())
        if (!each(q))
            break;
    return true;
}

FetchModel::FetchModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

bool FetchModel::start(QSqlDatabase db, const Dialect &dialect, PagedStatement st, QString *error)
{
    beginResetModel();
    m_db = db;
    m_dialect = &dialect;
    m_st = std::move(st);
    m_rows.clear();
    m_skip = 0;
    m_atEnd = false;
    const bool ok = readPage(m_pageRows, error);
    if (!ok) {
        m_rows.clear();
        m_atEnd = true;
    }
    endResetModel();
    return ok;
}

void FetchModel::clear()
{
    beginResetModel();
    m_st = {};
    m_rows.clear();
    m_skip = 0;
    m_atEnd = true;
    endResetModel();
}

void FetchModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_st = {};
    m_rows = std::move(rows);
    m_skip = m_rows.size();
    m_atEnd = true;
    endResetModel();
}

QVariant FetchModel::value(int row, int position) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).value(position);
}

void FetchModel::setValue(int row, int position, const QVariant &v)
{
    if (row < 0 || row >= m_rows.size() || position < 0 || position >= m_rows.at(row).size())
        return;
    m_rows[row][position] = v;
}

void FetchModel::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    --m_skip;
    endRemoveRows();
}

bool FetchModel::fetchTo(int row)
{
    while (row >= m_rows.size() && !m_atEnd)
        fetchMore();
    return row >= 0 && row < m_rows.size();
}

void FetchModel::fetchAll()
{
    if (!m_atEnd)
        appendPage(-1);
}

void FetchModel::appendPage(int rows)
{
    // Read aside, then inserted in one step.
    QList<Row> held;
    std::swap(held, m_rows);
    readPage(rows, nullptr);
    QList<Row> more;
    std::swap(more, m_rows);
    m_rows = std::move(held);
    if (more.isEmpty())
        return;
    const int before = int(m_rows.size());
    beginInsertRows({}, before, before + int(more.size()) - 1);
    m_rows.append(std::move(more));
    endInsertRows();
}

int FetchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

bool FetchModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void FetchModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    // Pages grow with what is held, so that reading far costs a few statements.
    appendPage(qMax(m_pageRows, int(m_rows.size() / 2)));
}

FetchModel::Row FetchModel::rowOf(const QSqlQuery &q) const
{
    Row r;
    const int n = q.record().count();
    r.reserve(n);
    for (int c = 0; c < n; ++c)
        r.append(q.value(c));
    return r;
}

bool FetchModel::readPage(int rows, QString *error)
{
    if (!m_dialect || m_st.isEmpty()) {
        m_atEnd = true;
        return true;
    }
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    QVariantMap params = m_st.params;
    params.insert(QStringLiteral("pageskip"), m_skip);
    if (rows >= 0)
        params.insert(QStringLiteral("pagerows"), rows);
    if (!sql::exec(q, m_dialect->pageSql(m_st.select(), m_st.order, rows >= 0), params, error)) {
        m_atEnd = true;
        return false;
    }
    int n = 0;
    while (q.next()) {
        m_rows.append(rowOf(q));
        ++n;
    }
    m_skip += n;
    if (rows < 0 || n < rows)
        m_atEnd = true;
    return true;
}

BusyScope::BusyScope(QWidget *window, const QString &text)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tfrom::waitwindow(text);
    if (window && window->isVisible())
        window->window()->repaint();
}

BusyScope::~BusyScope()
{
    tfrom::waitwindow(QString());
    QApplication::restoreOverrideCursor();
}

} // namespace rv
