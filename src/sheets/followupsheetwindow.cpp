/*
 * Shows one follow-up sheet and turns what the operator does into calls on the FollowUpSheet
 * editor, which holds the sheet itself. Boxes pass their changes on at once, while the grids read
 * the lines straight from the editor through FollowUpLinesModel and send edits back through
 * modelLeft() and cellLeft(). After a step, refresh() or refreshGrids() shows the editor's state
 * again. While m_binding is set the window is filling its own controls, and the handlers that test
 * it ignore the change. The constructor builds the controls, loadStep() opens the sheet and
 * initStep() shows it, in that order.
 */
#include "sheets/followupsheetwindow.h"
#include "core/forms.h"

#include "core/uiservices.h"
#include "db/session.h"
#include "fenkclass/controls.h"
#include "fenkclass/fetchmodel.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/keyboard.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/showoutcome.h"
#include "masterdata/masterdata.h"
#include "sheets/formulachooserwindow.h"
#include "sheets/parentchooserwindow.h"
#include "sheets/stagelinewindow.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStringListModel>
#include <QTabBar>
#include <QTimer>

namespace rv::sheets {

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The order is shared with the field names in dyeColumn() and describeCells() and with the
// captions in headerData(), so a new column has to go into all of them at the same place. The
// values are also the dye grid's own column numbers.
enum DyeColumn { Model, Name, Unit, Basic, Factor, Amount };

const QColor kTint(240, 252, 253);

QString cellOf(const SheetLine &l, int column)
{
    switch (column) {
    case Model: return l.clbh;
    case Name: return l.clmc;
    case Unit: return l.dw;
    case Basic: return l.jbyl;
    case Factor: return l.zk;
    default: return l.scyl;
    }
}

// The dye grid's column of a line's field (the model's when none is named).
int dyeColumn(const QString &field)
{
    static const QStringList fields = {QStringLiteral("clbh"), QStringLiteral("clmc"), QStringLiteral("dw"),
                                       QStringLiteral("jbyl"), QStringLiteral("zk"), QStringLiteral("scyl")};
    // An empty or unknown name gives -1 from indexOf, which qMax lifts to Model (0); "zk" gives 4,
    // the factor column.
    return qMax(int(Model), int(fields.indexOf(field)));
}

QRegularExpressionValidator *digits(int n, QObject *parent)
{
    // For n = 3 the pattern is [0-9]{0,3}: an empty box and "045" pass, a sign or a decimal point
    // cannot be typed.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(n)), parent);
}

// The cell boxes of a grid (the dye grid, else a stage page without the
// model column): named for the line's field and no wider than its column,
// upper case in the model cell, the amounts to their characters; the whole
// text selected whenever put in.
void describeCells(mygrid *grid, bool dyeGrid)
{
    static const char *const fields[] = {"clbh", "clmc", "dw", "jbyl", "zk", "scyl"};
    for (int c = dyeGrid ? 0 : 1; c < 6; ++c) {
        CellColumn cell{
            .box = CellColumn::Box::Input, .maxLength = 10, .name = QLatin1String(fields[c]), .reselect = true};
        // The model cell takes a longer text than the others and no amount rule; the name and unit
        // cells get the amount rule as well, but flags() never makes them editable.
        if (c == Model) {
            cell.maxLength = 50;
            cell.upperCase = true;
        } else {
            cell.takes = CellColumn::Takes::SpacedAmount;
            cell.length = 10;
        }
        // A stage page has no model column, so its settings move one to the left: the factor (c =
        // 4) is column 4 in the dye grid and column 3 on a stage page.
        grid->setCellColumn(dyeGrid ? c : c - 1, cell);
    }
    grid->setHighlightAlways(true);
}

} // namespace

// The lines of one stage of the editor's working copy: the dye grid in six
// columns, a stage page in five (no model).
class FollowUpLinesModel : public QAbstractTableModel {
public:
    FollowUpLinesModel(FollowUpSheetWindow *w, int gylb) : QAbstractTableModel(w), m_window(w), m_stage(gylb) {}

