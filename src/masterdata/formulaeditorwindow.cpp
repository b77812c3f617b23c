/*
 * Wires the header boxes, the combos and the two line grids of the formula dialog to one
 * FormulaEditor, which holds the working copy and does the lookups and the save. Input goes into
 * the editor first and the screen is then redrawn from it by bind or refreshLines, so what the
 * editor holds is what counts. Both grids show that copy through FormulaLinesModel, which keeps no
 * lines of its own. Actions on lines close open cell boxes first, so that typed text lands before
 * rows change. loadStep must open the formula before initStep fills the window; submit gathers the
 * boxes, saves, then closes or shows the next new formula.
 */
#include "masterdata/formulaeditorwindow.h"
#include "core/forms.h"
#include "core/uiservices.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/fieldlimit.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/rowsmodel.h"
#include "fenkclass/showoutcome.h"
#include "masterdata/columnwidths.h"
#include "masterdata/masterdata.h"
#include "masterdata/mdwidgets.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QApplication>
#include <QTimer>

namespace rv::masterdata {

namespace {

// The field name ties a grid column to the editor: valueOf reads by it, setData writes by it, and
// submit matches it against the column of a refusal.
struct Column {
    QString field, caption;
    bool editable;
    int limit; // typing limit of an editable cell, 0 for none
};

// The number column bh1 has to stay first: the leave steps, the double-click, F3 and the jumps to
// a new line all use column 0 for it.
QList<Column> columnsOf(FormulaLineKind kind)
{
    // Only dyeing lines show a discount (zk) and an actual amount (sjyl).
    if (kind == DyeingLine)
        return {{"bh1", "编号", true, 0},      {"bh", "型号", false, 0},      {"mc", "中文名", false, 0},
                {"dw", "单位", false, 0},      {"pfyl", "基本用量", true, 11}, {"zk", "折扣", true, 4},
                {"sjyl", "实际用量", false, 0}};
    // A pre-treatment amount may be 8 long where a dyeing amount may be 11, and the unit stands
    // after it.
    return {{"bh1", "编号", true, 0},
            {"bh", "型号", false, 0},
            {"mc", "中文名", false, 0},
            {"pfyl", "基本用量", true, 8},
            {"dw", "单位", false, 0}};
}

// Any name not tested here falls through to sjyl, so a column added to columnsOf needs its own
// test or it would show the actual amount.
QString valueOf(const FormulaEditorLine &l, const QString &f)
{
    if (f == QLatin1String("bh1")) return l.bh1;
    if (f == QLatin1String("bh")) return l.bh;
    if (f == QLatin1String("mc")) return l.mc;
    if (f == QLatin1String("dw")) return l.dw;
    if (f == QLatin1String("pfyl")) return l.pfyl;
    if (f == QLatin1String("zk")) return l.zk;
    return l.sjyl;
}

// The cell box of a column: upper case in the number cell, held to the
// material's number, the amounts to their own limits; the whole text
// selected whenever put in.
CellColumn cellOf(const Column &c)
{
    CellColumn cell{.box = CellColumn::Box::Input, .name = c.field, .reselect = true};
    if (c.field == QLatin1String("bh1")) {
        cell.upperCase = true;
        cell.maxLength = columnWidth(QStringLiteral("clxxb"), c.field);
    } else if (c.limit > 0) {
        // Reached only by columns with a limit: pfyl and zk of the dyes, pfyl of the
        // pre-treatment. The read-only columns have limit 0 and keep the plain box.
        cell.takes = CellColumn::Takes::Amount;
        cell.length = c.limit;
    }
    return cell;
}

} // namespace

// The lines of one kind of the editor's working copy.
class FormulaLinesModel : public RowsModel {
public:
    // Only stores the window, which is itself still being constructed when its two models are
    // made; the editor is first asked for lines in later calls.
    FormulaLinesModel(FormulaEditorWindow *w, FormulaLineKind kind)
        : RowsModel(w)
        , m_window(w)
        , m_kind(kind)
        , m_columns(columnsOf(kind))
    {
    }
    const QList<Column> &columns() const { return m_columns; }
    // Counted afresh from the editor at each call, so after the editor adds, removes or moves
    // lines the model has to be told (refresh, replaceAll, removeLine) or the grid works with old
    // rows.
    int lineCount() const override { return int(m_window->editor().lines(m_kind).size()); }
    // A flat table: a cell has no children, so a valid parent gives 0.
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The row is checked against the live list, since a view may still ask for a row the
        // editor has already dropped. Display and edit roles get the same text, so a cell box
        // opens with what the cell shows.
        if (!index.isValid() || index.row() >= lineCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return valueOf(m_window->editor().lines(m_kind).at(index.row()), m_columns.at(index.column()).field);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = RowsModel::flags(index);
        if (index.isValid() && m_columns.at(index.column()).editable)
            f |= Qt::ItemIsEditable;
        return f;
    }
    // The amounts; the number cell goes through the grid's leave step.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || index.row() >= lineCount())
            return false;
        const QString field = m_columns.at(index.column()).field;
        // A number stands for a material. Storing its text alone would leave clid, model, name and
        // unit of the old material on the line.
        if (field == QLatin1String("bh1"))
            return false;
        const int row = index.row();
        m_window->editor().enterAmount(m_kind, row, field, value.toString());
        // The whole row is announced, not just the cell, because the actual amount follows the
        // base amount: typing in pfyl can change sjyl two columns further on.
        emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
        return true;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return m_columns.at(section).caption;
        return RowsModel::headerData(section, o, role);
    }

private:
    FormulaEditorWindow *m_window;
    FormulaLineKind m_kind;
    QList<Column> m_columns;
};

