/*
 * Puts one process sheet on the screen and passes what the user types or chooses to m_editor,
 * which holds the working copy and does the calculating. Boxes, buttons and labels are kept in
 * maps by field name, and the grids, models and preset lists are indexed by stage number. An entry
 * goes into the editor, and refresh() then copies the editor's state back into the widgets. During
 * that copying m_binding is set, so that the widgets' change signals are not taken for entries.
 * The constructor only builds and connects the widgets; loadStep opens the sheet, and initStep
 * then places the cursor and the focus.
 */
#include "sheets/processsheetwindow.h"
#include "core/forms.h"

#include "core/dates.h"
#include "core/uiservices.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/showoutcome.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/keyboard.h"
#include "masterdata/masterdata.h"
#include "report/previewwindow.h"
#include "report/report.h"
#include "sheets/formulachooserwindow.h"
#include "sheets/stagelinewindow.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QStringListModel>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

namespace rv::sheets {

namespace {


// Both pointers refer to string literals, so a Column can be copied freely. The field is the name
// that cellOf understands, the caption is UTF-8 text for the header.
struct Column {
    const char *field;
    const char *caption;
};

// Auxiliary stages have no clbh column, so column numbers differ between stages: clmc is column 1
// in the full list but column 0 in an auxiliary one. Code that needs a certain column must
// therefore look it up by field name or caption, not by a fixed number.
QList<Column> columnsOf(int gylb)
{
    QList<Column> cols = {{"clbh", "型号"}, {"clmc", "中文名"}, {"dw", "单位"},
                          {"jbyl", "基本用量"}, {"zk", "折扣"}, {"scyl", "生产用量"}};
    if (isAuxStage(gylb))
        cols.removeFirst();
    return cols;
}

// Returns a reference into the given line, so the same lookup serves for reading and for writing.
// A name that matches none of the tests ends up at scyl, so a new column needs its own test here.
QString &cellOf(SheetLine &l, const QString &f)
{
    if (f == QLatin1String("clbh")) return l.clbh;
    if (f == QLatin1String("clmc")) return l.clmc;
    if (f == QLatin1String("dw")) return l.dw;
    if (f == QLatin1String("jbyl")) return l.jbyl;
    if (f == QLatin1String("zk")) return l.zk;
    return l.scyl;
}

} // namespace

// The lines of one stage of the editor's working copy.
class StageGridModel : public QAbstractTableModel {
public:
    // The model stores no lines. It refers to the window's editor and reads the working copy anew
    // at each request.
    StageGridModel(ProcessSheet &editor, int gylb, QObject *parent)
        : QAbstractTableModel(parent)
        , m_editor(editor)
        , m_gylb(gylb)
        , m_columns(columnsOf(gylb))
    {
    }
    int rowCount(const QModelIndex &p = {}) const override
    {
        // This is the live count, which can differ from m_shownRows, the count the view was last
        // told of, until reset() has run.
        return p.isValid() ? 0 : int(m_editor.copy().lines(m_gylb).size());
    }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_columns.size()); }
    // A view may ask for an index that is no longer there: the working copy
    // is reloaded while a status text repaints the window.
    bool holds(const QModelIndex &i) const
    {
        return i.isValid() && i.row() < rowCount() && i.column() < columnCount();
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if ((role != Qt::DisplayRole && role != Qt::EditRole) || !holds(i))
            return {};
        // A copy is taken because cellOf wants a line it may change, and reading must leave the
        // working copy alone.
        SheetLine l = m_editor.copy().lines(m_gylb).at(i.row());
        return cellOf(l, QLatin1String(m_columns.at(i.column()).field));
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s < m_columns.size())
            return QString::fromUtf8(m_columns.at(s).caption);
        return QAbstractTableModel::headerData(s, o, role);
    }
    // The discount can be typed in every stage, the base amount in every stage but the dye part.
    // makeGrid asks this too, so the grid's read-only columns and the model's flags agree.
    bool editable(int column) const
    {
        const QString f = QLatin1String(m_columns.at(column).field);
        return f == QLatin1String("zk") || (m_gylb != kDyeStage && f == QLatin1String("jbyl"));
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        return holds(i) && editable(i.column()) ? f | Qt::ItemIsEditable : f;
    }
    bool setData(const QModelIndex &i, const QVariant &v, int role) override
    {
        if (role != Qt::EditRole || !holds(i) || !editable(i.column()))
            return false;
        // The text goes straight into the working copy and is stored as typed. The editor is told
        // afterwards, because leaveLineCell works on the line as it now stands; its last argument
        // says whether the base amount was the cell that was left.
        cellOf(m_editor.copy().lines(m_gylb)[i.row()], QLatin1String(m_columns.at(i.column()).field)) = v.toString();
        m_editor.leaveLineCell(m_gylb, i.row(), QLatin1String(m_columns.at(i.column()).field) == QLatin1String("jbyl"));
        // A plain call of the callback, not a Qt signal. It runs the window's refresh(), whose
        // reset() of the models sends the dataChanged that this method does not send itself.
        emit changed();
        return true;
    }
    // Shows the lines as they now stand: the same number of lines are shown
    // again in place, so that a cell box being left (a cell's write refreshes
    // the window) and the grid's current cell stay; other lines are reset.
    void reset()
    {
        // With 5 rows shown and 5 now present, only dataChanged is sent; with 5 shown and 3
        // present, the model is reset and the current cell is lost. With no rows before and after,
        // nothing is sent, as there would be no valid index to name.
        if (rowCount() == m_shownRows) {
            if (m_shownRows > 0)
                emit dataChanged(index(0, 0), index(m_shownRows - 1, columnCount() - 1));
            return;
        }
        beginResetModel();
        m_shownRows = rowCount();
        endResetModel();
    }
    // The empty default lets setData call it even where no callback has been set.
    std::function<void()> changed = [] {};

