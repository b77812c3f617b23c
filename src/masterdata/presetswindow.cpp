/*
 * Shows the presets on the left and the lines of the current one on the right, and starts adding,
 * changing and deleting from there. Both grids read through accessors straight from the window's
 * two lists, so each change to a list has to be followed by a reset of its model. Selecting or
 * clicking a preset loads its lines from the database. After an edit or a deletion the whole
 * preset list is read again, which empties the right side and puts the selection back on the first
 * row.
 */
#include "masterdata/presetswindow.h"
#include "core/forms.h"
#include "core/uiservices.h"
#include "fenkclass/banner.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/showoutcome.h"
#include "masterdata/preseteditorwindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace rv::masterdata {

using namespace presetlists;

QLabel *presetlists::hint(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("hint"));
    l->setStyleSheet(QStringLiteral("color: #b03000;"));
    return l;
}

// The column order has to match the captions given to the line model: 0 is the model, 1 the name,
// 2 the unit, and any other column shows the amount.
QString presetlists::materialCell(const PresetLine &l, int column)
{
    switch (column) {
    case 0: return l.bh;
    case 1: return l.mc;
    case 2: return l.dw;
    default: return l.sl;
    }
}

void presetlists::setWidths(QTableView *v, const QList<int> &widths)
{
    for (int c = 0; c < widths.size(); ++c)
        v->setColumnWidth(c, widths.at(c));
    // The last column fills the remaining space, so its entry in widths gives way to the
    // stretching.
    v->horizontalHeader()->setStretchLastSection(true);
}

// ---- ysfl

PresetsWindow::PresetsWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(forms::Presets);
    setWindowTitle(QStringLiteral("预设辅助材料用量"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(true);

    // The accessors capture this and look into m_names and m_shown at each call; the models hold
    // no copy of the rows.
    m_typeModel = new PresetTableModel(
        {QStringLiteral("工序"), QStringLiteral("类型")}, [this] { return int(m_names.size()); },
        [this](int r, int c) { return c == 0 ? m_names.at(r).gx : m_names.at(r).lx; }, this);
    m_lineModel = new PresetTableModel(
        {QStringLiteral("型号"), QStringLiteral("中文名"), QStringLiteral("单位"), QStringLiteral("基本用量")},
        [this] { return int(m_shown.size()); }, [this](int r, int c) { return materialCell(m_shown.at(r), c); },
        this);

    m_types = new listgrid(this, false);
    m_types->setObjectName(QStringLiteral("grid1"));
    m_types->setModel(m_typeModel);
    m_types->setAllowCellSelection(false);
    setWidths(m_types, {110, 140});
    m_types->setMinimumWidth(290);
    m_lines = new listgrid(this);
    m_lines->setObjectName(QStringLiteral("grid2"));
    m_lines->setModel(m_lineModel);
    setWidths(m_lines, {150, 220, 60, 90});
    m_lines->setMinimumWidth(560);

    m_add = new mycommand(QStringLiteral("新增"), this);
    m_modify = new mycommand(QStringLiteral("修改"), this);
    m_delete = new mycommand(QStringLiteral("删除"), this);
    m_close = new mycommand(QStringLiteral("关闭"), this);

    auto *lists = new QHBoxLayout;
    lists->addWidget(m_types, 1);
    lists->addWidget(m_lines, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (mycommand *b : {m_add, m_modify, m_delete, m_close}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleBanner(QStringLiteral("预设辅助材料"), this), 0, Qt::AlignHCenter);
    layout->addWidget(hint(QStringLiteral("请点击左边的表格"), this));
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(920, 560);

    connect(m_types, &mygrid::rowChanged, this, [this] { showLines(); });
    // The click is connected as well so that clicking the row that is already current loads its
    // lines again.
    connect(m_types, &QAbstractItemView::clicked, this, [this] { showLines(); });
    connect(m_add, &QPushButton::clicked, this, &PresetsWindow::addPreset);
    connect(m_modify, &QPushButton::clicked, this, &PresetsWindow::modifyPreset);
    connect(m_delete, &QPushButton::clicked, this, &PresetsWindow::deletePreset);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);

    // Comes after the connections, so that the selection of the first row can reach showLines().
    readList();
}

PresetsWindow::~PresetsWindow() = default;

// Returns an empty pair when no valid row is current; the callers recognise this by an empty gx.
// The bounds check also covers a grid row that m_names no longer has.
PresetName PresetsWindow::current() const
{
    const int r = m_types->currentRow();
    if (r < 0 || r >= m_names.size())
        return {};
    return {m_names.at(r).gx.trimmed(), m_names.at(r).lx.trimmed()};
}

void PresetsWindow::readList()
{
    // Emptied before the presets are read, so lines of the former selection do not stay on show if
    // the read fails or finds nothing.
    m_shown.clear();
    m_lineModel->reset();
    showOutcome(Presets::names(&m_names), this);
    m_typeModel->reset();
    m_types->setFocus();
    // The index is made after the reset, since a model reset invalidates earlier ones.
    if (!m_names.isEmpty())
        m_types->setCurrentIndex(m_typeModel->index(0, 0));
}

// Without a current preset the right list is left untouched. When the read fails, m_shown has
// already been cleared, so the grid goes empty after the message.
void PresetsWindow::showLines()
{
    const PresetName p = current();
    if (p.gx.isEmpty())
        return;
    showOutcome(Presets::lines(p, &m_shown), this);
    m_lineModel->reset();
    if (!m_shown.isEmpty())
        m_lines->setCurrentIndex(m_lineModel->index(0, 0));
    m_lines->setFocus();
}

void PresetsWindow::addPreset()
{
    PresetEditorWindow editor({}, this);
    editor.run();
    // The list is read again whatever run() returned, so a cancelled editor also costs a reload
    // and moves the selection to the first row.
    readList();
}

void PresetsWindow::modifyPreset()
{
    // A copy, because readList() replaces m_names before the preset is looked up again.
    const PresetName p = current();
    if (p.gx.isEmpty()) {
        ui().message(Presets::noPresetText(), QStringLiteral("提示"), MsgIcon::Warning);
        return;
    }
    {
        PresetEditorWindow editor(p, this);
        editor.run();
    }
    readList();
    const qsizetype again = m_names.indexOf(p);
    // Row 0 was already selected by readList(), and -1 means the pair is no longer listed, for
    // instance after a rename; both keep the first row.
    if (again > 0)
        m_types->setCurrentIndex(m_typeModel->index(int(again), 0));
    // Loading lines moves the focus to the right grid, so it is brought back here.
    m_types->setFocus();
}

void PresetsWindow::deletePreset()
{
    const PresetName p = current();
    if (p.gx.isEmpty()) {
        ui().message(Presets::noPresetText(), QStringLiteral("提示"), MsgIcon::Warning);
        return;
    }
    if (!ui().question(Presets::deleteQuestion(p), QStringLiteral("请确认")))
        return;
    showOutcome(Presets::remove(p), this);
    // Runs after a failed deletion too, so the list shows what the database really holds.
    readList();
}

QWidget *PresetsWindow::openForm(const QVariantList &)
{
    PresetsWindow w(mainFrame());
    w.exec();
    // exec() returns once the dialog is closed and w ends with this function, so there is no
    // window to hand back.
    return nullptr;
}

} // namespace rv::masterdata
