/*
 * Runs a modal window in which the user moves materials from a searchable list into the lines of
 * one stage and types amounts and factors. StageLineEdit holds a working copy of the lines and the
 * loaded materials, StageLineModel presents that copy to the right-hand grid, and gyd_add_yl
 * connects both to the controls. A row in the left grid leads through m_shown to an index in the
 * materials list, so those two must be rebuilt together. Confirming commits the open cell, checks
 * for negative values and only then overwrites the caller's lines; cancelling leaves them as they
 * were.
 */
#include "sheets/stagelines.h"

#include "core/numtext.h"
#include "core/uiservices.h"
#include "db/session.h"
#include "db/sql.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "sheets/quantities.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace rv::sheets {

namespace {
// Has to equal the complete stage text for recompute to choose otherAmount; offersDyes, by
// contrast, looks for parts of the text.
const QString kOther = QStringLiteral("其它材料");
}

StageLineEdit::StageLineEdit(const QString &stageText, const StageLines &callerLines, const QString &weight,
                             int kind)
    : m_stage(stageText)
    , m_weight(weight)
    , m_kind(kind)
{
    // Works on copies, so edits that are later cancelled never touch the caller's list. Amounts
    // are taken over as they stand and are not computed here.
    for (const SheetLine &l : callerLines)
        m_lines << edited(l);
}

// The single place that decides which fields survive an edit. Both the constructor and applyTo go
// through it, so a new field that should be kept must be added here.
SheetLine StageLineEdit::edited(const SheetLine &from)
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

// One answer steers three things: which materials are read, whether findMaterials filters by
// class, and whether the window shows the class box. They stay consistent because the stage text
// has no setter.
bool StageLineEdit::offersDyes() const
{
    return m_stage.contains(QStringLiteral("加")) || m_stage.contains(QStringLiteral("辅助工艺"));
}

// The list is cleared before the query, so positions remembered from an earlier read, such as
// those in gyd_add_yl::m_shown, have to be found again with findMaterials.
bool StageLineEdit::readMaterials(QSqlDatabase db, QString *error)
{
    m_materials.clear();
    if (offersDyes())
        return sql::rows(db, QStringLiteral("SELECT * FROM clxxb ORDER BY bh1"), {}, &m_materials, error);
    return sql::rows(db, QStringLiteral("SELECT * FROM clxxb WHERE cllb = :cllb ORDER BY bh1"),
                     {{QStringLiteral("cllb"), int(MaterialClass::Auxiliary)}}, &m_materials, error);
}

// Returns positions in m_materials in the order of the query, which add accepts as they are.
QList<int> StageLineEdit::findMaterials(const QString &text, MaterialClass cls) const
{
    const QString t = text.trimmed().toUpper();
    const bool byClass = offersDyes();
    QList<int> out;
    for (int i = 0; i < m_materials.size(); ++i) {
        const QVariantMap &m = m_materials.at(i);
        // Applied only when the list holds more than one class. Otherwise the query has already
        // restricted it, and cls has no effect.
        if (byClass && m.value(QStringLiteral("cllb")).toInt() != int(cls))
            continue;
        // No separator is put between the fields, so a search may run across a boundary: bh1 "A1"
        // and bh "B2" give "A1B2", which "1b" finds once both sides are in upper case.
        const QString joined = (m.value(QStringLiteral("bh1")).toString() + m.value(QStringLiteral("bh")).toString()
                                + m.value(QStringLiteral("mc")).toString())
                                   .toUpper();
        if (t.isEmpty() || joined.contains(t))
            out << i;
    }
    return out;
}

