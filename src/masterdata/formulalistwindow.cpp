/*
 * Shows a searchable list of formulas on the left and the header and lines of the current one on
 * the right, with buttons to add, change, delete and print. List rows pass from FormulaList
 * through a QuickFindProxy into m_list, while the detail is read from the database again by key in
 * showCurrent(). Two flags steer this: m_loading mutes the row-change handler while code moves
 * rows or the selection, and m_detailPending marks a find whose first hit has not been read yet.
 * Row numbers of m_list are proxy rows and must be mapped before they are used on m_rows.
 */
#include "masterdata/formulalistwindow.h"
#include "core/forms.h"
#include "core/uiservices.h"
#include "fenkclass/banner.h"
#include "fenkclass/buttonbars.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/quickfind.h"
#include "fenkclass/showoutcome.h"
#include "fenkclass/tileright.h"
#include "masterdata/formulas.h"
#include "masterdata/mdwidgets.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QColor>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace rv::masterdata {

// The lines of one formula under captions; read-only.
class FormulaRows : public QAbstractTableModel {
public:
    // Columns and captions pair up by position; a column without a caption gets an empty heading,
    // as headerData() reads the caption with value().
    FormulaRows(QStringList columns, QStringList captions, QObject *parent)
        : QAbstractTableModel(parent)
        , m_columns(std::move(columns))
        , m_captions(std::move(captions))
    {
    }

    // The full reset makes the view drop its current index and selection, which belonged to the
    // lines of the formula shown before.
    void setRows(const QList<QVariantMap> &rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    // Affects what data() returns, not the stored rows. It emits no change signal, so set it
    // before rows are shown, as the window's constructor does.
    void setUpper(const QString &column) { m_upper = column; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const QVariantMap &row = m_rows.at(index.row());
        const QString &column = m_columns.at(index.column());
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            const QString text = row.value(column).toString();
            return column == m_upper ? text.toUpper() : text;
        }
        // A row without pflb keeps the view's own background; with it, DyeingLine gives the pale
        // colour and any other value the green one.
        if (role == Qt::BackgroundRole && row.contains(QStringLiteral("pflb")))
            return row.value(QStringLiteral("pflb")).toInt() == DyeingLine ? QColor(254, 255, 247)
                                                                            : QColor(181, 232, 193);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || section < 0 || section >= m_columns.size())
            return QAbstractTableModel::headerData(section, o, role);
        if (role == Qt::DisplayRole)
            return m_captions.value(section);
        // Gives the field name behind a section, so a caller can identify a column without relying
        // on its caption.
        if (role == Qt::UserRole + 1)
            return m_columns.at(section);
        return {};
    }

private:
    QStringList m_columns, m_captions;
    QString m_upper;
    QList<QVariantMap> m_rows;
};

namespace {

const QString kTitle = QStringLiteral("提示");

// Opens the formula editor and waits until it has closed; 0 for a new
// formula.
void openFormulaEditor(int pfid)
{
    if (pfid > 0)
        doform(forms::FormulaEditor, pfid);
    else
        doform(forms::FormulaEditor);
}

// Each name is both a key of the header row and a key of m_boxes. showCurrent() dereferences the
// box without a check, so a name added here also needs its place() call in the constructor.
const QStringList kHeaderFields{"sh", "khbh", "khmc", "blcf", "cpys", "bz", "wd1", "sj1", "wd2", "sj2", "wd3", "sj3"};

void warn(const QString &text)
{
    ui().message(text, kTitle, MsgIcon::Warning);
}

// 删除, 修改 and 打印 on an empty list.
QString noFormulaChosen()
{
    return QStringLiteral("请先选定一条配方!");
}

// Shared by two refusals in remove(): the count made before the question and the InUse result of
// the delete itself.
QString usedRefusal()
{
    return QStringLiteral("此配方已经开过工艺单或加修单,不能直接删除!\n\n如果确实要删除,请先删除相关的工艺单和加料单!");
}

} // namespace