// Builds the widgets and their connections only; nothing is read from the database yet. A pfid
// below zero counts as 0, a new formula.
FormulaEditorWindow::FormulaEditorWindow(int pfid, QWidget *parent)
    : tfrom(parent)
    , m_pfid(pfid > 0 ? pfid : 0)
    , m_names(new mycombo(this))
    , m_compositions(new mycombo(this))
    , m_colours(new mycombo(this))
    , m_heading(new tlabel(QString(), this))
    , m_wd1Label(new tlabel(QStringLiteral("上染温度"), this))
    , m_wd3Label(new tlabel(QStringLiteral("第一步温度"), this))
    , m_sj3Label(new tlabel(QStringLiteral("时间"), this))
    , m_dyeGrid(new mygrid(this))
    , m_preGrid(new mygrid(this))
    , m_dyeRows(new FormulaLinesModel(this, DyeingLine))
    , m_preRows(new FormulaLinesModel(this, PretreatmentLine))
{
    const QString title = m_pfid ? QStringLiteral("修改配方") : QStringLiteral("新增配方");
    setObjectName(forms::FormulaEditor);
    setWindowTitle(title);
    setWindowIconOf(this);
    setModal(true);
    setTaskBarWindow(false);
    m_heading->setText(title);
    m_wd1Label->setObjectName(QStringLiteral("wd1label"));
    m_names->setObjectName(QStringLiteral("khmc"));
    m_compositions->setObjectName(QStringLiteral("blcf"));
    m_colours->setObjectName(QStringLiteral("cpys"));

    // One string serves as object name, map key and editor field. That lets bind and submit copy
    // all boxes in a loop, and lets a refusal name the box that gets the focus.
    for (const char *f : {"sh", "khbh", "bz", "wd1", "sj1", "wd2", "sj2", "wd3", "sj3"}) {
        auto *box = new inputtext(this);
        box->setObjectName(QLatin1String(f));
        m_boxes.insert(QLatin1String(f), box);
        const QString name = QLatin1String(f);
        // Temperatures and times take at most three digits and may be empty: "98" passes, "1000"
        // and "98.5" cannot be typed.
        if (name.startsWith(QLatin1String("wd")) || name.startsWith(QLatin1String("sj")))
            box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), box));
        // textEdited fires for typing but not for setText, so bind does not write back through it.
        // The customer code is left out because it counts only once it has been looked up on
        // leaving the box.
        connect(box, &QLineEdit::textEdited, this, [this, name](const QString &t) {
            if (name != QLatin1String("khbh"))
                m_editor.setField(name, t);
        });
    }
    // The remark keeps its letters as typed. The cast holds because the loop above made each box
    // an inputtext.
    static_cast<inputtext *>(m_boxes["bz"])->setUpperCase(false);
    for (const char *f : {"sh", "bz"})
        m_boxes[QLatin1String(f)]->setMaxLength(columnWidth(QStringLiteral("pfxxb"), QLatin1String(f)));
    m_boxes["khbh"]->setValidator(new TypingLimit(m_boxes["khbh"], 15));
    // editingFinished comes on Enter as well as on loss of focus, so the lookup can run twice for
    // one code and must bear that.
    connect(m_boxes["khbh"], &QLineEdit::editingFinished, this, &FormulaEditorWindow::leaveCustomerCode);
    // activated comes only from the operator's choice, so setting the row from leaveCustomerCode
    // does not lead back into nameChosen.
    connect(m_names, &QComboBox::activated, this, &FormulaEditorWindow::nameChosen);
    // Unlike activated, this signal also fires when fillCombo empties and refills the box. Without
    // the m_binding test the clearing would overwrite the field with an empty text.
    connect(m_compositions, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (!m_binding)
            m_editor.setField(QStringLiteral("blcf"), t);
    });
    connect(m_colours, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (!m_binding)
            m_editor.setField(QStringLiteral("cpys"), t);
    });

    // The lambda is called on the spot, so dots is the finished button and not a function.
    auto *dots = [this](const QString &name) {
        auto *b = new mycommand(QStringLiteral("..."), this);
        b->setObjectName(name);
        b->setFixedWidth(28);
        return b;
    }(QStringLiteral("chooseCustomer"));
    auto *dotsBl = new mycommand(QStringLiteral("..."), this);
    auto *dotsYs = new mycommand(QStringLiteral("..."), this);
    dotsBl->setObjectName(QStringLiteral("chooseComposition"));
    dotsYs->setObjectName(QStringLiteral("chooseColour"));
    connect(dots, &QPushButton::clicked, this, &FormulaEditorWindow::chooseCustomerClicked);
    connect(dotsBl, &QPushButton::clicked, this, [this] { chooseListText(true); });
    connect(dotsYs, &QPushButton::clicked, this, [this] { chooseListText(false); });

    auto *head = new QGridLayout;
    const auto label = [this](const QString &t) { return new tlabel(t, this); };
    head->addWidget(label(QStringLiteral(" 色号")), 0, 0);
    head->addWidget(m_boxes["sh"], 0, 1);
    head->addWidget(label(QStringLiteral("客户编号")), 0, 2);
    head->addWidget(m_boxes["khbh"], 0, 3);
    head->addWidget(m_names, 0, 4);
    head->addWidget(dots, 0, 5);
    head->addWidget(label(QStringLiteral("布料成份")), 1, 0);
    head->addWidget(m_compositions, 1, 1);
    head->addWidget(dotsBl, 1, 2);
    head->addWidget(label(QStringLiteral("成品颜色")), 1, 3);
    head->addWidget(m_colours, 1, 4);
    head->addWidget(dotsYs, 1, 5);
    head->addWidget(label(QStringLiteral(" 备注")), 2, 0);
    head->addWidget(m_boxes["bz"], 2, 1, 1, 5);
    auto *conditions = new QHBoxLayout;
    conditions->addWidget(m_wd1Label);
    conditions->addWidget(m_boxes["wd1"]);
    conditions->addWidget(label(QStringLiteral("时间")));
    conditions->addWidget(m_boxes["sj1"]);
    conditions->addWidget(label(QStringLiteral("前处理温度")));
    conditions->addWidget(m_boxes["wd2"]);
    conditions->addWidget(label(QStringLiteral("时间")));
    conditions->addWidget(m_boxes["sj2"]);
    conditions->addWidget(m_wd3Label);
    conditions->addWidget(m_boxes["wd3"]);
    conditions->addWidget(m_sj3Label);
    conditions->addWidget(m_boxes["sj3"]);
    conditions->addStretch();

    // The object names must differ where captions repeat, as for the add and remove buttons of the
    // two grids: the keys and the tab order below find the buttons by name.
    const auto button = [this](const QString &caption, const QString &name) {
        auto *b = new mycommand(caption, this);
        b->setObjectName(name);
        return b;
    };
    auto *dyeButtons = new QHBoxLayout;
    dyeButtons->addWidget(label(QStringLiteral("详细配方:")));
    dyeButtons->addStretch();
    QPushButton *b;
    dyeButtons->addWidget(b = button(QStringLiteral("新增一行"), QStringLiteral("addDyeLine")));
    connect(b, &QPushButton::clicked, this, [this] { addLine(DyeingLine); });
    dyeButtons->addWidget(b = button(QStringLiteral("删除一行"), QStringLiteral("removeDyeLine")));
    connect(b, &QPushButton::clicked, this, [this] { removeLine(DyeingLine); });
    dyeButtons->addWidget(b = button(QStringLiteral("▲"), QStringLiteral("up")));
    connect(b, &QPushButton::clicked, this, [this] { move(true); });
    dyeButtons->addWidget(b = button(QStringLiteral("▼"), QStringLiteral("down")));
    connect(b, &QPushButton::clicked, this, [this] { move(false); });
    dyeButtons->addWidget(b = button(QStringLiteral("分隔行"), QStringLiteral("separator")));
    connect(b, &QPushButton::clicked, this, &FormulaEditorWindow::addSeparator);

    auto *preButtons = new QHBoxLayout;
    preButtons->addWidget(label(QStringLiteral("前处理")));
    preButtons->addStretch();
    preButtons->addWidget(b = button(QStringLiteral("新增一行"), QStringLiteral("addPreLine")));
    connect(b, &QPushButton::clicked, this, [this] { addLine(PretreatmentLine); });
    preButtons->addWidget(b = button(QStringLiteral("删除一行"), QStringLiteral("removePreLine")));
    connect(b, &QPushButton::clicked, this, [this] { removeLine(PretreatmentLine); });

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(b = button(QStringLiteral("提交"), QStringLiteral("submit")));
    connect(b, &QPushButton::clicked, this, &FormulaEditorWindow::submit);
    bottom->addWidget(b = button(QStringLiteral("取消"), QStringLiteral("cancel")));
    connect(b, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(b = button(QStringLiteral("关闭"), QStringLiteral("close")));
    connect(b, &QPushButton::clicked, this, &QWidget::close);
    // Ctrl+S saves and Esc closes, as in the other editors.
    pressByKeys(this, findChild<QPushButton *>(QStringLiteral("submit")), QKeySequence::Save);
    pressByKeys(this, findChild<QPushButton *>(QStringLiteral("close")), QKeySequence(Qt::Key_Escape));

    // Read-only state and cell box come from the same Column list the model uses for flags, so
    // grid and model agree on which cells can be typed in.
    for (auto [grid, rows] : {std::pair{m_dyeGrid, m_dyeRows}, std::pair{m_preGrid, m_preRows}}) {
        grid->setModel(rows);
        for (int c = 0; c < rows->columns().size(); ++c) {
            grid->setColumnReadOnly(c, !rows->columns().at(c).editable);
            grid->setCellColumn(c, cellOf(rows->columns().at(c)));
        }
        grid->setHighlightAlways(true);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setEntryKeys(true);
        // For F3, which eventFilter handles.
        grid->installEventFilter(this);
    }
    // The step's result tells the grid whether Tab was used up: true after moving to a new line,
    // false to let it leave the grid.
    m_dyeGrid->setPastEndStep([this] { return tabPastLastLine(DyeingLine); });
    m_preGrid->setPastEndStep([this] { return tabPastLastLine(PretreatmentLine); });
    // Column 0 is bh1, the one editable column that setData refuses; its text reaches the editor
    // by this way instead.
    m_dyeGrid->setLeaveStep(0, [this](int row, const QString &t) { enterNumber(DyeingLine, row, t); });
    m_preGrid->setLeaveStep(0, [this](int row, const QString &t) { enterNumber(PretreatmentLine, row, t); });
    m_dyeGrid->setObjectName(QStringLiteral("dyeGrid"));
    m_preGrid->setObjectName(QStringLiteral("preGrid"));
    // Only the number cell opens the chooser; a double-click on an amount is left to the grid.
    connect(m_dyeGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == 0)
            chooseNumber(DyeingLine, i.row());
    });
    connect(m_preGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == 0)
            chooseNumber(PretreatmentLine, i.row());
    });
    connect(m_dyeGrid, &mygrid::enterPressed, this, [this] { enterInGrid(DyeingLine); });
    connect(m_preGrid, &mygrid::enterPressed, this, [this] { enterInGrid(PretreatmentLine); });

    auto *layout = new QVBoxLayout(this);
    QFont big = m_heading->font();
    big.setPointSize(big.pointSize() + 6);
    m_heading->setFont(big);
    m_heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_heading);
    layout->addLayout(head);
    layout->addLayout(conditions);
    layout->addLayout(dyeButtons);
    // Spare height is shared 3 to 2 with the pre-treatment grid, so of 500 pixels about 300 go to
    // the dyes.
    layout->addWidget(m_dyeGrid, 3);
    layout->addLayout(preButtons);
    layout->addWidget(m_preGrid, 2);
    layout->addLayout(bottom);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(4, 2);
    resize(900, 650);

    // Tab goes through the inputs in reading order.
    QList<QWidget *> order{m_boxes["sh"], m_boxes["khbh"], m_names, dots, m_compositions, dotsBl, m_colours, dotsYs,
                           m_boxes["bz"]};
    for (const char *f : {"wd1", "sj1", "wd2", "sj2", "wd3", "sj3"})
        order << m_boxes[QLatin1String(f)];
    for (const char *n : {"addDyeLine", "removeDyeLine", "up", "down", "separator"})
        order << findChild<QPushButton *>(QLatin1String(n));
    order << m_dyeGrid;
    for (const char *n : {"addPreLine", "removePreLine"})
        order << findChild<QPushButton *>(QLatin1String(n));
    order << m_preGrid;
    for (const char *n : {"submit", "cancel", "close"})
        order << findChild<QPushButton *>(QLatin1String(n));
    // Each call puts one widget behind the one before it, so the pairs have to be set from the
    // front: sh to khbh, khbh to the names, and so on. wd3 and sj3 stay in the chain while hidden,
    // as Qt passes over hidden widgets.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

