#pragma once
// The three grid classes of the working windows, the list grid's cell text
// box and the routine that a list grid's right click hands over to.
#include "fenkclass/celleditor.h"
#include "fenkclass/inputtext.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <functional>
#include <QHash>

class QDataWidgetMapper;

namespace rv {

class listgrid;

// The plain grid of the editors, lists and detail tables: read-only except
// the columns that a window opens for editing; header and rows resizable by
// the operator; the current row highlighted while the grid has the focus.
class mygrid : public QTableView {
    Q_OBJECT
public:
    explicit mygrid(QWidget *parent = nullptr);
    ~mygrid() override;

    // Whether the operator can enter single cells; off, the grid browses by
    // row and Tab passes it as one control.
    virtual void setAllowCellSelection(bool on);
    bool allowCellSelection() const { return m_cellSelection; }

    void setColumnReadOnly(int column, bool readOnly);
    bool isColumnReadOnly(int column) const;
    // All columns read-only (or all editable), forgetting single columns.
    void setReadOnly(bool readOnly);

    // What the cell boxes of a column take; setCellColumns for every column
    // without a description of its own (at first the grid's own boxes).
    void setCellColumn(int column, const CellColumn &c);
    void setCellColumns(const CellColumn &c);
    CellColumn cellColumn(int column) const;

    int currentRow() const;
    void setModel(QAbstractItemModel *model) override;
    // Whether the focus is in the grid or one of its cell boxes.
    bool focusInGrid() const;
    // The current row stays highlighted while the focus is elsewhere.
    bool highlightAlways() const { return m_highlightAlways; }
    void setHighlightAlways(bool on) { m_highlightAlways = on; }

    // Entry keys of an editor's grid: Tab and Shift+Tab go from editable
    // cell to editable cell in reading order and out of the grid at either
    // end, and coming in by Tab (Shift+Tab) start at the first (last)
    // editable cell; Enter in a cell box writes the cell (and runs its leave
    // step) before enterPressed; the arrow keys in a box opened by arriving
    // at its cell or by typing on it write it and move to the neighbouring
    // cell, while in a box opened for editing (double click, F2, a click
    // into it) they move within its text.
    void setEntryKeys(bool on) { m_entryKeys = on; }
    bool entryKeys() const { return m_entryKeys; }
    // The step run by Tab past the last editable cell (once its box is
    // written): true when it moved on itself (to a new line), false to let
    // Tab leave the grid.
    using PastEndStep = std::function<bool()>;
    void setPastEndStep(PastEndStep step) { m_pastEnd = std::move(step); }

    // The step run when the operator leaves a cell of the column, such as a
    // lookup by a typed number: it gets the row and the text typed in the
    // cell's box, which is not written to the model. It runs once the grid
    // has moved on to where the operator went (Tab, Enter, a click on
    // another cell, another control), and leaves the current cell, its box
    // and the focus there; an open box in the same row shows what the step
    // wrote. A row removed meanwhile drops its step.
    using LeaveStep = std::function<void(int row, const QString &typed)>;
    void setLeaveStep(int column, LeaveStep step);
    // Writes the open cell box and runs a pending leave step now. Window
    // actions on the rows (add, delete, move, save) call it first.
    void finishEntry();
    // The open cell box, if any.
    QWidget *cellBox() const;
    // Makes the cell current (column -1: the row's first editable cell) and
    // opens its box with the focus.
    void goToCell(int row, int column = -1);

signals:
    // The current row moved.
    void rowChanged(int row);
    // Enter in the grid or in one of its cell boxes.
    void enterPressed();

protected:
    mygrid(QWidget *parent, bool readOnly, bool highlightAlways);
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The focus came into the grid or left it.
    virtual void focusMoved();

private:
    struct PendingLeave {
        QPersistentModelIndex index;
        QString typed;
    };
    bool editableCell(const QModelIndex &index) const;
    // No column is open for entries: Tab passes the grid as one stop.
    bool readOnlyGrid() const;
    // The editable cell after (before) `from`; an invalid from: the first (last).
    QModelIndex nextEntryCell(const QModelIndex &from, bool forward) const;
    void runLeaveSteps();
    void dropCellBox();

