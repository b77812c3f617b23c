/*
 * Table views for entering and for browsing rows, with one cell box open at a time on the current
 * cell. In mygrid, edit opens the box, commitData writes it or queues the column's leave step, and
 * runLeaveSteps works that queue off; m_editIndex says which cell the open box belongs to.
 * moveCursor, closeEditor and eventFilter together decide where Tab, Enter and the arrows lead.
 * listgrid adds a box kept open by placeCellBox and a second view, m_frozen, laid over its first
 * m_locked columns; both views share one model and one selection, and updateFrozen must follow
 * whatever changes their geometry.
 */
#include "fenkclass/grids.h"
#include "fenkclass/celleditor.h"
#include "core/numtext.h"
#include "fenkclass/editmenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDataWidgetMapper>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaProperty>
#include <QScrollBar>
#include <QTimer>

namespace rv {

namespace {

// CurrentChanged opens a box on merely arriving at a cell; mygrid::edit narrows that to times when
// the focus is in the grid.
constexpr auto kEditTriggers = QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
    | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

// Built on first use, so setRclick2 may be called however early in the program's start.
Rclick2Routine &rclick2Routine()
{
    static Rclick2Routine routine;
    return routine;
}

// The menu of the list grids' right click: freeze the first columns.
QVariant columnMenu(int, listgrid &grid, const QPoint &globalPos)
{
    QMenu menu(&grid);
    menu.setObjectName(QStringLiteral("rclick2"));
    const int columns = grid.model() ? grid.model()->columnCount() : 0;
    // At least one column stays free to scroll: 4 columns offer 1 to 3, and 12 columns offer 1 to
    // 9.
    for (int n = 1; n <= qMin(columns - 1, 9); ++n) {
        QAction *a = menu.addAction(QStringLiteral("冻结前 %1 列").arg(n));
        a->setData(n);
        a->setCheckable(true);
        a->setChecked(grid.lockedColumns() == n);
    }
    menu.addSeparator();
    QAction *none = menu.addAction(QStringLiteral("取消冻结"));
    none->setData(0);
    none->setEnabled(grid.lockedColumns() > 0);
    const QAction *chosen = menu.exec(globalPos);
    if (!chosen)
        return {};
    // The form takeRclickResult takes apart: two digits of kind, then the number. Freezing 3
    // columns gives "023", lifting the freeze "020"; a menu closed without a choice gives an
    // invalid variant.
    return QStringLiteral("02%1").arg(chosen->data().toInt());
}

} // namespace

QVariant rclick2(int djlb, listgrid &grid, const QPoint &globalPos)
{
    const Rclick2Routine &r = rclick2Routine();
    return r ? r(djlb, grid, globalPos) : columnMenu(djlb, grid, globalPos);
}

// An empty routine brings the built-in column menu back.
void setRclick2(Rclick2Routine routine)
{
    rclick2Routine() = std::move(routine);
}

// ---- mygrid

mygrid::mygrid(QWidget *parent)
    : mygrid(parent, true, false)
{
    // Header and rows may be resized by the operator.
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

mygrid::mygrid(QWidget *parent, bool readOnly, bool highlightAlways)
    : QTableView(parent)
    , m_readOnly(readOnly)
    , m_highlightAlways(highlightAlways)
{
    setItemDelegate(new CellEditor(this, this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(kEditTriggers);
    setWordWrap(false);
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // The highlight follows the focus.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *from, QWidget *to) {
        // The focus moving between the grid and its own cell box stays inside and needs no
        // repaint; only crossing the border does.
        auto inside = [this](QWidget *w) { return w && (w == this || isAncestorOf(w)); };
        if (inside(from) != inside(to))
            focusMoved();
    });
}

// The base destructors may still move the focus while they delete the child widgets. The
// connection must be gone by then, or its lambda would run on a grid already half destroyed.
mygrid::~mygrid()
{
    disconnect(m_focusWatch);
}

void mygrid::focusMoved()
{
    viewport()->update();
}

// Switching it off also makes edit and editableCell refuse every cell, whatever the columns allow.
void mygrid::setAllowCellSelection(bool on)
{
    m_cellSelection = on;
    setEditTriggers(on ? kEditTriggers : NoEditTriggers);
    // A grid browsed by row is one stop of Tab, not one per cell.
    setTabKeyNavigation(on);
}

// m_exceptions holds the columns that differ from the grid's setting. In a read-only grid, making
// column 3 writable inserts 3; making it read-only again takes 3 out.
void mygrid::setColumnReadOnly(int column, bool readOnly)
{
    if (readOnly == m_readOnly)
        m_exceptions.remove(column);
    else
        m_exceptions.insert(column);
}

bool mygrid::isColumnReadOnly(int column) const
{
    return m_exceptions.contains(column) ? !m_readOnly : m_readOnly;
}

// Forgets the settings of single columns, so call it before setColumnReadOnly.
void mygrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_exceptions.clear();
}

void mygrid::setCellColumn(int column, const CellColumn &c)
{
    m_cellColumns.insert(column, c);
}

void mygrid::setCellColumns(const CellColumn &c)
{
    m_cellColumn = c;
}

CellColumn mygrid::cellColumn(int column) const
{
    return m_cellColumns.value(column, m_cellColumn);
}

int mygrid::currentRow() const
{
    return currentIndex().row();
}

bool mygrid::focusInGrid() const
{
    QWidget *f = QApplication::focusWidget();
    return f && (f == this || isAncestorOf(f));
}

// Every way of opening a box by key, click or arrival passes here; a false return leaves the cell
// closed.
bool mygrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!m_cellSelection || isColumnReadOnly(index.column()))
        return false;
    // Arriving at a cell opens its box only while the focus is in the grid: a
    // window that moves the current cell does not take the focus away.
    if (trigger == CurrentChanged) {
        // Asks the window and not the application, so it also answers while another window is
        // active.
        QWidget *f = window()->focusWidget();
        if (!f || (f != this && !isAncestorOf(f)))
            return false;
    }
    if (!QTableView::edit(index, trigger, event))
        return false;
    if (QWidget *box = indexWidget(index)) {
        m_editIndex = index;
        // A box opened on purpose keeps the arrow keys for its text; one opened by arriving or by
        // typing a character lets them move to the next cell.
        m_editingInBox = trigger == DoubleClicked || trigger == SelectedClicked || trigger == EditKeyPressed;
        // Installed after the delegate's own filter and therefore called before it, so the grid
        // sees Enter first.
        if (m_entryKeys)
            box->installEventFilter(this);
    }
    return true;
}