    // Turns a view column into a DyeColumn. On a stage page section 0 is Name (1) and section 4 is
    // Amount (5); code going the other way has to subtract the one again.
    int columnOf(int section) const { return m_stage == kDyeStage ? section : section + 1; }
    void refresh()
    {
        // A reset is needed when the number of lines may have changed. It also makes the view
        // forget its current cell, which refreshGrids() puts back.
        beginResetModel();
        endResetModel();
    }
    void refreshRows()
    {
        // Only repaints the values: the current cell stays where it is. It is for changes that
        // leave the number of lines alone, and with no lines there is no valid index to report.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The count is read from the editor at each call, not stored here. A line added to or
        // removed from the working copy therefore counts at once, and the view has to be told by
        // refresh() before the new row is used.
        return parent.isValid() ? 0 : int(m_window->editor().sheet().stage(m_stage).size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : (m_stage == kDyeStage ? 6 : 5);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Since the row count is live, the view may still ask for a row that the editor has just
        // removed; it gets an empty value instead of a read past the end of the list.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const int column = columnOf(index.column());
        if (role == Qt::BackgroundRole && m_stage == kDyeStage) {
            // The tint follows the editor's controls: the base amount is coloured while it can be
            // edited, the production amount when the editor asks for it. Stage pages are not
            // tinted.
            const FollowUpControls &c = m_window->editor().controls();
            if ((column == Basic && c.basicEditable) || (column == Amount && c.amountTinted))
                return kTint;
            return {};
        }
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return cellOf(m_window->editor().sheet().stage(m_stage).at(index.row()), column);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (!index.isValid())
            return f;
        const int column = columnOf(index.column());
        // On a stage page only the base amount and the factor take input. In the dye grid the
        // model, factor and production amount do, and the base amount only while the editor allows
        // it.
        bool editable = column == Basic || column == Factor;
        if (m_stage == kDyeStage) {
            const FollowUpControls &c = m_window->editor().controls();
            editable = column == Model || column == Factor || column == Amount || (column == Basic && c.basicEditable);
        }
        return editable ? f | Qt::ItemIsEditable : f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        const int row = index.row();
        const int column = columnOf(index.column());
        const QString typed = value.toString();
        // Committing a cell is leaving it; the lookup may open a chooser, so
        // it runs once the cell box has gone.
        if (m_stage == kDyeStage && column == Model) {
            // The model is read now, before the lookup can change the line, because leaveModel()
            // compares against what the cell held on entry. Row and texts are copied into the
            // timer call, and with the window as its context the call is dropped if the window is
            // destroyed first.
            const QString remembered = m_window->editor().sheet().stage(kDyeStage).at(row).clbh;
            QTimer::singleShot(0, m_window, [w = m_window, row, remembered, typed] { w->modelLeft(row, remembered, typed); });
            return true;
        }
        // The true returned below means the input was taken over, not that the value was accepted:
        // a refusal is told by cellLeft() afterwards, and the repaint comes from there too, so no
        // dataChanged is sent here.
        m_window->cellLeft(m_stage, row, column, typed);
        return true;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        static const char *const captions[] = {"型号", "中文名", "单位", "基本用量", "折扣", "生产用量"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return s(captions[columnOf(section)]);
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    FollowUpSheetWindow *m_window;
    int m_stage;
};

FollowUpSheetWindow::FollowUpSheetWindow(qint64 gydid, QWidget *parent)
    : tfrom(parent)
    , m_editor(session().db(), session().sqlDialect())
    , m_gydid(gydid > 0 ? gydid : 0)
    , m_kindGroup(new QButtonGroup(this))
    , m_parent(new inputtext(this))
    , m_number(new tlabel(QString(), this))
    , m_title(new tlabel(QString(), this))
    , m_piecesLabel(new tlabel(s("匹数"), this))
    , m_shift(new mycombo(this))
    , m_remark(new myeditbox(this))
    , m_front(new mycheck(s("打印到最前"), this))
    , m_print(new mycheck(s("提交时打印此单"), this))
    , m_zhprt(new mycheck(s("打印在最后"), this))
    , m_zhprt1(new mycheck(s("打印在最后"), this))
    , m_formulaButton(new entercommand(QStringLiteral("..."), this))
    , m_customerButton(new entercommand(QStringLiteral("..."), this))
    , m_compositionButton(new entercommand(QStringLiteral("..."), this))
    , m_productButton(new entercommand(QStringLiteral("..."), this))
    , m_editButton(new mycommand(s("编辑"), this))
    , m_addButton(new mycommand(s("新增行"), this))
    , m_removeButton(new mycommand(s("删除行"), this))
    , m_pages(new QTabWidget(this))
{
    setObjectName(forms::FollowUpSheet);
    setWindowIcon(programIcon());
    setModal(true);
    setTaskBarWindow(false);

    // The editor knows no widgets, so whatever needs a window is handed to it as a function here.
    // This has to be done before loadStep() opens the sheet and before any step that may ask for a
    // choice.
    m_editor.setDyeChooser([](const QString &filter) { return masterdata::chooseDye(filter); });
    m_editor.setParentChooser([](const ParentChooser &c) { return ParentChooserWindow::choose(c); });
    m_editor.setLineEditor([this](const QString &stageText, StageLines &lines, int kind, const QString &weight) {
        return StageLineWindow::edit(stageText, lines, kind, weight, this);
    });
    m_editor.setConnectionTest([this] { return connecttest() > 0; });
    // Without a loaded user row the operator key keeps the editor's initial 0.
    if (session().yhxxb)
        m_editor.setOperator(session().yhxxb->value(QStringLiteral("yhid")).toLongLong());
    build();
}

void FollowUpSheetWindow::build()
{
    // Kind choice, with the parent number beside its first option.
    const char *const kinds[] = {nullptr, "加料单---请输入工艺单 或 加修单 单号", "加修单", "辅助工艺单"};
    auto *kindRow = new QHBoxLayout;
    // The button ids are the kind numbers 1 to 3, which idClicked passes straight to kindChosen();
    // the null at index 0 of the captions only keeps the numbering equal.
    for (int k = 1; k <= 3; ++k) {
        m_kinds[k] = new QRadioButton(s(kinds[k]), this);
        m_kinds[k]->setObjectName(QStringLiteral("kind%1").arg(k));
        m_kindGroup->addButton(m_kinds[k], k);
        kindRow->addWidget(m_kinds[k]);
        if (k == 1) {
            m_parent->setObjectName(QStringLiteral("parent"));
            m_parent->setMaxLength(50); // a sheet number
            m_parent->setEnterMovesOn(true);
            kindRow->addWidget(m_parent, 1);
        }
    }
    kindRow->addSpacing(20);
    kindRow->addWidget(new tlabel(s("单号"), this));
    m_number->setObjectName(QStringLiteral("number"));
    m_number->setMinimumWidth(150);
    kindRow->addWidget(m_number);
    // idClicked comes from the operator's click and not from setChecked(), so showing the kind in
    // initStep() does not start a change of kind.
    connect(m_kindGroup, &QButtonGroup::idClicked, this, &FollowUpSheetWindow::kindChosen);
    connect(m_parent, &QLineEdit::editingFinished, this, &FollowUpSheetWindow::parentLeft);

    // Header boxes, each held to its column's width (the weight to its
    // seven positions, the dyeing temperature and time to three digits).
    const struct {
        const char *field;
        int limit;
    } boxes[] = {{"rq", 10}, {"sh", 50},  {"khmc", 100}, {"zl", 7},  {"cpmc", 100}, {"ps", 20},
                 {"blcf", 100}, {"jh", 20}, {"kdr", 20},   {"yswd", 3}, {"yssj", 3}};
    // The names are compared as QByteArray because comparing two char pointers would compare
    // addresses. Customer and issuing master keep their letters as typed; the other boxes turn to
    // upper case.
    for (const auto &[field, limit] : boxes)
        addBox(QLatin1String(field), limit, this)
            ->setUpperCase(QByteArray(field) != "khmc" && QByteArray(field) != "kdr");
    for (const char *f : {"rq", "blcf"}) {
        // These two are shown, not typed: the date is the workstation's, and the composition comes
        // from the editor. A click can still focus them, for instance to copy the text.
        m_boxes[QLatin1String(f)]->setReadOnly(true);
        m_boxes[QLatin1String(f)]->setFocusPolicy(Qt::ClickFocus); // Tab passes over it
    }
    // A click puts the caret into the master's name, to correct a character.
    static_cast<selectbox *>(m_boxes["kdr"])->setSelectOnEntry(false);
    // The validator only limits the characters to digits, signs and blanks. What they amount to is
    // settled on leaving the box, when leaveWeight() rewrites the text as a whole number.
    m_boxes["zl"]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9 ]{0,7}")), this));
    m_boxes["yswd"]->setValidator(digits(3, this));
    m_boxes["yssj"]->setValidator(digits(3, this));
    auto *completer = new QCompleter(new QStringListModel(FollowUpSheet::issuerCompletions(), this), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_boxes["kdr"]->setCompleter(completer);
    // This signal comes on Enter as well as on losing the focus, so colourLeft() can run more than
    // once for one text.
    connect(m_boxes["sh"], &QLineEdit::editingFinished, this, &FollowUpSheetWindow::colourLeft);
    // Every leave recomputes, changed or not: the rounding may have changed meanwhile.
    connect(static_cast<inputtext *>(m_boxes["zl"]), &inputtext::left, this, [this] {
        if (m_binding || !m_boxes["zl"]->isEnabled())
            return;
        m_editor.leaveWeight(m_boxes["zl"]->text());
        refreshGrids();
    });
    m_shift->setObjectName(QStringLiteral("bc"));
    m_shift->addItems({s("日班"), s("夜班")});
    // refresh() also changes this box through setCurrentIndex(), and without the m_binding test
    // that would be written back as if the operator had chosen a shift.
    connect(m_shift, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (!m_binding)
            m_editor.setField(QStringLiteral("bc"), t);
    });
    m_remark->setObjectName(QStringLiteral("bz"));
    m_remark->setMaxLength(500); // the column's width
    m_remark->setTabChangesFocus(true);
    connect(m_remark, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_binding)
            m_editor.setField(QStringLiteral("bz"), m_remark->toPlainText());
    });
    m_front->setObjectName(QStringLiteral("pfprt"));
    connect(m_front, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_binding)
            m_editor.setField(QStringLiteral("pfprt"), on ? 1 : 0);
    });
    m_print->setObjectName(QStringLiteral("printOnSave"));
    // There is no m_binding test here: initStep() sets the box from the editor's own value, so the
    // write back changes nothing.
    connect(m_print, &QCheckBox::toggled, this, [this](bool on) { m_editor.setPrintOnSave(on); });

    m_formulaButton->setObjectName(QStringLiteral("chooseFormula"));
    m_customerButton->setObjectName(QStringLiteral("chooseCustomer"));
    m_compositionButton->setObjectName(QStringLiteral("chooseComposition"));
    m_productButton->setObjectName(QStringLiteral("chooseProduct"));
    for (QPushButton *b : {m_formulaButton, m_customerButton, m_compositionButton, m_productButton})
        b->setFixedWidth(28);
    connect(m_formulaButton, &QPushButton::clicked, this, &FollowUpSheetWindow::chooseFormula);
    connect(m_customerButton, &QPushButton::clicked, this, &FollowUpSheetWindow::chooseCustomer);
    connect(m_compositionButton, &QPushButton::clicked, this, &FollowUpSheetWindow::chooseComposition);
    connect(m_productButton, &QPushButton::clicked, this, &FollowUpSheetWindow::chooseProduct);

    auto *head = new QGridLayout;
    int col = 0;
    // Each field takes three grid columns: label, box and an optional button. The fourth field of
    // a row thus starts at column 9. An empty label stands for m_piecesLabel, whose caption is
    // only known once the sheet is open. The caller sets col back to 0 to begin the next row.
    const auto place = [&](int row, const QString &label, QWidget *w, QWidget *after = nullptr) {
        head->addWidget(label.isEmpty() ? static_cast<QWidget *>(m_piecesLabel) : new tlabel(label, this), row, col);
        head->addWidget(w, row, col + 1);
        if (after)
            head->addWidget(after, row, col + 2);
        col += 3;
    };
    place(0, s("日期"), m_boxes["rq"]);
    place(0, s("色号"), m_boxes["sh"], m_formulaButton);
    place(0, s("客户"), m_boxes["khmc"], m_customerButton);
    auto *kg = new QHBoxLayout;
    kg->addWidget(m_boxes["zl"]);
    kg->addWidget(new tlabel(QStringLiteral("Kg"), this));
    // The box and its unit are wrapped in one widget because place() takes a single widget for the
    // field. The margins are cleared so that it lines up with the plain boxes beside it.
    auto *kgBox = new QWidget(this);
    kgBox->setLayout(kg);
    kg->setContentsMargins(0, 0, 0, 0);
    place(0, s("重量"), kgBox);
    col = 0;
    place(1, s("班次"), m_shift);
    place(1, s("品名"), m_boxes["cpmc"], m_productButton);
    place(1, QString(), m_boxes["ps"]);
    place(1, s("布料成份"), m_boxes["blcf"], m_compositionButton);
    col = 0;
    place(2, s("卡号"), m_boxes["jh"]);
    place(2, s("开单师傅:"), m_boxes["kdr"]);
    place(2, s("温度"), m_boxes["yswd"]);
    place(2, s("时间"), m_boxes["yssj"]);
    auto *remarkRow = new QHBoxLayout;
    remarkRow->addWidget(new tlabel(s("备注"), this));
    m_remark->setFixedHeight(48);
    remarkRow->addWidget(m_remark, 1);
    auto *checks = new QVBoxLayout;
    checks->addWidget(m_front);
    checks->addWidget(m_print);
    remarkRow->addLayout(checks);

    // The dye grid and its buttons.
    m_title->setObjectName(QStringLiteral("title"));
    QFont big = m_title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_title->setFont(big);
    m_title->setAlignment(Qt::AlignCenter);
    // Grids and models are indexed by stage number: 1 is the dye grid, 2 to 7 are the stage pages,
    // and index 0 is left unused.
    m_grids[1] = new mygrid(this);
    m_grids[1]->setObjectName(QStringLiteral("dyes"));
    m_models[1] = new FollowUpLinesModel(this, kDyeStage);
    m_grids[1]->setModel(m_models[1]);
    describeCells(m_grids[1], true);
    m_grids[1]->setReadOnly(false); // the model says which cells take input
    // A double-click is not among the triggers, because on the model cell it opens the dye chooser
    // instead of the cell box.
    m_grids[1]->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::SelectedClicked);
    m_grids[1]->horizontalHeader()->setStretchLastSection(true);
    m_grids[1]->setEntryKeys(true);
    // Lets eventFilter() see F3 before the grid handles the key.
    m_grids[1]->installEventFilter(this);
    connect(m_grids[1], &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == Model)
            chooseModel(i.row());
    });
    connect(m_grids[1], &mygrid::enterPressed, this, &FollowUpSheetWindow::dyeEnter);
    m_editButton->setObjectName(QStringLiteral("editDyes"));
    m_addButton->setObjectName(QStringLiteral("addLine"));
    m_removeButton->setObjectName(QStringLiteral("removeLine"));
    connect(m_editButton, &QPushButton::clicked, this, &FollowUpSheetWindow::editDyeLines);
    connect(m_addButton, &QPushButton::clicked, this, &FollowUpSheetWindow::addDyeLine);
    connect(m_removeButton, &QPushButton::clicked, this, &FollowUpSheetWindow::removeDyeLine);
    auto *dyeButtons = new QVBoxLayout;
    dyeButtons->addWidget(m_editButton);
    dyeButtons->addWidget(m_addButton);
    dyeButtons->addWidget(m_removeButton);
    dyeButtons->addStretch();
    auto *dyeRow = new QHBoxLayout;
    dyeRow->addWidget(m_grids[1], 1);
    dyeRow->addLayout(dyeButtons);

    // The six stage pages.
    m_pages->setObjectName(QStringLiteral("stages"));
    // The pages are added in stage order, so stage st sits at tab st - 2. The tab colours rely on
    // this, as does the tab chain below, which needs the boxes, grids and buttons made here.
    for (int st = 2; st <= 7; ++st)
        m_pages->addTab(buildStagePage(st), stageInfo(st).name);
    auto *auxTitle = new tlabel(s("辅助工艺及材料"), this);
    auxTitle->setAlignment(Qt::AlignCenter);

    auto *submitButton = new mycommand(s("提交"), this);
    submitButton->setObjectName(QStringLiteral("submit"));
    auto *cancelButton = new mycommand(s("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancel"));
    auto *closeButton = new mycommand(s("关闭"), this);
    closeButton->setObjectName(QStringLiteral("close"));
    connect(submitButton, &QPushButton::clicked, this, &FollowUpSheetWindow::submit);
    connect(cancelButton, &QPushButton::clicked, this, &FollowUpSheetWindow::cancel);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // The buttons carry no access keys: Ctrl+S submits and Esc closes, as in
    // the formula and outbound editors.
    pressByKeys(this, submitButton, QKeySequence::Save);
    pressByKeys(this, closeButton, QKeySequence(Qt::Key_Escape));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(submitButton);
    bottom->addWidget(cancelButton);
    bottom->addWidget(closeButton);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(kindRow);
    lay->addLayout(head);
    lay->addLayout(remarkRow);
    lay->addWidget(m_title);
    lay->addLayout(dyeRow, 3);
    lay->addWidget(auxTitle);
    lay->addWidget(m_pages, 2);
    lay->addLayout(bottom);
    resize(980, 720);

    // Tab in the order of the screen: row by row, a page's controls after its tab.
    // One line of the list for each row of the screen.
    QList<QWidget *> chain{
        m_kinds[1], m_parent, m_kinds[2], m_kinds[3],
        m_boxes["rq"], m_boxes["sh"], m_formulaButton, m_boxes["khmc"], m_customerButton, m_boxes["zl"],
        m_shift, m_boxes["cpmc"], m_productButton, m_boxes["ps"], m_boxes["blcf"], m_compositionButton,
        m_boxes["jh"], m_boxes["kdr"], m_boxes["yswd"], m_boxes["yssj"],
        m_remark, m_front, m_print,
        m_grids[1], m_editButton, m_addButton, m_removeButton,
        m_pages->tabBar()};
    for (int st = 2; st <= 7; ++st) {
        const StageInfo &info = stageInfo(st);
        chain << m_presetBoxes[st] << m_boxes[info.tempField] << m_boxes[info.timeField];
        // Only stages 6 and 7 have a print-last box, zhprt and zhprt1; the chain must name the
        // same pairs as buildStagePage().
        if (st == 6 || st == 7)
            chain << (st == 6 ? m_zhprt : m_zhprt1);
        // The edit buttons are kept in no member, so they are found by the object name that
        // buildStagePage() gave them; renaming one there would put a null into the chain.
        chain << findChild<QPushButton *>(QStringLiteral("edit%1").arg(st)) << m_grids[st];
    }
    chain << submitButton << cancelButton << closeButton;
    setTabChain(chain);
    keyboardPages(this, m_pages);
}

