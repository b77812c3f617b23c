/*
 * Shows a list of sheets in a window with a filter and result page and a detail page, and starts
 * adding, changing, deleting and printing from it. A query opens the model on its first page, then
 * counts and sums the whole filter for the status label; further rows are fetched as needed. The
 * grid's current row is the shared state: its key feeds the detail page, the editor, the deletion
 * and the printout. After an editor call the list is queried again and the row is found by key,
 * because row numbers do not survive a query. Rights, captions and the editor's name come from the
 * SheetListSetup, so one class serves several lists.
 */
#include "sheets/sheetlistwindow.h"

#include "core/dates.h"
#include "core/uiservices.h"
#include "fenkclass/banner.h"
#include "fenkclass/buttonbars.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/showoutcome.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/keyboard.h"
#include "fenkclass/rq.h"
#include "fenkclass/tileright.h"
#include "db/session.h"
#include "masterdata/mdwidgets.h"
#include "report/reportlayout.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace rv::sheets {

// ---- ListRowsModel

ListRowsModel::ListRowsModel(QList<ListColumn> columns, QStringList captions, QObject *parent)
    : FetchModel(parent)
    , m_columns(std::move(columns))
    , m_captions(std::move(captions))
{
}

int ListRowsModel::rowOfKey(qint64 gydid) const
{
    // A key of 0 or less means no sheet. The search covers the rows fetched so far, so -1 can also
    // mean that the sheet is on a later page; requery() deals with that case.
    if (gydid <= 0)
        return -1;
    for (int r = 0; r < fetched(); ++r)
        if (key(r) == gydid)
            return r;
    return -1;
}

void ListRowsModel::setCaption(int column, const QString &caption)
{
    // The column must be a valid index into the captions, as it is not checked. The signal makes
    // an attached header repaint.
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int ListRowsModel::columnCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gives 0, as Qt expects of table models.
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ListRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // Translates the grid column to the list column, since the grid leaves out columns without a
    // caption, such as the keys.
    const ListColumn c = m_columns.at(index.column());
    const QVariant v = value(index.row(), c);
    if (c == ListColumn::Rq)
        return storedDateTimeText(v);
    return v.toString();
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size())
        return m_captions.at(section);
    return QAbstractTableModel::headerData(section, o, role);
}

// ---- PrintRowsModel

void PrintRowsModel::setRows(PrintRows rows)
{
    // The list is swapped between the two reset calls so that views drop their old indexes and do
    // not read rows that have gone.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int PrintRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PrintRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant PrintRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows.at(index.row()).text;
    return {};
}

QVariant PrintRowsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
        return QStringLiteral("内容");
    return QAbstractTableModel::headerData(section, o, role);
}

// ---- SheetDetail

namespace {

// One read-only box of the detail form. The field must be a name from kListFields: it serves as
// object name, as key in m_boxes and for finding the column in showRow().
struct BoxSpec {
    const char *field;
    const char *caption;
    int maxLength; // 0: no limit
};

// The boxes appear from top to bottom in this order. The remark and kdr are added separately by
// the constructor, because they need another widget or other settings.
const BoxSpec kBoxes[] = {
    {"dh", "单号:", 18},  {"rq", "日期:", 0},   {"bc", "班次:", 10},      {"jh", "机号:", 10},
    {"sh", "色号:", 7},   {"khmc", "客户:", 20}, {"zl", "重量:", 0},       {"cpmc", "品名:", 15},
    {"ps", "匹数:", 0},   {"blcf", "布料成份:", 15},
};

ListColumn columnOf(const QString &field)
{
    // The cast holds because ListColumn values are the places of the fields in kListFields.
    return ListColumn(fieldIndex(kListFields, field));
}

} // namespace

