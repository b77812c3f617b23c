/*
 * Runs one editable grid window for whichever GridList it is given: the window handles buttons,
 * cursor and mode, while the list supplies the columns, rights, checks and saving. loadStep reads
 * the list, and initStep then lays a filtering proxy over its working copy. Two kinds of row
 * number are in use: the list takes and returns working-copy rows, the grid counts the rows left
 * by the filter, and mapToSource and mapFromSource convert between them. Add, modify and remove
 * enter edit mode; a successful save or a confirmed cancel leaves it.
 */
#include "masterdata/listwindow.h"
#include "core/uiservices.h"
#include "fenkclass/buttonbars.h"
#include "fenkclass/controls.h"
#include "fenkclass/showoutcome.h"
#include "fenkclass/tileright.h"
#include "masterdata/columnwidths.h"
#include "masterdata/mdwidgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

namespace rv::masterdata {

// The first argument chooses only when it reads as 1; any other value, or none, means maintenance.
// The second is kept in m_text until initStep, because applyFind needs the proxy, which does not
// exist yet.
ListWindow::ListWindow(std::unique_ptr<GridList> logic, const QVariantList &args, QWidget *parent)
    : tfrom(parent)
    , m_logic(std::move(logic))
    , m_mode(args.value(0).toInt() == 1 ? 1 : 0)
    , m_text(args.value(1).toString())
    , m_find(new FindRow(this))
    , m_grid(new MasterGrid(this))
    , m_choose(new mycommand(QStringLiteral("选择"), this))
    , m_bar(new bottom_jbxx(this))
{
    // From here on only m_logic may be used: the parameter has been moved from and is null.
    setObjectName(m_logic->formName());
    setWindowTitle(m_logic->caption(m_mode == 1));
    setWindowIconOf(this);
    m_choose->setObjectName(QStringLiteral("choose"));
    m_choose->setMinimumWidth(84);
    m_choose->setVisible(m_mode == 1);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_choose);
    bottom->addWidget(m_bar, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(m_find);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    // Opening fits a window to two thirds of the screen; the dyes need more.
    if (m_logic->shownColumns().size() > 4)
        setMinimumSize(sizeHint());


    connect(m_find, &FindRow::findChanged, this, &ListWindow::applyFind);
    connect(m_bar->Command1, &QPushButton::clicked, this, &ListWindow::add);
    connect(m_bar->Command2, &QPushButton::clicked, this, &ListWindow::remove);
    connect(m_bar->Command3, &QPushButton::clicked, this, &ListWindow::modify);
    connect(m_bar->Command4, &QPushButton::clicked, this, &ListWindow::save);
    connect(m_bar->Command5, &QPushButton::clicked, this, &ListWindow::cancel);
    connect(m_bar->Command6, &QPushButton::clicked, this, &QWidget::close);
    connect(m_choose, &QPushButton::clicked, this, &ListWindow::choose);
    // While editing, a double click must not choose, as it would close the window over unfinished
    // work.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_mode == 1 && !m_editing)
            choose();
    });
    connect(m_grid, &mygrid::enterPressed, this, &ListWindow::enterInGrid);
}

bool ListWindow::loadStep()
{
    if (!tfrom::loadStep())
        return false;
    const Outcome opened = m_logic->open();
    showOutcome(opened, this);
    return opened.ok;
}

// Replaces the base opening: no task-bar page.
void ListWindow::initStep()
{
    connecttest();
    // The result starts as the list's empty one, so closing the window without choosing reports
    // that nothing was chosen.
    setResult(m_logic->chosen(-1));
    m_mayMaintain = operatorHas(m_logic->rightField());

    m_proxy = new FindProxy(&m_logic->copy(), [this](int r) { return m_logic->rowShown(r); }, this);
    QHash<QString, QString> captions;
    for (const QString &c : m_logic->shownColumns())
        captions.insert(c, m_logic->columnCaption(c));
    m_proxy->setCaptions(captions);
    m_grid->setModel(m_proxy);
    QHeaderView *header = m_grid->horizontalHeader();
    const QStringList shown = m_logic->shownColumns();
    // Every column is hidden first and only the shown ones come back; the hidden ones stay in the
    // model, so columnOf still finds them.
    for (int c = 0; c < m_proxy->columnCount(); ++c)
        m_grid->setColumnHidden(c, true);
    QSet<int> upper;
    for (int i = 0; i < shown.size(); ++i) {
        const int c = columnOf(shown[i]);
        m_grid->setColumnHidden(c, false);
        // Each move shifts the sections behind it, so the visual index is looked up anew every
        // time. With columns 0 to 3 and 3 and 1 shown, the first move gives 3,0,1,2; column 1 now
        // stands at 2 and moves to 1, giving 3,1,0,2.
        header->moveSection(header->visualIndex(c), i);
        if (m_logic->upperColumns().contains(shown[i]))
            upper.insert(c);
        m_grid->setCellBox(c, shown[i], columnWidth(m_logic->copy().tableName, shown[i]));
    }
    m_grid->setUpperColumns(upper);
    static const QHash<QString, int> widths{{QStringLiteral("bh1"), 90}, {QStringLiteral("bh"), 130},
                                            {QStringLiteral("mc"), 200}, {QStringLiteral("jc"), 110},
                                            {QStringLiteral("dw"), 60}};
    for (const QString &s : shown)
        m_grid->setColumnWidth(columnOf(s), widths.value(s, 120));
    header->setStretchLastSection(true);
    // The grid asks with its own row number, which has to be mapped before the list can judge it.
    // Rows are locked only while the bar has changes pending.
    m_grid->setRowLock([this](int proxyRow) {
        return m_bar->pending() && m_logic->lockedRow(m_proxy->mapToSource(m_proxy->index(proxyRow, 0)).row());
    });

    setEditing(false);
    browse();
    // A starting text places the cursor through applyFind, so only the other branch does it here.
    // Both need the model set and the columns arranged above.
    if (!m_text.isEmpty())
        m_find->box()->setText(m_text); // applied through findChanged
    else
        setCurrent(firstRow());
}