QWidget *FollowUpSheetWindow::buildStagePage(int gylb)
{
    const StageInfo &info = stageInfo(gylb);
    auto *page = new QWidget(m_pages);
    auto *preset = new mycombo(page);
    preset->setObjectName(QStringLiteral("preset%1").arg(gylb));
    m_presetBoxes[gylb] = preset;
    // activated is sent for the operator's choice only, so refilling the list in refresh() does
    // not apply a preset. It is also sent when the same entry is picked again.
    connect(preset, &QComboBox::activated, this, [this, gylb] { presetChosen(gylb); });
    auto *row = new QHBoxLayout;
    row->addWidget(new tlabel(s("选择预设辅助材料"), page));
    row->addWidget(preset, 1);
    // The stage's own temperature and time fields come from stageInfo(). addBox() enters them in
    // m_boxes, so refresh() fills them like the header boxes without knowing the stage.
    for (const QString &f : {info.tempField, info.timeField}) {
        inputtext *b = addBox(f, 3, page);
        b->setValidator(digits(3, b));
        b->setFixedWidth(50);
        row->addWidget(new tlabel(f == info.tempField ? s("温度") : s("时间"), page));
        row->addWidget(b);
        row->addWidget(new tlabel(f == info.tempField ? s("度") : s("分"), page));
    }
    if (gylb == 6 || gylb == 7) {
        QCheckBox *box = gylb == 6 ? m_zhprt : m_zhprt1;
        const QString field = gylb == 6 ? QStringLiteral("zhprt") : QStringLiteral("zhprt1");
        // The two boxes are made in the constructor with the window as parent and moved to their
        // page here, so they are hidden and disabled together with it.
        box->setParent(page);
        box->setObjectName(field);
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            if (!m_binding)
                m_editor.setField(field, on ? 1 : 0);
        });
        row->addWidget(box);
    }
    auto *edit = new mycommand(s("编辑"), page);
    edit->setObjectName(QStringLiteral("edit%1").arg(gylb));
    connect(edit, &QPushButton::clicked, this, [this, gylb] { editStage(gylb); });
    row->addWidget(edit);
    m_grids[gylb] = new mygrid(page);
    m_grids[gylb]->setObjectName(QStringLiteral("stage%1").arg(gylb));
    m_models[gylb] = new FollowUpLinesModel(this, gylb);
    m_grids[gylb]->setModel(m_models[gylb]);
    describeCells(m_grids[gylb], false);
    m_grids[gylb]->setReadOnly(false);
    m_grids[gylb]->setEntryKeys(true);
    m_grids[gylb]->horizontalHeader()->setStretchLastSection(true);
    auto *lay = new QVBoxLayout(page);
    lay->addLayout(row);
    lay->addWidget(m_grids[gylb], 1);
    return page;
}