void mygrid::setModel(QAbstractItemModel *model)
{
    // Without this the former model's reset would still drop boxes opened on the new one.
    disconnect(m_resetWatch);
    m_pending.clear();
    m_editIndex = QPersistentModelIndex();
    QTableView::setModel(model);
    // A box still open when the rows are replaced would be written into the
    // new rows when it loses the focus.
    if (model)
        m_resetWatch = connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            dropCellBox();
            m_pending.clear();
        });
}

QWidget *mygrid::cellBox() const
{
    return m_editIndex.isValid() ? indexWidget(m_editIndex) : nullptr;
}

// Closes without commitData, so what was typed is given up.
void mygrid::dropCellBox()
{
    if (QWidget *box = cellBox())
        QTableView::closeEditor(box, QAbstractItemDelegate::NoHint);
    m_editIndex = QPersistentModelIndex();
}

void mygrid::setLeaveStep(int column, LeaveStep step)
{
    if (step)
        m_leaveSteps.insert(column, std::move(step));
    else
        m_leaveSteps.remove(column);
}

// A column with a leave step is not written by the delegate: the typed text is queued and the step
// does the writing. Other columns are written at once.
void mygrid::commitData(QWidget *editor)
{
    if (editor && editor == cellBox() && m_leaveSteps.contains(m_editIndex.column())) {
        const QMetaProperty user = editor->metaObject()->userProperty();
        const QString typed = user.isValid() ? user.read(editor).toString() : QString();
        // One step per cell box: a box is written once, when it is left.
        if (editor->property("rvLeft").toBool())
            return;
        editor->setProperty("rvLeft", true);
        m_pending.append({m_editIndex, typed});
        // Queued so that the step, which may replace rows or move the focus, runs after Qt has
        // finished closing the box. When finishEntry has run the steps already, this call finds an
        // empty list.
        QMetaObject::invokeMethod(this, &mygrid::runLeaveSteps, Qt::QueuedConnection);
        return;
    }
    QTableView::commitData(editor);
}

void mygrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Cleared before the base call, because EditNextItem opens the next box in there and edit then
    // sets m_editIndex anew.
    if (editor == cellBox())
        m_editIndex = QPersistentModelIndex();
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    if ((forward || hint == QAbstractItemDelegate::EditPreviousItem)
        && !moveCursor(forward ? MoveNext : MovePrevious, Qt::NoModifier).isValid()) {
        // Tab past the last entry (or Shift+Tab before the first) leaves the
        // grid; a grid to read is one stop.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(forward);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void mygrid::runLeaveSteps()
{
    while (!m_pending.isEmpty()) {
        // Taken off the list before its step runs, so a step may queue further entries or get back
        // here through finishEntry without running twice.
        const PendingLeave p = m_pending.takeFirst();
        if (!p.index.isValid() || !m_leaveSteps.contains(p.index.column()))
            continue;
        // An open box of the same row is shown what the step writes, unless
        // the operator typed in it already.
        QWidget *box = cellBox();
        const QPersistentModelIndex boxIndex = m_editIndex;
        const bool sameRow = box && boxIndex.isValid() && boxIndex.row() == p.index.row();
        // Example: leaving an article number fills in the name of the same row while the name's
        // box is already open. The box still shows the old value, so it is loaded again; had the
        // operator typed in it, the text would stay.
        const QVariant before = sameRow ? boxIndex.data(Qt::EditRole) : QVariant();
        const QMetaProperty user = box ? box->metaObject()->userProperty() : QMetaProperty();
        const QVariant shown = sameRow && user.isValid() ? user.read(box) : QVariant();
        // Called through a copy, so a step may replace or remove itself with setLeaveStep.
        m_leaveSteps.value(p.index.column())(p.index.row(), p.typed);
        // The step may have closed the box, so the pointer is compared with the box now open
        // before it is used.
        if (sameRow && box == cellBox() && boxIndex.isValid() && boxIndex.data(Qt::EditRole) != before
            && shown.toString() == before.toString())
            itemDelegateForIndex(boxIndex)->setEditorData(box, boxIndex);
    }
}

// On return the open box is written and closed and the waiting steps have run, so a caller can go
// on with the row's values.
void mygrid::finishEntry()
{
    if (QWidget *box = cellBox()) {
        commitData(box);
        // Rows replaced by the write have taken the box already.
        if (box == cellBox())
            QTableView::closeEditor(box, QAbstractItemDelegate::NoHint);
        m_editIndex = QPersistentModelIndex();
    }
    runLeaveSteps();
}

// A negative column means the first cell of the row open to entry; a given column is taken as it
// is. A row or column outside the model changes nothing.
void mygrid::goToCell(int row, int column)
{
    if (!model() || row < 0 || row >= model()->rowCount(rootIndex()))
        return;
    QModelIndex target;
    for (int c = column < 0 ? 0 : column; c < model()->columnCount(rootIndex()); ++c) {
        const QModelIndex i = model()->index(row, c, rootIndex());
        if (column >= 0 || editableCell(i)) {
            target = i;
            break;
        }
    }
    if (!target.isValid())
        return;
    // The focus comes first: edit refuses to open a box on arrival while the focus is elsewhere.
    setFocus(Qt::OtherFocusReason);
    // Setting the same current cell again would raise no currentChanged and so open no box; that
    // case is opened directly.
    if (target == currentIndex() && !cellBox())
        QAbstractItemView::edit(target);
    else
        setCurrentIndex(target);
    if (QWidget *box = cellBox())
        box->setFocus(Qt::OtherFocusReason);
}

bool mygrid::editableCell(const QModelIndex &index) const
{
    return index.isValid() && m_cellSelection && !isColumnReadOnly(index.column()) && !isColumnHidden(index.column())
        && !isRowHidden(index.row()) && (index.flags() & Qt::ItemIsEditable) && (index.flags() & Qt::ItemIsEnabled);
}

// Goes by the columns' settings and visibility, not by the items' flags. A grid without a model
// counts as read-only.
bool mygrid::readOnlyGrid() const
{
    for (int c = 0; model() && c < model()->columnCount(rootIndex()); ++c)
        if (!isColumnReadOnly(c) && !isColumnHidden(c))
            return false;
    return true;
}

// Cells are numbered row by row: with 5 columns, row 2 column 4 is 14, and the next is 15, row 3
// column 0. Without a starting cell the search begins just outside the first or last cell. An
// invalid result means there is no further entry.
QModelIndex mygrid::nextEntryCell(const QModelIndex &from, bool forward) const
{
    if (!model())
        return {};
    const int rows = model()->rowCount(rootIndex()), cols = model()->columnCount(rootIndex());
    const int step = forward ? 1 : -1;
    int pos = from.isValid() ? from.row() * cols + from.column() : (forward ? -1 : rows * cols);
    for (pos += step; pos >= 0 && pos < rows * cols; pos += step) {
        const QModelIndex i = model()->index(pos / cols, pos % cols, rootIndex());
        if (editableCell(i))
            return i;
    }
    return {};
}

QModelIndex mygrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // A grid to read has no entry cells, so the search comes back empty and Tab leaves at once.
    if ((m_entryKeys || readOnlyGrid()) && (action == MoveNext || action == MovePrevious)) {
        const QModelIndex next = nextEntryCell(currentIndex(), action == MoveNext);
        // Entered without a current cell: a grid without entries still
        // offers its first row.
        if (!next.isValid() && !currentIndex().isValid())
            return QTableView::moveCursor(action, modifiers);
        return next;
    }
    // Tab goes from cell to cell and out of the grid at its ends, not round
    // to the other end.
    if ((action == MoveNext || action == MovePrevious) && model() && currentIndex().isValid()) {
        const QModelIndex next = QTableView::moveCursor(action, modifiers);
        // Compares positions as displayed, since the base class moves in that order and columns
        // may be rearranged.
        const auto place = [this](const QModelIndex &i) {
            return verticalHeader()->visualIndex(i.row()) * model()->columnCount(rootIndex())
                + horizontalHeader()->visualIndex(i.column());
        };
        // In 10 rows of 4 columns the last cell has place 39 and the base class returns place 0; 0
        // <= 39 shows that it wrapped. Equality covers a grid of a single cell.
        const bool round = action == MoveNext ? place(next) <= place(currentIndex()) : place(next) >= place(currentIndex());
        return next.isValid() && round ? QModelIndex() : next;
    }
    // Ctrl+End goes to the last row of a grid that reads as it shows, not to
    // the last row read so far.
    if (action == MoveEnd && model() && model()->canFetchMore(rootIndex())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // With a FetchModel every round appends a page or marks the end, a failed statement
        // included, so the loop stops.
        while (model()->canFetchMore(rootIndex()))
            model()->fetchMore(rootIndex());
        QApplication::restoreOverrideCursor();
    }
    return QTableView::moveCursor(action, modifiers);
}