QSize ListWindow::sizeHint() const
{
    // More than four shown columns take the wide size, the same limit at which the constructor
    // makes this size the minimum.
    return m_logic->shownColumns().size() > 4 ? QSize(860, 540) : QSize(680, 500);
}

int ListWindow::firstRow() const
{
    return m_proxy->rowCount() > 0 ? m_proxy->mapToSource(m_proxy->index(0, 0)).row() : -1;
}

bool ListWindow::reach(int gridRow)
{
    // A fetched batch may hold no row that the filter accepts, so reading goes on until the grid
    // row exists or the source has no more.
    while (gridRow >= m_proxy->rowCount() && m_proxy->canFetchMore({}))
        m_proxy->fetchMore({});
    return gridRow < m_proxy->rowCount();
}

int ListWindow::columnOf(const QString &name) const
{
    return m_logic->copy().columnIndex(name);
}

int ListWindow::currentRow() const
{
    const QModelIndex cur = m_grid->currentIndex();
    return cur.isValid() ? m_proxy->mapToSource(cur).row() : -1;
}

// Takes a working-copy row; a negative one clears the cursor, and an empty column stands for the
// first shown one.
void ListWindow::setCurrent(int row, const QString &column)
{
    const int c = columnOf(column.isEmpty() ? m_logic->shownColumns().first() : column);
    if (row < 0) {
        m_grid->setCurrentIndex(QModelIndex());
        return;
    }
    QModelIndex idx = m_proxy->mapFromSource(m_logic->copy().index(row, c));
    if (!idx.isValid() && !m_logic->findText().isEmpty()) {
        // A row the quick find hides: show every row to reach it.
        m_find->box()->clear();
        // Clearing the box runs applyFind, which filters again and puts the cursor on the first
        // row, so the index is mapped afresh and set afterwards.
        idx = m_proxy->mapFromSource(m_logic->copy().index(row, c));
    }
    m_grid->setCurrentIndex(idx);
    m_grid->scrollTo(idx);
}

// Opens the current cell for typing, unless it is open or may not be edited.
void ListWindow::openCell()
{
    const QModelIndex cur = m_grid->currentIndex();
    if (cur.isValid() && !m_grid->openCell() && !m_logic->lockedRow(currentRow()))
        m_grid->edit(cur);
}

void ListWindow::applyFind(const QString &text)
{
    // Text still in the open cell goes into the working copy first, so that the filter judges the
    // row with it.
    m_grid->commitCell();
    m_logic->setFindText(text);
    l_cxstr = m_logic->findText();
    // The proxy does not filter by itself when data changes, so a new text takes effect only
    // through this call.
    m_proxy->refilter();
    setCurrent(firstRow());
}

void ListWindow::setEditing(bool on)
{
    m_editing = on;
    if (!on)
        m_grid->closeCell();
    m_grid->setAllowCellSelection(on);
}

void ListWindow::browse()
{
    m_bar->browse();
    // applyRights only switches buttons off, so it has to run after the bar has set its own state.
    applyRights();
}

// The maintenance buttons follow the operator's right, in both modes.
void ListWindow::applyRights()
{
    if (m_mayMaintain)
        return;
    for (QWidget *b : {static_cast<QWidget *>(m_bar->Command1), static_cast<QWidget *>(m_bar->Command2),
                       static_cast<QWidget *>(m_bar->Command3)})
        b->setEnabled(false);
}

void ListWindow::add()
{
    setEditing(true);
    // Adding blocks choosing in every list, whereas modify asks the list first. Only a list with
    // saveEnablesChoose gets the button back, on save or cancel.
    m_choose->setEnabled(false);
    const int row = m_logic->addRow();
    m_grid->setFocus();
    setCurrent(row);
    m_bar->edit();
}