private:
    ProcessSheet &m_editor;
    int m_gylb;
    QList<Column> m_columns;
    // No row count equals -1, so the first reset() takes the full reset, even for a stage without
    // lines.
    int m_shownRows = -1;
};

// No data is read here. The builders fill the maps and arrays by name and stage, so they must all
// have run before the connections and the tab chain below look anything up.
ProcessSheetWindow::ProcessSheetWindow(qint64 gydid, QWidget *parent)
    : tfrom(parent)
    , m_gydid(gydid)
{
    setObjectName(forms::ProcessSheet);
    setWindowTitle(QStringLiteral("新增炼染工艺单"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(buildHeader());
    auto *middle = new QHBoxLayout;
    middle->addWidget(buildDyePart(), 1);
    auto *aux = new QVBoxLayout;
    auto *auxTitle = new QLabel(QStringLiteral("辅助工艺及材料"), this);
    aux->addWidget(auxTitle);
    m_tabs = new QTabWidget(this);
    // Stage st gets tab index st - 2, so stage 2 is tab 0 and stage 7 is tab 5. refresh() and
    // editStage() count on this offset when they colour a tab or read its caption.
    for (int st = 2; st <= 7; ++st)
        m_tabs->addTab(buildStageTab(st), stageInfo(st).name);
    aux->addWidget(m_tabs, 1);
    middle->addLayout(aux, 1);
    lay->addLayout(middle, 1);
    lay->addWidget(buildOtherPart());

    auto *bar = new QHBoxLayout;
    m_printBox = new QCheckBox(QStringLiteral("提交时打印此单"), this);
    m_printBox->setObjectName(QStringLiteral("printOnSave"));
    bar->addWidget(m_printBox);
    bar->addStretch();
    // The first string is both object name and key in m_buttons, as used by button(), the tab
    // chain and refresh(); the second is the visible caption with its access key.
    for (const auto &[name, caption] : {std::pair{"submit", "提交(&T)"}, std::pair{"preview", "打印预览(&V)"},
                                        std::pair{"cancel", "取消(&C)"}, std::pair{"close", "关闭(&E)"}}) {
        auto *b = new mycommand(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        m_buttons.insert(QString::fromLatin1(name), b);
        bar->addWidget(b);
    }
    lay->addLayout(bar);

    // This needs no m_binding test: when refresh() sets the tick, it hands back the value the
    // editor already holds.
    connect(m_printBox, &QCheckBox::toggled, this, [this](bool on) { m_editor.setPrintOnSave(on); });
    connect(button("submit"), &QPushButton::clicked, this, &ProcessSheetWindow::submit);
    connect(button("preview"), &QPushButton::clicked, this, &ProcessSheetWindow::preview);
    connect(button("cancel"), &QPushButton::clicked, this, &ProcessSheetWindow::cancel);
    connect(button("close"), &QPushButton::clicked, this, &QWidget::close);

    // Tab in the order of the screen: the header row by row, each chooser
    // after its box; the dye part, then the stage tab and its page, the other
    // materials, the remark and the closing row.
    const auto boxes = [this](const char *names) {
        QList<QWidget *> out;
        // A name is sought among the boxes first and then among the buttons, so one list can mix
        // both. A misspelt name yields a null pointer in the chain, not an error.
        for (const QString &n : QString::fromLatin1(names).split(u' '))
            out << (m_boxes.contains(n) ? static_cast<QWidget *>(m_boxes.value(n)) : m_buttons.value(n));
        return out;
    };
    QList<QWidget *> chain = boxes("rq sh chooseFormula khmc chooseCustomer zl");
    chain << m_shift << boxes("jh cpmc chooseProduct ps blcf chooseComposition kdr")
          << m_grids.at(kDyeStage) << boxes("yswd yssj yswd2 yssj2") << m_tabs->tabBar();
    for (int st = 2; st <= 7; ++st) {
        const StageInfo &info = stageInfo(st);
        chain << m_boxes.value(info.tempField) << m_boxes.value(info.timeField) << m_presets.at(st)
              << button(QStringLiteral("edit%1").arg(st));
        // Only stages 6 and 7 have a check box for printing last, and it comes between the edit
        // button and the grid.
        if (st == 6 || st == 7)
            chain << (st == 6 ? m_zhprt : m_zhprt1);
        chain << m_grids.at(st);
    }
    chain << button("edit8") << m_grids.at(kOtherStage) << m_remarkBox << m_printBox
          << boxes("submit preview cancel close");
    // Must come after all parts are built, since the chain holds the widgets themselves.
    setTabChain(chain);
    keyboardPages(this, m_tabs);
}

// Gives null for a name that no builder has registered, and callers here use the result unchecked.
// Renaming a button means changing its lookups too.
QPushButton *ProcessSheetWindow::button(const QString &name) const { return m_buttons.value(name); }
QLabel *ProcessSheetWindow::label(const QString &name) const { return m_labels.value(name); }

// The field name serves as object name, as key in m_boxes and as the editor's field name. That is
// why refresh() can fill the boxes in one loop, and why a box added here needs no showing code of
// its own. An empty pattern means no validator.
inputtext *ProcessSheetWindow::addBox(const QString &field, int limit, const QString &pattern)
{
    auto *b = new inputtext(this);
    b->setObjectName(field);
    b->setMaxLength(limit);
    if (!pattern.isEmpty())
        b->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), b));
    m_boxes.insert(field, b);
    // Every change but the window's own showing: a completion chosen sets the text too.
    connect(b, &QLineEdit::textChanged, this, [this, field](const QString &t) {
        if (!m_binding)
            m_editor.setField(field, t);
    });
    return b;
}

