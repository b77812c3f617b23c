/*
 * Shows the modal dialog that deletes old sheets and leaves the password check and the deletion to
 * Cleanup. A click on the delete button runs password check, question and deletion in that order,
 * and each step can end the attempt with the dialog still open. The dialog closes after a
 * successful deletion or through the cancel button.
 */
#include "sheets/cleanupwindow.h"
#include "core/forms.h"
#include "core/uiservices.h"
#include "db/session.h"
#include "fenkclass/centre.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/rq.h"
#include "fenkclass/showoutcome.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include "fenkclass/passwordmask.h"
#include <QVBoxLayout>

namespace rv::sheets {

namespace {


} // namespace

// The window flags ask for a title bar without a close button. Together with the empty reject this
// also keeps Escape from closing the dialog.
CleanupWindow::CleanupWindow(Session &s, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_logic(s)
    , m_date(new rq(this))
    , m_password(new inputtext(this))
    , m_delete(new mycommand(QStringLiteral("删除数据"), this))
    , m_cancel(new mycommand(QStringLiteral("取消"), this))
{
    setObjectName(forms::Cleanup);
    setWindowTitle(QStringLiteral("删除旧数据"));
    setWindowIcon(programIcon());

    m_date->setObjectName(QStringLiteral("date"));
    inputtext *box = m_password;
    box->setObjectName(QStringLiteral("password"));
    // The password comparison is exact, so the typed case has to be kept.
    box->setUpperCase(false);
    maskPassword(box);
    box->setFixedWidth(160);
    m_delete->setObjectName(QStringLiteral("delete"));
    m_cancel->setObjectName(QStringLiteral("cancel"));

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);
    form->addWidget(new tlabel(QStringLiteral("删除此日期前的数据"), this), 0, 0, Qt::AlignRight);
    form->addWidget(m_date, 0, 1);
    auto *pwLabel = new tlabel(QStringLiteral("管理员(ADMIN)密码:"), this);
    pwLabel->setBuddy(box);
    form->addWidget(pwLabel, 1, 0, Qt::AlignRight);
    form->addWidget(box, 1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_delete);
    buttons->addSpacing(16);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addWidget(new tlabel(QStringLiteral("删除以下日期前的数据,包括工艺单,加料/加修单"), this));
    layout->addLayout(form);
    layout->addWidget(new tlabel(QStringLiteral("数据删除后不可恢复，请确认是否要删除？"), this));
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_delete, &QPushButton::clicked, this, &CleanupWindow::onDelete);
    // Calls done directly, because reject does nothing in this class.
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void CleanupWindow::openWindow()
{
    // Lives on the stack: exec blocks until the dialog is finished, and the boxes go with it.
    CleanupWindow dlg(session(), mainFrame());
    dlg.adjustSize();
    centreOnScreen(&dlg);
    dlg.m_password->setFocus();
    dlg.exec();
}

void CleanupWindow::onDelete()
{
    // The password is checked on each click, so a second try after a failed deletion asks for a
    // valid one again.
    const Outcome refused = m_logic.checkPassword(m_password->text());
    showOutcome(refused, this);
    if (!refused.ok)
        return;
    // The operator confirms between the password check and the deletion.
    if (!ui().question(Cleanup::confirmQuestion(), QStringLiteral("请确认")))
        return;
    const Outcome deleted = m_logic.deleteOld(m_date->valueText());
    showOutcome(deleted, this);
    // After a failure the dialog stays open with its date and password, ready for another try.
    if (deleted.ok)
        done(QDialog::Accepted);
}

QWidget *CleanupWindow::openForm(const QVariantList &)
{
    CleanupWindow::openWindow();
    // The modal dialog is already destroyed here, so there is no window to hand back.
    return nullptr;
}

} // namespace rv::sheets