// False when the base step fails or the editor refuses to open the formula; the refusal is shown
// here, so the caller needs no message of its own.
bool FormulaEditorWindow::loadStep()
{
    if (!tfrom::loadStep())
        return false;
    const Outcome opened = m_editor.open(m_pfid);
    showOutcome(opened, this);
    return opened.ok;
}

// Relies on loadStep having opened the formula: until then the editor's key is 0 and isNew is true
// for any formula.
void FormulaEditorWindow::initStep()
{
    baseInitStep();
    // The colour number can be typed for a new formula only; when changing one it is shown but
    // locked.
    m_boxes["sh"]->setEnabled(m_editor.isNew());
    bind();
    // The colour number of a new formula, else the customer code.
    QWidget *first = m_editor.isNew() ? m_boxes["sh"] : m_boxes["khbh"];
    first->setFocus(Qt::OtherFocusReason);
    // With this as its context the delayed call is dropped if the window is destroyed within the
    // 30 ms.
    QTimer::singleShot(30, this, [this, first] {
        showMaximized();
        // Back to the first box if maximising took the focus away, but not
        // from where the operator has typed or tabbed to meanwhile.
        if (QWidget *f = QApplication::focusWidget(); !f || !isAncestorOf(f))
            first->setFocus(Qt::OtherFocusReason);
    });
}