// Registers the button under its name, so that the caller can connect it later and refresh() can
// enable it together with the boxes.
QPushButton *ProcessSheetWindow::chooserButton(const QString &name)
{
    auto *b = new entercommand(QStringLiteral("..."), this);
    b->setObjectName(name);
    b->setFixedWidth(28);
    m_buttons.insert(name, b);
    return b;
}

QWidget *ProcessSheetWindow::buildHeader()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    auto *heading = new QLabel(w);
    heading->setObjectName(QStringLiteral("heading"));
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    heading->setFont(f);
    m_labels.insert(QStringLiteral("heading"), heading);
    g->addWidget(heading, 0, 0, 1, 4);
    // Labels made here are registered by name, because refresh() rewrites some of them, such as
    // the sheet number and the last use.
    const auto lab = [&](const QString &name, const QString &text) {
        auto *l = new QLabel(text, w);
        l->setObjectName(name);
        m_labels.insert(name, l);
        return l;
    };
    g->addWidget(lab(QStringLiteral("dhCaption"), QStringLiteral("单号")), 0, 4);
    g->addWidget(lab(QStringLiteral("dh"), QString()), 0, 5);
    g->addWidget(lab(QStringLiteral("rqCaption"), QStringLiteral("日期")), 0, 6);
    // The date box is for showing only. refresh() puts the editor's current date in it while
    // m_binding is set, so that text is not written back to the field.
    auto *rq = addBox(QStringLiteral("rq"), 10);
    rq->setReadOnly(true);
    g->addWidget(rq, 0, 7);

    // Places the caption in column c and the box, with an optional widget after it, in column c +
    // 1; neighbouring entries of a row therefore start two columns apart. The label is registered
    // under its caption unless a name is given, as for psCaption, whose text changes at run time.
    const auto row = [&](int r, int c, const QString &caption, QWidget *box, QWidget *extra = nullptr,
                         const QString &labelName = {}) {
        auto *l = lab(labelName.isEmpty() ? caption : labelName, caption);
        l->setBuddy(box);
        g->addWidget(l, r, c);
        auto *h = new QHBoxLayout;
        h->addWidget(box, 1);
        if (extra)
            h->addWidget(extra);
        g->addLayout(h, r, c + 1);
    };
    auto *sh = addBox(QStringLiteral("sh"), 50);
    // Entering and leaving the colour box both matter: the filter gives the editor the text found
    // on entry, and editingFinished starts the load in leaveColour.
    sh->installEventFilter(this);
    connect(sh, &QLineEdit::editingFinished, this, &ProcessSheetWindow::leaveColour);
    row(1, 0, QStringLiteral("色号"), sh, chooserButton(QStringLiteral("chooseFormula")));
    auto *kh = addBox(QStringLiteral("khmc"), 100);
    kh->setUpperCase(false);
    row(1, 2, QStringLiteral("客户"), kh, chooserButton(QStringLiteral("chooseCustomer")));
    // Up to nine digits, signs and blanks, and no decimal point: "-12" can be typed, "12.5"
    // cannot.
    auto *zl = addBox(QStringLiteral("zl"), 9, QStringLiteral("[-+0-9 ]{0,9}"));
    // Every leave recomputes, changed or not: the rounding may have changed meanwhile.
    connect(zl, &inputtext::left, this, [this, zl] {
        // A read-only weight box can still be clicked and left again, which must not start a
        // recalculation.
        if (m_binding || zl->isReadOnly())
            return;
        m_editor.leaveWeight(zl->text());
        refresh();
    });
    row(1, 4, QStringLiteral("重量"), zl, new QLabel(QStringLiteral("Kg"), w));
    m_shift = new mycombo(w);
    m_shift->setObjectName(QStringLiteral("bc"));
    m_shift->addItems({QStringLiteral("日班"), QStringLiteral("夜班")});
    connect(m_shift, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (!m_binding)
            m_editor.setField(QStringLiteral("bc"), t);
    });
    row(1, 6, QStringLiteral("班次"), m_shift);
    row(2, 0, QStringLiteral("机号"), addBox(QStringLiteral("jh"), 20));
    row(2, 2, QStringLiteral("品名"), addBox(QStringLiteral("cpmc"), 100), chooserButton(QStringLiteral("chooseProduct")));
    row(2, 4, QStringLiteral("匹数"), addBox(QStringLiteral("ps"), 20), nullptr, QStringLiteral("psCaption"));
    auto *blcf = addBox(QStringLiteral("blcf"), 100);
    // Filled through the chooser beside it, not by typing.
    blcf->setReadOnly(true);
    row(2, 6, QStringLiteral("面料成份"), blcf, chooserButton(QStringLiteral("chooseComposition")));
    auto *kdr = addBox(QStringLiteral("kdr"), 7);
    kdr->setUpperCase(false);
    // refresh() casts the completer's model to QStringListModel to replace the names, so the model
    // has to stay of that type.
    kdr->setCompleter(new QCompleter(new QStringListModel(kdr), kdr));
    row(3, 0, QStringLiteral("开单师傅"), kdr);
    g->addWidget(lab(QStringLiteral("lastUsed"), QString()), 3, 2, 1, 3);

    connect(button("chooseFormula"), &QPushButton::clicked, this, &ProcessSheetWindow::chooseFormula);
    connect(button("chooseCustomer"), &QPushButton::clicked, this, &ProcessSheetWindow::chooseCustomer);
    connect(button("chooseProduct"), &QPushButton::clicked, this, &ProcessSheetWindow::chooseProduct);
    connect(button("chooseComposition"), &QPushButton::clicked, this, &ProcessSheetWindow::chooseComposition);
    return w;
}

