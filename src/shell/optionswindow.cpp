/*
 * Shows two check boxes over an Options object and saves them when the OK button or Enter is used.
 * openWindow loads the row before it sets the boxes and shows the window; from then on each toggle
 * goes straight into the Options copy, and onOk writes that copy to the database. Cancel, Esc and
 * the close box simply close the window, so the changed copy is dropped with it.
 */
#include "shell/optionswindow.h"
#include "core/forms.h"
#include "core/uiservices.h"
#include "db/session.h"
#include "fenkclass/centre.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/showoutcome.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace rv::shell {

OptionsWindow::OptionsWindow(Session &s, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_logic(s)
    , m_a2(new mycheck(QStringLiteral("配方的备注 在工艺单内只显示不打印(显示在染色配方标题的右面)"), this))
    , m_a3(new mycheck(QStringLiteral("将工艺单的\"匹数\"显示为\"件数\""), this))
    , m_ok(new mycommand(QStringLiteral("确定"), this))
    , m_cancel(new mycommand(QStringLiteral("取消"), this))
{
    setObjectName(forms::Options);
    setWindowTitle(QStringLiteral("系统设置"));
    // The window deletes itself once closed, so a pointer returned by openWindow must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_a2->setObjectName(QStringLiteral("a2"));
    m_a3->setObjectName(QStringLiteral("a3"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    // Enter on a button presses it.
    for (QPushButton *b : {static_cast<QPushButton *>(m_ok), static_cast<QPushButton *>(m_cancel)}) {
        b->setMinimumWidth(90);
        b->setAutoDefault(true);
    }

    auto *group = new QGroupBox(QStringLiteral("显示"), this);
    auto *boxes = new QVBoxLayout(group);
    boxes->setContentsMargins(14, 12, 14, 12);
    boxes->setSpacing(12);
    boxes->addWidget(m_a2);
    boxes->addWidget(m_a3);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addSpacing(8);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 14);
    layout->setSpacing(14);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // The layout fixes the window at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_a2, &QCheckBox::toggled, this, [this](bool on) { m_logic.setA2(on); });
    connect(m_a3, &QCheckBox::toggled, this, [this](bool on) { m_logic.setA3(on); });
    connect(m_ok, &QPushButton::clicked, this, &OptionsWindow::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes the window as its close box does.
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
}

void OptionsWindow::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter on the number pad carries KeypadModifier, which is masked out here; with Ctrl, Shift
    // or Alt held the key goes to the base class instead.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        m_ok->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget *OptionsWindow::openForm(const QVariantList &)
{
    return openWindow(session());
}

OptionsWindow *OptionsWindow::openWindow(Session &s)
{
    auto *w = new OptionsWindow(s, mainFrame());
    // The row is read before anything is shown. The outcome is a separate value, so its message
    // can still be shown after the window is deleted.
    if (const Outcome read = w->m_logic.load(); !read.ok) {
        delete w;
        read.show();
        return nullptr;
    }
    // Ticked only by the row: an untouched box writes back what was read.
    const QSignalBlocker b2(w->m_a2), b3(w->m_a3);
    // The blockers matter for unusual values: an a2 of 2 shows as unticked, and without them
    // clearing a ticked box would store 0 over it.
    w->m_a2->setChecked(w->m_logic.a2());
    w->m_a3->setChecked(w->m_logic.a3());
    w->adjustSize();
    centreOnScreen(w);
    trackWindow(w);
    w->show();
    return w;
}

void OptionsWindow::onOk()
{
    const Outcome saved = m_logic.save();
    // The message comes before close(), while the window still serves as its parent. After a
    // failed save the window stays open with the choices kept.
    showOutcome(saved, this);
    if (saved.ok)
        close();
}

} // namespace rv::shell