// Puts the editor's whole state on the screen, on opening and again when a save has started the
// next new formula.
void FormulaEditorWindow::bind()
{
    m_binding = true;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.value()->setText(m_editor.field(it.key()));
    // The empty name goes first, so row i of the combo is customer i - 1 of the editor's list;
    // nameChosen counts on this.
    QStringList names{QString()};
    for (const FormulaCustomer &c : m_editor.customers())
        names << c.khmc;
    fillCombo(m_names, names, m_editor.field(QStringLiteral("khmc")));
    fillCombo(m_compositions, m_editor.compositions(), m_editor.field(QStringLiteral("blcf")));
    fillCombo(m_colours, m_editor.colours(), m_editor.field(QStringLiteral("cpys")));
    m_binding = false;
    m_dyeRows->replaceAll();
    m_preRows->replaceAll();
    showTwoStep();
}

// Refills a combo without losing its value: an empty choice is kept at the front, and a value the
// list does not have is added at the end. Items A, B with value C become "", A, B, C with row 3
// current; an empty value selects row 0.
void FormulaEditorWindow::fillCombo(QComboBox *box, const QStringList &items, const QString &value)
{
    // bind calls this with the flag already set. Restoring the former value, rather than setting
    // false, keeps bind's guard up until bind itself ends.
    const bool was = m_binding;
    m_binding = true;
    box->clear();
    QStringList all = items;
    if (!all.contains(QString()))
        all.prepend(QString());
    if (!all.contains(value))
        all << value;
    box->addItems(all);
    box->setCurrentIndex(box->findText(value));
    m_binding = was;
}

