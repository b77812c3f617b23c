#pragma once
// The preset window ysfl (the presets and their lines, deletion) and the
// preset editor ysfl_add. Both are plain modal dialogs, not base windows: no
// connection test and no task-bar page.
#include "masterdata/presets.h"

#include <QDialog>

namespace rv {
class inputtext;
class listgrid;
class mycombo;
class mycommand;
} // namespace rv

namespace rv::masterdata {

class PresetTableModel;

class PresetsWindow : public QDialog {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    explicit PresetsWindow(QWidget *parent = nullptr);
    ~PresetsWindow() override;

    listgrid *typeList() const { return m_types; }
    listgrid *lineList() const { return m_lines; }
    mycommand *addButton() const { return m_add; }
    mycommand *modifyButton() const { return m_modify; }
    mycommand *deleteButton() const { return m_delete; }
    mycommand *closeButton() const { return m_close; }
    // The current preset; empty when the list has none.
    PresetName current() const;

    // Reads the presets again; the right list is emptied until a preset is current.
    void readList();

private:
    void showLines();
    void addPreset();
    void modifyPreset();
    void deletePreset();

    QList<PresetName> m_names;
    QList<PresetLine> m_shown;
    PresetTableModel *m_typeModel, *m_lineModel;
    listgrid *m_types, *m_lines;
    mycommand *m_add, *m_modify, *m_delete, *m_close;
};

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
