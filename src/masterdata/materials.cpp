/*
 * Keeps the two classes of material in clxxb, dyes (cllb 0) and auxiliaries (cllb 1), with one
 * class whose kind, set at construction, picks the filter, columns, captions and save path. Edits
 * gather in the working copy m_copy and reach the database only through save. A save reads all
 * rows, asks whether formula lines use the stored rows it is about to drop, deletes those rows,
 * then fills in missing texts and checks the rest before store. That order matters: the drop
 * checks must pass for every row before the first row is deleted.
 */
#include "masterdata/materials.h"
#include "core/forms.h"
#include "core/dbtext.h"

#include <QPersistentModelIndex>

namespace rv::masterdata {

namespace {

const QString bh1 = QStringLiteral("bh1"), bh = QStringLiteral("bh"), mc = QStringLiteral("mc"),
              jc = QStringLiteral("jc"), dw = QStringLiteral("dw"), bz = QStringLiteral("bz"),
              cllb = QStringLiteral("cllb");

QString usageFailedText()
{
    return QStringLiteral("无法查询配方用料,不能删除!");
}

} // namespace

// The number in each where clause equals the MaterialKind value that addRow writes to cllb, so a
// new row belongs to the list it was added in. Keep the two in step.
Materials::Materials(MaterialKind kind)
    : GridList(kind == MaterialKind::Dye ? QStringLiteral("clxxb_gl") : QStringLiteral("flxxb_gl"),
               QStringLiteral("clxxb"),
               kind == MaterialKind::Dye ? QStringLiteral("where cllb = 0 order by bh1, bh")
                                         : QStringLiteral("where cllb = 1 order by bh1, bh"))
    , m_kind(kind)
{
}

QString Materials::formName() const
{
    return dyes() ? forms::Dyes : forms::Auxiliaries;
}

QString Materials::caption(bool choose) const
{
    if (dyes())
        return choose ? QStringLiteral("选择染料") : QStringLiteral("染料信息表");
    return QStringLiteral("辅料信息表");
}

QString Materials::rightField() const
{
    return dyes() ? QStringLiteral("a2") : QStringLiteral("a3");
}

QStringList Materials::shownColumns() const
{
    if (dyes())
        return {bh1, bh, mc, jc, dw, bz};
    return {bh1, mc, dw, bz};
}

QString Materials::columnCaption(const QString &column) const
{
    static const QHash<QString, QString> captions{{bh1, QStringLiteral("编号")}, {bh, QStringLiteral("型号")},
                                                  {mc, QStringLiteral("中文名")}, {jc, QStringLiteral("简称")},
                                                  {dw, QStringLiteral("单位")}, {bz, QStringLiteral("备注")}};
    return captions.value(column);
}

QStringList Materials::upperColumns() const
{
    return {dyes() ? bh : mc};
}

bool Materials::isMarker(const QString &model)
{
    const QString m = model.trimmed();
    return m == QLatin1String("*") || m == QLatin1String("-");
}

bool Materials::lockedRow(int row) const
{
    return dyes() && row >= 0 && isMarker(text(row, bh));
}

// With one single-byte letter followed by eight double-byte characters (17 columns), the result is
// the letter and seven characters, 15 columns.
QString Materials::modelFromName(const QString &name)
{
    return dbLeft(name.trimmed(), 16);
}

bool Materials::usageCount(const QVariant &clid, int *count, QString *error)
{
    return countRows(QStringLiteral("SELECT COUNT(*) AS n FROM pfmxb WHERE clid = :clid"),
                     {{QStringLiteral("clid"), clid}}, count, error);
}

// Auxiliaries are also found by bh and jc, although their list does not show those columns.
QStringList Materials::searchValues(int row) const
{
    return {text(row, bh), text(row, mc), text(row, jc), text(row, bz), text(row, bh1)};
}

// addRow leaves bh empty, so without this a new row would vanish from the list while a find text
// is set.
bool Materials::keptInView(int row) const
{
    return trimmed(row, bh).isEmpty();
}

// The preset unit does not keep an untouched row alive: neither save path looks at dw when it
// decides which rows to drop.
int Materials::addRow()
{
    return m_copy.appendRow({{cllb, int(m_kind)}, {dw, dyes() ? QStringLiteral("g") : QStringLiteral("Kg")}});
}

QString Materials::usageLabel() const
{
    return dyes() ? QStringLiteral("染料:") : QStringLiteral("辅料名称:");
}

// A negative row gives an ok outcome and leaves the question unset. Only stored rows are counted
// in pfmxb, and a count that cannot be read refuses the delete just as a use does.
Outcome Materials::checkDelete(int row, QString *question) const
{
    if (row < 0)
        return {};
    const QString model = trimmed(row, bh);
    if (dyes() && model == QLatin1String("*"))
        return {QStringLiteral("*号行用于在配方内分步，不能删除")};
    if (dyes() && model == QLatin1String("-"))
        return {QStringLiteral("-号行用于在配方内划横线，不能删除")};
    if (stored(row)) {
        int used = 0;
        if (!usageCount(key(row), &used))
            return {usageFailedText()};
        if (used > 0)
            return {usageLabel() + model + QStringLiteral("\n\n已经在配中使用,不能删除!")};
    }
    *question = deleteQuestion(QStringLiteral("型号:"), model);
    return {};
}

Outcome Materials::dropCheck(int row) const
{
    if (!stored(row))
        return {};
    int used = 0;
    if (!usageCount(key(row), &used))
        return {usageFailedText()};
    // The working cells may have been blanked by now, so the message names the material by its
    // stored model.
    if (used > 0)
        return {usageLabel() + storedValues(row).value(bh).toString().trimmed()
                + QStringLiteral("\n\n已经在配中使用,不能删除!")};
    return {};
}

Outcome Materials::save(int currentRow)
{
    // The checks and the drops cover every row.
    m_copy.fetchAll();
    return dyes() ? saveDyes(currentRow) : saveAuxiliaries(currentRow);
}

Outcome Materials::saveDyes(int currentRow)
{
    // The deletions below shift row numbers; the persistent index follows the current row. If row
    // 2 goes, a current row 5 becomes 4; if the current row itself goes, the index turns invalid
    // and store gets -1.
    const QPersistentModelIndex current = m_copy.index(currentRow, 0);
    auto empty = [this](int r) {
        return trimmed(r, bh).isEmpty() && trimmed(r, mc).isEmpty() && trimmed(r, bh1).isEmpty();
    };
    // A stored dye that formula lines use is never dropped.
    for (int r = 0; r < m_copy.rows(); ++r)
        if (empty(r))
            if (Outcome n = dropCheck(r); !n.ok)
                return refusalAt(n, r, bh);
    // Going backwards keeps the numbers of the rows still to be visited unchanged by each
    // deletion.
    for (int r = m_copy.rows() - 1; r >= 0; --r)
        if (empty(r))
            m_copy.deleteRow(r);
    // Marker rows need their name like any other row, but a stored one left
    // as it was is not checked: its cells are read-only while editing, so a
    // refusal could not be put right. They need no unit.
    QList<bool> checked;
    // Taken after the deletions, so that the list lines up with the rows, and before the marker
    // texts are filled in, because setValue could turn a clean stored marker into a changed one
    // and subject it to the check.
    for (int r = 0; r < m_copy.rows(); ++r)
        checked << (!isMarker(text(r, bh)) || m_copy.state(r) != ca::RowState::Clean);
    // Marker rows take the texts they are known by: the divider its number
    // "*", the separator its number and name "-".
    for (int r = 0; r < m_copy.rows(); ++r) {
        const QString model = trimmed(r, bh);
        if (!isMarker(model))
            continue;
        if (trimmed(r, bh1).isEmpty())
            m_copy.setValue(r, bh1, model);
        // Only the separator gets a name here. A new "*" row without one is refused by the next
        // loop.
        if (model == QLatin1String("-") && trimmed(r, mc).isEmpty())
            m_copy.setValue(r, mc, model);
    }
    for (int r = 0; r < m_copy.rows(); ++r) {
        const bool model = !trimmed(r, bh).isEmpty(), name = !trimmed(r, mc).isEmpty();
        if (checked.at(r) && (model != name || trimmed(r, bh1).isEmpty()))
            return refusalAt({QStringLiteral("数据输入不完整,型号和中文名必须都输入!")}, r, bh);
    }
    for (int r = 0; r < m_copy.rows(); ++r)
        if (!isMarker(text(r, bh)) && trimmed(r, dw).isEmpty())
            return refusalAt({QStringLiteral("型号:") + trimmed(r, bh) + QStringLiteral("\n\n没有输入单位!")}, r, dw);
    return store(current.isValid() ? current.row() : -1, saveFailedText());
}

Outcome Materials::saveAuxiliaries(int currentRow)
{
    const QPersistentModelIndex current = m_copy.index(currentRow, 0);
    // Stricter than for dyes: one blank among name and number is enough to drop the row, so a row
    // with a name but no number is deleted, not refused.
    auto incomplete = [this](int r) { return trimmed(r, mc).isEmpty() || trimmed(r, bh1).isEmpty(); };
    for (int r = 0; r < m_copy.rows(); ++r)
        if (incomplete(r))
            if (Outcome n = dropCheck(r); !n.ok)
                return refusalAt(n, r, mc);
    for (int r = m_copy.rows() - 1; r >= 0; --r)
        if (incomplete(r))
            m_copy.deleteRow(r);
    for (int r = 0; r < m_copy.rows(); ++r) {
        if (!trimmed(r, dw).isEmpty())
            continue;
        // The model the row has, or the one the save would give it.
        const QString model = trimmed(r, bh).isEmpty() ? modelFromName(text(r, mc)) : trimmed(r, bh);
        return refusalAt({QStringLiteral("辅料名称:") + model + QStringLiteral("\n\n没有输入单位!")}, r, dw);
    }
    // Runs after the unit check, so a refused save has not filled in any model. A model already
    // present is kept, even when the name has changed since.
    for (int r = 0; r < m_copy.rows(); ++r)
        if (trimmed(r, bh).isEmpty())
            m_copy.setValue(r, bh, modelFromName(text(r, mc)));
    return store(current.isValid() ? current.row() : -1, saveFailedText());
}

} // namespace rv::masterdata