// Builds the print grid on the left and the boxes on the right, all empty; showRow() and
// showPrint() fill them later.
SheetDetail::SheetDetail(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_remark(new myeditbox(this))
    , m_grid(new mygrid(this))
    , m_rows(new PrintRowsModel(this))
    , m_pieceLabel(nullptr)
{
    auto *heading = new tlabel(title, this);
    heading->setObjectName(QStringLiteral("detailTitle"));
    heading->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #1f4e79;"));

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(6);
    int row = 0;
    for (const BoxSpec &b : kBoxes) {
        auto *box = new listtext(this);
        box->setObjectName(QLatin1String(b.field));
        box->setReadOnly(true);
        if (b.maxLength > 0)
            box->setMaxLength(b.maxLength);
        auto *label = new tlabel(QString::fromUtf8(b.caption), this);
        // This label is kept because its caption changes with a setting that the window reads in
        // initStep().
        if (QLatin1String(b.field) == QLatin1String("ps"))
            m_pieceLabel = label;
        form->addWidget(label, row, 0, Qt::AlignRight);
        form->addWidget(box, row, 1);
        m_boxes.insert(QLatin1String(b.field), box);
        ++row;
    }
    form->addWidget(new tlabel(QStringLiteral("备注:"), this), row, 0, Qt::AlignRight | Qt::AlignTop);
    m_remark->setObjectName(QStringLiteral("bz"));
    m_remark->setReadOnly(true);
    m_remark->setMaximumHeight(80);
    form->addWidget(m_remark, row++, 1);
    auto *kdr = new listtext(this);
    kdr->setObjectName(QStringLiteral("kdr"));
    kdr->setMaxLength(15);
    kdr->setEnabled(false);
    // Entered in m_boxes like the others, so showRow() fills it although it is not in kBoxes.
    m_boxes.insert(QStringLiteral("kdr"), kdr);
    form->addWidget(new tlabel(QStringLiteral("开单:"), this), row, 0, Qt::AlignRight);
    form->addWidget(kdr, row++, 1);
    // The row after the last one takes the spare height, which keeps the boxes together at the
    // top.
    form->setRowStretch(row, 1);

    m_grid->setObjectName(QStringLiteral("printGrid"));
    m_grid->setModel(m_rows);
    m_grid->setReadOnly(true);
    m_grid->setAllowCellSelection(false);
    m_grid->setColumnWidth(0, 590);
    m_grid->setFont(QFont(QString::fromLatin1(report::kSheetFamily), 10)); // the paper's face
    m_grid->verticalHeader()->setDefaultSectionSize(20);

    auto *body = new QHBoxLayout;
    body->addWidget(m_grid, 3);
    body->addLayout(form, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(body, 1);
}

void SheetDetail::showRow(const ListRow &row)
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        // QList::value gives an empty QVariant beyond the end, so passing an empty row clears the
        // boxes; no separate clearing is needed.
        const QVariant v = row.value(int(columnOf(it.key())));
        QString text = v.toString();
        // A null date skips the formatting and leaves the box empty.
        if (it.key() == QLatin1String("rq") && !v.isNull())
            text = m_dateOnly ? storedDateText(v) : storedDateTimeText(v);
        it.value()->setText(text);
        // Shows the start of a text that is longer than its box, not its end.
        it.value()->setCursorPosition(0);
    }
    m_remark->setPlainText(row.value(int(ListColumn::Bz)).toString());
}

void SheetDetail::showPrint(PrintRows rows)
{
    m_rows->setRows(std::move(rows));
    // Set again after the model reset, so the column keeps the width given in the constructor.
    m_grid->setColumnWidth(0, 590);
    // An empty list has no index to make current; the grid then stays without a current row.
    if (m_rows->rowCount() > 0)
        m_grid->setCurrentIndex(m_rows->index(0, 0));
    m_grid->scrollToTop();
}

// ---- SheetListWindow

namespace {

// The result grid's columns, as the list's columns give them.
QList<ListColumn> gridColumns()
{
    QList<ListColumn> columns;
    // gridFields picks the columns to show; their order must match gridCaptions(), which supplies
    // the headings of the same model.
    for (const int f : gridFields(kListFields))
        columns << ListColumn(f);
    return columns;
}

} // namespace