// Handles keys of the open cell box when entry keys are on; what is not taken here goes on to the
// base class and the box.
bool mygrid::eventFilter(QObject *watched, QEvent *event)
{
    if (m_entryKeys && watched == cellBox()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_editingInBox = true; // a click places the text cursor: the arrows stay in the box
        if (event->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            const int key = ke->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The cell is written and left before the window moves on.
                finishEntry();
                emit enterPressed();
                return true;
            }
            const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
            // Arrow keys may carry the keypad modifier, which is ignored; Shift or Ctrl with an
            // arrow still works on the text.
            if (arrow && !m_editingInBox && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // The grid moves on; the box is written as its cell is left.
                keyPressEvent(ke);
                return true;
            }
        }
    }
    return QTableView::eventFilter(watched, event);
}

void mygrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Moving within a row is not reported. When no cell is current any more, the row reported is
    // -1.
    if (current.row() != previous.row())
        emit rowChanged(current.row());
}

void mygrid::keyPressEvent(QKeyEvent *e)
{
    // Enter is the window's (choose a row, move on); it never reaches a
    // dialog's default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit enterPressed();
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

// m_pastEnd is asked for Tab forward from a current cell with no entry after it. Its true means it
// has handled the step, so the normal focus change is left out.
bool mygrid::focusNextPrevChild(bool next)
{
    // Past the last entry the window's step may move on instead.
    if (m_entryKeys && next && m_pastEnd && currentIndex().isValid()
        && !nextEntryCell(currentIndex(), true).isValid() && m_pastEnd())
        return true;
    return QTableView::focusNextPrevChild(next);
}

void mygrid::focusInEvent(QFocusEvent *e)
{
    QTableView::focusInEvent(e);
    const bool tab = e->reason() == Qt::TabFocusReason;
    if (!m_entryKeys || !(tab || e->reason() == Qt::BacktabFocusReason))
        return;
    // Tab enters at the first entry cell, Shift+Tab at the last.
    const QModelIndex at = nextEntryCell({}, tab);
    if (at.isValid())
        goToCell(at.row(), at.column());
}

// Accepted so that the request does not go on to the parent widget.
void mygrid::contextMenuEvent(QContextMenuEvent *e)
{
    e->accept(); // no code of its own
}

// ---- inputgrid

inputgrid::inputgrid(QWidget *parent)
    : mygrid(parent, false, false)
{
    // Both constructor flags are false: columns are open to entry until one is set read-only.
    horizontalHeader()->setFixedHeight(22);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

// ---- gridtextbox

gridtextbox::gridtextbox(listgrid *grid, QWidget *parent)
    : selectbox(parent)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("gridtextbox"));
    setFocusPolicy(Qt::ClickFocus); // reached through its grid, not by Tab of its own
}