// To be called after any change to the lines: besides the grids it renews the two-step display,
// which depends on the dyeing lines.
void FormulaEditorWindow::refreshLines()
{
    m_dyeRows->refresh();
    m_preRows->refresh();
    showTwoStep();
}

// Once a dyeing line numbered "*" divides the recipe, wd1 is labelled as the second step's
// temperature and wd3 and sj3 appear for the first step. They are hidden, not emptied, when the
// divider goes, and submit still passes their text on.
void FormulaEditorWindow::showTwoStep()
{
    const bool two = m_editor.twoStep();
    m_wd1Label->setText(two ? QStringLiteral("第二步温度") : QStringLiteral("上染温度"));
    for (QWidget *w : {static_cast<QWidget *>(m_wd3Label), static_cast<QWidget *>(m_sj3Label),
                       static_cast<QWidget *>(m_boxes["wd3"]), static_cast<QWidget *>(m_boxes["sj3"])})
        w->setVisible(two);
}

// The box gets back the code as the editor holds it, so a typed " ab1 " turns into "AB1" when such
// a customer exists.
void FormulaEditorWindow::leaveCustomerCode()
{
    const Outcome r = m_editor.leaveCustomerCode(m_boxes["khbh"]->text());
    m_boxes["khbh"]->setText(m_editor.field(QStringLiteral("khbh")));
    m_binding = true;
    // findText gives -1 for a name not in the list; qMax turns that into row 0, the empty name,
    // instead of no row at all.
    m_names->setCurrentIndex(qMax(0, m_names->findText(m_editor.field(QStringLiteral("khmc")))));
    m_binding = false;
    if (!r.ok) {
        // Cleared before the message comes up: the message can take the focus and fire
        // editingFinished again, which then meets an empty box and not the refused code.
        m_boxes["khbh"]->clear();
        // The focus stays where the key that left the box took it.
        showOutcome(r, [](const Outcome &) {});
    }
}

