/*
 * Holds the state behind the preset dialog and replaces a preset's rows in fljsbN in one
 * transaction. load() fills the stage names, the auxiliaries and, for an edit, the existing lines;
 * add, remove and setAmount then change only the lines in memory. save() runs its checks before
 * the transaction begins, so a refused input never touches the stored rows.
 */
#include "masterdata/preseteditor.h"
#include "core/numtext.h"
#include "db/session.h"
#include "db/sql.h"

#include <QRegularExpression>

namespace rv::masterdata {

using namespace presettable;

namespace {

bool rollBack(QSqlDatabase db)
{
    return sql::run(db, session().sqlDialect().rollbackSql());
}

// Without a row there is no cell to focus, so the column stays empty too.
Outcome refused(const QString &text, int row = -1)
{
    return refusalAt({text}, row, row >= 0 ? kSl : QString());
}

} // namespace

AuxiliaryRows::AuxiliaryRows(QObject *parent)
    : KeyedRows({kBh, kMc, kDw}, {QStringLiteral("型号"), QStringLiteral("中文名"), QStringLiteral("单位")}, parent)
{
}

bool AuxiliaryRows::read(QString *error)
{
    PagedStatement st;
    st.columns = QStringLiteral("clid, bh, mc, dw");
    st.from = QStringLiteral("FROM clxxb WHERE cllb = 1");
    st.order = kClid;
    return start(session().db(), session().sqlDialect(), st, error);
}

PresetLine AuxiliaryRows::line(int row) const
{
    return {key(row), value(row, kBh).toString(), value(row, kMc).toString(), value(row, kDw).toString(), {}};
}

// ---- PresetEditor

PresetEditor::PresetEditor(const PresetName &opened)
    : m_opened{opened.gx.trimmed(), opened.lx.trimmed()}
{
}

QString PresetEditor::caption() const
{
    return isNew() ? QStringLiteral("新增工序类型") : QStringLiteral("修改工序类型");
}

// The reads stop at the first failure, whose message is the one reported. The lines were cleared
// beforehand, so a reload does not append to old ones.
Outcome PresetEditor::load()
{
    m_lines.clear();
    QString error;
    if (!Presets::stages(&m_stages, &error) || !m_auxiliaries.read(&error)
        || (!isNew() && !readLines(m_opened, false, &m_lines, &error)))
        return readFailed(error);
    return {};
}

// A material already present gives back its existing row with its amount untouched, so the caller
// can move there instead.
int PresetEditor::add(int auxiliaryRow)
{
    if (auxiliaryRow < 0 || auxiliaryRow >= m_auxiliaries.fetched())
        return -1;
    PresetLine l = m_auxiliaries.line(auxiliaryRow);
    for (int r = 0; r < m_lines.size(); ++r)
        if (m_lines.at(r).clid.toInt() == l.clid.toInt())
            return r;
    l.sl.clear();
    m_lines.append(l);
    return m_lines.size() - 1;
}

// The line that moves up becomes current: removing row 1 of 3 returns 1, while removing row 2, the
// last, returns -1.
int PresetEditor::remove(int row)
{
    if (row < 0 || row >= m_lines.size())
        return -1;
    m_lines.removeAt(row);
    return row < m_lines.size() ? row : -1;
}

// Empty text is accepted so that the cell can be cleared while typing; nine digits are not.
bool PresetEditor::amountAccepted(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,%1}$").arg(presetAmountDigits));
    return digits.match(text).hasMatch();
}

bool PresetEditor::setAmount(int row, const QString &text)
{
    if (row < 0 || row >= m_lines.size() || !amountAccepted(text))
        return false;
    m_lines[row].sl = text;
    return true;
}

Outcome PresetEditor::save(const QString &stage, const QString &name)
{
    const PresetName target{stage.trimmed(), name.trimmed()};
    if (target.gx.isEmpty() || target.lx.isEmpty())
        return refused(QStringLiteral("没有输入工序或类型名称,请检查!"));
    // An edit moved onto another existing preset is refused too: the two
    // would be merged into one.
    if (isNew() || !(target == m_opened)) {
        // Saving an edit under its own name skips this count, since it would find the preset's own
        // rows. Both names are trimmed, so added blanks at the ends do not count as a rename.
        int n = 0;
        QString err;
        if (!Presets::count(target, &n, &err))
            return refused(QStringLiteral("保存数据失败!\n") + err);
        if (n > 0)
            return refused(target.gx + QStringLiteral(" 的类型 ") + target.lx
                                   + QStringLiteral(" 已存在,不能重复!\n请输入一个不重复的类型名称!"));
    }
    // An amount of 0 is refused as well, and the row goes back in the outcome so that its amount
    // can be corrected.
    for (int r = 0; r < m_lines.size(); ++r)
        if (numberOf(m_lines.at(r).sl) <= Decimal(0))
            return refused(QStringLiteral("数量列必须全部填写!"), r);
    // A preset exists only through its rows: without lines nothing would be stored.
    if (m_lines.isEmpty())
        return refused(QStringLiteral("没有选择辅助材料,数据未保存!"));

    QSqlDatabase db = session().db();
    if (!sql::run(db, session().sqlDialect().beginSql()))
        return refused(QStringLiteral("保存数据失败!"));
    // Deletes under the opened name while the inserts below use the target, which is how a rename
    // moves the rows. Each failure from here on rolls back, so the old preset survives.
    if (!isNew()
        && !sql::run(db, QStringLiteral("DELETE FROM fljsbN WHERE ") + kPairWhere, pairParams(m_opened))) {
        rollBack(db);
        return refused(QStringLiteral("更新数据失败,数据未保存!"));
    }
    for (const PresetLine &l : std::as_const(m_lines)) {
        const QVariantMap row{{kClid, l.clid}, {kGx, target.gx}, {kLx, target.lx}, {kSl, clTrim(l.sl)}};
        if (!sql::run(db, QStringLiteral("INSERT INTO fljsbN (clid, gx, lx, sl) VALUES (:clid, :gx, :lx, :sl)"),
                      row)) {
            rollBack(db);
            return refused(QStringLiteral("保存数据失败!"));
        }
    }
    if (!session().sqlDialect().commit(db)) {
        rollBack(db);
        return refused(QStringLiteral("保存数据失败!"));
    }
    // Set only once the commit has succeeded, so saved() never reports rows that were rolled back.
    m_saved = true;
    return Outcome::notice(QStringLiteral("数据已成功保存!"), QStringLiteral("已完成"), MsgIcon::Information);
}

} // namespace rv::masterdata