inputtext *FollowUpSheetWindow::addBox(const QString &field, int limit, QWidget *parent)
{
    // The field name serves three purposes: object name, key in m_boxes and field of the working
    // copy. A box added under a name is therefore filled by refresh() and written through
    // setField() with no further code.
    auto *b = new inputtext(parent);
    b->setObjectName(field);
    b->setMaxLength(limit);
    m_boxes.insert(field, b);
    // Every change but the window's own showing: a completion chosen sets the text too.
    connect(b, &QLineEdit::textChanged, this, [this, field](const QString &t) {
        if (!m_binding)
            m_editor.setField(field, t);
    });
    return b;
}

bool FollowUpSheetWindow::loadStep()
{
    if (!tfrom::loadStep())
        return false;
    // Without a connection the window does not go on to read the sheet, and the load step counts
    // as failed.
    if (connecttest() <= 0)
        return false;
    // The message is shown but the result stays true: a sheet that cannot be read still gives a
    // window, with the editor cleared and the save blocked.
    tell(m_editor.open(m_gydid));
    return true;
}

void FollowUpSheetWindow::initStep()
{
    tfrom::initStep();
    // The caption depends on a setting read while the sheet is opened, so it cannot be set in
    // build().
    m_piecesLabel->setText(m_editor.piecesCaption());
    m_binding = true;
    // The kind indexes m_kinds directly and has to be 1 to 3.
    m_kinds[m_editor.kind()]->setChecked(true);
    // Tab stops at the chosen kind alone (Qt has it so only once an option had the focus).
    for (int k = 1; k <= 3; ++k)
        m_kinds[k]->setFocusPolicy(k == m_editor.kind() ? Qt::StrongFocus : Qt::ClickFocus);
    m_print->setChecked(m_editor.printOnSave());
    m_binding = false;
    refresh();
    focusFirstBox();
    // Maximising waits 30 ms instead of happening inside this step; if the window is gone by then,
    // the call is dropped.
    QTimer::singleShot(30, this, [this] { setWindowState(windowState() | Qt::WindowMaximized); });
}