// The setup parameter is moved into m_setup, so everything after that must read m_setup and not
// the parameter. The model gets its columns here but is attached to the grid in initStep().
SheetListWindow::SheetListWindow(SheetListSetup setup, QWidget *parent)
    : tfrom(parent)
    , m_setup(std::move(setup))
    , m_logic(session())
    , m_pages(new mypageframe(this))
    , m_dated(new mycheck(QStringLiteral("日期"), this))
    , m_first(new rq(this))
    , m_last(new rq(this))
    , m_text(new inputtext(this))
    , m_query(new mycommand(QStringLiteral("查询"), this))
    , m_grid(new listgrid(this))
    , m_model(new ListRowsModel(gridColumns(), gridCaptions(kListFields), this))
    , m_detail(new SheetDetail(m_setup.detailTitle, this))
    , m_status(new tlabel(readyText(), this))
    , m_bar(new bottom_jch(this))
    , m_refresh(new mycommand(QStringLiteral("刷新数据"), this))
{
    setObjectName(m_setup.formName);
    setWindowTitle(m_setup.caption);
    masterdata::setWindowIconOf(this);
    setModal(false);
    setTaskBarWindow(true);

    m_dated->setObjectName(QStringLiteral("dateBox"));
    m_dated->setChecked(true);
    m_first->setObjectName(QStringLiteral("firstDay"));
    m_last->setObjectName(QStringLiteral("lastDay"));
    m_text->setObjectName(QStringLiteral("textBox"));
    // Enter in this box runs the query, so it must not move the focus on as well.
    m_text->setEnterMovesOn(false);
    m_query->setObjectName(QStringLiteral("queryButton"));
    m_grid->setObjectName(QStringLiteral("resultGrid"));
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_refresh->setObjectName(QStringLiteral("refreshButton"));

    m_bar->Command1->setText(QStringLiteral("新增(&N)"));
    m_bar->Command2->setText(QStringLiteral("删除(&D)"));
    m_bar->Command3->setText(QStringLiteral("修改(&M)"));
    m_print = m_bar->addButton(QStringLiteral("Command5"), QStringLiteral("打印(&P)"));

    auto *banner = titleBanner(m_setup.caption, this);

    // Page 1: filters and results; the pickers live on it, so they show only there.
    auto *results = new QWidget(m_pages);
    // Kept as a member, like m_extraButtons, so that more controls can be added to the row after
    // construction.
    m_filterRow = new QHBoxLayout;
    m_filterRow->addWidget(m_dated);
    m_filterRow->addWidget(m_first);
    m_filterRow->addWidget(new tlabel(QStringLiteral("至"), results));
    m_filterRow->addWidget(m_last);
    m_filterRow->addSpacing(12);
    auto *textLabel = new tlabel(QStringLiteral("查询内容"), results);
    textLabel->setBuddy(m_text);
    m_filterRow->addWidget(textLabel);
    m_filterRow->addWidget(m_text, 1);
    m_filterRow->addWidget(m_query);
    auto *page1 = new QVBoxLayout(results);
    page1->setContentsMargins(4, 4, 4, 4);
    page1->addLayout(m_filterRow);
    page1->addWidget(m_grid, 1);

    // The page frame comes with two pages of its own, which make way for these. The higher index
    // goes first because removing page 0 would renumber page 1.
    m_pages->removeTab(1);
    m_pages->removeTab(0);
    m_pages->addTab(results, m_setup.resultPage);
    m_pages->addTab(m_detail, m_setup.detailPage);

    m_extraButtons = new QHBoxLayout;
    m_extraButtons->addWidget(m_refresh);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(m_extraButtons);
    bottom->addStretch(1);
    bottom->addWidget(m_bar);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(banner, 0, Qt::AlignHCenter);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_status);
    layout->addLayout(bottom);

    connect(m_query, &QPushButton::clicked, this, &SheetListWindow::runQuery);
    connect(m_text, &QLineEdit::returnPressed, this, &SheetListWindow::runQuery);
    // Switching pages fires currentChanged, and pageShown() then fills the detail. When the detail
    // page is already current no such signal would come, so it is filled directly.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_pages->currentIndex() == 1)
            showDetail();
        else
            m_pages->setCurrentIndex(1);
    });
    connect(m_pages, &QTabWidget::currentChanged, this, &SheetListWindow::pageShown);
    connect(m_bar->Command1, &QPushButton::clicked, this, &SheetListWindow::add);
    connect(m_bar->Command2, &QPushButton::clicked, this, &SheetListWindow::remove);
    connect(m_bar->Command3, &QPushButton::clicked, this, &SheetListWindow::modify);
    connect(m_print, &QPushButton::clicked, this, &SheetListWindow::print);
    connect(m_refresh, &QPushButton::clicked, this, &SheetListWindow::refresh);
}

mycommand *SheetListWindow::addButton() const { return m_bar->Command1; }
mycommand *SheetListWindow::deleteButton() const { return m_bar->Command2; }
mycommand *SheetListWindow::modifyButton() const { return m_bar->Command3; }
mycommand *SheetListWindow::closeButton() const { return m_bar->Command4; }

bool SheetListWindow::loadStep()
{
    // The base window's test, then the list's own.
    return tfrom::loadStep() && connecttest() >= 0;
}