void gridtextbox::entryStep()
{
    if (m_grid)
        m_grid->refreshWindow();
}

// The box covers its cell and receives the clicks, so the double click is passed on as the grid's
// own for the current cell.
void gridtextbox::mouseDoubleClickEvent(QMouseEvent *e)
{
    selectbox::mouseDoubleClickEvent(e);
    if (m_grid)
        emit m_grid->doubleClicked(m_grid->currentIndex());
}

void gridtextbox::contextMenuEvent(QContextMenuEvent *e)
{
    showEditMenu(this, e->globalPos());
}

// ---- listgrid

listgrid::listgrid(QWidget *parent, bool setUp)
    : mygrid(parent, true, true)
    , m_setUp(setUp)
{
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setFixedHeight(setUp ? 21 : 22);
    verticalHeader()->setDefaultSectionSize(setUp ? 21 : 20);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // m_rightClick is read at the click, so it may change after construction.
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (m_rightClick)
            headerrightclick(horizontalHeader()->mapToGlobal(p));
    });
}

void listgrid::setModel(QAbstractItemModel *model)
{
    // Forgotten before the base call, as the old cell no longer exists in the new model.
    m_boxView = nullptr;
    m_boxIndex = QPersistentModelIndex();
    mygrid::setModel(model);
    if (m_frozen) {
        m_frozen->setModel(model);
        // Setting a model gives each view a selection model of its own. The frozen view must take
        // over the grid's new one, or the two halves would mark different rows.
        m_frozen->setSelectionModel(selectionModel());
        updateFrozen();
    }
}

void listgrid::setAllowCellSelection(bool on)
{
    mygrid::setAllowCellSelection(on);
    // Opens the box on the current cell, or closes it when cell selection goes off.
    placeCellBox(focusInGrid());
}

void listgrid::bindMapper(QDataWidgetMapper *mapper)
{
    m_mappers.append(mapper);
}

// Without a current row refreshed is still emitted, with -1, while the mappers ignore that index
// and stay where they were.
void listgrid::refreshWindow()
{
    const int row = currentRow();
    for (const QPointer<QDataWidgetMapper> &m : std::as_const(m_mappers))
        if (m)
            m->setCurrentIndex(row);
    emit refreshed(row);
}

QAbstractItemView *listgrid::viewFor(int column) const
{
    if (m_frozen && column < m_locked)
        return m_frozen;
    return const_cast<listgrid *>(this);
}

// Moves the box to the current cell, in whichever view shows its column. Afterwards m_boxView and
// m_boxIndex are both set or both empty. A box already on the right cell and view is kept.
void listgrid::placeCellBox(bool focus)
{
    QPointer<QAbstractItemView> oldView = m_boxView;
    const QPersistentModelIndex oldIndex = m_boxIndex;
    m_boxView = nullptr;
    m_boxIndex = QPersistentModelIndex();
    const QModelIndex cur = currentIndex();
    if (m_setUp && allowCellSelection() && cur.isValid()) {
        QAbstractItemView *v = viewFor(cur.column());
        if (v != oldView || cur != oldIndex) {
            // A persistent editor does not pass through edit, so the box opens even in a read-only
            // column.
            v->openPersistentEditor(cur);
        }
        m_boxView = v;
        m_boxIndex = cur;
        if (QWidget *box = v->indexWidget(cur); box && focus)
            box->setFocus(Qt::OtherFocusReason);
    }
    // The new box takes the focus before the old one goes.
    if (oldView && oldIndex.isValid() && (oldView != m_boxView || oldIndex != m_boxIndex))
        oldView->closePersistentEditor(oldIndex);
}

void listgrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    mygrid::currentChanged(current, previous);
    placeCellBox(focusInGrid());
}