void FollowUpSheetWindow::focusFirstBox()
{
    // The parent number, else the colour number, else the weight; its text
    // selected, to be typed over (a window shown later gives no entry).
    for (QLineEdit *first : {static_cast<QLineEdit *>(m_parent), m_boxes["sh"], m_boxes["zl"]})
        if (first->isEnabled()) {
            first->setFocus();
            first->selectAll();
            return;
        }
}

void FollowUpSheetWindow::tell(const Outcome &o)
{
    showOutcome(o, [this](const Outcome &out) {
        // After the key that left a box has moved the focus on.
        QTimer::singleShot(0, this, [this, out] {
            // Finds the control by the object name in the Outcome. The dye grid is handled apart
            // because it also needs a row and a column: row 2 with "scyl" goes to the Amount cell
            // of the third line.
            QWidget *target = focusTarget(this, out.focus);
            if (target == m_grids[1]) {
                // A dye line's cell, once the line is there.
                if (out.row >= 0 && out.row < m_models[1]->rowCount()) {
                    m_grids[1]->setFocus();
                    m_grids[1]->setCurrentIndex(m_models[1]->index(out.row, dyeColumn(out.column)));
                }
            } else if (target && target->isEnabled()) {
                target->setFocus();
            }
        });
    });
}

void FollowUpSheetWindow::refresh()
{
    // Until this is cleared again, the texts and ticks set below are not taken for input.
    // Disabling a box that has the focus can also end its editing, and the flag keeps that from
    // starting another parent or colour lookup.
    m_binding = true;
    const FollowUpSheet &e = m_editor;
    const FollowUpControls &c = e.controls();
    setWindowTitle(e.windowCaption());
    m_title->setText(e.headerTitle());
    m_number->setText(e.numberDisplay());
    for (int k = 1; k <= 3; ++k)
        m_kinds[k]->setEnabled(c.kindChoice);
    m_parent->setText(e.parentText());
    m_parent->setEnabled(c.parent);
    // Boxes from the header and from the stage pages are filled in one go. The date is the
    // exception, as it is no field of the sheet but comes from the clock.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        if (it.key() == QLatin1String("rq"))
            it.value()->setText(e.shownDate().toString(QStringLiteral("yyyy-MM-dd")));
        else
            it.value()->setText(e.field(it.key()));
    }
    m_boxes["sh"]->setEnabled(c.colour);
    m_formulaButton->setEnabled(c.colour);
    m_boxes["khmc"]->setEnabled(c.customer);
    m_customerButton->setVisible(c.customerChoosers);
    m_compositionButton->setVisible(c.customerChoosers);
    m_customerButton->setEnabled(c.customer);
    m_compositionButton->setEnabled(c.customer);
    for (const char *f : {"zl", "jh"})
        m_boxes[QLatin1String(f)]->setEnabled(c.production);
    m_shift->setEnabled(c.production);
    m_pages->setEnabled(c.production);
    m_boxes["cpmc"]->setEnabled(c.productText);
    m_boxes["ps"]->setEnabled(c.productText);
    m_productButton->setEnabled(c.productChooser);
    for (QPushButton *b : {m_editButton, m_addButton, m_removeButton})
        b->setEnabled(c.lineButtons);
    // A shift that is neither of the two entries gives -1 from findText and leaves the box without
    // a choice.
    m_shift->setCurrentIndex(m_shift->findText(e.field(QStringLiteral("bc"))));
    // Setting the text again would move the caret to the start and drop the undo history, so it is
    // done only when the text really differs.
    if (m_remark->toPlainText() != e.field(QStringLiteral("bz")))
        m_remark->setPlainText(e.field(QStringLiteral("bz")));
    m_front->setChecked(e.field(QStringLiteral("pfprt")).toInt() != 0);
    m_zhprt->setChecked(e.field(QStringLiteral("zhprt")).toInt() != 0);
    m_zhprt1->setChecked(e.field(QStringLiteral("zhprt1")).toInt() != 0);
    // Hiding keeps the column numbers as they are, so Basic, Factor and Amount still name the same
    // cells in the dye grid.
    m_grids[1]->setColumnHidden(Basic, !c.basicShown);
    m_grids[1]->setColumnHidden(Factor, !c.basicShown);
    for (int st = 2; st <= 7; ++st) {
        QComboBox *box = m_presetBoxes[st];
        box->clear();
        box->addItems(e.presetNames(st));
        // A choice that is not in the list falls back to the first entry, while an empty choice
        // goes to the last one. With an empty list the last index is -1, which means no selection.
        box->setCurrentIndex(qMax(0, box->findText(e.presetChoice(st))));
        if (e.presetChoice(st).isEmpty())
            box->setCurrentIndex(box->count() - 1);
        // Red marks a stage that is in use, blue one that is not.
        m_pages->tabBar()->setTabTextColor(st - 2, e.stageMarked(st) ? QColor(255, 0, 0) : QColor(0, 0, 255));
    }
    m_binding = false;
    refreshGrids();
}

