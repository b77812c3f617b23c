/*
 * Puts the rules for customers on top of MasterList's working copy: which columns are shown and
 * searched, which rows are live, and when a customer may go. Deleting takes two calls, checkDelete
 * to refuse or to phrase the question and markDeleted to change the copy, and save then hands the
 * rows to store. Both checkDelete and save count the formulas in pfxxb, since a stored customer
 * that a formula names must stay.
 */
#include "masterdata/customers.h"

#include <QPersistentModelIndex>

namespace rv::masterdata {

using namespace customerfields;

const QHash<QString, QString> &customerfields::captions()
{
    static const QHash<QString, QString> c{
        {khbh, QStringLiteral("客户编号")}, {khmc, QStringLiteral("客户名称")}, {QStringLiteral("lxr"), QStringLiteral("联系人")},
        {QStringLiteral("dz"), QStringLiteral("地址")}, {QStringLiteral("dh"), QStringLiteral("电话")},
        {QStringLiteral("sj"), QStringLiteral("手机")}, {QStringLiteral("cz"), QStringLiteral("传真")},
        {QStringLiteral("http"), QStringLiteral("网址")}, {QStringLiteral("email"), QStringLiteral("Email")},
        {QStringLiteral("bz"), QStringLiteral("备注")}};
    return c;
}

namespace {

const QString del = QStringLiteral("del");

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
    // The first seven detail fields, khbh to cz, so reordering detailFields also changes the
    // browse list.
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
    // A null or empty del reads as 0, so such a row counts as live.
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

Outcome Customers::checkDelete(int row, QString *question) const
{
    if (row < 0)
        return {};
    // A row not yet stored has no key that a formula could hold, so it skips the count.
    if (stored(row)) {
        int used = 0;
        if (!formulaCount(key(row), &used))
            return {usageFailedText()};
        if (used > 0)
            return usedRefusal(text(row, khmc));
    }
    *question = deleteQuestion(QStringLiteral("客户名称:"), text(row, khmc));
    return {};
}

int Customers::markDeleted(int row)
{
    // A row added in this opening leaves the working copy: the next one
    // takes its place.
    int from = row + 1;
    // A dropped row lets the next one slide into its number; a marked row keeps its place. With
    // live rows 0, 1 and 2, dropping row 1 returns 1, marking it returns 2.
    if (m_copy.state(row) == ca::RowState::Added) {
        m_copy.deleteRow(row);
        from = row;
    } else {
        m_copy.setValue(row, del, 1);
    }
    setFindText(QString());
    int last = -1;
    for (int r = 0; held(r); ++r) {
        if (!rowShown(r))
            continue;
        if (r >= from)
            return r;
        last = r;
    }
    return last;
}

Outcome Customers::save(int currentRow)
{
    // The checks and the drops cover every row.
    m_copy.fetchAll();
    // Persistent, because the drops below shift the row numbers. It turns invalid when the current
    // row itself is dropped, and store then gets -1.
    const QPersistentModelIndex current = m_copy.index(currentRow, 0);
    auto incomplete = [this](int r) { return trimmed(r, khbh).isEmpty() || trimmed(r, khmc).isEmpty(); };
    // This loop only looks. A refusal here comes before a row is dropped or marked, so the copy
    // keeps what was typed.
    for (int r = 0; r < m_copy.rows(); ++r) {
        if (!incomplete(r) || !stored(r) || !listed(r))
            continue;
        int used = 0;
        if (!formulaCount(key(r), &used))
            return refusalAt({usageFailedText()}, r, khbh);
        // The stored name is quoted, as the typed one may be blank.
        if (used > 0)
            return refusalAt(usedRefusal(storedValues(r).value(khmc).toString()), r, khbh);
    }
    // Backwards, so that deleting row r leaves the numbers of the rows still to visit unchanged.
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

} // namespace rv::masterdata