// With 3 customers rows 1 to 3 map to entries 0 to 2. Row 0, or a row 4 that fillCombo added for
// an unlisted name, gives 0 and empties the customer. The code then goes through the same lookup
// as a typed one.
void FormulaEditorWindow::nameChosen(int index)
{
    // Row 0 of the list is the empty choice.
    const int khid = index > 0 && index <= m_editor.customers().size() ? m_editor.customers().at(index - 1).khid : 0;
    m_editor.takeCustomer(khid);
    m_boxes["khbh"]->setText(m_editor.field(QStringLiteral("khbh")));
    leaveCustomerCode();
}

void FormulaEditorWindow::chooseCustomerClicked()
{
    const int khid = chooseCustomer();
    // Leaving the chooser without a choice keeps the present customer, whereas the empty row of
    // the name list clears it.
    if (!khid)
        return;
    m_editor.takeCustomer(khid);
    m_boxes["khbh"]->setText(m_editor.field(QStringLiteral("khbh")));
    leaveCustomerCode();
}

// There is no early return when nothing was chosen: the list is read again in any case, and the
// combo must be refilled to match it.
void FormulaEditorWindow::chooseListText(bool composition)
{
    const int chosen = composition ? chooseComposition() : chooseColour();
    m_editor.takeListText(composition, chosen);
    if (composition)
        fillCombo(m_compositions, m_editor.compositions(), m_editor.field(QStringLiteral("blcf")));
    else
        fillCombo(m_colours, m_editor.colours(), m_editor.field(QStringLiteral("cpys")));
}