void SheetListWindow::initStep()
{
    // The base step runs first; the captions and widths below build on it.
    baseInitStep();
    m_a3 = m_logic.piecesAsItems() ? 1 : 0;
    // The caption depends on the settings row: "件数" when a3 is 1, else "匹数". Grid heading and
    // detail label are changed together so that they agree.
    m_model->setCaption(gridColumn(kListFields, QStringLiteral("ps")), pieceCaption());
    if (QLabel *l = m_detail->pieceLabel())
        l->setText(pieceCaption() + QLatin1Char(':'));
    m_grid->setModel(m_model);
    m_grid->setAllowCellSelection(false);
    // Tab takes the bottom row after the pages (a derived list's too), the
    // buttons left of the bar before the bar's, as they show.
    QList<QWidget *> bottom{m_pages};
    // Walks the focus chain once round until it returns to the window. The last focusable widget
    // found inside the pages replaces m_pages as the start of the bottom chain; if there is none,
    // m_pages stays.
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (m_pages->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            bottom.first() = w;
    for (int i = 0; i < m_extraButtons->count(); ++i)
        if (QWidget *b = m_extraButtons->itemAt(i)->widget())
            bottom << b;
    setTabChain(bottom << m_bar->Command1 << m_bar->Command2 << m_bar->Command3 << m_print << m_bar->Command4);
    // Done after setModel, because the header has no columns to size before that.
    setGridWidths(m_grid, kListFields);
}

void SheetListWindow::shownStep()
{
    // The first query waits until the window is shown, so it appears before the reading starts.
    runQuery();
}

QString SheetListWindow::pieceCaption() const
{
    return m_a3 == 1 ? QStringLiteral("件数") : QStringLiteral("匹数");
}

ListFilter SheetListWindow::filter() const
{
    // The filter keeps its defaults for kind, machine and parent, which means kind 0 and no
    // restriction by machine or parent number.
    ListFilter f;
    f.dated = m_dated->isChecked();
    f.first = m_first->value().date();
    f.last = m_last->value().date();
    f.text = m_text->text();
    return f;
}

int SheetListWindow::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

qint64 SheetListWindow::currentKey() const
{
    // Without a current row this asks the model for row -1; callers treat a key of 0 or less as
    // "no sheet".
    return m_model->key(currentRow());
}

QVariantMap SheetListWindow::currentSheet() const
{
    QVariantMap out;
    const int row = currentRow();
    if (row < 0)
        return out;
    const QStringList &names = listColumnNames();
    // The position in the name list is also the ListColumn value, so every column is included,
    // even those the grid does not show. Without a current row the map is empty.
    for (int c = 0; c < names.size(); ++c)
        out.insert(names.at(c), m_model->value(row, ListColumn(c)));
    return out;
}

void SheetListWindow::warn(const QString &text)
{
    ui().message(text, QStringLiteral("提示"), MsgIcon::Warning);
}

bool SheetListWindow::granted(const QString &right) const
{
    // Tells the operator about a missing right itself, so callers just return on false.
    if (operatorHas(right))
        return true;
    warn(QStringLiteral("抱歉，你没有权限！"));
    return false;
}

void SheetListWindow::runQuery()
{
    if (connecttest() < 0)
        return;
    // The controls are read once, so the rows and the totals belong to the same filter even though
    // they come from two statements.
    const ListFilter f = filter();
    // The grid reads its first page and shows it; then every row is counted
    // and summed, which takes longer on a long range.
    int found = 0;
    ListTotals totals;
    bool ok = false;
    {
        // The block ends the busy state before a warning can open below.
        BusyScope busy(this);
        ok = m_logic.open(f, m_model);
        if (ok) {
            makeCurrent(m_model->rowCount() > 0 ? 0 : -1);
            // Paints the first page at once; otherwise it would stay unseen until the totals,
            // which block this thread, are done.
            m_grid->viewport()->repaint();
            ok = m_logic.totals(f, &found, &totals);
            if (!ok)
                m_model->clear();
        }
    }
    if (!ok) {
        warn(QStringLiteral("查询失败,没有返回数据!"));
        return;
    }
    // Remembered after success alone: requery() asks whether a sheet belongs to the rows on show,
    // and the controls may have changed since.
    m_ran = f;
    m_found = found;
    m_status->setText(m_setup.withTotals ? foundText(found, totals) : foundText(found));
}

void SheetListWindow::requery(qint64 key)
{
    // The query makes row 0 current, so the key to return to has to be read by the caller
    // beforehand and passed in.
    runQuery();
    int row = m_model->rowOfKey(key);
    // Asks the database first, so that a sheet outside the filter does not cause every remaining
    // page to be read in vain.
    if (row < 0 && m_logic.lists(m_ran, key)) {
        BusyScope busy(this);
        // Reads page after page until the key turns up or nothing is left. With 500 sheets before
        // it, all of those are fetched on the way.
        while (row < 0 && m_model->canFetchMore()) {
            m_model->fetchMore();
            row = m_model->rowOfKey(key);
        }
    }
    // A row of -1 leaves the grid without a current sheet.
    makeCurrent(row);
    // A page of the sheet shows it as it now stands.
    if (m_pages->currentIndex() > 0)
        pageShown(m_pages->currentIndex());
}

void SheetListWindow::makeCurrent(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        // Clearing the current index alone would leave the old row marked, so the selection is
        // cleared as well.
        m_grid->setCurrentIndex(QModelIndex());
        m_grid->clearSelection();
        return;
    }
    m_grid->setCurrentIndex(m_model->index(row, 0));
}