// Creates the stage's model and grid together and stores both under the stage number. The grid is
// returned for the caller to place in its layout.
mygrid *ProcessSheetWindow::makeGrid(int gylb, QWidget *parent)
{
    auto *grid = new mygrid(parent);
    grid->setObjectName(QStringLiteral("grid%1").arg(gylb));
    m_models.at(gylb) = new StageGridModel(m_editor, gylb, this);
    // The whole window is shown again after a cell is written, since the editor may have changed
    // more than that one cell.
    m_models.at(gylb)->changed = [this] { refresh(); };
    grid->setModel(m_models.at(gylb));
    // Amount cells: digits, blanks, signs and a point.
    grid->setCellColumns({.box = CellColumn::Box::Input, .takes = CellColumn::Takes::SpacedAmount, .length = 8});
    grid->setHighlightAlways(true);
    // Read-only columns are taken from the model, as the column numbers depend on the stage.
    for (int c = 0; c < m_models.at(gylb)->columnCount(); ++c)
        grid->setColumnReadOnly(c, !m_models.at(gylb)->editable(c));
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setEntryKeys(true);
    m_grids.at(gylb) = grid;
    connect(grid, &mygrid::enterPressed, this, [this, gylb] { enterInGrid(gylb); });
    return grid;
}

QWidget *ProcessSheetWindow::buildDyePart()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    auto *title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("染色配方"), w));
    auto *remark = new QLabel(w);
    remark->setObjectName(QStringLiteral("formulaRemark"));
    m_labels.insert(QStringLiteral("formulaRemark"), remark);
    title->addWidget(remark, 1);
    v->addLayout(title);
    v->addWidget(makeGrid(kDyeStage, w), 1);
    auto *cond = new QGridLayout;
    // Builds one row of temperature and time. Each caption is registered as the field name plus
    // "Caption", the form in which refresh() finds it, for instance to hide yswd2Caption along
    // with the box yswd2.
    const auto pair = [&](int r, const QString &tempName, const QString &tempCaption, const QString &timeName) {
        auto *tl = new QLabel(tempCaption, w);
        tl->setObjectName(tempName + QStringLiteral("Caption"));
        m_labels.insert(tl->objectName(), tl);
        auto *t = addBox(tempName, 3, QStringLiteral("[0-9]{0,3}"));
        tl->setBuddy(t);
        auto *sl = new QLabel(QStringLiteral("时间"), w);
        sl->setObjectName(timeName + QStringLiteral("Caption"));
        m_labels.insert(sl->objectName(), sl);
        auto *s = addBox(timeName, 3, QStringLiteral("[0-9]{0,3}"));
        cond->addWidget(tl, r, 0);
        cond->addWidget(t, r, 1);
        cond->addWidget(sl, r, 2);
        cond->addWidget(s, r, 3);
    };
    pair(0, QStringLiteral("yswd"), QStringLiteral("上染温度"), QStringLiteral("yssj"));
    pair(1, QStringLiteral("yswd2"), QStringLiteral("第一步温度"), QStringLiteral("yssj2"));
    v->addLayout(cond);
    return w;
}