// Builds the widgets, the layout and the connections of the buttons and the find box; the models
// are attached and the first read is made later, in initStep().
FormulaListWindow::FormulaListWindow(QWidget *parent)
    : tfrom(parent)
    , m_find(new QLineEdit(this))
    , m_clear(new mycommand(QStringLiteral("清除"), this))
    , m_list(new listgrid(this))
    , m_lines(new listgrid(this))
    , m_count(new tlabel(QStringLiteral("准备就绪"), this))
    , m_bar(new bottom_jch(this))
    , m_refresh(new mycommand(QStringLiteral("刷新数据"), this))
    , m_rows(new FormulaList(this))
    , m_lineRows(new FormulaRows({"bh1", "bh", "mc", "dw", "pfyl", "zk", "sjyl"},
                                 {"编号", "型号", "中文名", "单位", "基本用量", "折扣", "实际用量"}, this))
    , m_proxy(new QuickFindProxy(this))
{
    setObjectName(forms::FormulaList);
    setWindowTitle(QStringLiteral("配方管理"));
    setWindowIconOf(this);
    setModal(false);
    setTaskBarWindow(true);

    m_find->setObjectName(QStringLiteral("findBox"));
    m_list->setObjectName(QStringLiteral("formulaList"));
    m_lines->setObjectName(QStringLiteral("lineList"));
    m_count->setObjectName(QStringLiteral("countLabel"));
    m_list->setRightClick(false);
    m_lineRows->setUpper(QStringLiteral("bh"));

    m_bar->Command1->setText(QStringLiteral("新增(&N)"));
    m_bar->Command3->setText(QStringLiteral("修改(&M)"));
    m_print = m_bar->addButton(QStringLiteral("Command5"), QStringLiteral("打印(&P)"));
    // The print button stands after the close button.
    if (auto *bl = qobject_cast<QBoxLayout *>(m_bar->layout())) {
        // The button is taken out and put back behind Command4. Tab order does not follow a layout
        // change, so it is set separately; with another kind of layout the button stays where
        // addButton() put it.
        bl->removeWidget(m_print);
        bl->insertWidget(bl->indexOf(m_bar->Command4) + 1, m_print);
        setTabOrder(m_bar->Command4, m_print);
    }

    auto *heading = titleBanner(QStringLiteral("配方管理"), this);

    auto *findRow = new QHBoxLayout;
    findRow->addWidget(new tlabel(QStringLiteral("查找内容"), this));
    findRow->addWidget(m_find, 1);
    findRow->addWidget(m_clear);
    auto *left = new QVBoxLayout;
    left->addLayout(findRow);
    left->addWidget(m_list, 1);
    left->addWidget(m_count);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(8);
    // The caption goes to the given column and the box to the next one, over span columns. For
    // example blcf at column 0 with span 3 fills columns 1 to 3, so the next caption starts at
    // column 4. An empty caption makes no entry in m_labels.
    auto place = [&](const QString &field, const QString &caption, int row, int column, int span = 1) {
        auto *box = new inputtext(this);
        box->setObjectName(field);
        box->setReadOnly(true);
        // Click focus keeps the read-only boxes out of the Tab chain, yet their text can still be
        // selected with the mouse.
        box->setFocusPolicy(Qt::ClickFocus);
        m_boxes.insert(field, box);
        if (!caption.isEmpty()) {
            auto *l = new tlabel(caption, this);
            l->setObjectName(QStringLiteral("label_") + field);
            m_labels.insert(field, l);
            form->addWidget(l, row, column, Qt::AlignRight);
        }
        form->addWidget(box, row, column + 1, 1, span);
    };
    place(QStringLiteral("sh"), QStringLiteral("色号"), 0, 0);
    place(QStringLiteral("khbh"), QStringLiteral("客户"), 0, 2);
    place(QStringLiteral("khmc"), QString(), 0, 4, 3);
    place(QStringLiteral("blcf"), QStringLiteral("布料成份"), 1, 0, 3);
    place(QStringLiteral("cpys"), QStringLiteral("成品颜色"), 1, 4, 3);
    place(QStringLiteral("bz"), QStringLiteral("备注"), 2, 0, 7);
    place(QStringLiteral("wd1"), QStringLiteral("上染温度"), 3, 0);
    place(QStringLiteral("sj1"), QStringLiteral("时间"), 3, 2);
    place(QStringLiteral("wd2"), QStringLiteral("前处理温度"), 3, 4);
    place(QStringLiteral("sj2"), QStringLiteral("时间"), 3, 6);
    place(QStringLiteral("wd3"), QStringLiteral("第一步温度"), 4, 0);
    place(QStringLiteral("sj3"), QStringLiteral("时间"), 4, 2);
    // The spare width goes to column 5, where the boxes of khmc, cpys and wd2 begin.
    form->setColumnStretch(5, 1);

    auto *right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(m_lines, 1);

    auto *body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addSpacing(10);
    body->addLayout(right, 5);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_refresh);
    bottom->addStretch(1);
    bottom->addWidget(m_bar);
    setTabOrder(m_lines, m_refresh); // before the bar, as it shows

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);

    m_find->installEventFilter(this);
    connect(m_find, &QLineEdit::textChanged, this, &FormulaListWindow::applyFind);
    // clear() emits no textChanged when the box is already empty, so the find is applied by hand
    // as well. Focus must end in the find box, because the pending detail is read when that box
    // loses it.
    connect(m_clear, &QPushButton::clicked, this, [this] {
        m_find->clear();
        applyFind(QString());
        m_find->setFocus();
    });
    connect(m_bar->Command1, &QPushButton::clicked, this, &FormulaListWindow::add);
    connect(m_bar->Command2, &QPushButton::clicked, this, &FormulaListWindow::remove);
    connect(m_bar->Command3, &QPushButton::clicked, this, &FormulaListWindow::modify);
    connect(m_print, &QPushButton::clicked, this, &FormulaListWindow::print);
    connect(m_refresh, &QPushButton::clicked, this, &FormulaListWindow::refresh);
}