void listgrid::focusInEvent(QFocusEvent *e)
{
    mygrid::focusInEvent(e);
    // The focus goes on to the current cell's box, unless the grid moves to
    // another cell meanwhile (keys and clicks focus the grid first).
    const Qt::FocusReason reason =
        e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ? e->reason() : Qt::OtherFocusReason;
    // Conditions are checked again when the timer fires, as the focus or the cell may have changed
    // by then. The Tab reason is handed on because a line edit selects its text on it.
    QTimer::singleShot(0, this, [this, reason] {
        if (!hasFocus() || !m_boxView || !m_boxIndex.isValid())
            return;
        if (QWidget *box = m_boxView->indexWidget(m_boxIndex))
            box->setFocus(reason);
    });
}

void listgrid::contextMenuEvent(QContextMenuEvent *e)
{
    e->accept();
    // indexAt expects viewport coordinates, so the global position is mapped afresh.
    cellRightClick(this, viewport()->mapFromGlobal(e->globalPos()), e->globalPos());
}

// Serves both the grid and the frozen view. With cell selection on, the click leads to the box's
// edit menu and the column menu remains on the header; otherwise the column menu opens here too.
void listgrid::cellRightClick(QAbstractItemView *view, const QPoint &viewportPos, const QPoint &globalPos)
{
    const QModelIndex idx = view->indexAt(viewportPos);
    // The empty area below or beside the rows offers nothing.
    if (!idx.isValid())
        return;
    if (allowCellSelection()) {
        // A cell goes to its text box; the default boxes have no menu.
        if (!m_setUp)
            return;
        setFocus(Qt::MouseFocusReason);
        setCurrentIndex(idx);
        // setCurrentIndex has already run placeCellBox, so these members describe the clicked
        // cell.
        if (m_boxView && m_boxIndex.isValid())
            if (QWidget *box = m_boxView->indexWidget(m_boxIndex)) {
                if (!box->hasFocus())
                    box->setFocus(Qt::OtherFocusReason);
                showEditMenu(box, globalPos);
            }
        return;
    }
    if (m_rightClick)
        headerrightclick(globalPos);
}

void listgrid::headerrightclick(const QPoint &globalPos)
{
    takeRclickResult(rclick2(l_djlb, *this, globalPos));
}

void listgrid::takeRclickResult(const QVariant &result)
{
    // A cancelled menu returns an invalid variant and ends here.
    if (result.typeId() != QMetaType::QString)
        return;
    const QString text = result.toString();
    // "023" splits into kind 2 and number 3, which freezes three columns; "020" lifts the freeze.
    const Decimal kind = numberOf(text.left(2));
    const Decimal n = numberOf(text.mid(2, 20));
    // Kind 1 (a new choice of columns) asks for a re-run that no window offers.
    if (kind == Decimal(2) && n > Decimal(-1))
        lockColumns(int(n.toDouble()));
}

// A negative number, more columns than the model has, or the number already frozen changes
// nothing. Going from one number to another keeps the frozen view and only adjusts it.
void listgrid::lockColumns(int n)
{
    QAbstractItemModel *m = model();
    if (n < 0 || !m || n > m->columnCount() || n == m_locked)
        return;
    const bool focus = focusInGrid();
    m_locked = n;
    if (n == 0) {
        // A box in the frozen columns must go before its view does; the focus is taken back first
        // so that it stays in the grid.
        if (m_boxView == m_frozen) {
            if (focus)
                setFocus(Qt::OtherFocusReason);
            m_frozen->closePersistentEditor(m_boxIndex);
            m_boxView = nullptr;
            m_boxIndex = QPersistentModelIndex();
        }
        m_frozen->hide();
        // Not deleted at once: this may run inside the menu signal of the frozen view's own
        // header.
        m_frozen->deleteLater();
        m_frozen = nullptr;
        setHorizontalScrollMode(ScrollPerItem);
    } else if (!m_frozen) {
        auto *f = new QTableView(this);
        m_frozen = f;
        f->setObjectName(QStringLiteral("frozen"));
        f->setItemDelegate(new CellEditor(this, f));
        f->setModel(m);
        // One selection for both views keeps the current cell and the highlighted row the same on
        // either side.
        f->setSelectionModel(selectionModel());
        f->setSelectionBehavior(selectionBehavior());
        f->setSelectionMode(selectionMode());
        f->setEditTriggers(NoEditTriggers);
        f->setFocusPolicy(Qt::NoFocus);
        f->setFrameShape(QFrame::NoFrame);
        f->setWordWrap(false);
        f->setShowGrid(showGrid());
        f->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        f->setVerticalScrollMode(verticalScrollMode());
        f->verticalHeader()->hide();
        f->verticalHeader()->setMinimumSectionSize(8);
        f->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        f->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        f->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        f->horizontalHeader()->setHighlightSections(false);
        f->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
        f->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(f->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this, f](const QPoint &p) {
            if (m_rightClick)
                headerrightclick(f->horizontalHeader()->mapToGlobal(p));
        });
        // The two scroll bars drive each other; setting an unchanged value emits nothing, so this
        // does not go round.
        connect(f->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, f->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int, int, int) { updateFrozen(); });
        f->installEventFilter(this);
        f->viewport()->installEventFilter(this);
        viewport()->stackUnder(f);
        // By pixel, because scrollTo shifts the columns by the exact width that the frozen view
        // covers.
        setHorizontalScrollMode(ScrollPerPixel);
    }
    if (m_frozen) {
        updateFrozen();
        m_frozen->show();
        // The connections carry later changes only, so the present position is copied once.
        m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
    }
    // The current column may have changed sides: going from 2 to 4 frozen columns moves the box of
    // column 3 into the frozen view.
    placeCellBox(focus);
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

