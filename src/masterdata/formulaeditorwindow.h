#pragma once
// The window of the formula editor pf_add: header boxes, the dyeing and the
// pre-treatment grids and their buttons over a FormulaEditor.
#include "fenkclass/tfrom.h"
#include "masterdata/formulaeditor.h"

#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;

namespace rv {
class mygrid;
}

namespace rv::masterdata {

class FormulaLinesModel;

class FormulaEditorWindow : public tfrom {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    // 0 for a new formula.
    explicit FormulaEditorWindow(int pfid, QWidget *parent = nullptr);

    FormulaEditor &editor() { return m_editor; }
    mygrid *grid(FormulaLineKind kind) const { return kind == DyeingLine ? m_dyeGrid : m_preGrid; }
    // Leaving the number cell of a line with the typed text.
    void enterNumber(FormulaLineKind kind, int row, const QString &typed);
    // Double-click or F3 on a number cell.
    void chooseNumber(FormulaLineKind kind, int row);

protected:
    bool loadStep() override;
    void initStep() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bind();
    void refreshLines();
    void showTwoStep();
    void leaveCustomerCode();
    void nameChosen(int index);
    void chooseCustomerClicked();
    void chooseListText(bool composition);
    void fillCombo(QComboBox *box, const QStringList &items, const QString &value);
    // Writes the open cell boxes of both grids and runs their lookups.
    void finishEntries();
    FormulaLinesModel *rowsOf(FormulaLineKind kind) const { return kind == DyeingLine ? m_dyeRows : m_preRows; }
    void addLine(FormulaLineKind kind);
    void removeLine(FormulaLineKind kind);
    void move(bool up);
    void addSeparator();
    void submit();
    void enterInGrid(FormulaLineKind kind);
    // Tab past the last cell of the grid; false lets it leave the grid.
    bool tabPastLastLine(FormulaLineKind kind);
    void warn(const QString &text);

    FormulaEditor m_editor;
    int m_pfid;
    bool m_binding = false;
    QHash<QString, QLineEdit *> m_boxes;
    QComboBox *m_names, *m_compositions, *m_colours;
    QLabel *m_heading, *m_wd1Label, *m_wd3Label, *m_sj3Label;
    mygrid *m_dyeGrid, *m_preGrid;
    FormulaLinesModel *m_dyeRows, *m_preRows;
};

} // namespace rv::masterdata
