/*
 * Shows the stage-line editor as a modal window that can also be worked from the keyboard. The
 * left grid lists the materials that match the search, the right grid shows the lines held by
 * m_edit, and the buttons, double-clicks and Enter key lead to the same addMaterial and
 * removeLine. After either changes the lines, m_lineModel is reset so the grid follows. The
 * caller's list is held by reference and replaced only in accept, after the open cell is committed
 * and the check has passed.
 */
#include "sheets/stagelinewindow.h"

#include "core/uiservices.h"
#include "db/session.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/keyboard.h"
#include "fenkclass/showoutcome.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace rv::sheets {

// --- Window

StageLineWindow::StageLineWindow(const QString &stageText, StageLines &lines, int kind, const QString &weight,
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

    auto *weightBox = new inputtext(this);
    weightBox->setObjectName(QStringLiteral("weight"));
    weightBox->setText(weight);
    weightBox->setReadOnly(true);
    weightBox->setFocusPolicy(Qt::ClickFocus); // Tab passes over it

    m_find->setObjectName(QStringLiteral("find"));
    m_find->setUpperCase(false);
    m_find->setEnterMovesOn(false);
    m_class->setObjectName(QStringLiteral("class"));
    // Index 0 stands for dyes and 1 for auxiliaries; applyFind and setMaterialClass depend on this
    // order.
    m_class->addItems({QStringLiteral("染料"), QStringLiteral("辅助材料")});

    m_matModel->setHorizontalHeaderLabels(
        {QStringLiteral("编号"), QStringLiteral("型号"), QStringLiteral("中文名"), QStringLiteral("单位")});
    m_matGrid->setObjectName(QStringLiteral("materials"));
    m_matGrid->setModel(m_matModel);
    m_matGrid->setReadOnly(true);
    m_matGrid->setAllowCellSelection(false);
    m_matGrid->setEntryKeys(true); // Tab leaves the list

    m_lineGrid->setObjectName(QStringLiteral("lines"));
    m_lineGrid->setModel(m_lineModel);
    // Typing is closed for the grid and reopened for the two columns that the model's setData can
    // store.
    m_lineGrid->setReadOnly(true);
    m_lineGrid->setColumnReadOnly(StageLineModel::Basic, false);
    m_lineGrid->setColumnReadOnly(StageLineModel::Factor, false);
    // The basic-amount cell: eight characters of digits, blanks and signs.
    m_lineGrid->setCellColumn(StageLineModel::Basic, {.box = CellColumn::Box::Select,
                                                      .takes = CellColumn::Takes::SpacedAmount, .length = 8,
                                                      .maxLength = 8});
    m_lineGrid->horizontalHeader()->setStretchLastSection(true);
    m_lineGrid->setEntryKeys(true);

    auto *addButton = new entercommand(QStringLiteral(">"), this);
    addButton->setObjectName(QStringLiteral("add"));
    auto *removeButton = new entercommand(QStringLiteral("<"), this);
    removeButton->setObjectName(QStringLiteral("remove"));
    auto *ok = new entercommand(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto *cancelButton = new entercommand(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancel"));
    // Enter where no control takes it confirms (a button with the focus
    // takes it for itself), Esc cancels; Alt+O and Alt+C press the two
    // buttons without an access key in their captions.
    ok->setDefault(true);
    // The button is handed to connect as the receiver, so the shortcut takes the same path as a
    // mouse click, including the check in accept.
    for (const auto &[key, button] : {std::pair{Qt::Key_O, ok}, std::pair{Qt::Key_C, cancelButton}})
        connect(new QShortcut(QKeySequence(Qt::ALT | key), this), &QShortcut::activated, button,
                &QAbstractButton::click);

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
    // Follows the layout from the search row through the left grid and the arrow buttons to the
    // lines, and ends at the two closing buttons.
    setTabChain({m_find, m_class, weightBox, m_matGrid, addButton, removeButton, m_lineGrid, ok, cancelButton});

    // The stage text cannot change while the window is open, so this is decided once. With the box
    // hidden, the class passed by applyFind has no effect.
    m_class->setVisible(m_edit.offersDyes());
    // Whether the read succeeded is only remembered for the caller to query; the window is built
    // in either case.
    m_read = m_edit.readMaterials(session().db());
    // The first fill is made directly because no signal is connected yet.
    applyFind();

    connect(m_find, &QLineEdit::textChanged, this, [this] { applyFind(); });
    // Choosing another class starts a fresh search. If the text was already empty, clear sends no
    // textChanged, so the list has to be refreshed explicitly.
    connect(m_class, &QComboBox::currentIndexChanged, this, [this] {
        m_find->clear();
        applyFind();
    });
    connect(m_matGrid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { addMaterial(i.row()); });
    // Enter in the material list does what a double-click does, using the current row.
    connect(m_matGrid, &mygrid::enterPressed, this, [this] { addMaterial(m_matGrid->currentRow()); });
    connect(addButton, &QPushButton::clicked, this, [this] { addMaterial(m_matGrid->currentRow()); });
    connect(m_lineGrid, &QAbstractItemView::doubleClicked, this, &StageLineWindow::lineDoubleClicked);
    connect(removeButton, &QPushButton::clicked, this, [this] { removeLine(m_lineGrid->currentRow()); });
    connect(ok, &QPushButton::clicked, this, &StageLineWindow::accept);
    connect(cancelButton, &QPushButton::clicked, this, &StageLineWindow::reject);
}

// The body runs before m_edit is destroyed, while the grids are deleted later by the base class.
// Hiding at this point lets an open cell editor finish while its target is still there.
StageLineWindow::~StageLineWindow()
{
    hide();
}

// The window lives on the stack for the length of exec. The list must stay valid until then, and
// it is unchanged when the result is false.
bool StageLineWindow::edit(const QString &stageText, StageLines &lines, int kind, const QString &weight, QWidget *parent)
{
    StageLineWindow w(stageText, lines, kind, weight, parent);
    return w.exec() == QDialog::Accepted;
}

// Keeps m_shown and the left grid in step; addMaterial relies on grid row and list position being
// the same.
void StageLineWindow::applyFind()
{
    const auto cls = StageLine::MaterialClass(m_class->currentIndex() == 1 ? 1 : 0);
    m_shown = m_edit.findMaterials(m_find->text(), cls);
    // Only the rows are removed, so the captions set in the constructor remain.
    m_matModel->removeRows(0, m_matModel->rowCount());
    // These keys fill the columns from left to right and must match the captions.
    static const char *const fields[] = {"bh1", "bh", "mc", "dw"};
    for (int i : m_shown) {
        QList<QStandardItem *> items;
        for (const char *f : fields)
            items << new QStandardItem(m_edit.materials().at(i).value(QLatin1String(f)).toString());
        m_matModel->appendRow(items);
    }
}

void StageLineWindow::setFindText(const QString &text)
{
    m_find->setText(text);
}

// Switching the class clears the search text, so a text set with setFindText beforehand is lost.
void StageLineWindow::setMaterialClass(int cls)
{
    m_class->setCurrentIndex(cls == 1 ? 1 : 0);
}

// Tests the box's own hidden flag, not whether it is visible on screen, so it also works before
// the window is shown.
bool StageLineWindow::classChoiceShown() const
{
    return !m_class->isHidden();
}

// The row counts within the filtered list. If the search left materials 4 and 9, row 0 adds
// material 4. A material already among the lines is not added again, but the focus still moves to
// the line grid.
void StageLineWindow::addMaterial(int shownRow)
{
    if (shownRow < 0 || shownRow >= m_shown.size())
        return;
    if (m_edit.add(m_shown.at(shownRow))) {
        m_lineModel->reset();
        // Has to come after the reset, which loses the current cell. Since add appends, the last
        // row is the new line, ready for its basic amount.
        m_lineGrid->setCurrentIndex(m_lineModel->index(m_lineModel->rowCount() - 1, StageLineModel::Basic));
    }
    m_lineGrid->setFocus();
}

// The range test comes first because the row may come from a grid without a current line.
void StageLineWindow::removeLine(int row)
{
    if (row < 0 || row >= int(m_edit.lines().size()))
        return;
    m_edit.remove(row);
    m_lineModel->reset();
}

void StageLineWindow::lineDoubleClicked(const QModelIndex &index)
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

void StageLineWindow::accept()
{
    // A cell being typed is committed by moving off it.
    if (m_lineGrid->currentIndex().isValid())
        m_lineGrid->setCurrentIndex(m_lineModel->index(m_lineGrid->currentRow(), StageLineModel::Number));
    // Runs after the cell is committed, so the value typed last is checked too.
    const Outcome refused = m_edit.check();
    if (!refused.ok) {
        showOutcome(refused, [this](const Outcome &o) {
            // The check names the field and not a grid column; "zk" leads to Factor, and the other
            // name it uses, "jbyl", to Basic.
            m_lineGrid->goToCell(o.row, o.column == QLatin1String("zk") ? StageLineModel::Factor : StageLineModel::Basic);
        });
        return;
    }
    // Replaces the caller's lines before the dialog reports acceptance, so they are ready when
    // exec returns.
    m_edit.applyTo(m_caller);
    QDialog::accept();
}

} // namespace rv::sheets
