#include "masterdata/customers.h"
#include "db/session.h"
#include "db/sql.h"

#include <QPersistentModelIndex>

namespace rv::masterdata {

namespace {

const QString khbh = QStringLiteral("khbh"), khmc = QStringLiteral("khmc"), del = QStringLiteral("del");

const QHash<QString, QString> &captions()
{
    static const QHash<QString, QString> c{
        {khbh, QStringLiteral("客户编号")}, {khmc, QStringLiteral("客户名称")}, {QStringLiteral("lxr"), QStringLiteral("联系人")},
        {QStringLiteral("dz"), QStringLiteral("地址")}, {QStringLiteral("dh"), QStringLiteral("电话")},
        {QStringLiteral("sj"), QStringLiteral("手机")}, {QStringLiteral("cz"), QStringLiteral("传真")},
        {QStringLiteral("http"), QStringLiteral("网址")}, {QStringLiteral("email"), QStringLiteral("Email")},
        {QStringLiteral("bz"), QStringLiteral("备注")}};
    return c;
}

QString usageFailedText()
{
    return QStringLiteral("无法查询配方客户,不能删除!");
}

} // namespace

Customers::Customers()
    : MasterList(QStringLiteral("khxxb_gl"), QStringLiteral("khxxb"), QStringLiteral("where del = 0 order by khbh"))
{
}

QStringList Customers::detailFields()
{
    return {khbh, khmc, QStringLiteral("lxr"), QStringLiteral("dz"), QStringLiteral("dh"), QStringLiteral("sj"),
            QStringLiteral("cz"), QStringLiteral("http"), QStringLiteral("email")};
}

QString Customers::fieldCaption(const QString &field)
{
    return captions().value(field);
}

QStringList Customers::listColumns()
{
    return detailFields().mid(0, 7);
}

bool Customers::formulaCount(const QVariant &khid, int *count, QString *error)
{
    return countRows(QStringLiteral("SELECT COUNT(*) AS n FROM pfxxb WHERE khid = :khid"),
                     {{QStringLiteral("khid"), khid}}, count, error);
}

QStringList Customers::searchValues(int row) const
{
    QStringList v;
    for (const char *f : {"khbh", "khmc", "lxr", "dz", "dh", "sj", "cz", "bz"})
        v << text(row, QLatin1String(f));
    return v;
}

bool Customers::listed(int row) const
{
    return m_copy.value(row, del).toInt() == 0;
}

bool Customers::keptInView(int row) const
{
    // The customer being added stays in the lists while it is typed.
    return m_copy.state(row) == ca::RowState::Added;
}

int Customers::addRow()
{
    return m_copy.appendRow({{del, 0}});
}

Outcome Customers::usedRefusal(const QString &name) const
{
    return {QStringLiteral("此客户:") + name.trimmed() + QStringLiteral("\n\n已在配方中使用,不能删除!")};
}

DeleteCheck Customers::checkDelete(int row) const
{
    DeleteCheck c;
    if (row < 0)
        return c;
    if (stored(row)) {
        int used = 0;
        if (!formulaCount(key(row), &used)) {
            c.refusal.text = usageFailedText();
            return c;
        }
        if (used > 0) {
            c.refusal = usedRefusal(text(row, khmc));
            return c;
        }
    }
    c.question = deleteQuestion(QStringLiteral("客户名称:"), text(row, khmc));
    return c;
}

int Customers::markDeleted(int row)
{
    // A row added in this opening leaves the working copy: the next one
    // takes its place.
    int from = row + 1;
    if (m_copy.state(row) == ca::RowState::Added) {
        m_copy.deleteRow(row);
        from = row;
    } else {
        m_copy.setValue(row, del, 1);
    }
    setFindText(QString());
    int last = -1;
    for (int r = 0; r < m_copy.rows(); ++r) {
        if (!rowShown(r))
            continue;
        if (r >= from)
            return r;
        last = r;
    }
    return last;
}

SaveOutcome Customers::save(int currentRow)
{
    const QPersistentModelIndex current = m_copy.index(currentRow, 0);
    auto incomplete = [this](int r) { return trimmed(r, khbh).isEmpty() || trimmed(r, khmc).isEmpty(); };
    for (int r = 0; r < m_copy.rows(); ++r) {
        if (!incomplete(r) || !stored(r) || !listed(r))
            continue;
        int used = 0;
        if (!formulaCount(key(r), &used))
            return {false, {usageFailedText()}, r, khbh};
        if (used > 0)
            return {false, usedRefusal(storedValues(r).value(khmc).toString()), r, khbh};
    }
    for (int r = m_copy.rows() - 1; r >= 0; --r) {
        if (!incomplete(r))
            continue;
        if (!stored(r)) {
            m_copy.deleteRow(r);
            continue;
        }
        // A stored customer is marked, and keeps its code and name.
        const QVariantMap was = storedValues(r);
        m_copy.setValue(r, khbh, was.value(khbh));
        m_copy.setValue(r, khmc, was.value(khmc));
        m_copy.setValue(r, del, 1);
    }
    return store(current.isValid() ? current.row() : -1,
                 QStringLiteral("保存数据失败,请检查是否存在重复的客户编号!"));
}

CustomerChoice::CustomerChoice(QObject *parent)
    : QAbstractTableModel(parent)
{
}

bool CustomerChoice::read(QString *error)
{
    QList<QVariantMap> rows;
    if (!sql::rows(session().db(), QStringLiteral("SELECT khid, khbh, khmc, lxr FROM khxxb WHERE del = 0 ORDER BY khbh"),
                   {}, &rows, error))
        return false;
    beginResetModel();
    m_rows = rows;
    endResetModel();
    return true;
}

QVariant CustomerChoice::key(int row) const
{
    return row < 0 || row >= m_rows.size() ? QVariant(0) : m_rows[row].value(QStringLiteral("khid"));
}

bool CustomerChoice::shown(int row) const
{
    const QVariantMap &r = m_rows[row];
    return findMatches({r.value(khbh).toString(), r.value(khmc).toString(), r.value(QStringLiteral("lxr")).toString()},
                       m_find);
}

int CustomerChoice::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CustomerChoice::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant CustomerChoice::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    static const char *cols[] = {"khbh", "khmc", "lxr"};
    return m_rows[index.row()].value(QLatin1String(cols[index.column()])).toString();
}

QVariant CustomerChoice::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *cols[] = {"khbh", "khmc", "lxr"};
    return section >= 0 && section < 3 ? captions().value(QLatin1String(cols[section])) : QVariant();
}

} // namespace rv::masterdata
