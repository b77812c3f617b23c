/*
 * Shows the preset editor as a modal dialog: auxiliaries on the left, the preset's lines on the
 * right, with stage and name above. The window keeps no copy of the lines; its table model reads
 * them from m_editor, and every button or double click changes the editor first and then refreshes
 * the grid. OK passes the stage and name to the editor's save and closes the dialog only when that
 * succeeds.
 */
#include "masterdata/preseteditorwindow.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/showoutcome.h"
#include "masterdata/columnwidths.h"
#include "masterdata/presetswindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace rv::masterdata {

using namespace presetlists;

PresetEditorWindow::PresetEditorWindow(const PresetName &preset, QWidget *parent)
    : QDialog(parent)
    , m_editor(preset)
{
    setObjectName(QStringLiteral("ysfl_add"));
    setWindowTitle(m_editor.caption());
    setWindowIcon(programIcon());
    setModal(true);

    // Loading comes first because the combo, the name box and both grids are filled from the
    // editor below. A failure is shown, but the dialog is still built with whatever was read.
    showOutcome(m_editor.load(), this);

    m_stage = new mycombo(this);
    m_stage->setObjectName(QStringLiteral("gx"));
    m_stage->addItems(m_editor.stageNames());
    // A new preset has an empty stage; when the list does not hold the opened stage, indexOf gives
    // -1 and nothing is selected.
    m_stage->setCurrentIndex(int(m_editor.stageNames().indexOf(m_editor.opened().gx)));
    m_stage->setMinimumWidth(140);
    m_name = new inputtext(this);
    m_name->setObjectName(QStringLiteral("lx"));
    m_name->setUpperCase(false);
    m_name->setMaxLength(columnWidth(QStringLiteral("fljsbN"), QStringLiteral("lx")));
    m_name->setMinimumWidth(200);
    m_name->setText(m_editor.opened().lx);

    // The callbacks ask the editor each time, so they follow added and removed lines, but the view
    // learns of a new row count only through reset() in refreshLines.
    m_lineModel = new PresetTableModel(
        {QStringLiteral("型号"), QStringLiteral("中文名"), QStringLiteral("单位"), QStringLiteral("数量")},
        [this] { return int(m_editor.lines().size()); },
        [this](int r, int c) { return materialCell(m_editor.lines().at(r), c); }, this);
    // Column 3 is the amount, the only one made editable. setAmount has the last word: it returns
    // false and keeps the old amount for text it does not accept.
    m_lineModel->setEditable(3, [this](int r, const QString &t) { return m_editor.setAmount(r, t); });

    m_auxList = new listgrid(this);
    m_auxList->setObjectName(QStringLiteral("grid1"));
    // The grid shows the editor's own rows directly, so its current row number can be passed to
    // add() as it is. A sorting or filtering proxy in between would break that.
    m_auxList->setModel(&m_editor.auxiliaries());
    setWidths(m_auxList, {110, 160, 50});
    m_lineList = new listgrid(this);
    m_lineList->setObjectName(QStringLiteral("grid2"));
    // The model must be set before the column settings below if they are to apply to it; 3 is
    // again the amount column.
    m_lineList->setModel(m_lineModel);
    // The amount cell takes eight digits and hands every change to the model at once.
    m_lineList->setCellColumn(3, {.takes = CellColumn::Takes::Digits, .length = presetAmountDigits,
                                  .maxLength = presetAmountDigits, .name = QStringLiteral("sl"), .writeAsTyped = true});
    m_lineList->setColumnReadOnly(3, false);
    setWidths(m_lineList, {110, 150, 46, 70});
    m_lineList->setMinimumWidth(400);

    m_take = new mycommand(QStringLiteral(">"), this);
    m_drop = new mycommand(QStringLiteral("<"), this);
    m_ok = new mycommand(QStringLiteral("确定"), this);
    m_cancel = new mycommand(QStringLiteral("取消"), this);
    for (mycommand *b : {m_take, m_drop})
        b->setFixedWidth(36);

    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("工序"), this));
    head->addWidget(m_stage);
    head->addSpacing(16);
    head->addWidget(new QLabel(QStringLiteral("类型名称"), this));
    head->addWidget(m_name);
    head->addStretch();
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_take);
    middle->addWidget(m_drop);
    middle->addStretch();
    auto *lists = new QHBoxLayout;
    lists->addWidget(m_auxList, 1);
    lists->addLayout(middle);
    lists->addWidget(m_lineList, 1);
    setTabOrder(m_drop, m_lineList); // the arrows between the lists, as they show
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (mycommand *b : {m_ok, m_cancel}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(hint(QStringLiteral("请从左边表格选择所需的辅助材料，然后双击它。"), this));
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(900, 520);

    connect(m_auxList, &QAbstractItemView::doubleClicked, this, [this] { take(); });
    connect(m_take, &QPushButton::clicked, this, [this] { take(); });
    connect(m_lineList, &QAbstractItemView::doubleClicked, this, [this] { drop(); });
    connect(m_drop, &QPushButton::clicked, this, [this] { drop(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Starting on the first row of each list lets the arrow buttons work without a click in a list
    // first. Empty lists get no current row.
    if (m_editor.auxiliaries().rowCount() > 0)
        m_auxList->setCurrentIndex(m_editor.auxiliaries().index(0, 0));
    if (!m_editor.lines().isEmpty())
        m_lineList->setCurrentIndex(m_lineModel->index(0, 0));
    m_auxList->setFocus();
}

PresetEditorWindow::~PresetEditorWindow() = default;

// Blocks until the dialog is closed, whether by OK or by cancelling, and then hands back the
// result.
int PresetEditorWindow::run()
{
    exec();
    return l_rnt();
}

// The reset discards the grid's current cell, so it has to be set again afterwards. With a
// negative row, as after removing the last line, no cell is made current.
void PresetEditorWindow::refreshLines(int current, int column)
{
    m_lineModel->reset();
    if (current >= 0)
        m_lineList->setCurrentIndex(m_lineModel->index(current, column));
    m_lineList->setFocus();
}

// For a material already among the lines, add() returns the existing row, so the user lands on its
// amount cell instead of getting a duplicate.
void PresetEditorWindow::take()
{
    const int row = m_editor.add(m_auxList->currentRow());
    if (row < 0)
        return;
    refreshLines(row, 3);
}

void PresetEditorWindow::drop()
{
    const int row = m_lineList->currentRow();
    if (row < 0)
        return;
    refreshLines(m_editor.remove(row));
}

void PresetEditorWindow::confirm()
{
    // The amount cell writes as typed, so the editor already holds the latest digits when the
    // button is clicked.
    const Outcome out = m_editor.save(m_stage->currentText(), m_name->text());
    // Moves to the amount at fault before the message appears, so the user sees which line is
    // meant. Refusals without a row, such as a missing name, leave the grid alone.
    if (!out.ok && out.row >= 0)
        refreshLines(out.row, 3);
    showOutcome(out, this);
    if (out.ok)
        accept();
}

} // namespace rv::masterdata
