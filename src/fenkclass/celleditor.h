#pragma once
// The cell boxes of the grids: what the boxes of a column take, and the one
// item delegate that makes them and paints the current row.
#include <QStringList>
#include <QStyledItemDelegate>

namespace rv {

class mygrid;

// The cell boxes of one grid column; a window describes its editable columns.
struct CellColumn {
    enum class Box {
        Grid,   // the grid's own: a list grid's text box, else Qt's box
        Select, // selectbox: the whole text selected on entry
        Input,  // inputtext: also its edit menu and background, upper case by choice
        Choice, // a choice of the choices
    };
    // What typing may put in, with length.
    enum class Takes {
        Any,
        Digits,       // up to length digits
        Amount,       // up to length signs, digits and points
        SpacedAmount, // the same and blanks
        OneDecimal,   // up to length digits, a point and one decimal
        Typed,        // up to length typed characters; a longer text put in may be shortened (TypingLimit)
    };

    Box box = Box::Grid;
    Takes takes = Takes::Any;
    int length = 0;
    int maxLength = 0;        // the box's own limit; 0: none
    QString name{};           // the box's object name
    bool upperCase = false;   // an input box: typed letters in upper case
    bool frame = true;        // a select or input box
    bool reselect = false;    // the cell's value, whenever put in, is selected whole
    bool writeAsTyped = false; // every change is written to the model at once
    QStringList choices{};
};

// The item delegate of a grid (one per view): the boxes as the grid's
// columns describe them, and the current row highlighted while the grid has
// the focus (or always, as the grid says).
class CellEditor : public QStyledItemDelegate {
public:
    CellEditor(mygrid *grid, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool eventFilter(QObject *object, QEvent *event) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    mygrid *m_grid;
};

} // namespace rv
