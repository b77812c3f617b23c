/*
 * Shows the password dialog and passes what is typed to the Password logic it holds. openForm
 * unpacks the arguments for openWindow, which builds the dialog, loads the target, fills the boxes
 * for the mode and shows it. The OK button leads to confirm: a refusal leaves the dialog open with
 * the focus on a box, a success closes it. Closing also deletes the dialog, so a pointer from
 * openWindow is valid only until then.
 */
#include "shell/passwordwindow.h"
#include "core/forms.h"
#include "core/uiservices.h"
#include "db/session.h"
#include "fenkclass/centre.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/keepshown.h"
#include "fenkclass/mainframe.h"
#include "shell/operatorswindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include "fenkclass/passwordmask.h"
#include <QVBoxLayout>

namespace rv::shell {

namespace {


// The case stays as typed, because confirm compares the old password exactly.
void maskBox(inputtext *box)
{
    box->setUpperCase(false);
    maskPassword(box);
}

// The working copy of the open operator window, if any.
ca *operatorsCopy()
{
    if (auto *w = qobject_cast<OperatorsWindow *>(findWindow(forms::Operators)))
        return &w->logic().copy();
    return nullptr;
}

} // namespace

PasswordWindow::PasswordWindow(Session &s, int mode, const QVariant &yhid, ca *operators, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_logic(s, mode, yhid, operators)
    , m_code(new inputtext(this))
    , m_old(new inputtext(this))
    , m_new(new inputtext(this))
    , m_ok(new mycommand(QStringLiteral("确定(&O)"), this))
    , m_cancel(new mycommand(QStringLiteral("取消(&C)"), this))
{
    setObjectName(forms::Password);
    setWindowTitle(QStringLiteral("修改密码"));
    keepShown(this);
    setWindowIcon(programIcon());
    // Keeps the user out of the program's other windows, among them the operator window whose
    // working copy m_logic points into without owning it.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    m_code->setObjectName(QStringLiteral("code"));
    m_code->setEnabled(false);
    // "old" and "new" are also the box names confirm gives in a refusal; onOk matches them to
    // place the focus.
    m_old->setObjectName(QStringLiteral("old"));
    m_new->setObjectName(QStringLiteral("new"));
    maskBox(m_old);
    maskBox(m_new);
    for (inputtext *box : {m_code, m_old, m_new})
        box->setFixedWidth(180);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);
    int row = 0;
    for (auto [caption, box] : {std::pair{QStringLiteral("用户编号"), m_code},
                                std::pair{QStringLiteral("旧密码"), m_old},
                                std::pair{QStringLiteral("新密码"), m_new}}) {
        auto *label = new tlabel(caption, this);
        label->setBuddy(box);
        form->addWidget(label, row, 0, Qt::AlignRight);
        form->addWidget(box, row++, 1);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addSpacing(16);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, &PasswordWindow::onOk);
    // Calls done directly: reject clicks this button, so calling reject here would go round in a
    // circle.
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

PasswordWindow *PasswordWindow::openWindow(Session &s, int mode, const QVariant &yhid)
{
    auto *dlg = new PasswordWindow(s, mode, yhid, operatorsCopy(), dialogOwner());
    // The logic lives inside the dialog, so the dialog is built before it can load. On a refusal
    // it was never shown and no close would delete it, hence the explicit delete; the outcome is a
    // separate object and can still be shown.
    const Outcome loaded = dlg->m_logic.load();
    if (!loaded.ok) {
        delete dlg;
        loaded.show();
        return nullptr;
    }
    const Password &logic = dlg->m_logic;
    dlg->m_code->setText(logic.code());
    if (logic.mode() == Password::Reset) {
        // The stored password stands in the old box, which cannot be changed.
        dlg->m_old->setText(logic.stored());
        dlg->m_old->setEnabled(false);
        dlg->m_new->setFocus();
    } else {
        dlg->m_old->setFocus();
    }
    dlg->adjustSize();
    centreOnScreen(dlg);
    trackWindow(dlg);
    // show returns at once, unlike exec; the window modality set in the constructor does the
    // blocking.
    dlg->show();
    return dlg;
}

// QDialog sends Esc and the title bar's close button here, so they take the same path as a click
// on the cancel button.
void PasswordWindow::reject()
{
    m_cancel->click();
}

void PasswordWindow::onOk()
{
    const Outcome r = m_logic.confirm(m_old->text(), m_new->text());
    // The old box of a reset cannot take the focus: the new one does.
    r.show([this](const QString &box) {
        (box == m_old->objectName() && m_old->isEnabled() ? m_old : m_new)->setFocus(Qt::OtherFocusReason);
    });
    // Closing comes last, since the dialog and its logic go away with it.
    if (r.ok)
        done(QDialog::Accepted);
}

QWidget *PasswordWindow::openForm(const QVariantList &args)
{
    // No arguments mean an own change. The arguments 1 and 57 open a reset for the operator with
    // key 57.
    const int mode = args.isEmpty() ? Password::Own : args.value(0).toInt();
    return PasswordWindow::openWindow(session(), mode, args.value(1));
}

} // namespace rv::shell