void SheetListWindow::pageShown(int index)
{
    if (index == 1)
        showDetail();
}

void SheetListWindow::showDetail()
{
    // The old print rows go first, so a sheet without a key leaves an empty page instead of the
    // previous sheet's text.
    m_detail->showPrint({});
    const int row = currentRow();
    const qint64 key = m_model->key(row);
    if (key > 0) {
        SheetPrint print;
        print.putprt(0, key);
        m_detail->showPrint(shownRows(print.rows, m_setup.hideDots));
    }
    // Empty boxes when there is no current sheet.
    m_detail->showRow(m_model->row(row));
}

void SheetListWindow::add()
{
    if (!granted(m_setup.addRight))
        return;
    // One editor at a time: an open one is brought to the front and nothing else happens, so its
    // unsaved entries stay.
    if (QWidget *open = findWindow(m_setup.editorForm)) {
        activateWindowOf(open);
        return;
    }
    // The key is taken before the editor opens, so afterwards the row that was current is selected
    // again, not the new sheet.
    const qint64 key = currentKey();
    doform(m_setup.editorForm);
    requery(key);
}

void SheetListWindow::modify()
{
    if (!granted(m_setup.modifyRight))
        return;
    // The selection is checked before the open editor, so without a row the operator is asked to
    // pick one first.
    const qint64 key = currentKey();
    if (key <= 0) {
        warn(QStringLiteral("请先选定一行记录,然后再点修改!"));
        return;
    }
    if (QWidget *open = findWindow(m_setup.editorForm)) {
        activateWindowOf(open);
        // Unlike add(), this also gives a message, as the editor in front may hold a different
        // sheet from the one chosen.
        warn(m_setup.editorOpen);
        return;
    }
    doform(m_setup.editorForm, key);
    requery(key);
}

void SheetListWindow::remove()
{
    if (!granted(m_setup.deleteRight))
        return;
    // The connection is tested once per deletion; the setup decides whether that happens before
    // the question or after the answer.
    if (m_setup.testBeforeDeleteQuestion && connecttest() < 0)
        return;
    const int row = currentRow();
    const qint64 key = m_model->key(row);
    if (key <= 0)
        return;
    // Number, row and key are read before the question, so the sheet named in it is the one
    // deleted.
    const QString dh = m_model->value(row, ListColumn::Dh).toString().trimmed();
    if (!ui().question(m_setup.deleteLead + QStringLiteral("\n\n单号:") + dh + QStringLiteral("\n\n确实要删除张单吗？"),
                       QStringLiteral("确认删除")))
        return;
    if (!m_setup.testBeforeDeleteQuestion && connecttest() < 0)
        return;
    // Shown as deleted only once the commit has gone through.
    if (!m_logic.remove(key)) {
        warn(QStringLiteral("操作失败,数据未删除!"));
        return;
    }
    // The row is taken out of the model without a new query, so the scroll position and the
    // fetched pages remain.
    m_model->removeRowAt(row);
    m_found = qMax(0, m_found - 1);
    // The next row, read on when it was not held yet; else the last.
    m_model->fetchTo(row);
    // The following row moves up into the same index. Deleting index 4 of 10 selects 4 again;
    // deleting index 9 selects 8; deleting the sole row gives -1 and clears the selection.
    makeCurrent(qMin(row, m_model->rowCount() - 1));
    // The sums were not computed again, so the text carries the count alone until the next query.
    m_status->setText(foundText(m_found));
    warn(QStringLiteral("数据已成功删除!"));
}

void SheetListWindow::print()
{
    // No row needs to be selected: a key of 0 prints the empty layout.
    showOutcome(printListSheet(currentKey()), this);
}

void SheetListWindow::refresh()
{
    // Tested before the requery so that a lost connection leaves the current rows and the
    // selection in place.
    if (connecttest() < 0)
        return;
    requery(currentKey());
}

} // namespace rv::sheets