    QMetaObject::Connection m_focusWatch;
    QMetaObject::Connection m_resetWatch;
    bool m_cellSelection = true;
    bool m_readOnly;
    bool m_highlightAlways;
    bool m_entryKeys = false;
    QSet<int> m_exceptions; // columns that differ from m_readOnly
    QHash<int, LeaveStep> m_leaveSteps;
    QHash<int, CellColumn> m_cellColumns;
    CellColumn m_cellColumn;
    PastEndStep m_pastEnd;
    QList<PendingLeave> m_pending;
    QPersistentModelIndex m_editIndex; // the cell whose box edit() opened
    bool m_editingInBox = false;        // its box was opened for editing its text
};

// The editable grid of the single-table maintenance windows.
class inputgrid : public mygrid {
    Q_OBJECT
public:
    explicit inputgrid(QWidget *parent = nullptr);
};

// The cell text box of a list grid: selects its whole text on entry, offers
// the edit menu, and refreshes the window's bound controls when entered.
class gridtextbox : public selectbox {
    Q_OBJECT
public:
    gridtextbox(listgrid *grid, QWidget *parent);

protected:
    void entryStep() override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    QPointer<listgrid> m_grid;
};

// The read-only list grid of the choosers, the customer window, the presets,
// the operators and the statistics. Its set-up gives every column a
// gridtextbox and makes every column read-only; a window may do without it.
// A right click on the header, or on a row while its cells cannot be
// entered, goes to rclick2; one on the empty area does nothing.
class listgrid : public mygrid {
    Q_OBJECT
public:
    explicit listgrid(QWidget *parent = nullptr, bool setUp = true);

    // The category number handed to rclick2.
    int l_djlb = 0;

    bool hasSetUp() const { return m_setUp; }
    void setAllowCellSelection(bool on) override;
    // Whether a right click on the grid reaches rclick2 (on at start).
    void setRightClick(bool on) { m_rightClick = on; }
    // Controls bound to the same rows: moved to the current row whenever a
    // cell box is entered.
    void bindMapper(QDataWidgetMapper *mapper);

    // Freezes the first n columns (0: none). A freeze the grid cannot carry
    // out (n below 0 or beyond the columns) is ignored.
    void lockColumns(int n);
    int lockedColumns() const { return m_locked; }
    QTableView *frozenView() const { return m_frozen; }

    // The right click: calls rclick2 and acts on its result.
    void headerrightclick(const QPoint &globalPos);
    // A right click's result: text of a two-character kind and a number n;
    // kind 2 with n > -1 freezes n columns, anything else changes nothing.
    void takeRclickResult(const QVariant &result);

    void setModel(QAbstractItemModel *model) override;

signals:
    // The window was refreshed for the current row after a cell box was entered.
    void refreshed(int row);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusMoved() override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateGeometries() override;

private:
    friend class gridtextbox;
    void refreshWindow();
    void cellRightClick(QAbstractItemView *view, const QPoint &viewportPos, const QPoint &globalPos);
    void placeCellBox(bool focus);
    void updateFrozen();
    QAbstractItemView *viewFor(int column) const;

    bool m_setUp;
    bool m_rightClick = true;
    int m_locked = 0;
    QPointer<QTableView> m_frozen;
    QPointer<QAbstractItemView> m_boxView;
    QPersistentModelIndex m_boxIndex;
    QList<QPointer<QDataWidgetMapper>> m_mappers;
};

// The routine a list grid's right click hands over to, with the grid's
// category number: here a small menu to freeze the grid's first columns,
// whose result is "02" and the number of columns, or nothing when dismissed.
QVariant rclick2(int djlb, listgrid &grid, const QPoint &globalPos);
// Replaces the routine (tests); an empty one restores the menu.
using Rclick2Routine = std::function<QVariant(int djlb, listgrid &grid, const QPoint &globalPos)>;
void setRclick2(Rclick2Routine routine);

} // namespace rv