bool StageLineEdit::add(int material)
{
    if (material < 0 || material >= m_materials.size())
        return false;
    const QVariantMap &m = m_materials.at(material);
    const qint64 clid = m.value(QStringLiteral("clid")).toLongLong();
    const QString bh1 = m.value(QStringLiteral("bh1")).toString();
    // The same material: its key, or its number where a line carries no key.
    for (const SheetLine &l : m_lines) {
        // A line with a positive clid is compared by key alone: clid 7 does not block a material
        // with clid 8 even if both have number "A01". A line with clid 0 and number "A01" does
        // block a material numbered "A01".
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
    // A factor of one leaves the product unchanged, so typing the basic amount is enough to get a
    // production amount.
    l.zk = QStringLiteral("1");
    m_lines << l;
    return true;
}

void StageLineEdit::remove(int line)
{
    if (line >= 0 && line < m_lines.size())
        m_lines.removeAt(line);
}

// Stores the text exactly as given. The character check lies in StageLineModel::setData, so code
// that calls this directly has to apply basicAccepted itself if it wants that limit.
void StageLineEdit::setBasic(int line, const QString &text)
{
    if (line < 0 || line >= m_lines.size())
        return;
    m_lines[line].jbyl = text;
    recompute(line);
}

void StageLineEdit::setFactor(int line, const QString &text)
{
    if (line < 0 || line >= m_lines.size())
        return;
    m_lines[line].zk = text;
    recompute(line);
}

// Overwrites scyl from the line's current texts and the weight. Only setBasic and setFactor call
// it here, so a line that is merely displayed keeps its amount, and a freshly added one has none.
void StageLineEdit::recompute(int line)
{
    if (line < 0 || line >= m_lines.size())
        return;
    SheetLine &l = m_lines[line];
    const Decimal w = weightOf(m_weight);
    l.scyl = m_stage == kOther ? otherAmount(l.jbyl, l.zk, w) : auxAmount(l.jbyl, l.zk, w);
}

// Clearing the target first is harmless to the edit because m_lines is a separate list. No check
// happens here; gyd_add_yl::accept calls refusal beforehand.
void StageLineEdit::applyTo(StageLines &caller) const
{
    caller.clear();
    for (const SheetLine &l : m_lines)
        caller << edited(l);
}

// Checks which characters occur and how many, not whether they form a number. Empty text passes,
// so an amount can be erased, and "-5" passes too and is caught later by refusal; "1,5" fails on
// the comma.
bool StageLineEdit::basicAccepted(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[0-9 +\\-.]{0,8}$"));
    return re.match(text).hasMatch();
}

StageLineEdit::Refusal StageLineEdit::refusal() const
{
    // A negative amount or factor would take material back out of the bath.
    for (int i = 0; i < m_lines.size(); ++i) {
        if (numberOf(m_lines.at(i).jbyl) < Decimal(0))
            return {i, StageLineModel::Basic, QStringLiteral("用量不能是负数,请重新输入!")};
        if (numberOf(m_lines.at(i).zk) < Decimal(0))
            return {i, StageLineModel::Factor, QStringLiteral("折扣不能是负数,请重新输入!")};
    }
    return {};
}

// --- Line list

StageLineModel::StageLineModel(StageLineEdit &edit, QObject *parent)
    : QAbstractTableModel(parent)
    , m_edit(edit)
{
}

// A table has no child rows, hence zero for a valid parent. The count is read live from the
// editor, so views learn of an added or removed line only through reset.
int StageLineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_edit.lines().size());
}

int StageLineModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Display and edit roles give the same stored text, so a cell editor opens with exactly what was
// typed before and not a reformatted number.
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
    // Indexed by section, so the order must match the Column enum. Sections outside the list and
    // vertical headers go to the base class.
    static const QStringList captions = {QStringLiteral("编号"),     QStringLiteral("型号"),
                                         QStringLiteral("中文名"),   QStringLiteral("单位"),
                                         QStringLiteral("基本用量"), QStringLiteral("折扣"),
                                         QStringLiteral("生产用量")};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions.size())
        return captions.at(section);
    return QAbstractTableModel::headerData(section, o, role);
}

// The editable columns here must be the ones setData has a branch for.
Qt::ItemFlags StageLineModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == Basic || index.column() == Factor)
        f |= Qt::ItemIsEditable;
    return f;
}

// Returning false leaves the line unchanged. Basic text is checked for permitted characters before
// it is stored, whereas factor text is stored without that check.
bool StageLineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    if (index.column() == Basic) {
        if (!StageLineEdit::basicAccepted(text))
            return false;
        m_edit.setBasic(index.row(), text);
    } else if (index.column() == Factor) {
        m_edit.setFactor(index.row(), text);
    } else {
        return false;
    }
    // Covers the full row because setBasic and setFactor also rewrite the Amount cell, which a
    // view would otherwise go on showing with its old value.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

// Makes views read the rows again after the editor's list has changed. It also drops the current
// cell, so a caller that wants one selected must set it afterwards.
void StageLineModel::reset()
{
    beginResetModel();
    endResetModel();
}

namespace {

// The basic-amount cell: eight characters of digits, blanks and signs, its
// whole text selected on entry.
class BasicDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The returned box belongs to the view's parent widget and the validator to the box, so
    // nothing is deleted by hand. The pattern needs no anchors because the validator matches the
    // whole text. It mirrors basicAccepted; if the two differ, setData can reject what the box let
    // through.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new selectbox(parent);
        box->setMaxLength(8);
        box->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 +\\-.]{0,8}")), box));
        return box;
    }
};

} // namespace

