#pragma once
// The preset editor ysfl_add: a plain modal dialog, not a base window: no
// connection test and no task-bar page.
#include "masterdata/preseteditor.h"

#include <QDialog>

namespace rv {
class inputtext;
class listgrid;
class mycombo;
class mycommand;
} // namespace rv

namespace rv::masterdata {

class PresetTableModel;

class PresetEditorWindow : public QDialog {
    Q_OBJECT
public:
    // Without a preset: a new one.
    explicit PresetEditorWindow(const PresetName &preset = {}, QWidget *parent = nullptr);
    ~PresetEditorWindow() override;

    // Shows the editor modally; returns l_rnt (1 after a save).
    int run();
    int l_rnt() const { return m_editor.saved() ? 1 : 0; }
    QString l_gx() const { return m_editor.opened().gx; }
    QString l_lx() const { return m_editor.opened().lx; }
    PresetEditor &editor() { return m_editor; }

    mycombo *stageBox() const { return m_stage; }
    inputtext *nameBox() const { return m_name; }
    listgrid *auxiliaryList() const { return m_auxList; }
    listgrid *lineList() const { return m_lineList; }
    mycommand *takeButton() const { return m_take; }
    mycommand *dropButton() const { return m_drop; }
    mycommand *okButton() const { return m_ok; }
    mycommand *cancelButton() const { return m_cancel; }

private:
    void take();
    void drop();
    void confirm();
    void refreshLines(int current, int column = 0);

    PresetEditor m_editor;
    PresetTableModel *m_lineModel;
    mycombo *m_stage;
    inputtext *m_name;
    listgrid *m_auxList, *m_lineList;
    mycommand *m_take, *m_drop, *m_ok, *m_cancel;
};

} // namespace rv::masterdata
