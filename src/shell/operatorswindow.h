/*
 * Declares a window that lists operators and a dialog for entering a new one, both working through
 * an Operators object. The window owns its Operators by value and hands it out by reference, while
 * the dialog keeps only a reference to the one it is given. The window's commands and its editing
 * state are private, and the accessors expose the widgets without passing ownership.
 */
#pragma once
// The operator window and the new-operator dialog.
#include "fenkclass/tfrom.h"
#include "shell/operators.h"

#include <QDialog>
#include <QMap>

class QGroupBox;
class QLineEdit;
class QLabel;
class QPushButton;

namespace rv {
class bottom_jbxx;
class inputtext;
class listgrid;
class mycheck;
class QuickFindProxy;
} // namespace rv

namespace rv::shell {

class OperatorsWindow : public tfrom {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    explicit OperatorsWindow(QWidget *parent = nullptr);

    Operators &logic() { return m_logic; }
    listgrid *grid() const { return m_grid; }
    inputtext *findBox() const { return m_find; }
    QLabel *countLabel() const { return m_count; }
    bottom_jbxx *bar() const { return m_bar; }
    // QMap::value gives a null pointer for a field that has no box, so a caller must check the
    // result before using it; section() behaves the same for an unknown caption.
    mycheck *rightBox(const QString &field) const { return m_boxes.value(field); }
    QGroupBox *section(const QString &caption) const { return m_sections.value(caption); }
    QPushButton *resetButton() const { return m_reset; }
    // The working-copy row of the list's current row, -1 when none.
    int currentRow() const;
    void makeCurrent(int copyRow);

    // Opens the new-operator dialog; the tests replace it.
    std::function<int(Operators &)> runNewDialog;

protected:
    void initStep() override;

private:
    void refresh();
    void setEditing(bool on);
    void renewCount();
    int copyColumn(const QString &name) const;
    void onAdd();
    void onModify();
    void onDelete();
    void onSave();
    void onCancel();
    // Held by value: a reference obtained through logic() is valid only while the window exists.
    Operators m_logic;
    QuickFindProxy *m_proxy;
    listgrid *m_grid;
    inputtext *m_find;
    QLabel *m_count;
    bottom_jbxx *m_bar;
    QPushButton *m_reset;
    QMap<QString, mycheck *> m_boxes;
    QMap<QString, QGroupBox *> m_sections;
    bool m_editing = false;
};

class NewOperatorWindow : public QDialog {
    Q_OBJECT
public:
    NewOperatorWindow(Operators &logic, const QStringList &listedCodes, QWidget *parent = nullptr);
    inputtext *codeBox() const { return m_code; }
    inputtext *nameBox() const { return m_name; }
    QLineEdit *passwordBox() const { return m_password; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void onOk();
    // A reference, not a copy: the Operators object has to outlive the dialog.
    Operators &m_logic;
    QStringList m_codes;
    inputtext *m_code, *m_name;
    QLineEdit *m_password;
    QPushButton *m_ok, *m_cancel;
};


} // namespace rv::shell
