#include "fenkclass/buttonbars.h"
#include "fenkclass/controls.h"

#include <QHBoxLayout>
#include <QMdiSubWindow>

namespace rv {

namespace {

mycommand *button(QWidget *bar, const QString &name, const QString &caption)
{
    auto *b = new mycommand(caption, bar);
    b->setObjectName(name);
    b->setMinimumWidth(84);
    return b;
}

QHBoxLayout *barLayout(QWidget *bar)
{
    auto *l = new QHBoxLayout(bar);
    l->setContentsMargins(6, 4, 6, 4);
    l->setSpacing(8);
    l->addStretch(1);
    return l;
}

// The window a bar belongs to: the widget an MDI child frame holds, else the
// top-level window.
QWidget *ownWindow(QWidget *bar)
{
    for (QWidget *p = bar; p; p = p->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p); sub && sub->widget())
            return sub->widget();
        if (p->isWindow())
            return p;
    }
    return bar;
}

} // namespace

bottom_jbxx::bottom_jbxx(QWidget *parent)
    : QWidget(parent)
    , Command1(button(this, QStringLiteral("Command1"), QStringLiteral("新增(&A)")))
    , Command2(button(this, QStringLiteral("Command2"), QStringLiteral("删除(&D)")))
    , Command3(button(this, QStringLiteral("Command3"), QStringLiteral("修改(&R)")))
    , Command4(button(this, QStringLiteral("Command4"), QStringLiteral("保存(&S)")))
    , Command5(button(this, QStringLiteral("Command5"), QStringLiteral("取消(&U)")))
    , Command6(button(this, QStringLiteral("Command6"), QStringLiteral("关闭(&C)")))
{
    setObjectName(QStringLiteral("bottom_jbxx"));
    QHBoxLayout *l = barLayout(this);
    // Save comes last, at the bottom right of the window.
    const QList<QWidget *> order{Command1, Command2, Command5, Command6, Command3, Command4};
    for (QWidget *b : order)
        l->addWidget(b);
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    browse();
}

void bottom_jbxx::browse()
{
    for (QWidget *b : {Command1, Command2, Command3, Command6})
        b->setEnabled(true);
    Command4->setEnabled(false);
    Command5->setEnabled(false);
}

void bottom_jbxx::edit()
{
    Command4->setEnabled(true);
    Command5->setEnabled(true);
}

bool bottom_jbxx::pending() const
{
    return Command4->isEnabled();
}

bottom_jch::bottom_jch(QWidget *parent)
    : QWidget(parent)
    , Command1(button(this, QStringLiteral("Command1"), QStringLiteral("提交(&T)")))
    , Command2(button(this, QStringLiteral("Command2"), QStringLiteral("删除(&D)")))
    , Command3(button(this, QStringLiteral("Command3"), QStringLiteral("取消(&U)")))
    , Command4(button(this, QStringLiteral("Command4"), QStringLiteral("关闭(&C)")))
    , m_layout(barLayout(this))
{
    setObjectName(QStringLiteral("bottom_jch"));
    for (QWidget *b : {Command1, Command2, Command3, Command4})
        m_layout->addWidget(b);
    connect(Command4, &QPushButton::clicked, this, [this] { ownWindow(this)->close(); });
}

mycommand *bottom_jch::addButton(const QString &name, const QString &caption)
{
    mycommand *b = button(this, name, caption);
    m_layout->insertWidget(m_layout->indexOf(Command4), b);
    setTabOrder(b, Command4);
    return b;
}

} // namespace rv