// Field names and caption come from stageInfo, so the same code builds all six tabs, and the boxes
// land in m_boxes like those of the header.
QWidget *ProcessSheetWindow::buildStageTab(int gylb)
{
    const StageInfo &info = stageInfo(gylb);
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("温度"), w));
    h->addWidget(addBox(info.tempField, 3, QStringLiteral("[0-9]{0,3}")));
    h->addWidget(new QLabel(QStringLiteral("度"), w));
    h->addWidget(new QLabel(QStringLiteral("时间"), w));
    h->addWidget(addBox(info.timeField, 3, QStringLiteral("[0-9]{0,3}")));
    h->addWidget(new QLabel(QStringLiteral("分"), w));
    h->addWidget(new QLabel(QStringLiteral("选择预设辅助材料"), w));
    auto *combo = new mycombo(w);
    combo->setObjectName(QStringLiteral("preset%1").arg(gylb));
    combo->setMinimumWidth(120);
    m_presets.at(gylb) = combo;
    connect(combo, &QComboBox::currentTextChanged, this, [this, gylb](const QString &name) {
        // refresh() clears and refills this list, which changes its current text. Without the
        // test, that would apply a preset to the stage and start refresh() again from within
        // itself.
        if (m_binding)
            return;
        m_editor.choosePreset(gylb, name);
        refresh();
    });
    h->addWidget(combo);
    auto *edit = new mycommand(QStringLiteral("编辑"), w);
    edit->setObjectName(QStringLiteral("edit%1").arg(gylb));
    m_buttons.insert(edit->objectName(), edit);
    connect(edit, &QPushButton::clicked, this, [this, gylb] { editStage(gylb); });
    h->addWidget(edit);
    if (gylb == 6 || gylb == 7) {
        auto *last = new QCheckBox(QStringLiteral("打印在最后"), w);
        const QString field = gylb == 6 ? QStringLiteral("zhprt") : QStringLiteral("zhprt1");
        last->setObjectName(field);
        (gylb == 6 ? m_zhprt : m_zhprt1) = last;
        // The tick is stored as 1 or 0, and refresh() ticks the box for the value 1 alone.
        connect(last, &QCheckBox::toggled, this, [this, field](bool on) {
            if (!m_binding)
                m_editor.setField(field, on ? 1 : 0);
        });
        h->addWidget(last);
    }
    h->addStretch();
    v->addLayout(h);
    v->addWidget(makeGrid(gylb, w), 1);
    return w;
}

QWidget *ProcessSheetWindow::buildOtherPart()
{
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    auto *v = new QVBoxLayout;
    auto *title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("其它材料"), w));
    auto *edit = new mycommand(QStringLiteral("编辑"), w);
    edit->setObjectName(QStringLiteral("edit8"));
    m_buttons.insert(edit->objectName(), edit);
    connect(edit, &QPushButton::clicked, this, [this] { editStage(kOtherStage); });
    title->addWidget(edit);
    title->addStretch();
    v->addLayout(title);
    // makeGrid also stores the grid in m_grids, from where the next line takes it.
    makeGrid(kOtherStage, w)->setMaximumHeight(140);
    v->addWidget(m_grids.at(kOtherStage));
    h->addLayout(v, 2);
    auto *r = new QVBoxLayout;
    auto *bzLabel = new QLabel(QStringLiteral("备注"), w);
    r->addWidget(bzLabel);
    m_remarkBox = new myeditbox(w);
    m_remarkBox->setObjectName(QStringLiteral("bz"));
    m_remarkBox->setMaximumHeight(140);
    m_remarkBox->setMaxLength(500); // the column's width
    // Without this, Tab would put a tab character into the remark instead of moving on along the
    // tab chain.
    m_remarkBox->setTabChangesFocus(true);
    connect(m_remarkBox, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_binding)
            m_editor.setField(QStringLiteral("bz"), m_remarkBox->toPlainText());
    });
    r->addWidget(m_remarkBox);
    h->addLayout(r, 1);
    return w;
}