// The number still stored on the line serves as the remembered text: setData never stores bh1, so
// it is what the cell held before typing. A row outside the list is ignored, as the line may be
// gone by the time its cell is left.
void FormulaEditorWindow::enterNumber(FormulaLineKind kind, int row, const QString &typed)
{
    if (row < 0 || row >= m_editor.lines(kind).size())
        return;
    // The operator's next cell and its box stay where they are.
    m_editor.leaveNumber(kind, row, m_editor.lines(kind).at(row).bh1, typed);
    refreshLines();
}

void FormulaEditorWindow::chooseNumber(FormulaLineKind kind, int row)
{
    // The open box is left before the chooser opens; left afterwards, its old text could be looked
    // up over the chosen material.
    grid(kind)->finishEntry();
    m_editor.chooseNumber(kind, row);
    refreshLines();
    grid(kind)->setCurrentIndex(grid(kind)->model()->index(row, 0));
}

// Takes both grids whichever one an action concerns, because the divider display and the save
// depend on more than the current cell.
void FormulaEditorWindow::finishEntries()
{
    m_dyeGrid->finishEntry();
    m_preGrid->finishEntry();
}

void FormulaEditorWindow::addLine(FormulaLineKind kind)
{
    finishEntries();
    const int row = m_editor.addLine(kind);
    // Before goToCell, since the new row has to be known to the grid before its cell can be
    // entered.
    refreshLines();
    grid(kind)->goToCell(row, 0);
}

void FormulaEditorWindow::removeLine(FormulaLineKind kind)
{
    finishEntries();
    // Read after finishEntries, because leaving a number cell runs a lookup that can change the
    // lines.
    const int current = grid(kind)->currentIndex().row();
    int row = -1;
    // The editor drops the line inside the model's own removeLine, as the model counts its rows
    // live from the editor. row stays -1 if the callback does not run or no line is left, and then
    // no cell is made current.
    rowsOf(kind)->removeLine(current, [&] { row = m_editor.removeLine(kind, current); });
    refreshLines();
    if (row >= 0)
        grid(kind)->setCurrentIndex(grid(kind)->model()->index(row, 0));
}

void FormulaEditorWindow::move(bool up)
{
    finishEntries();
    const QModelIndex cur = m_dyeGrid->currentIndex();
    if (!cur.isValid())
        return;
    const int row = up ? m_editor.moveUp(cur.row()) : m_editor.moveDown(cur.row());
    refreshLines();
    // The current cell follows the moved line in the same column, so pressing the button again
    // moves the same line further.
    m_dyeGrid->setCurrentIndex(m_dyeRows->index(row, cur.column()));
}

void FormulaEditorWindow::addSeparator()
{
    finishEntries();
    const Outcome r = m_editor.addSeparator();
    showOutcome(r, this);
    if (!r.ok)
        return;
    refreshLines();
    m_dyeGrid->setFocus();
    // The separator is appended, so the last row, counted after the refresh, is its line.
    m_dyeGrid->setCurrentIndex(m_dyeRows->index(m_dyeRows->rowCount() - 1, 0));
}

