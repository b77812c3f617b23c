#pragma once
// A master-data list edited in a grid (compositions, colours, product names,
// dyes, auxiliaries): what its window asks of it.
#include "masterdata/masterlist.h"

#include <QStringList>

namespace rv::masterdata {

class GridList : public MasterList {
public:
    using MasterList::MasterList;

    // Window name, caption (maintenance or choose mode) and the operator's
    // right field for maintenance.
    virtual QString formName() const = 0;
    virtual QString caption(bool choose) const = 0;
    virtual QString rightField() const = 0;

    // Columns shown, in order, with their captions.
    virtual QStringList shownColumns() const = 0;
    virtual QString columnCaption(const QString &column) const = 0;
    // Columns whose letters are upper-cased as typed.
    virtual QStringList upperColumns() const { return {}; }
    // The column in which Enter moves to the next row (empty: every column).
    virtual QString nextRowColumn() const { return {}; }
    // Enter on the browsing grid chooses, in choose mode.
    virtual bool enterChooses() const { return true; }
    // 修改 disables "选择".
    virtual bool modifyDisablesChoose() const { return false; }
    // A successful 保存 and a confirmed 取消 enable "选择" again; otherwise,
    // once disabled, it stays so until the window closes.
    virtual bool saveEnablesChoose() const { return false; }
    // A row that may not be edited while editing.
    virtual bool lockedRow(int) const { return false; }

    // Appends a blank row; returns its row.
    virtual int addRow() = 0;
    // Before a deletion: a refusal, or else (ok) the question the window
    // asks in *question.
    virtual Outcome checkDelete(int row, QString *question) const = 0;
    void deleteRow(int row) { m_copy.deleteRow(row); }
    // Saves every pending change, after reading the rest of the rows: the
    // checks cover every row. A refusal leaves the state as it was.
    virtual Outcome save(int currentRow) = 0;

    // What choosing the row returns; the empty result when there is no row.
    virtual QVariant chosen(int row) const { return row < 0 ? QVariant(0) : key(row); }
};

} // namespace rv::masterdata
