#pragma once
// The chooser jld_add_xz over the parent candidates of a dosing sheet.
#include "fenkclass/tfrom.h"
#include "sheets/parentchooser.h"

namespace rv {
class listgrid;
} // namespace rv

namespace rv::sheets {

class ParentChooserWindow : public tfrom {
    Q_OBJECT
public:
    explicit ParentChooserWindow(const ParentChooser &candidates, QWidget *parent = nullptr);

    // Opens the chooser modally over the candidates: the chosen gydid, 0
    // when closed without a choice or not opened.
    static qint64 choose(const ParentChooser &candidates, bool *opened = nullptr);

    listgrid *grid() const { return m_grid; }
    void chooseCurrent(); // "选择", Enter, double-click
    void closeEmpty();    // "关闭"

protected:
    void initStep() override;

private:
    const ParentChooser &m_candidates;
    listgrid *m_grid;
};

} // namespace rv::sheets