// The outcome is told before it is tested, so the reason for a failed opening is shown before
// false is returned. The widgets are filled only for a sheet that did open.
bool ProcessSheetWindow::loadStep()
{
    if (!tfrom::loadStep())
        return false;
    const auto out = m_editor.open(m_gydid);
    tell(out);
    if (!out.ok)
        return false;
    m_printBox->setChecked(m_editor.printOnSave());
    refresh();
    return true;
}

// If the dye part has no lines, index(0, 0) is invalid and the grid simply gets no current cell.
void ProcessSheetWindow::initStep()
{
    // No page on the task bar; the pages stay as they are.
    m_grids.at(kDyeStage)->setCurrentIndex(m_models.at(kDyeStage)->index(0, 0));
    // Opened on the colour number, else (an edited sheet) on the weight, its
    // text selected to be typed over: the window's showing gives no entry.
    for (const char *name : {"sh", "zl"})
        if (QLineEdit *first = m_boxes.value(QLatin1String(name)); !first->isReadOnly()) {
            first->setFocus();
            first->selectAll();
            break;
        }
    // The delay lets the window finish showing before it is maximised. With the window as context,
    // the timer is dropped if the window is destroyed first.
    QTimer::singleShot(30, this, [this] { setWindowState(windowState() | Qt::WindowMaximized); });
}

// Shows the editor's whole state again, and is called after nearly every action. m_binding stays
// set from the first line to the last, so an early return added in between would leave it set, and
// typed entries would no longer reach the editor.
void ProcessSheetWindow::refresh()
{
    m_binding = true;
    const ProcessSheet &e = m_editor;
    const ProcessSheet::Usable &u = e.usable();
    setWindowTitle(e.title());
    m_labels.value(QStringLiteral("heading"))->setText(e.heading());
    m_labels.value(QStringLiteral("dh"))->setText(e.numberLabel());
    m_labels.value(QStringLiteral("lastUsed"))->setText(e.lastUsed());
    m_labels.value(QStringLiteral("formulaRemark"))->setText(e.formulaRemark());
    m_labels.value(QStringLiteral("psCaption"))->setText(e.piecesLabel());
    m_labels.value(QStringLiteral("yswdCaption"))->setText(e.dyeTempLabel());
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QString value = e.field(it.key());
        // Equal text is not set again, because setText would move the cursor to the end and drop
        // the undo history of a box being edited. The date box is left out, as it shows the
        // current date and not a field.
        if (it.key() == QLatin1String("rq") || it.value()->text() == value)
            continue;
        // For example, kdr takes 7 characters: a stored value of 9 is cut to 7 by the box, and
        // those 7 are then written to the editor. The direct setField is needed because the box's
        // own signal is ignored while m_binding is set.
        it.value()->setText(value);
        // A value longer than its box is kept as the box shows it.
        if (it.value()->text() != value)
            m_editor.setField(it.key(), it.value()->text());
    }
    m_boxes.value(QStringLiteral("rq"))->setText(dateText(e.now().date()));
    for (const char *name : {"rq", "blcf"})
        m_boxes.value(QString::fromLatin1(name))->setFocusPolicy(Qt::ClickFocus);
    // A shift the list does not hold shows blank, as it is stored.
    m_shift->setCurrentIndex(m_shift->findText(e.field(QStringLiteral("bc"))));
    // Compared first for the same reason as the boxes: setPlainText would throw the cursor back to
    // the start while the remark is being typed.
    if (m_remarkBox->toPlainText() != e.field(QStringLiteral("bz")))
        m_remarkBox->setPlainText(e.field(QStringLiteral("bz")));
    m_zhprt->setChecked(e.copy().value(QStringLiteral("zhprt")).toInt() == 1);
    m_zhprt1->setChecked(e.copy().value(QStringLiteral("zhprt1")).toInt() == 1);
    m_printBox->setChecked(e.printOnSave());
    // A changed load count means that the editor has taken in another sheet or formula since the
    // last showing. Only then does the window go back to the first tab and blank the preset lists;
    // an ordinary refresh leaves both alone.
    const bool loaded = e.loadCount() != m_shownLoad;
    m_shownLoad = e.loadCount();
    if (loaded)
        m_tabs->setCurrentIndex(0);

    // Accepts the name of a box or of a button. A box is made read-only instead of disabled, so
    // its text can still be clicked and copied.
    const auto enable = [&](const QString &name, bool on) {
        if (QLineEdit *b = m_boxes.value(name)) {
            b->setReadOnly(!on);
            b->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); // Tab passes over it
        }
        if (QPushButton *b = m_buttons.value(name))
            b->setEnabled(on);
    };
    enable(QStringLiteral("sh"), u.colour);
    enable(QStringLiteral("chooseFormula"), u.formulaChooser);
    enable(QStringLiteral("khmc"), u.customerBox);
    enable(QStringLiteral("chooseCustomer"), u.customerChooser);
    enable(QStringLiteral("zl"), u.weight);
    m_shift->setEnabled(u.shift);
    enable(QStringLiteral("jh"), u.machine);
    enable(QStringLiteral("cpmc"), u.product);
    enable(QStringLiteral("chooseProduct"), u.productChooser);
    enable(QStringLiteral("ps"), u.pieces);
    m_tabs->setEnabled(u.tabs);
    m_buttons.value(QStringLiteral("chooseComposition"))->setVisible(u.compositionChooser);
    enable(QStringLiteral("yswd"), u.dyeTemp);
    enable(QStringLiteral("yssj"), u.dyeTime);
    // The first-step temperature cannot be typed at all; it shows what the editor supplies.
    enable(QStringLiteral("yswd2"), false);
    enable(QStringLiteral("yssj2"), u.firstTime);
    // The second row of conditions, captions included, appears only for a two-step dyeing.
    for (const char *name : {"yswd2", "yssj2"}) {
        const QString n = QString::fromLatin1(name);
        m_boxes.value(n)->setVisible(e.twoStep());
        m_labels.value(n + QStringLiteral("Caption"))->setVisible(e.twoStep());
    }
    m_presets.at(2)->setEnabled(u.scouringPresets);
    for (int st = 2; st <= 7; ++st) {
        QComboBox *c = m_presets.at(st);
        const QStringList names = e.copy().presetNames(st);
        QStringList have;
        for (int i = 0; i < c->count(); ++i)
            have << c->itemText(i);
        // The list is rebuilt only when the names differ, so a preset chosen by the user stays
        // visible through later refreshes.
        if (have != names) {
            c->clear();
            c->addItems(names);
        }
        // The blank entry is expected at the end: with 4 entries, index 3 is chosen. For an empty
        // list this gives -1, which means no choice.
        if (loaded || have != names)
            c->setCurrentIndex(c->count() - 1); // the blank entry
        // Red marks a stage that is in use, blue one that is not.
        m_tabs->tabBar()->setTabTextColor(st - 2, e.copy().inUse(st) ? QColor(255, 0, 0) : QColor(0, 0, 255));
    }
    // All stages are shown again, not just the one edited, as a new weight or formula can alter
    // lines in several of them.
    for (int st : {1, 2, 3, 4, 5, 6, 7, 8})
        m_models.at(st)->reset();
    if (auto *c = m_boxes.value(QStringLiteral("kdr"))->completer())
        static_cast<QStringListModel *>(c->model())->setStringList(e.issuerCompletions());
    m_binding = false;
}

