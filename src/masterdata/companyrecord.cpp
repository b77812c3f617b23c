/*
 * Narrows a ca adapter over bgsxxb to text access on its row 0. fill() reads, setValue() changes
 * the adapter's copy, and save() stores the changes unless discard() drops them. An empty Outcome
 * means success.
 */
#include "masterdata/companyrecord.h"

namespace rv::masterdata {

// The name is also the column name used for value(), setValue() and the width lookup, so it must
// match bgsxxb.
const QList<CompanyRecord::Field> &CompanyRecord::lineFields()
{
    static const QList<Field> fields = {
        {QStringLiteral("gsmc"), QStringLiteral("公司名称")}, {QStringLiteral("lxr"), QStringLiteral("联系人")},
        {QStringLiteral("dz"), QStringLiteral("地址")},       {QStringLiteral("dh"), QStringLiteral("电话")},
        {QStringLiteral("cz"), QStringLiteral("传真")},       {QStringLiteral("http"), QStringLiteral("网址")},
        {QStringLiteral("email"), QStringLiteral("Email")},
    };
    return fields;
}

CompanyRecord::CompanyRecord()
{
    m_copy.alias = QStringLiteral("bgsxxb_gl");
    m_copy.tableName = QStringLiteral("bgsxxb");
}

Outcome CompanyRecord::fill()
{
    // setup() comes before the adapter's fill and relies on the alias and table name set in the
    // constructor.
    m_copy.setup();
    QString err;
    if (!m_copy.fill(&err))
        return {QStringLiteral("读取公司资料失败!\n%1").arg(err)};
    return {};
}

Outcome CompanyRecord::save()
{
    QString err;
    if (!m_copy.storeAll(&err))
        return {QStringLiteral("数据保存失败!\n%1").arg(err)};
    return {};
}

// Empty text can mean an empty field or no row at all; hasRow() tells which.
QString CompanyRecord::value(const QString &field) const
{
    return hasRow() ? m_copy.value(0, field).toString() : QString();
}

void CompanyRecord::setValue(const QString &field, const QString &v)
{
    if (hasRow())
        m_copy.setValue(0, field, v);
}

} // namespace rv::masterdata