// --- Window

gyd_add_yl::gyd_add_yl(const QString &stageText, StageLines &lines, int kind, const QString &weight,
                       QWidget *parent)
    : QDialog(parent)
    , m_caller(lines)
    , m_edit(stageText, lines, weight, kind)
    , m_matModel(new QStandardItemModel(this))
    , m_lineModel(new StageLineModel(m_edit, this))
    , m_matGrid(new mygrid(this))
    , m_lineGrid(new mygrid(this))
    , m_find(new inputtext(this))
    , m_class(new QComboBox(this))
{
    setObjectName(QStringLiteral("gyd_add_yl"));
    setWindowTitle(QStringLiteral("编辑辅助工艺材料--") + stageText);
    setModal(true);

    // For display only: amounts are computed from the weight text handed to m_edit.
    auto *weightBox = new inputtext(this);
    weightBox->setObjectName(QStringLiteral("weight"));
    weightBox->setText(weight);
    weightBox->setReadOnly(true);

    m_find->setObjectName(QStringLiteral("find"));
    m_find->setUpperCase(false);
    m_find->setEnterMovesOn(false);
    m_class->setObjectName(QStringLiteral("class"));
    // The order matters: index 0 and 1 are turned into MaterialClass::Dye and
    // MaterialClass::Auxiliary in applyFind.
    m_class->addItems({QStringLiteral("染料"), QStringLiteral("辅助材料")});

    m_matModel->setHorizontalHeaderLabels(
        {QStringLiteral("编号"), QStringLiteral("型号"), QStringLiteral("中文名"), QStringLiteral("单位")});
    m_matGrid->setObjectName(QStringLiteral("materials"));
    m_matGrid->setModel(m_matModel);
    m_matGrid->setReadOnly(true);
    m_matGrid->setAllowCellSelection(false);

    m_lineGrid->setObjectName(QStringLiteral("lines"));
    m_lineGrid->setModel(m_lineModel);
    // The grid as a whole is closed to typing and then opened for the two columns the model
    // accepts.
    m_lineGrid->setReadOnly(true);
    m_lineGrid->setColumnReadOnly(StageLineModel::Basic, false);
    m_lineGrid->setColumnReadOnly(StageLineModel::Factor, false);
    // The view does not take ownership of a column delegate, so the grid is passed as its parent
    // to have it deleted.
    m_lineGrid->setItemDelegateForColumn(StageLineModel::Basic, new BasicDelegate(m_lineGrid));
    m_lineGrid->horizontalHeader()->setStretchLastSection(true);

    auto *addButton = new mycommand(QStringLiteral(">"), this);
    addButton->setObjectName(QStringLiteral("add"));
    auto *removeButton = new mycommand(QStringLiteral("<"), this);
    removeButton->setObjectName(QStringLiteral("remove"));
    auto *ok = new mycommand(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto *cancelButton = new mycommand(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancel"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("快速查找"), this));
    top->addWidget(m_find);
    top->addWidget(m_class);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("生产重量"), this));
    top->addWidget(weightBox);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(addButton);
    middle->addWidget(removeButton);
    middle->addStretch();
    auto *grids = new QHBoxLayout;
    grids->addWidget(m_matGrid, 2);
    grids->addLayout(middle);
    grids->addWidget(m_lineGrid, 3);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("请从左边表格选择所需的辅助材料，然后双击它。"), this));
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancelButton);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(grids, 1);
    lay->addLayout(bottom);
    resize(1000, 560);

    // When hidden, the box stays at its first entry, which does no harm because findMaterials then
    // ignores the class.
    m_class->setVisible(m_edit.offersDyes());
    // A failed read does not stop the window from opening; the result is kept for materialsRead.
    m_read = m_edit.readMaterials(session().db());
    // Fills the left grid once by hand, since the signals that refresh it are connected only
    // below.
    applyFind();

    connect(m_find, &QLineEdit::textChanged, this, [this] { applyFind(); });
    // Clearing a non-empty search text already triggers applyFind through textChanged. The
    // explicit call is needed when the text was empty and no such signal is sent.
    connect(m_class, &QComboBox::currentIndexChanged, this, [this] {
        m_find->clear();
        applyFind();
    });
    connect(m_matGrid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { addMaterial(i.row()); });
    connect(addButton, &QPushButton::clicked, this, [this] { addMaterial(m_matGrid->currentRow()); });
    connect(m_lineGrid, &QAbstractItemView::doubleClicked, this, &gyd_add_yl::lineDoubleClicked);
    connect(removeButton, &QPushButton::clicked, this, [this] { removeLine(m_lineGrid->currentRow()); });
    connect(ok, &QPushButton::clicked, this, &gyd_add_yl::accept);
    connect(cancelButton, &QPushButton::clicked, this, &gyd_add_yl::reject);
}

