/*
 * Holds the rules for operators and their rights over one working copy of yhxxb. fill() reads the
 * table; addOperator() and setRight() then change only the copy, and save() writes it back.
 * deleteOperator() is the exception: it acts on the database at once and then drops the row from
 * the copy. checkNew() and canDelete() only judge their arguments, so callers must ask them before
 * adding or deleting.
 */
#include "shell/operators.h"
#include "core/encrypt.h"
#include "db/session.h"
#include "db/sql.h"

namespace rv::shell {

// Built once, on the first call, and handed out by reference. Each field is at once a column of
// the working copy and the key of a box in the window, so an entry added here needs a matching
// column in yhxxb. A group must name a field listed here, because the window looks up that field's
// box.
const QList<RightSection> &rightSections()
{
    static const QList<RightSection> sections = {
        {QStringLiteral("基础资料"),
         {{QStringLiteral("a1"), QStringLiteral("客户信息"), {}},
          {QStringLiteral("a2"), QStringLiteral("染料信息"), {}},
          {QStringLiteral("a3"), QStringLiteral("辅助材料信息"), {}},
          {QStringLiteral("a4"), QStringLiteral("布料成份"), {}},
          {QStringLiteral("a5"), QStringLiteral("成品颜色"), {}},
          {QStringLiteral("a6"), QStringLiteral("品名管理"), {}},
          {QStringLiteral("a7"), QStringLiteral("本公司信息"), {}}}},
        {QStringLiteral("工艺单管理"),
         {{QStringLiteral("b1"), QStringLiteral("配方管理"), {}},
          {QStringLiteral("b11"), QStringLiteral("新增"), QStringLiteral("b1")},
          {QStringLiteral("b12"), QStringLiteral("删除"), QStringLiteral("b1")},
          {QStringLiteral("b13"), QStringLiteral("修改"), QStringLiteral("b1")},
          {QStringLiteral("b2"), QStringLiteral("工艺单管理"), {}},
          {QStringLiteral("b21"), QStringLiteral("新增"), QStringLiteral("b2")},
          {QStringLiteral("b22"), QStringLiteral("删除"), QStringLiteral("b2")},
          {QStringLiteral("b23"), QStringLiteral("修改"), QStringLiteral("b2")},
          {QStringLiteral("b3"), QStringLiteral("加料/加修单管理"), {}},
          {QStringLiteral("b31"), QStringLiteral("新增"), QStringLiteral("b3")},
          {QStringLiteral("b32"), QStringLiteral("删除"), QStringLiteral("b3")},
          {QStringLiteral("b33"), QStringLiteral("修改"), QStringLiteral("b3")}}},
        {QStringLiteral("数据统计"),
         {{QStringLiteral("c1"), QStringLiteral("材料使用明细"), {}},
          {QStringLiteral("c2"), QStringLiteral("材料使用统计"), {}},
          {QStringLiteral("c3"), QStringLiteral("产量统计"), {}}}},
        {QStringLiteral("系统设置"),
         {{QStringLiteral("o1"), QStringLiteral("用户管理"), {}},
          {QStringLiteral("o2"), QStringLiteral("报表格式修改"), {}, false},
          {QStringLiteral("o3"), QStringLiteral("打印设置"), {}}}},
        {QStringLiteral("出库管理"), {{QStringLiteral("d1"), QStringLiteral("出库管理"), {}}}, true},
    };
    return sections;
}

QStringList subRights(const QString &group)
{
    QStringList out;
    for (const RightSection &s : rightSections())
        for (const RightBox &b : s.boxes)
            if (b.group == group && !group.isEmpty())
                out << b.field;
    return out;
}

Operators::Operators()
{
    m_copy.alias = QStringLiteral("gl_yhxxb");
    m_copy.tableName = QStringLiteral("yhxxb");
    m_copy.whereby = QStringLiteral("order by yhbh");
}

Outcome Operators::fill()
{
    m_copy.setup();
    // Operators are few: the window counts, lists and looks them up all at once.
    QString error;
    if (!m_copy.fill(&error))
        return Outcome::refused(QStringLiteral("读取用户资料失败!\n%1").arg(error));
    // Fetching everything makes the row count final, which callers rely on when they walk the copy
    // by row number.
    m_copy.fetchAll();
    return {};
}

QString Operators::countText(int rows)
{
    return QStringLiteral("共找到 %1 条记录").arg(rows);
}

// The first failing test decides the message: a password of an underscore followed by a quote is
// refused for the underscore. All three texts are trimmed first, so one made of blanks counts as
// missing.
Outcome Operators::checkNew(const QString &codeIn, const QString &nameIn, const QString &passwordIn,
                            const QStringList &listedCodes)
{
    const QString code = codeIn.trimmed(), name = nameIn.trimmed(), pw = passwordIn.trimmed();
    const QString codeBox = QStringLiteral("yhbh"), passwordBox = QStringLiteral("yhmm");
    if (pw.startsWith(QLatin1Char('_')))
        return Outcome::refused(QStringLiteral("密码不能以下划线开头,请重新输入"), passwordBox);
    if (pw.contains(QLatin1Char('\'')))
        return Outcome::refused(QStringLiteral("密码不能有单引号,请重新输入"), passwordBox);
    if (code.contains(QLatin1Char('\'')) || name.contains(QLatin1Char('\'')))
        return Outcome::refused(QStringLiteral("用户编号和名称不能有单引号,请检查!"), codeBox);
    if (code.isEmpty() || name.isEmpty() || pw.isEmpty())
        return Outcome::refused(QStringLiteral("数据没有输入完整,请重新输入!"), codeBox);
    // Case is ignored because addOperator() stores the code in upper case: with ADMIN listed, "
    // admin" is refused as a duplicate.
    for (const QString &c : listedCodes)
        if (c.trimmed().compare(code, Qt::CaseInsensitive) == 0)
            return Outcome::refused(QStringLiteral("相同编号的用户已经存在!"));
    // A password the scrambler cannot keep would never match at login.
    if (!canScramble(pw))
        return Outcome::refused(QStringLiteral("密码须为3到44个英文字母、数字或符号, 不能含有下划线,请重新输入"),
                                passwordBox);
    return {};
}

// Repeats the trimming of checkNew() but none of its tests. The row is given no yhid here; until
// one is read from the database, the operator cannot be deleted or picked for modification.
void Operators::addOperator(const QString &code, const QString &name, const QString &password)
{
    QVariantMap row{{QStringLiteral("yhbh"), code.trimmed().toUpper()},
                    {QStringLiteral("yhmc"), name.trimmed()},
                    {QStringLiteral("yhmm"), encrypt(password.trimmed(), true)}};
    // Every right gets an explicit 0, including those whose box is hidden, so no right column of
    // the new row is left unset.
    for (const RightSection &s : rightSections())
        for (const RightBox &b : s.boxes)
            row.insert(b.field, 0);
    m_copy.appendRow(row);
}

Outcome Operators::canDelete(const QString &code, const QVariant &yhid)
{
    if (code.trimmed() == QLatin1String("ADMIN"))
        return Outcome::refused(QStringLiteral("不能删除管理员！"));
    // An invalid yhid stands for no selected row, and 0 for a row not stored yet; both get the
    // request to select a row.
    if (!yhid.isValid() || yhid.toInt() == 0)
        return Outcome::refused(QStringLiteral("请先在左边表格内选择一行记录!"));
    return {};
}

QString Operators::deleteQuestion(const QString &code)
{
    return QStringLiteral("用户编号:") + code.trimmed() + QStringLiteral("\n\n确实要删除用户吗？");
}

Outcome Operators::deleteOperator(int row)
{
    const QVariant id = m_copy.value(row, QStringLiteral("yhid"));
    int affected = 0;
    QString error;
    // The statement excludes ADMIN itself as well, so the rule holds even if canDelete() was not
    // asked.
    const bool ran = sql::run(session().db(),
                              QStringLiteral("DELETE FROM yhxxb WHERE yhid = :id AND yhbh <> 'ADMIN'"),
                              {{QStringLiteral("id"), id}}, &affected, &error);
    // A statement that runs but deletes nothing, for instance because the row is already gone, is
    // also a refusal. The copy then keeps its row.
    if (!ran || affected < 1)
        return Outcome::refused(QStringLiteral("删除用户失败!\n%1").arg(ran ? QStringLiteral("row not found") : error));
    m_copy.forgetRow(row);
    return Outcome::notice(QStringLiteral("用户已成功删除!"), QStringLiteral("提示"), MsgIcon::Warning);
}

Outcome Operators::save(bool connected)
{
    QString error;
    // The connection flag is tested first, so storeAll() is not attempted without a connection.
    if (!connected || !m_copy.storeAll(&error))
        return Outcome::refused(QStringLiteral("保存数据失败,请稍候再试!"));
    return {};
}

void Operators::setRight(int row, const QString &field, bool on)
{
    m_copy.setValue(row, field, on ? 1 : 0);
    // For b1 this also sets b11, b12 and b13; for b12 the list is empty and only b12 changes,
    // leaving b1 as it was.
    for (const QString &sub : subRights(field))
        m_copy.setValue(row, sub, on ? 1 : 0);
}

} // namespace rv::shell
