/*
 * Edits the material lines of one stage on a private copy and exposes them to a view as a table.
 * The constructor copies the caller's lines, readMaterials loads the list that findMaterials and
 * add index into, and setBasic and setFactor store typed text and renew that line's amount. The
 * caller's list changes only in applyTo, which does not run check itself, so check has to come
 * first. StageLineModel holds a reference to the StageLine, which must outlive it, and its reset
 * has to follow add or remove.
 */
#include "sheets/stageline.h"

#include "core/numtext.h"
#include "db/sql.h"
#include "sheets/quantities.h"

#include <QRegularExpression>

namespace rv::sheets {

namespace {
// Compared with the whole stage text in recompute, so a longer title that merely contains these
// characters takes the auxiliary formula.
const QString kOther = QStringLiteral("其它材料");
}

StageLine::StageLine(const QString &stageText, const StageLines &callerLines, const QString &weight,
                             int kind)
    : m_stage(stageText)
    , m_weight(weight)
    , m_kind(kind)
{
    for (const SheetLine &l : callerLines)
        m_lines << edited(l);
}

// Used both on the way in and on the way out. A SheetLine field not copied here falls back to its
// default and is lost to the caller after applyTo.
SheetLine StageLine::edited(const SheetLine &from)
{
    SheetLine l;
    l.clid = from.clid;
    l.clbh1 = from.clbh1;
    l.clbh = from.clbh;
    l.clmc = from.clmc;
    l.dw = from.dw;
    l.jbyl = from.jbyl;
    l.zk = from.zk;
    l.scyl = from.scyl;
    return l;
}

bool StageLine::offersDyes() const
{
    return m_stage.contains(QStringLiteral("加")) || m_stage.contains(QStringLiteral("辅助工艺"));
}

// Empties the list before the query, so indexes obtained from an earlier read must not be used
// afterwards.
bool StageLine::readMaterials(QSqlDatabase db, QString *error)
{
    m_materials.clear();
    if (offersDyes())
        return sql::rows(db, QStringLiteral("SELECT * FROM clxxb ORDER BY bh1"), {}, &m_materials, error);
    return sql::rows(db, QStringLiteral("SELECT * FROM clxxb WHERE cllb = :cllb ORDER BY bh1"),
                     {{QStringLiteral("cllb"), int(MaterialClass::Auxiliary)}}, &m_materials, error);
}

// The three fields are joined without a separator, so a match may span two of them: bh1 "A1" with
// bh "B2" is found by "1b". Empty text matches every material of the class. Without dyes cls is
// ignored, because the query has already limited the list.
QList<int> StageLine::findMaterials(const QString &text, MaterialClass cls) const
{
    const QString t = text.trimmed().toUpper();
    const bool byClass = offersDyes();
    QList<int> out;
    for (int i = 0; i < m_materials.size(); ++i) {
        const QVariantMap &m = m_materials.at(i);
        if (byClass && m.value(QStringLiteral("cllb")).toInt() != int(cls))
            continue;
        const QString joined = (m.value(QStringLiteral("bh1")).toString() + m.value(QStringLiteral("bh")).toString()
                                + m.value(QStringLiteral("mc")).toString())
                                   .toUpper();
        if (t.isEmpty() || joined.contains(t))
            out << i;
    }
    return out;
}

// Takes an index into materials(), not a position in a filtered list. The new line has factor "1"
// and no amounts; its production amount stays empty until setBasic or setFactor runs.
bool StageLine::add(int material)
{
    if (material < 0 || material >= m_materials.size())
        return false;
    const QVariantMap &m = m_materials.at(material);
    const qint64 clid = m.value(QStringLiteral("clid")).toLongLong();
    const QString bh1 = m.value(QStringLiteral("bh1")).toString();
    // The same material: its key, or its number where a line carries no key.
    for (const SheetLine &l : m_lines) {
        if (l.clid > 0 ? l.clid == clid : l.clbh1 == bh1)
            return false;
    }
    SheetLine l;
    l.clid = clid;
    l.clbh1 = bh1;
    l.clbh = m.value(QStringLiteral("bh")).toString();
    l.clmc = m.value(QStringLiteral("mc")).toString();
    l.dw = m.value(QStringLiteral("dw")).toString();
    l.jbyl.clear();
    l.scyl.clear();
    l.zk = QStringLiteral("1");
    m_lines << l;
    return true;
}

void StageLine::remove(int line)
{
    if (line >= 0 && line < m_lines.size())
        m_lines.removeAt(line);
}

void StageLine::setBasic(int line, const QString &text)
{
    if (line < 0 || line >= m_lines.size())
        return;
    m_lines[line].jbyl = text;
    recompute(line);
}

void StageLine::setFactor(int line, const QString &text)
{
    if (line < 0 || line >= m_lines.size())
        return;
    m_lines[line].zk = text;
    recompute(line);
}

// Runs only for the line being edited, so untouched lines keep the production amount the caller
// supplied.
void StageLine::recompute(int line)
{
    if (line < 0 || line >= m_lines.size())
        return;
    SheetLine &l = m_lines[line];
    const Decimal w = weightOf(m_weight);
    l.scyl = m_stage == kOther ? otherAmount(l.jbyl, l.zk, w) : auxAmount(l.jbyl, l.zk, w);
}

void StageLine::applyTo(StageLines &caller) const
{
    caller.clear();
    for (const SheetLine &l : m_lines)
        caller << edited(l);
}

// Limits characters and length, not the form of a number: empty text and "-5" pass, nine digits do
// not. Negative values are left to check.
bool StageLine::basicAccepted(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[0-9 +\\-.]{0,8}$"));
    return re.match(text).hasMatch();
}

Outcome negativeRefusal(bool factor)
{
    return factor ? Outcome(QStringLiteral("折扣不能是负数,请重新输入!"))
                  : Outcome(QStringLiteral("用量不能是负数,请重新输入!"));
}

// Stops at the first offending line and looks at the basic amount before the factor. Zero passes,
// since only values below it are refused.
Outcome StageLine::check() const
{
    // A negative amount or factor would take material back out of the bath.
    for (int i = 0; i < m_lines.size(); ++i) {
        const bool basic = numberOf(m_lines.at(i).jbyl) < Decimal(0);
        if (basic || numberOf(m_lines.at(i).zk) < Decimal(0)) {
            Outcome o = negativeRefusal(!basic);
            o.focus = QStringLiteral("lines");
            o.row = i;
            o.column = basic ? QStringLiteral("jbyl") : QStringLiteral("zk");
            return o;
        }
    }
    return {};
}

// --- Line list

StageLineModel::StageLineModel(StageLine &edit, QObject *parent)
    : QAbstractTableModel(parent)
    , m_edit(edit)
{
}

int StageLineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_edit.lines().size());
}

int StageLineModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StageLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const SheetLine &l = m_edit.lines().at(index.row());
    switch (index.column()) {
    case Number: return l.clbh1;
    case Model: return l.clbh;
    case Name: return l.clmc;
    case Unit: return l.dw;
    case Basic: return l.jbyl;
    case Factor: return l.zk;
    case Amount: return l.scyl;
    default: return {};
    }
}

QVariant StageLineModel::headerData(int section, Qt::Orientation o, int role) const
{
    // The order must follow the Column enum, because a section number is used directly as the
    // index here.
    static const QStringList captions = {QStringLiteral("编号"),     QStringLiteral("型号"),
                                         QStringLiteral("中文名"),   QStringLiteral("单位"),
                                         QStringLiteral("基本用量"), QStringLiteral("折扣"),
                                         QStringLiteral("生产用量")};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions.size())
        return captions.at(section);
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags StageLineModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == Basic || index.column() == Factor)
        f |= Qt::ItemIsEditable;
    return f;
}

// Accepts the two columns that flags marks as editable; the two methods have to agree. The whole
// row is announced as changed because the edit also renews the Amount cell.
bool StageLineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    if (index.column() == Basic) {
        if (!StageLine::basicAccepted(text))
            return false;
        m_edit.setBasic(index.row(), text);
    } else if (index.column() == Factor) {
        m_edit.setFactor(index.row(), text);
    } else {
        return false;
    }
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

void StageLineModel::reset()
{
    beginResetModel();
    endResetModel();
}

} // namespace rv::sheets