// This and the next two accessors tie the bar's numbered buttons to the roles connected in the
// constructor.
mycommand *FormulaListWindow::addButton() const
{
    return m_bar->Command1;
}

mycommand *FormulaListWindow::deleteButton() const
{
    return m_bar->Command2;
}

mycommand *FormulaListWindow::modifyButton() const
{
    return m_bar->Command3;
}

// The models are set before the column widths because the headers have no sections until then. The
// read comes last, when the views and the row-change handler are ready.
void FormulaListWindow::initStep()
{
    baseInitStep();
    m_proxy->setSourceModel(m_rows);
    m_proxy->setSearchFields({QStringLiteral("sh"), QStringLiteral("khmc")});
    m_list->setModel(m_proxy);
    m_list->setAllowCellSelection(false);
    m_list->setColumnWidth(0, 110);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_lines->setModel(m_lineRows);
    m_lines->setAllowCellSelection(false);
    // Widths of the first six columns; the seventh, sjyl, is the last section and stretches.
    const QList<int> widths{80, 100, 180, 60, 90, 60};
    for (int c = 0; c < widths.size(); ++c)
        m_lines->setColumnWidth(c, widths[c]);
    m_lines->horizontalHeader()->setStretchLastSection(true);
    // A row chosen by the user shows its detail at once, so the detail left pending by a find is
    // no longer needed.
    connect(m_list, &mygrid::rowChanged, this, [this](int) {
        if (m_loading)
            return;
        m_detailPending = false;
        showCurrent();
    });
    reload();
}

// A find only moves the selection; header and lines are read once, when the find box loses focus,
// which spares two queries per keystroke. The flag is cleared before setFocus() so that focus
// events raised by that call cannot enter this branch again. The event still goes on to the base
// class.
bool FormulaListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_find && event->type() == QEvent::FocusOut && m_detailPending) {
        m_detailPending = false;
        m_list->setFocus();
        showCurrent();
    }
    return tfrom::eventFilter(watched, event);
}

// Maps the view's row back to the source row, as the proxy's numbering differs from that of m_rows
// while a find is active.
QVariant FormulaListWindow::currentKey() const
{
    const QModelIndex idx = m_list->currentIndex();
    if (!idx.isValid())
        return {};
    return m_rows->key(m_proxy->mapToSource(idx).row());
}

