#pragma once
// The two button bars of the working windows.
#include <QWidget>

class QHBoxLayout;

namespace rv {

class mycommand;

// Add, delete, modify, save, cancel and close of the maintenance windows.
// Every action is the window's; the bar only keeps the two states.
class bottom_jbxx : public QWidget {
    Q_OBJECT
public:
    explicit bottom_jbxx(QWidget *parent = nullptr);

    mycommand *Command1; // "新增(&A)"
    mycommand *Command2; // "删除(&D)"
    mycommand *Command3; // "修改(&R)"
    mycommand *Command4; // "保存(&S)"
    mycommand *Command5; // "取消(&U)"
    mycommand *Command6; // "关闭(&C)"

    // Browsing: save and cancel disabled, the others enabled.
    void browse();
    // Editing: save and cancel enabled; the window disables further buttons itself.
    void edit();
    // An enabled save button: the window holds unsaved changes.
    bool pending() const;
};

// Submit, delete, cancel and close of the lists; close closes the window the
// bar stands in, also when an MDI child frame holds it.
class bottom_jch : public QWidget {
    Q_OBJECT
public:
    explicit bottom_jch(QWidget *parent = nullptr);

    mycommand *Command1; // "提交(&T)"
    mycommand *Command2; // "删除(&D)"
    mycommand *Command3; // "取消(&U)"
    mycommand *Command4; // "关闭(&C)"

    // A further button, named, before the close button.
    mycommand *addButton(const QString &name, const QString &caption);

private:
    QHBoxLayout *m_layout;
};

} // namespace rv
