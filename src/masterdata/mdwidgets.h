#pragma once
// Small pieces the master-data windows share: the quick-find row and the
// editing grid of the maintenance lists.
#include "fenkclass/grids.h"

#include <QHash>
#include <QIdentityProxyModel>
#include <QSet>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace rv::masterdata {

// "快速查找", the box (it keeps the case of what is typed) and "清除".
class FindRow : public QWidget {
    Q_OBJECT
public:
    explicit FindRow(QWidget *parent = nullptr);
    QLineEdit *box() const { return m_box; }
    QPushButton *clearButton() const { return m_clear; }

signals:
    // Every change of the box's text.
    void findChanged(const QString &text);

private:
    QLineEdit *m_box;
    QPushButton *m_clear;
};

// The grid of a maintenance list: cells whose letters are upper-cased as
// typed, rows that may not be edited, and the open cell committed or closed
// on demand.
class MasterGrid : public inputgrid {
    Q_OBJECT
public:
    explicit MasterGrid(QWidget *parent = nullptr);
    using QAbstractItemView::edit;

    void setUpperColumns(const QSet<int> &columns) { m_upper = columns; }
    // The cell box of a column takes the column's name as its object name
    // and at most limit characters (0: no limit).
    void setCellBox(int column, const QString &name, int limit) { m_boxes.insert(column, {name, limit}); }
    // Rows (of the grid's model) whose cells are not opened.
    void setRowLock(std::function<bool(int)> locked) { m_locked = std::move(locked); }
    // Writes the open cell's text into the model.
    void commitCell();
    // Closes the open cell without writing it.
    void closeCell();
    QWidget *openCell() const;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSet<int> m_upper;
    QHash<int, QPair<QString, int>> m_boxes;
    std::function<bool(int)> m_locked;
};

// The same rows under captions of its own (column name to caption).
class CaptionProxy : public QIdentityProxyModel {
    Q_OBJECT
public:
    CaptionProxy(QAbstractItemModel *source, QHash<QString, QString> captions, QObject *parent = nullptr);
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QHash<QString, QString> m_captions;
};

// Applies the window icon of the program.
void setWindowIconOf(QWidget *w);

} // namespace rv::masterdata
