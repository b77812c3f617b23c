#pragma once
// The connection dialog: enter, test and store the connection values.
#include "runtime/connection.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rv {

class ConnectionWindow : public QDialog {
    Q_OBJECT
public:
    // quit runs for "退出" (the orderly exit).
    ConnectionWindow(Session &s, LocalStore &local, std::function<void()> quit, QWidget *parent = nullptr);

    QLineEdit *serverBox() const { return m_server; }
    QLineEdit *databaseBox() const { return m_database; }
    QLineEdit *userBox() const { return m_user; }
    QLineEdit *passwordBox() const { return m_password; }
    QPushButton *testButton() const { return m_test; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *quitButton() const { return m_quit; }
    // What the dialog is doing while a button connects.
    QLabel *statusLabel() const { return m_status; }

public slots:
    // No close box and no Esc: only "确定" and "退出" end the dialog.
    void reject() override {}

private:
    ConnBoxes boxes() const;
    QLineEdit *m_server, *m_database, *m_user, *m_password;
    QPushButton *m_test, *m_ok, *m_quit;
    QLabel *m_status;
    bool m_busy = false; // a button is connecting: the buttons wait
    Connection m_logic;
    std::function<void()> m_quitFn;
};

} // namespace rv
