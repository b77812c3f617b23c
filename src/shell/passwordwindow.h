#pragma once
// The password dialog "修改密码" (x_yhgl_2).
#include "shell/password.h"

#include <QDialog>

namespace rv {
class inputtext;
class mycommand;
} // namespace rv

namespace rv::shell {

class PasswordWindow : public QDialog {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    PasswordWindow(Session &s, int mode, const QVariant &yhid, ca *operators, QWidget *parent = nullptr);

    // Builds and shows the dialog modally, centred; null when the target
    // cannot be read. The operator window's working copy is kept in step
    // while that window is open.
    static PasswordWindow *openWindow(Session &s, int mode, const QVariant &yhid = {});

    const Password &logic() const { return m_logic; }
    inputtext *codeBox() const { return m_code; }
    inputtext *oldBox() const { return m_old; }
    inputtext *newBox() const { return m_new; }
    mycommand *okButton() const { return m_ok; }
    mycommand *cancelButton() const { return m_cancel; }

public slots:
    // Esc presses "取消(&C)".
    void reject() override;

private:
    void onOk();

    Password m_logic;
    inputtext *m_code, *m_old, *m_new;
    mycommand *m_ok, *m_cancel;
};


} // namespace rv::shell
