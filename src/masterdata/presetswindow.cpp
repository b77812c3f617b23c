#include "masterdata/presetswindow.h"
#include "core/forms.h"
#include "core/uiservices.h"
#include "fenkclass/banner.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/showoutcome.h"
#include "masterdata/columnwidths.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>

namespace rv::masterdata {

// Rows of one of the windows' lists, read through the window's accessors.
class PresetTableModel : public QAbstractTableModel {
public:
    using Cell = std::function<QString(int row, int column)>;
    using Store = std::function<bool(int row, const QString &text)>;

    PresetTableModel(QStringList captions, std::function<int()> rows, Cell cell, QObject *parent)
        : QAbstractTableModel(parent)
        , m_captions(std::move(captions))
        , m_rows(std::move(rows))
        , m_cell(std::move(cell))
    {
    }
    // The one column that takes text, and where the text goes.
    void setEditable(int column, Store store)
    {
        m_editColumn = column;
        m_store = std::move(store);
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows(); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_captions.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return m_cell(index.row(), index.column());
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || index.column() != m_editColumn || !m_store)
            return false;
        if (!m_store(index.row(), value.toString()))
            return false;
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.column() == m_editColumn)
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size())
            return m_captions.at(section);
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    QStringList m_captions;
    std::function<int()> m_rows;
    Cell m_cell;
    int m_editColumn = -1;
    Store m_store;
};

namespace {

QLabel *hint(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("hint"));
    l->setStyleSheet(QStringLiteral("color: #b03000;"));
    return l;
}

QString materialCell(const PresetLine &l, int column)
{
    switch (column) {
    case 0: return l.bh;
    case 1: return l.mc;
    case 2: return l.dw;
    default: return l.sl;
    }
}

void setWidths(QTableView *v, const QList<int> &widths)
{
    for (int c = 0; c < widths.size(); ++c)
        v->setColumnWidth(c, widths.at(c));
    v->horizontalHeader()->setStretchLastSection(true);
}

} // namespace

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
    connect(m_types, &QAbstractItemView::clicked, this, [this] { showLines(); });
    connect(m_add, &QPushButton::clicked, this, &PresetsWindow::addPreset);
    connect(m_modify, &QPushButton::clicked, this, &PresetsWindow::modifyPreset);
    connect(m_delete, &QPushButton::clicked, this, &PresetsWindow::deletePreset);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);

    readList();
}

PresetsWindow::~PresetsWindow() = default;

PresetName PresetsWindow::current() const
{
    const int r = m_types->currentRow();
    if (r < 0 || r >= m_names.size())
        return {};
    return {m_names.at(r).gx.trimmed(), m_names.at(r).lx.trimmed()};
}

void PresetsWindow::readList()
{
    m_shown.clear();
    m_lineModel->reset();
    showOutcome(Presets::names(&m_names), this);
    m_typeModel->reset();
    m_types->setFocus();
    if (!m_names.isEmpty())
        m_types->setCurrentIndex(m_typeModel->index(0, 0));
}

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
    readList();
}

void PresetsWindow::modifyPreset()
{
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
    if (again > 0)
        m_types->setCurrentIndex(m_typeModel->index(int(again), 0));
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
    readList();
}

// ---- ysfl_add

PresetEditorWindow::PresetEditorWindow(const PresetName &preset, QWidget *parent)
    : QDialog(parent)
    , m_editor(preset)
{
    setObjectName(QStringLiteral("ysfl_add"));
    setWindowTitle(m_editor.caption());
    setWindowIcon(programIcon());
    setModal(true);

    showOutcome(m_editor.load(), this);

    m_stage = new mycombo(this);
    m_stage->setObjectName(QStringLiteral("gx"));
    m_stage->addItems(m_editor.stageNames());
    m_stage->setCurrentIndex(int(m_editor.stageNames().indexOf(m_editor.opened().gx)));
    m_stage->setMinimumWidth(140);
    m_name = new inputtext(this);
    m_name->setObjectName(QStringLiteral("lx"));
    m_name->setUpperCase(false);
    m_name->setMaxLength(columnWidth(QStringLiteral("fljsbN"), QStringLiteral("lx")));
    m_name->setMinimumWidth(200);
    m_name->setText(m_editor.opened().lx);

    m_lineModel = new PresetTableModel(
        {QStringLiteral("型号"), QStringLiteral("中文名"), QStringLiteral("单位"), QStringLiteral("数量")},
        [this] { return int(m_editor.lines().size()); },
        [this](int r, int c) { return materialCell(m_editor.lines().at(r), c); }, this);
    m_lineModel->setEditable(3, [this](int r, const QString &t) { return m_editor.setAmount(r, t); });

    m_auxList = new listgrid(this);
    m_auxList->setObjectName(QStringLiteral("grid1"));
    m_auxList->setModel(&m_editor.auxiliaries());
    setWidths(m_auxList, {110, 160, 50});
    m_lineList = new listgrid(this);
    m_lineList->setObjectName(QStringLiteral("grid2"));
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

    if (m_editor.auxiliaries().rowCount() > 0)
        m_auxList->setCurrentIndex(m_editor.auxiliaries().index(0, 0));
    if (!m_editor.lines().isEmpty())
        m_lineList->setCurrentIndex(m_lineModel->index(0, 0));
    m_auxList->setFocus();
}

PresetEditorWindow::~PresetEditorWindow() = default;

int PresetEditorWindow::run()
{
    exec();
    return l_rnt();
}

void PresetEditorWindow::refreshLines(int current, int column)
{
    m_lineModel->reset();
    if (current >= 0)
        m_lineList->setCurrentIndex(m_lineModel->index(current, column));
    m_lineList->setFocus();
}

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
    const Outcome out = m_editor.save(m_stage->currentText(), m_name->text());
    if (!out.ok && out.row >= 0)
        refreshLines(out.row, 3);
    showOutcome(out, this);
    if (out.ok)
        accept();
}

QWidget *PresetsWindow::openForm(const QVariantList &)
{
    PresetsWindow w(mainFrame());
    w.exec();
    return nullptr;
}

} // namespace rv::masterdata