void FollowUpSheetWindow::refreshGrids()
{
    for (int st = 1; st <= 7; ++st) {
        // Row and column are read before the reset, which makes the view lose its current cell.
        // They are then fitted to the new list: with row 4 current and only 4 lines left, row 3
        // becomes current; with no current cell before, it is the first cell.
        const QModelIndex cur = m_grids[st]->currentIndex();
        m_models[st]->refresh();
        const int rows = m_models[st]->rowCount();
        if (rows > 0)
            m_grids[st]->setCurrentIndex(m_models[st]->index(qBound(0, cur.row(), rows - 1), qMax(0, cur.column())));
        if (st > 1)
            m_pages->tabBar()->setTabTextColor(st - 2, m_editor.stageMarked(st) ? QColor(255, 0, 0) : QColor(0, 0, 255));
    }
    // Shows the weight as the editor now holds it, since leaving the box may have rewritten the
    // text.
    m_boxes["zl"]->setText(m_editor.field(QStringLiteral("zl")));
}

void FollowUpSheetWindow::kindChosen(int djlb)
{
    if (m_binding)
        return;
    tell(m_editor.chooseKind(djlb));
    refresh();
}

void FollowUpSheetWindow::parentLeft()
{
    // Ending the edit may be caused by refresh() disabling the box; neither that nor a disabled
    // box may start a search.
    if (m_binding || !m_parent->isEnabled())
        return;
    Outcome o;
    {
        // The number's tail is looked for in every sheet: seconds in a works' years.
        BusyScope busy(this);
        // The block ends before the result is told, so the busy state is over by the time a
        // message appears.
        o = m_editor.leaveParent(m_parent->text());
    }
    refresh();
    tell(o);
}

