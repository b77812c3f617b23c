#include "shell/loginwindow.h"
#include "fenkclass/centre.h"
#include "fenkclass/keepshown.h"
#include "runtime/eventlog.h"
#include "core/paths.h"
#include "db/session.h"
#include "fenkclass/controls.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/showoutcome.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include "fenkclass/passwordmask.h"
#include <QVBoxLayout>

namespace rv::shell {

namespace {


} // namespace

LoginWindow::LoginWindow(Session &s, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , m_logic(s)
    , m_code(new inputtext(this))
    , m_password(new inputtext(this))
    , m_login(new mycommand(QStringLiteral("登录(&L)"), this))
    , m_quit(new mycommand(QStringLiteral("退出(&Q)"), this))
    , m_picture(new QLabel(this))
{
    setObjectName(QStringLiteral("x_yhdl"));
    setWindowTitle(QStringLiteral("用户登录"));
    setModal(true);
    setWindowIcon(programIcon());
    keepShown(this);

    const QPixmap pm(paths::find(QStringLiteral("bmp/login.gif")));
    m_picture->setFixedSize(420, 140);
    m_picture->setAlignment(Qt::AlignCenter);
    if (!pm.isNull())
        m_picture->setPixmap(pm.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    m_code->setObjectName(QStringLiteral("code"));
    m_code->setMaxLength(50);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setUpperCase(false);
    maskPassword(m_password, QLatin1Char('*'));
    m_password->setEnterMovesOn(false);
    m_password->setMaxLength(44);
    for (inputtext *box : {m_code, m_password})
        box->setFixedWidth(200);

    m_login->setObjectName(QStringLiteral("login"));
    m_quit->setObjectName(QStringLiteral("quit"));
    for (QPushButton *b : {static_cast<QPushButton *>(m_login), static_cast<QPushButton *>(m_quit)})
        b->setMinimumWidth(90);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(12);
    auto *codeLabel = new tlabel(QStringLiteral("用户编号："), this);
    auto *passwordLabel = new tlabel(QStringLiteral("密   码："), this);
    codeLabel->setBuddy(m_code);
    passwordLabel->setBuddy(m_password);
    form->addWidget(codeLabel, 0, 0, Qt::AlignRight);
    form->addWidget(m_code, 0, 1);
    form->addWidget(passwordLabel, 1, 0, Qt::AlignRight);
    form->addWidget(m_password, 1, 1);
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(form);
    centred->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_login);
    buttons->addSpacing(16);
    buttons->addWidget(m_quit);
    buttons->addStretch(1);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 18, 20, 18);
    body->setSpacing(16);
    body->addLayout(centred);
    body->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_picture);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_code, m_password);
    setTabOrder(m_password, m_login);
    setTabOrder(m_login, m_quit);
    connect(m_password, &QLineEdit::returnPressed, m_login, &QPushButton::click);
    connect(m_login, &QPushButton::clicked, this, &LoginWindow::onLogin);
    connect(m_quit, &QPushButton::clicked, this, &LoginWindow::onQuit);
    m_code->setFocus();
}

void LoginWindow::onLogin()
{
    Login::Result result = Login::Result::Refused;
    showOutcome(m_logic.login(m_code->text(), m_password->text(), &result), this);
    switch (result) {
    case Login::Result::Refused:
    case Login::Result::Error:
        break;
    case Login::Result::Failed:
        m_password->clear();
        break;
    case Login::Result::Ended:
        m_password->clear();
        myquit();
        finish(QDialog::Rejected); // reached only where the end is replaced
        break;
    case Login::Result::LoggedIn:
        finish(QDialog::Accepted);
        break;
    }
}

void LoginWindow::onQuit()
{
    myquit();
    finish(QDialog::Rejected);
}

void LoginWindow::finish(int result)
{
    m_finished = true;
    done(result);
}

void LoginWindow::closeEvent(QCloseEvent *e)
{
    if (m_finished)
        e->accept();
    else
        e->ignore();
}

bool runLogin(Session &s)
{
    LoginWindow dlg(s, mainFrame());
    dlg.adjustSize();
    centreOnScreen(&dlg);
    return dlg.exec() == QDialog::Accepted && s.loggedIn();
}

} // namespace rv::shell