// Reads the list again (after the corrections of stored lines) and makes the
// formula of that key, or the last one, or the first one current.
void FormulaListWindow::reload(const QVariant &current, bool last)
{
    // Without a connection the rows and the detail already shown stay as they are.
    if (connecttest() < 0)
        return;
    // Runs before any detail is read, so that showCurrent() gets the corrected amounts. Its result
    // is not used: a failed correction does not keep the list from being read.
    Formulas::correctLines();
    QString error;
    m_loading = true;
    m_detailPending = false;
    // The filter is dropped so that the wanted row cannot be hidden by an earlier find.
    m_proxy->setFindText(QString());
    if (!m_rows->read(&error))
        warn(QStringLiteral("读取数据失败!"));
    int at = 0;
    if (last || current.isValid()) {
        // The last row, or the row of the key, may not be read yet.
        std::optional<BusyScope> busy;
        if (m_rows->canFetchMore())
            busy.emplace(this);
        if (last) {
            m_rows->fetchAll();
            // An empty list gives -1 here, which makeCurrent() turns into no current row.
            at = m_proxy->rowCount() - 1;
        } else {
            // A formula deleted in the meantime has a negative row, and the first row is taken
            // instead. Otherwise the source row is mapped to its row in the list.
            const int src = m_rows->rowOfKey(current);
            at = src < 0 ? 0 : m_proxy->mapFromSource(m_rows->index(src, 0)).row();
        }
    }
    m_loading = false;
    m_list->setFocus();
    makeCurrent(at);
    setCount();
}

// The handler is muted and showCurrent() called directly, so the detail is read exactly once, even
// where no row change is signalled. A row out of range, such as -1, clears the current index and
// with it the detail.
void FormulaListWindow::makeCurrent(int listRow)
{
    m_loading = true;
    m_list->setCurrentIndex(listRow >= 0 && listRow < m_proxy->rowCount() ? m_proxy->index(listRow, 0)
                                                                          : QModelIndex());
    m_loading = false;
    showCurrent();
}

// Leaves the captions and the visibility of the step boxes alone; showCurrent() sets those.
void FormulaListWindow::clearDetail()
{
    for (inputtext *box : std::as_const(m_boxes))
        box->clear();
    m_lineRows->setRows({});
}

// Clearing comes first, so that with no current row, a failed read or a formula that is gone the
// pane stays empty instead of showing the previous formula.
void FormulaListWindow::showCurrent()
{
    clearDetail();
    const QVariant key = currentKey();
    QVariantMap header;
    QList<QVariantMap> lines;
    bool found = false;
    if (key.isValid() && Formulas::lines(key, &lines) && Formulas::header(key, &header, &found) && found) {
        for (const QString &f : kHeaderFields) {
            m_boxes.value(f)->setText(header.value(f).toString());
            // Shows the beginning of a text longer than its box, since setText() leaves the cursor
            // at the end.
            m_boxes.value(f)->setCursorPosition(0);
        }
        m_lineRows->setRows(lines);
    }
    // With a divider line, wd1 and sj1 belong to the second step and wd3 and sj3 to the first;
    // without one there is a single step, wd1 gets its plain caption and the other pair is hidden.
    const bool twoStep = Formulas::hasDivider(lines);
    m_labels.value(QStringLiteral("wd1"))->setText(twoStep ? QStringLiteral("第二步温度") : QStringLiteral("上染温度"));
    for (const char *f : {"wd3", "sj3"}) {
        m_boxes.value(QLatin1String(f))->setVisible(twoStep);
        m_labels.value(QLatin1String(f))->setVisible(twoStep);
    }
}

// With a find text the proxy's row count is the full number of hits, because applyFind() has
// fetched the remaining rows before filtering.
void FormulaListWindow::setCount()
{
    // Every row of the list when nothing is looked for, read or not.
    const bool all = m_proxy->findText().trimmed().isEmpty();
    m_count->setText(QStringLiteral("共找到 %1 条记录").arg(all ? m_rows->total() : m_proxy->rowCount()));
}