void FollowUpSheetWindow::colourLeft()
{
    if (m_binding || !m_boxes["sh"]->isEnabled())
        return;
    const Outcome o = m_editor.leaveColour(m_boxes["sh"]->text());
    refresh();
    tell(o);
}

void FollowUpSheetWindow::chooseFormula()
{
    const QVariant chosen = FormulaChooserWindow::choose();
    // Anything but a string counts as no choice, and so does a blank one; the colour number then
    // stays as it was.
    const QString sh = chosen.typeId() == QMetaType::QString ? chosen.toString().trimmed() : QString();
    if (sh.isEmpty())
        return;
    // Setting the text passes it to the editor through the box's own handler. colourLeft() must
    // still be called, since a text set by code does not end the edit and so would load nothing.
    m_boxes["sh"]->setText(sh);
    colourLeft();
}

void FollowUpSheetWindow::chooseCustomer()
{
    // The key is passed on without a test, because takeCustomer() deals with 0 itself by emptying
    // the customer. The composition below works the same way.
    tell(m_editor.takeCustomer(masterdata::chooseCustomer()));
    refresh();
}

void FollowUpSheetWindow::chooseComposition()
{
    tell(m_editor.takeComposition(masterdata::chooseComposition()));
    refresh();
}

void FollowUpSheetWindow::chooseProduct()
{
    m_editor.takeProduct(masterdata::chooseProduct());
    refresh();
}

void FollowUpSheetWindow::modelLeft(int row, const QString &remembered, const QString &typed)
{
    m_editor.leaveModel(row, remembered, typed);
    // Choosing a dye touches lines only, so the grids are shown again but not the header boxes.
    refreshGrids();
}

void FollowUpSheetWindow::chooseModel(int row)
{
    m_editor.chooseModel(row);
    refreshGrids();
}