void ListWindow::modify()
{
    setEditing(true);
    m_bar->Command3->setEnabled(false);
    if (m_logic->modifyDisablesChoose())
        m_choose->setEnabled(false);
    m_bar->edit();
    m_grid->setFocus();
    openCell();
}

// The deletion stays pending in the working copy: the window enters edit mode, save stores it and
// cancel discards it.
void ListWindow::remove()
{
    m_grid->commitCell();
    const int row = currentRow();
    if (row < 0)
        return;
    QString question;
    const Outcome check = m_logic->checkDelete(row, &question);
    showOutcome(check, this);
    if (!check.ok)
        return;
    // The operator confirms between the check and the deletion.
    if (!ui().question(question, QStringLiteral("确认删除")))
        return;
    // The grid position is taken before the row goes, because the next row moves up into it: after
    // deleting position 2 of five rows, the former position 3 is current. When nothing follows,
    // the cursor is cleared.
    const int at = m_grid->currentIndex().row();
    m_grid->closeCell();
    m_logic->deleteRow(row);
    setEditing(true);
    m_bar->edit();
    if (reach(at))
        setCurrent(m_proxy->mapToSource(m_proxy->index(at, 0)).row());
    else
        setCurrent(-1);
}

void ListWindow::save()
{
    // The open cell is committed before the list runs its checks; otherwise the last typed text
    // would be left out of them.
    m_grid->commitCell();
    connecttest();
    m_grid->closeCell();
    const Outcome out = m_logic->save(currentRow());
    showOutcome(out, this);
    if (!out.ok) {
        // A refusal that names a row leads the operator to that cell and opens it; edit mode and
        // the pending changes remain.
        if (out.row >= 0) {
            setCurrent(out.row, out.column);
            m_grid->setFocus();
            openCell();
        }
        return;
    }
    setEditing(false);
    browse();
    if (m_logic->saveEnablesChoose())
        m_choose->setEnabled(true);
    m_proxy->refilter();
    // The saved row may no longer match the quick find. It is tested here because setCurrent would
    // clear the find text to reach a hidden row; the first visible row is taken instead.
    const bool shown = out.row >= 0 && m_proxy->mapFromSource(m_logic->copy().index(out.row, 0)).isValid();
    setCurrent(shown ? out.row : firstRow());
}

void ListWindow::cancel()
{
    if (!ui().question(cancelQuestion(), QStringLiteral("请确认")))
        return;
    // The key is read before the changes are discarded, since row numbers may differ afterwards. A
    // row that was never stored has no key above 0, and the cursor then goes to the first row.
    const QVariant key = m_logic->key(currentRow());
    setEditing(false);
    m_logic->copy().discardAll();
    browse();
    if (m_logic->saveEnablesChoose())
        m_choose->setEnabled(true);
    const int row = key.toLongLong() > 0 ? m_logic->rowOfKey(key) : -1;
    if (row >= 0)
        setCurrent(row);
    else
        setCurrent(firstRow());
}

void ListWindow::choose()
{
    if (m_mode != 1)
        return;
    m_grid->commitCell();
    // A pending row may not have a key yet, so nothing is handed back before a save or cancel.
    if (m_bar->pending()) {
        ui().message(unsavedChooseText(), QStringLiteral("提示"), MsgIcon::Warning);
        return;
    }
    setResult(m_logic->chosen(currentRow()));
    close();
}

void ListWindow::enterInGrid()
{
    if (!m_editing) {
        if (m_mode == 1 && m_logic->enterChooses())
            choose();
        return;
    }
    const QModelIndex cur = m_grid->currentIndex();
    if (!cur.isValid())
        return;
    const QStringList shown = m_logic->shownColumns();
    // The current column is the model's, not its place on the screen, so it is looked up in the
    // updatable columns, which must stand in the model's order.
    const QString column = m_logic->copy().updatableColumns().value(cur.column());
    const QString nextRowColumn = m_logic->nextRowColumn();
    m_grid->commitCell();
    // With a, b and c shown and b as the next-row column, Enter in a goes to b, and Enter in b
    // goes to a of the next row. With no next-row column, Enter moves down from any column.
    if (!nextRowColumn.isEmpty() && column != nextRowColumn) {
        // On to the next column of the row.
        const int i = int(shown.indexOf(column));
        if (i >= 0 && i + 1 < shown.size())
            m_grid->setCurrentIndex(m_proxy->index(cur.row(), columnOf(shown[i + 1])));
        return;
    }
    // The next row, or a new one after the last.
    if (reach(cur.row() + 1)) {
        m_grid->setCurrentIndex(m_proxy->index(cur.row() + 1, columnOf(shown.first())));
        return;
    }
    // reach has read the source to its end by now, so a blank row is added only when no further
    // row can follow.
    setCurrent(m_logic->addRow());
}

} // namespace rv::masterdata