// The editor gets the text as it stood on entry, before any typing. The event is then passed on,
// so the box still takes the focus normally.
bool ProcessSheetWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_boxes.value(QStringLiteral("sh")) && event->type() == QEvent::FocusIn)
        m_editor.enterColour(m_boxes.value(QStringLiteral("sh"))->text());
    return tfrom::eventFilter(watched, event);
}

void ProcessSheetWindow::leaveColour()
{
    // A message shown by the load takes the focus from the box: that is no new leave.
    if (m_binding || m_loading || !m_editor.usable().colour)
        return;
    // The flag stays set until tell() has returned, because it is the message box shown there that
    // makes the colour box send editingFinished once more.
    m_loading = true;
    const auto out = m_editor.loadColour(m_boxes.value(QStringLiteral("sh"))->text());
    tell(out);
    m_loading = false;
    refresh();
    // A load can replace the lines and so lose the current cell; the dye part and the first
    // auxiliary stage therefore start again at their first cell.
    for (int st : {1, 2})
        m_grids.at(st)->setCurrentIndex(m_models.at(st)->index(0, 0));
}

// If the chooser did not open, neither the editor nor the display is touched. The other choosers
// below follow the same pattern.
void ProcessSheetWindow::chooseFormula()
{
    bool opened = false;
    const QVariant chosen = FormulaChooserWindow::choose(&opened);
    if (!opened)
        return;
    tell(m_editor.formulaChosen(chosen));
    refresh();
}

void ProcessSheetWindow::chooseCustomer()
{
    bool opened = false;
    const int khid = masterdata::chooseCustomer(&opened);
    // Unlike the other choosers, this one shows the window again only if the editor reports that
    // it accepted the customer.
    if (opened && m_editor.customerChosen(khid))
        refresh();
}

void ProcessSheetWindow::chooseProduct()
{
    bool opened = false;
    const QString name = masterdata::chooseProduct(&opened);
    if (!opened)
        return;
    m_editor.productChosen(name);
    refresh();
}

void ProcessSheetWindow::chooseComposition()
{
    bool opened = false;
    const int blid = masterdata::chooseComposition(&opened);
    if (!opened)
        return;
    m_editor.compositionChosen(blid);
    refresh();
}