void FormulaEditorWindow::enterInGrid(FormulaLineKind kind)
{
    // Enter moves on to the next line, on the last line to a new one.
    mygrid *g = grid(kind);
    const QModelIndex cur = g->currentIndex();
    if (!cur.isValid())
        return;
    // With 3 lines, Enter on row 1 goes to row 2. On row 2 the next row is 3, which is not below
    // the count, so a line is added. This happens below an empty line too, unlike with Tab.
    int row = cur.row() + 1;
    if (row >= g->model()->rowCount()) {
        row = m_editor.addLine(kind);
        refreshLines();
    }
    g->goToCell(row, 0);
}

bool FormulaEditorWindow::tabPastLastLine(FormulaLineKind kind)
{
    // Past a line with a material Tab goes on as Enter does; past an empty
    // line it leaves the grid.
    const QList<FormulaEditorLine> &ls = m_editor.lines(kind);
    // Without the material test Tab would add one empty line after another and the focus could
    // never leave the grid forwards.
    if (ls.isEmpty() || !ls.last().hasMaterial())
        return false;
    enterInGrid(kind);
    return true;
}

void FormulaEditorWindow::submit()
{
    // Text in a cell box that is still open has not reached the editor and would be missing from
    // the save.
    finishEntries();
    // Boxes still being edited count as left.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        if (it.key() != QLatin1String("khbh"))
            m_editor.setField(it.key(), it.value()->text());
    // Typing in this box does not reach the editor, and Ctrl+S may come while the focus is still
    // in it, so its text is handed over as it stands.
    m_editor.setField(QStringLiteral("khbh"), m_boxes["khbh"]->text());
    m_editor.setField(QStringLiteral("blcf"), m_compositions->currentText());
    m_editor.setField(QStringLiteral("cpys"), m_colours->currentText());
    // Tested before the save, so that with no connection the window stays open with everything
    // typed.
    if (connecttest() == -1) {
        warn(QStringLiteral("连接数据库失败!"));
        return;
    }
    const Outcome r = m_editor.save();
    // Drawn again before the focus is set: the save drops empty lines, and the refusal's row
    // counts in the list as the editor now holds it.
    if (!r.ok)
        refreshLines();
    showOutcome(r, [this](const Outcome &o) {
        QWidget *w = focusTarget(this, o.focus);
        if (w)
            w->setFocus();
        // A grid's line, at the column of the field named.
        for (FormulaLineKind kind : {DyeingLine, PretreatmentLine}) {
            // Skips the grid that is not the target, and a refusal that names no line; then the
            // focus set above is all that happens.
            if (w != grid(kind) || o.row < 0)
                continue;
            const QList<Column> &cols = rowsOf(kind)->columns();
            for (int c = 0; c < cols.size(); ++c)
                if (cols.at(c).field == o.column)
                    grid(kind)->goToCell(o.row, c);
        }
    });
    if (!r.ok)
        return;
    // A changed formula is finished after one save. For a new one the editor has already started
    // the next formula, which bind then shows in the same window.
    if (m_editor.closeAfterSave()) {
        close();
        return;
    }
    bind();
    m_boxes["sh"]->setFocus();
}

bool FormulaEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        // The constructor installs this filter on the two grids only, so what is not the dye grid
        // is taken to be the pre-treatment grid.
        const FormulaLineKind kind = watched == m_dyeGrid ? DyeingLine : PretreatmentLine;
        const QModelIndex cur = grid(kind)->currentIndex();
        // In any other column, or with no current cell, F3 goes on to the base class.
        if (cur.isValid() && cur.column() == 0) {
            chooseNumber(kind, cur.row());
            return true;
        }
    }
    return tfrom::eventFilter(watched, event);
}

void FormulaEditorWindow::warn(const QString &text)
{
    ui().message(text, QStringLiteral("提示"), MsgIcon::Warning);
}

// The first argument is the formula's key; without one, or with one that is no number, toInt gives
// 0 and a new formula is opened.
QWidget *FormulaEditorWindow::openForm(const QVariantList &args)
{
    const int pfid = args.isEmpty() ? 0 : args.first().toInt();
    return tfrom::openNew(new FormulaEditorWindow(pfid));
}

} // namespace rv::masterdata
