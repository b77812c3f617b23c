#pragma once
// The window of a maintenance list edited in a grid: blcf, cpys, cpxx, ylxx
// and flxx. Opened with the mode (1 chooses) and, for the materials, a text
// that is applied as quick find before the window shows.
#include "fenkclass/tfrom.h"
#include "masterdata/gridlist.h"

#include <memory>

class QPushButton;

namespace rv {
class bottom_jbxx;
}

namespace rv::masterdata {

class FindProxy;
class FindRow;
class MasterGrid;

class ListWindow : public tfrom {
    Q_OBJECT
public:
    ListWindow(std::unique_ptr<GridList> logic, const QVariantList &args, QWidget *parent = nullptr);

    // 0 maintenance, 1 choose.
    int l_mode() const { return m_mode; }
    GridList &logic() { return *m_logic; }

    MasterGrid *grid() const { return m_grid; }
    FindRow *findRow() const { return m_find; }
    bottom_jbxx *bar() const { return m_bar; }
    QPushButton *chooseButton() const { return m_choose; }
    // The current row of the working copy, -1 when none.
    int currentRow() const;
    QSize sizeHint() const override;

protected:
    bool loadStep() override;
    void initStep() override;

private:
    void applyFind(const QString &text);
    void setCurrent(int row, const QString &column = {});
    void setEditing(bool on);
    void openCell();
    void browse();
    void applyRights();
    int columnOf(const QString &name) const;
    // The first row the quick find shows, -1 when none.
    int firstRow() const;
    // Whether the grid has the row, read on to when it is not held yet.
    bool reach(int gridRow);

    void add();
    void modify();
    void remove();
    void save();
    void cancel();
    void choose();
    void enterInGrid();

    std::unique_ptr<GridList> m_logic;
    int m_mode = 0;
    QString m_text;
    bool m_mayMaintain = false;
    bool m_editing = false;
    FindRow *m_find;
    MasterGrid *m_grid;
    FindProxy *m_proxy = nullptr;
    QPushButton *m_choose;
    bottom_jbxx *m_bar;
};

} // namespace rv::masterdata
