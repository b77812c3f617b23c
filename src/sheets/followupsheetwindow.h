#pragma once
// The window of the follow-up sheet editor jld_add over a FollowUpSheet:
// the kind choice, the parent and header boxes, the dye grid, the six stage
// pages and the closing buttons.
#include "fenkclass/inputtext.h"
#include "fenkclass/tfrom.h"
#include "sheets/followupsheet.h"

#include <QHash>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace rv {
class inputtext;
class mygrid;
class myeditbox;
} // namespace rv

namespace rv::sheets {

class FollowUpLinesModel;

class FollowUpSheetWindow : public tfrom {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    // A key above 0 edits that sheet; 0 starts a new one.
    explicit FollowUpSheetWindow(qint64 gydid, QWidget *parent = nullptr);

    FollowUpSheet &editor() { return m_editor; }
    mygrid *dyeGrid() const { return m_grids[1]; }
    mygrid *stageGrid(int gylb) const { return m_grids.at(gylb); }
    QTabWidget *stagePages() const { return m_pages; }
    QLineEdit *box(const QString &field) const { return m_boxes.value(field); }
    QLineEdit *parentBox() const { return m_parent; }
    QComboBox *presetBox(int gylb) const { return m_presetBoxes.at(gylb); }
    QRadioButton *kindButton(int djlb) const { return m_kinds.at(djlb); }

    // Cell actions of the grids, as the delegates and keys call them.
    void modelLeft(int row, const QString &remembered, const QString &typed);
    void chooseModel(int row);
    void cellLeft(int gylb, int row, int column, const QString &text);

    void submit();  // "提交"
    void cancel();  // "取消"

protected:
    bool loadStep() override;
    void initStep() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    // A header box named for its field and held to limit characters.
    inputtext *addBox(const QString &field, int limit, QWidget *parent);
    QWidget *buildStagePage(int gylb);
    void refresh();
    void refreshGrids();
    // Shows a step's outcome: its messages, then its focus.
    void tell(const Outcome &o);
    void kindChosen(int djlb);
    void parentLeft();
    void colourLeft();
    // The first box to type into.
    void focusFirstBox();
    void chooseFormula();
    void chooseCustomer();
    void chooseComposition();
    void chooseProduct();
    void dyeEnter();
    void addDyeLine();
    void removeDyeLine();
    void editDyeLines();
    void editStage(int gylb);
    void presetChosen(int gylb);

    FollowUpSheet m_editor;
    qint64 m_gydid;
    bool m_binding = false;
    QButtonGroup *m_kindGroup;
    std::array<QRadioButton *, 4> m_kinds{};
    inputtext *m_parent;
    QLabel *m_number, *m_title, *m_piecesLabel;
    QHash<QString, QLineEdit *> m_boxes;
    QComboBox *m_shift;
    myeditbox *m_remark;
    QCheckBox *m_front, *m_print, *m_zhprt, *m_zhprt1;
    QPushButton *m_formulaButton, *m_customerButton, *m_compositionButton, *m_productButton;
    QPushButton *m_editButton, *m_addButton, *m_removeButton;
    QTabWidget *m_pages;
    std::array<mygrid *, kStageCount + 1> m_grids{};
    std::array<FollowUpLinesModel *, kStageCount + 1> m_models{};
    std::array<QComboBox *, kStageCount + 1> m_presetBoxes{};
};


} // namespace rv::sheets