// Runs on each change of the text. The old detail is cleared at once, as the first hit becomes
// current while its own detail is still unread.
void FormulaListWindow::applyFind(const QString &text)
{
    clearDetail();
    l_cxstr = text.trimmed();
    m_loading = true;
    if (!l_cxstr.isEmpty() && m_rows->canFetchMore()) {
        // The find covers every row.
        BusyScope busy(this);
        m_rows->fetchAll();
    }
    m_proxy->setFindText(text);
    m_list->setCurrentIndex(m_proxy->rowCount() > 0 ? m_proxy->index(0, 0) : QModelIndex());
    m_loading = false;
    m_detailPending = true;
    setCount();
}

// Tells the user about a refusal itself, so callers just return.
bool FormulaListWindow::granted(const QString &right) const
{
    if (operatorHas(right))
        return true;
    warn(QStringLiteral("抱歉，你没有权限！"));
    return false;
}

void FormulaListWindow::add()
{
    if (!granted(QStringLiteral("b11")))
        return;
    openFormulaEditor(0);
    reload({}, true);
}

void FormulaListWindow::modify()
{
    if (!granted(QStringLiteral("b13")))
        return;
    const QVariant key = currentKey();
    if (!key.isValid()) {
        warn(noFormulaChosen());
        return;
    }
    openFormulaEditor(key.toInt());
    // The editor reports nothing back, so the list is read again in any case. The key finds the
    // formula even if a changed sh has moved it to another place.
    reload(key);
}

void FormulaListWindow::remove()
{
    if (!granted(QStringLiteral("b12")))
        return;
    const QVariant key = currentKey();
    if (!key.isValid()) {
        warn(noFormulaChosen());
        return;
    }
    if (connecttest() < 0)
        return;
    // Counting before the question spares the user a confirmation that could not succeed.
    // Formulas::remove() counts again, since a sheet may be added while the question is open.
    int sheets = 0;
    if (!Formulas::sheetCount(key, &sheets)) {
        warn(QStringLiteral("操作失败,数据未删除!"));
        return;
    }
    if (sheets > 0) {
        warn(usedRefusal());
        return;
    }
    const QString sh = m_boxes.value(QStringLiteral("sh"))->text().trimmed();
    if (!ui().question(QStringLiteral("准备删除以下配方:\n\n色号:%1\n\n确实要删除这个配方吗？").arg(sh),
                       QStringLiteral("确认删除")))
        return;
    switch (Formulas::remove(key)) {
    case Formulas::DeleteResult::InUse:
        warn(usedRefusal());
        return;
    case Formulas::DeleteResult::Failed:
        warn(QStringLiteral("操作失败,数据未删除!"));
        return;
    case Formulas::DeleteResult::Deleted:
        break;
    }
    // Taken before the removal, which moves the current index.
    const int at = m_list->currentIndex().row();
    m_loading = true;
    // The key is looked up in the source rows, because the list row held in at may differ from the
    // source row during a find.
    m_rows->remove(m_rows->rowOfKey(key));
    // The following formula may not be read yet.
    m_rows->fetchTo(at);
    m_loading = false;
    // The following formula moves up into the freed row; after the last one its predecessor is
    // taken. Of ten rows, deleting row 3 stays at 3, deleting row 9 goes to 8. Deleting the sole
    // row gives -1 and an empty detail.
    makeCurrent(qMin(at, m_proxy->rowCount() - 1));
    setCount();
    warn(QStringLiteral("数据已成功删除!"));
}

void FormulaListWindow::print()
{
    const QVariant key = currentKey();
    if (!key.isValid()) {
        warn(noFormulaChosen());
        return;
    }
    showOutcome(printFormula(key), this);
}

void FormulaListWindow::refresh()
{
    // The key is taken before the rows are replaced, so the same formula stays current if it still
    // exists; with no current row the list starts at its first one.
    reload(currentKey());
}

QWidget *FormulaListWindow::openForm(const QVariantList &)
{
    return tfrom::openNew(new FormulaListWindow);
}

} // namespace rv::masterdata