// Only the other materials need the editor's permission first, and a refusal is told and ends the
// action. After the line window closes, stageEdited runs without asking how it was closed.
void ProcessSheetWindow::editStage(int gylb)
{
    if (gylb == kOtherStage) {
        const auto allowed = m_editor.otherMaterialsAllowed();
        tell(allowed);
        if (!allowed.ok)
            return;
    }
    // The caption is the tab's own text, by the offset of two: stage 5 reads tab 3. The other
    // materials have no tab and name themselves.
    const QString caption = gylb == kOtherStage ? QStringLiteral("其它材料") : m_tabs->tabText(gylb - 2);
    StageLineWindow::edit(caption, m_editor.copy().lines(gylb), 0, m_editor.field(QStringLiteral("zl")), this);
    m_editor.stageEdited(gylb);
    refresh();
}

void ProcessSheetWindow::enterInGrid(int gylb)
{
    mygrid *g = m_grids.at(gylb);
    const QModelIndex at = g->currentIndex();
    if (!at.isValid())
        return;
    // Moves one row down but not past the last: of 5 rows, row 2 leads to row 3, while row 4 stays
    // at 4.
    int next = std::min(at.row() + 1, m_models.at(gylb)->rowCount() - 1);
    // In the unit column of the other materials the editor decides, and it may put a different row
    // into next. If it refuses, the cursor stays where it is.
    if (gylb == kOtherStage && m_models.at(gylb)->headerData(at.column(), Qt::Horizontal, Qt::DisplayRole) == QStringLiteral("单位")) {
        const Outcome out = m_editor.enterInOtherUnit(at.row(), &next);
        tell(out);
        if (!out.ok)
            return;
        // The editor may have changed the number of lines. The model must announce this before
        // index() is asked for the new row, and the line below then restores the current cell that
        // a reset drops.
        m_models.at(gylb)->reset();
    }
    g->setCurrentIndex(m_models.at(gylb)->index(next, at.column()));
}

// Shows the outcome and, where it names a widget, moves the focus there. The name is copied into
// the timer's function, as the outcome may be gone when it runs; a disabled target is passed over.
void ProcessSheetWindow::tell(const Outcome &out)
{
    showOutcome(out, [this](const Outcome &o) {
        // After the key that left a box has moved the focus on.
        QTimer::singleShot(0, this, [this, name = o.focus] {
            QWidget *target = focusTarget(this, name);
            if (target && target->isEnabled())
                target->setFocus();
        });
    });
}

void ProcessSheetWindow::submit()
{
    const Outcome out = m_editor.submit();
    tell(out);
    // Tested before the refresh, since a window about to close need not be shown again.
    if (m_editor.closeAfterSave()) {
        close();
        return;
    }
    refresh();
    // After a successful save the colour box is ready for the next sheet. After a failure the
    // focus is left to tell(), which may send it to the box at fault.
    if (out.ok)
        m_boxes.value(QStringLiteral("sh"))->setFocus();
}

// There are two separate points of failure: the editor may refuse to supply the data, and the
// report may fail to open, in which case its own error text is shown.
void ProcessSheetWindow::preview()
{
    report::ReportData data;
    const auto out = m_editor.preview(&data);
    tell(out);
    if (!out.ok)
        return;
    QString error;
    report::PreviewWindow *w = report::previewReport(QStringLiteral("gyd"), data, this, &error);
    if (!w) {
        ui().message(error, QStringLiteral("提示"), MsgIcon::Warning);
        return;
    }
    // The user can close the preview before the 30 ms are over, so the timer's function holds a
    // guarded pointer and checks it, and the tool bar, before use.
    QPointer<report::PreviewWindow> guard(w);
    QTimer::singleShot(30, w, [guard] {
        if (guard && guard->toolBar())
            guard->toolBar()->hide();
    });
    refresh();
}

// Nothing happens unless the question is answered with yes. Afterwards the course is that of
// submit(): the window either closes or shows the editor's new state with the focus on the colour
// box.
void ProcessSheetWindow::cancel()
{
    if (!ui().question(QStringLiteral("是否取消当前工艺单的全部内容?"), QStringLiteral("准备取消")))
        return;
    tell(m_editor.cancel());
    if (m_editor.closeAfterSave()) {
        close();
        return;
    }
    refresh();
    m_boxes.value(QStringLiteral("sh"))->setFocus();
}

QWidget *ProcessSheetWindow::openForm(const QVariantList &args)
{
    qint64 gydid = 0;
    // A first argument of type bool is not taken for a sheet id, because true would convert to 1
    // and open sheet 1. So an argument of 42 opens id 42, while true or an empty list gives 0.
    if (!args.isEmpty() && args.first().typeId() != QMetaType::Bool)
        gydid = args.first().toLongLong();
    return tfrom::openNew(new ProcessSheetWindow(gydid));
}

} // namespace rv::sheets