void FollowUpSheetWindow::cellLeft(int gylb, int row, int column, const QString &text)
{
    using Cell = FollowUpSheet::LineCell;
    Outcome o;
    // Name and unit cells have no LineCell and fall through without a call. The editor takes the
    // value at once, still inside the model's setData(); only the display waits for the timer
    // below.
    if (column == Basic || column == Factor || column == Amount)
        o = m_editor.leaveCell(gylb, column == Basic ? Cell::Basic : column == Factor ? Cell::Factor : Cell::Amount,
                               row, text);
    // A refusal is told once the cell box has gone, and the cell taken again.
    QTimer::singleShot(0, this, [this, o, gylb, row, column] {
        if (!o.ok) {
            tell(o);
            // goToCell() wants the view's column, so the shift of columnOf() is undone: the factor
            // (4) is column 3 on a stage page.
            m_grids[gylb]->goToCell(row, gylb == kDyeStage ? column : column - 1);
        }
        // Every grid is repainted, because one dye amount or factor can recompute the whole sheet.
        // refreshRows() is enough, as no line was added, and it leaves the operator's current cell
        // alone.
        for (int st = 1; st <= 7; ++st)
            m_models[st]->refreshRows();
        m_pages->tabBar()->update();
        for (int st = 2; st <= 7; ++st)
            m_pages->tabBar()->setTabTextColor(st - 2,
                                               m_editor.stageMarked(st) ? QColor(255, 0, 0) : QColor(0, 0, 255));
    });
}

bool FollowUpSheetWindow::eventFilter(QObject *watched, QEvent *event)
{
    // F3 opens the chooser only from the model column and is used up there; in other columns, and
    // for other keys, the base class decides.
    if (watched == m_grids[1] && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3 && m_grids[1]->currentIndex().column() == Model) {
        chooseModel(m_grids[1]->currentRow());
        return true;
    }
    return tfrom::eventFilter(watched, event);
}

void FollowUpSheetWindow::dyeEnter()
{
    const QModelIndex cur = m_grids[1]->currentIndex();
    if (!cur.isValid() || cur.column() != Amount)
        return;
    // Enter in the amount column walks down that column and adds a line at the end: with 3 lines
    // and row 2 current, row 3 does not exist yet and addLine() makes it. In other columns this
    // handler does nothing.
    int row = cur.row() + 1;
    if (row >= m_models[1]->rowCount()) {
        row = m_editor.addLine();
        // The view has to learn of the new line first, or the index for its row would not be
        // valid. addDyeLine() keeps the same order.
        refreshGrids();
    }
    m_grids[1]->setCurrentIndex(m_models[1]->index(row, Amount));
}

void FollowUpSheetWindow::addDyeLine()
{
    const int row = m_editor.addLine();
    refreshGrids();
    m_grids[1]->setFocus();
    m_grids[1]->setCurrentIndex(m_models[1]->index(row, Model));
}

void FollowUpSheetWindow::removeDyeLine()
{
    const int row = m_editor.removeLine(m_grids[1]->currentRow());
    refreshGrids();
    // The editor says which line becomes current, and that overrides the row refreshGrids() has
    // just chosen. After the last line is removed it returns -1 and nothing is selected.
    if (row >= 0)
        m_grids[1]->setCurrentIndex(m_models[1]->index(row, qMax(0, m_grids[1]->currentIndex().column())));
}

void FollowUpSheetWindow::editDyeLines()
{
    // The editor comes back through the line editor function set in the constructor, which opens
    // the window for the lines. The grids are shown again whether or not it was confirmed.
    m_editor.editDyeLines();
    refreshGrids();
}

void FollowUpSheetWindow::editStage(int gylb)
{
    m_editor.editStage(gylb);
    refreshGrids();
}

void FollowUpSheetWindow::presetChosen(int gylb)
{
    if (m_binding)
        return;
    // The chosen text has to be read before refresh(), which clears and refills the preset boxes.
    tell(m_editor.choosePreset(gylb, m_presetBoxes[gylb]->currentText()));
    refresh();
    // The preset may have replaced the lines, so the current cell starts again at the first line
    // instead of keeping its old row.
    if (m_models[gylb]->rowCount() > 0)
        m_grids[gylb]->setCurrentIndex(m_models[gylb]->index(0, 0));
}

void FollowUpSheetWindow::submit()
{
    const Outcome o = m_editor.save();
    // The editor's state is shown before the message, so the operator sees the sheet as the save
    // left it, for instance already cleared for the next one.
    refresh();
    tell(o);
    // The editor decides whether the window goes. If it stays after a good save, the caret returns
    // to the first usable box; after a failed save only tell() may move the focus.
    if (m_editor.closeAfterSave())
        close();
    else if (o.ok)
        focusFirstBox(); // the next sheet
}

void FollowUpSheetWindow::cancel()
{
    if (!ui().question(s("是否取消当前工艺单的全部内容?"), s("准备取消")))
        return;
    // The connection is tested only for a new sheet; cancelling an edited one goes on without it.
    if (!m_editor.editing() && connecttest() <= 0)
        return;
    m_editor.cancel();
    // Returning here avoids refreshing and focusing a window that is just closing.
    if (m_editor.closeAfterSave()) {
        close();
        return;
    }
    refresh();
    if (m_boxes["sh"]->isEnabled())
        m_boxes["sh"]->setFocus();
}

QWidget *FollowUpSheetWindow::openForm(const QVariantList &args)
{
    const QVariant a = args.value(0);
    // A bool would convert to a number, and true would then open the sheet with key 1, so it
    // counts as no key. A missing argument gives an invalid QVariant and thus 0, which starts a
    // new sheet.
    const qint64 gydid = a.typeId() == QMetaType::Bool ? 0 : a.toLongLong();
    auto *w = new FollowUpSheetWindow(gydid > 0 ? gydid : 0);
    // The window deletes itself when closed, so a caller must not keep the returned pointer beyond
    // that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    return tfrom::openNew(w);
}

} // namespace rv::sheets
