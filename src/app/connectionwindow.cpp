/*
 * Shows the connection values in a modal dialog and passes them to the Connection logic, which
 * tests or accepts them. The boxes are filled once from the stored values, and "测试连接" and "确定"
 * read them afresh through boxes(). While the logic connects it reports status texts; these set
 * m_busy, and the buttons ignore clicks until an empty text clears it. The outcome of a test or an
 * accept is shown on top of this dialog.
 */
#include "app/connectionwindow.h"
#include "fenkclass/keepshown.h"
#include "core/paths.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/fieldlimit.h"
#include "fenkclass/passwordmask.h"
#include "fenkclass/showoutcome.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace rv {

namespace {

// With unmaskWhenEmpty a stored value stays hidden until the box is emptied; what is typed after
// that can be read. The password box passes false and gets no such switch.
QLineEdit *maskedBox(int limit, bool unmaskWhenEmpty, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    maskPassword(box);
    // The limit holds for typing; a longer stored value still fills the box.
    box->setValidator(new TypingLimit(box, limit));
    if (unmaskWhenEmpty) {
        // The box is also the context object, so the connection ends with it and the captured
        // pointer can't dangle.
        QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString &t) {
            if (t.isEmpty())
                box->setEchoMode(QLineEdit::Normal);
        });
    }
    return box;
}

} // namespace

ConnectionWindow::ConnectionWindow(Session &s, LocalStore &local, std::function<void()> quit, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_logic(s, local)
    , m_quitFn(std::move(quit))
{
    setObjectName(QStringLiteral("setconnect"));
    setWindowTitle(QStringLiteral("设置数据库连接"));
    setModal(true);
    setWindowIcon(programIcon());
    keepShown(this);

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("服务器连接参数"));
    auto *form = new QFormLayout;
    m_server = maskedBox(100, true, page);
    m_database = maskedBox(100, true, page);
    m_user = maskedBox(100, true, page);
    m_password = maskedBox(30, false, page);
    form->addRow(QStringLiteral("服务器"), m_server);
    form->addRow(QStringLiteral("数据库"), m_database);
    form->addRow(QStringLiteral("登录名"), m_user);
    form->addRow(QStringLiteral("密码"), m_password);
    m_test = new QPushButton(QStringLiteral("测试连接"), page);
    m_status = new QLabel(page);
    m_status->setObjectName(QStringLiteral("status"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(form);
    auto *testRow = new QHBoxLayout;
    testRow->addWidget(m_status, 1);
    testRow->addWidget(m_test);
    pageLayout->addLayout(testRow);

    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_quit = new QPushButton(QStringLiteral("退出"), this);
    // Enter on a button presses it; in a box it is "确定".
    m_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_quit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    const ConnBoxes stored = m_logic.stored();
    m_server->setText(stored.server);
    m_database->setText(stored.database);
    m_user->setText(stored.user);
    m_password->setText(stored.password);
    m_server->setFocus();

    // While a button connects the dialog shows it and goes on answering; the
    // buttons wait until it ends.
    m_logic.status = [this](const QString &text) {
        // The logic has to finish with an empty text; until then all three buttons do nothing.
        m_busy = !text.isEmpty();
        m_status->setText(text);
    };
    connect(m_test, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            showOutcome(m_logic.test(boxes()), this);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Events are still handled while a connection attempt runs, so a click can arrive in the
        // middle of it. Without this check a second attempt would start inside the first.
        if (m_busy)
            return;
        const Outcome r = m_logic.accept(boxes());
        showOutcome(r, this);
        // This is QDialog::accept(), not that of the logic. After a failure the dialog stays open
        // with the typed values.
        if (r.ok)
            accept();
    });
    connect(m_quit, &QPushButton::clicked, this, [this] {
        if (m_busy)
            return;
        if (m_quitFn)
            m_quitFn();
        // reject() is overridden to do nothing, so the dialog has to be ended through done().
        done(QDialog::Rejected);
    });
}

// The order must follow the fields of ConnBoxes. All four are strings, so swapped values would
// still compile.
ConnBoxes ConnectionWindow::boxes() const
{
    return {m_server->text(), m_database->text(), m_user->text(), m_password->text()};
}

} // namespace rv
