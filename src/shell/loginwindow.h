#pragma once
// The login dialog of start-up.
#include "shell/login.h"

#include <QDialog>

class QLabel;

namespace rv {
class inputtext;
class mycommand;
}

namespace rv::shell {

// "用户登录": closes only after a successful login; three failed tries or
// "退出(&Q)" end the program.
class LoginWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoginWindow(Session &s, QWidget *parent = nullptr);

    inputtext *codeBox() const { return m_code; }
    inputtext *passwordBox() const { return m_password; }
    mycommand *loginButton() const { return m_login; }
    mycommand *quitButton() const { return m_quit; }
    const Login &logic() const { return m_logic; }

public slots:
    // Esc and the window manager cannot close the dialog.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void onLogin();
    void onQuit();
    void finish(int result);

    Login m_logic;
    inputtext *m_code;
    inputtext *m_password;
    mycommand *m_login;
    mycommand *m_quit;
    QLabel *m_picture;
    bool m_finished = false;
};

// Runs the login modally; true when an operator is logged in. A failed or
// refused login ends the program inside it (and returns false only where the
// end of the program is replaced, as in tests).
bool runLogin(Session &s);

} // namespace rv::shell