// Members such as m_edit are destroyed after this body, but the child widgets only later, in the
// base class. Without hiding here, a closing cell editor could write through the model into a
// destroyed m_edit.
gyd_add_yl::~gyd_add_yl()
{
    hide();
}

// Blocks until the window closes. The list is held by reference and written only on confirmation,
// so after false it is unchanged.
bool gyd_add_yl::edit(const QString &stageText, StageLines &lines, int kind, const QString &weight, QWidget *parent)
{
    gyd_add_yl w(stageText, lines, kind, weight, parent);
    return w.exec() == QDialog::Accepted;
}

// Rebuilds m_shown and the grid rows in the same order, so that row n of the grid is m_shown[n].
void gyd_add_yl::applyFind()
{
    const auto cls = StageLineEdit::MaterialClass(m_class->currentIndex() == 1 ? 1 : 0);
    m_shown = m_edit.findMaterials(m_find->text(), cls);
    // Removing the rows keeps the column captions, which clearing the whole model would delete.
    m_matModel->removeRows(0, m_matModel->rowCount());
    // Same order as the captions set in the constructor.
    static const char *const fields[] = {"bh1", "bh", "mc", "dw"};
    for (int i : m_shown) {
        QList<QStandardItem *> items;
        for (const char *f : fields)
            items << new QStandardItem(m_edit.materials().at(i).value(QLatin1String(f)).toString());
        m_matModel->appendRow(items);
    }
}

// Goes through the box, so its textChanged signal refreshes the list just as typing does.
void gyd_add_yl::setFindText(const QString &text)
{
    m_find->setText(text);
}

// A change of class empties the search text, so set the class first and the text second. Values
// other than 1 choose dyes.
void gyd_add_yl::setMaterialClass(int cls)
{
    m_class->setCurrentIndex(cls == 1 ? 1 : 0);
}

// Asks for the explicit hidden state, so the answer is also right before the window itself is on
// screen.
bool gyd_add_yl::classChoiceShown() const
{
    return !m_class->isHidden();
}

// Translates the grid row into a material index: with m_shown holding 4 and 9, row 1 adds material
// 9. A row outside the list does nothing.
void gyd_add_yl::addMaterial(int shownRow)
{
    if (shownRow < 0 || shownRow >= m_shown.size())
        return;
    if (m_edit.add(m_shown.at(shownRow))) {
        m_lineModel->reset();
        // The reset has dropped the current cell. The new line is the last one, and its basic
        // amount is the next thing to type.
        m_lineGrid->setCurrentIndex(m_lineModel->index(m_lineModel->rowCount() - 1, StageLineModel::Basic));
    }
    // Reached for a duplicate as well, where the lines stay as they are and only the focus moves.
    m_lineGrid->setFocus();
}

// Ignores a row outside the list, so a call without a selected line changes nothing.
void gyd_add_yl::removeLine(int row)
{
    if (row < 0 || row >= int(m_edit.lines().size()))
        return;
    m_edit.remove(row);
    m_lineModel->reset();
}

void gyd_add_yl::lineDoubleClicked(const QModelIndex &index)
{
    // The number, factor and amount cells keep the line; the basic amount is
    // typed into after a single click or a key.
    switch (index.column()) {
    case StageLineModel::Model:
    case StageLineModel::Name:
    case StageLineModel::Unit:
    case StageLineModel::Basic:
        removeLine(index.row());
        break;
    default:
        break;
    }
}

void gyd_add_yl::accept()
{
    // A cell being typed is committed by moving off it.
    if (m_lineGrid->currentIndex().isValid())
        m_lineGrid->setCurrentIndex(m_lineModel->index(m_lineGrid->currentRow(), StageLineModel::Number));
    // Must follow the commit above, or a negative value still in the open cell would escape the
    // check.
    const StageLineEdit::Refusal r = m_edit.refusal();
    if (r.line >= 0) {
        ui().message(r.message, QStringLiteral("提示"), MsgIcon::Warning);
        // The window stays open with the offending cell selected, and the caller's lines are still
        // untouched.
        m_lineGrid->goToCell(r.line, r.column);
        return;
    }
    // Written before the dialog closes, so the list is complete when edit returns true.
    m_edit.applyTo(m_caller);
    QDialog::accept();
}

} // namespace rv::sheets