// Shows the first m_locked columns, except those hidden in the grid, at the grid's widths. Columns
// of 80 and 120 give a view 200 wide, cut to the viewport if that is narrower. The height covers
// header and rows, so the header is frozen as well.
void listgrid::updateFrozen()
{
    if (!m_frozen || !model())
        return;
    int width = 0;
    for (int c = 0; c < model()->columnCount(); ++c) {
        const bool shown = c < m_locked && !isColumnHidden(c);
        m_frozen->setColumnHidden(c, !shown);
        if (shown) {
            m_frozen->setColumnWidth(c, columnWidth(c));
            width += columnWidth(c);
        }
    }
    const int fw = frameWidth();
    const int x = fw + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    m_frozen->setGeometry(x, fw, qMin(width, viewport()->width()), viewport()->height() + horizontalHeader()->height());
}

void listgrid::focusMoved()
{
    mygrid::focusMoved();
    // The frozen view paints in its own viewport, which the base call does not reach.
    if (m_frozen)
        m_frozen->viewport()->update();
}

void listgrid::resizeEvent(QResizeEvent *e)
{
    mygrid::resizeEvent(e);
    updateFrozen();
}

void listgrid::updateGeometries()
{
    mygrid::updateGeometries();
    updateFrozen();
}

void listgrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!m_frozen || !index.isValid()) {
        mygrid::scrollTo(index, hint);
        return;
    }
    QScrollBar *h = horizontalScrollBar();
    const int before = h->value();
    mygrid::scrollTo(index, hint);
    // The base call may scroll sideways for a cell that lies under the frozen view; only its
    // vertical part is wanted.
    if (index.column() < m_locked) {
        h->setValue(before); // a frozen cell never scrolls sideways
        return;
    }
    // Keep the cell clear of the frozen columns.
    const int left = visualRect(index).left();
    // The base class takes a covered cell for visible. With 200 frozen pixels and the cell
    // starting at 150, scrolling back by 50 brings it out.
    if (left < m_frozen->width())
        h->setValue(h->value() - (m_frozen->width() - left));
}

bool listgrid::eventFilter(QObject *watched, QEvent *event)
{
    if (m_frozen) {
        if (watched == m_frozen->viewport()) {
            // The frozen view takes no focus itself. The press is not consumed, so that view still
            // makes the clicked cell current through the shared selection.
            if (event->type() == QEvent::MouseButtonPress)
                setFocus(Qt::MouseFocusReason);
            if (event->type() == QEvent::ContextMenu) {
                auto *ce = static_cast<QContextMenuEvent *>(event);
                cellRightClick(m_frozen, ce->pos(), ce->globalPos());
                // Nothing of the frozen view may be used after the call, since the menu can have
                // lifted the freeze.
                return true;
            }
        } else if (watched == m_frozen && event->type() == QEvent::KeyPress) {
            // Keys from a box in the frozen columns move through the whole grid.
            keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
    }
    return mygrid::eventFilter(watched, event);
}

} // namespace rv
