#pragma once
// The window of the process-sheet editor gyd_add: header boxes, the dye grid,
// the six auxiliary stage tabs, the other materials, the choosers and the
// closing buttons, wired to a ProcessSheet.
#include "fenkclass/tfrom.h"
#include "sheets/processsheet.h"

#include <QHash>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace rv {
class mygrid;
class inputtext;
class myeditbox;
} // namespace rv

namespace rv::sheets {

class StageGridModel;

class ProcessSheetWindow : public tfrom {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    // 0 for a new sheet.
    explicit ProcessSheetWindow(qint64 gydid, QWidget *parent = nullptr);

    ProcessSheet &editor() { return m_editor; }
    QLineEdit *box(const QString &field) const { return m_boxes.value(field); }
    QComboBox *shiftBox() const { return m_shift; }
    QComboBox *presetBox(int gylb) const { return m_presets.at(gylb); }
    QTabWidget *tabs() const { return m_tabs; }
    mygrid *grid(int gylb) const { return m_grids.at(gylb); }
    QCheckBox *printBox() const { return m_printBox; }
    QPushButton *button(const QString &name) const;
    QLabel *label(const QString &name) const;
    // Refreshes every control from the editor.
    void refresh();

    void submit();  // "提交"
    void preview(); // "打印预览"
    void cancel();  // "取消"

protected:
    bool loadStep() override;
    void initStep() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildDyePart();
    QWidget *buildStageTab(int gylb);
    QWidget *buildOtherPart();
    mygrid *makeGrid(int gylb, QWidget *parent);
    inputtext *addBox(const QString &field, int limit, const QString &pattern = {});
    QPushButton *chooserButton(const QString &name);
    void leaveColour();
    void chooseFormula();
    void chooseCustomer();
    void chooseProduct();
    void chooseComposition();
    void editStage(int gylb);
    void enterInGrid(int gylb);
    // Shows a step's outcome: its messages, then its focus.
    void tell(const Outcome &out);

    ProcessSheet m_editor;
    qint64 m_gydid;
    bool m_binding = false;
    int m_shownLoad = -1;
    bool m_loading = false;
    QHash<QString, QLineEdit *> m_boxes;
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, QLabel *> m_labels;
    QComboBox *m_shift = nullptr;
    std::array<QComboBox *, kStageCount + 1> m_presets{};
    std::array<mygrid *, kStageCount + 1> m_grids{};
    std::array<StageGridModel *, kStageCount + 1> m_models{};
    QTabWidget *m_tabs = nullptr;
    myeditbox *m_remarkBox = nullptr;
    QCheckBox *m_printBox = nullptr;
    QCheckBox *m_zhprt = nullptr, *m_zhprt1 = nullptr;
};


} // namespace rv::sheets
