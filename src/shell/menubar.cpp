#include "shell/menubar.h"
#include "core/forms.h"
#include "runtime/eventlog.h"
#include "fenkclass/doform.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/startupseams.h"
#include "shell/menu.h"
#include "shell/passwordwindow.h"
#include "shell/password.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace rv::shell {

namespace {

QAction *windowCommand(QMenu *pad, const QString &caption, const QString &hint)
{
    QAction *a = pad->addAction(caption);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    return a;
}

int childWindows(const QMdiArea *mdi)
{
    int n = 0;
    for (const QMdiSubWindow *w : mdi->subWindowList())
        if (!w->isHidden())
            ++n;
    return n;
}

} // namespace

MenuBar::MenuBar(MainFrame &frame)
    : QMenuBar(&frame)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("mainmenu"));

    systemPad = addMenu(QStringLiteral("系统设置(&S)"));
    printerBar = systemPad->addAction(QStringLiteral(" 打印机设置(&O)"));
    systemPad->addSeparator();
    optionsBar = systemPad->addAction(QStringLiteral("系统设置(&S)"));
    systemPad->addSeparator();
    operatorsBar = systemPad->addAction(QStringLiteral("操作员管理(&U)"));
    passwordBar = systemPad->addAction(QStringLiteral("修改密码(&P)"));
    systemPad->addSeparator();
    quitBar = systemPad->addAction(QStringLiteral("退出系统(&Q)"));

    windowPad = addMenu(QStringLiteral("窗口(&W)"));
    windowPad->setToolTipsVisible(true);
    cascadeBar = windowCommand(windowPad, QStringLiteral("层叠(&S)"), QStringLiteral("用平铺层叠排列窗口"));
    tileBar = windowCommand(windowPad, QStringLiteral("全部重排(&A)"), QStringLiteral("用非重叠方式重排窗口"));
    dockBar = windowCommand(windowPad, QStringLiteral("停靠(&K)"), QStringLiteral("启动窗口停靠功能"));
    dockBar->setCheckable(true);

    helpPad = addMenu(QStringLiteral("帮助(&H)"));
    helpBar = helpPad->addAction(QStringLiteral("帮助信息(&H)"));
    helpBar->setShortcut(QKeySequence(Qt::Key_F1));

    connect(printerBar, &QAction::triggered, this, [] { doform(forms::PrinterSetup); });
    connect(optionsBar, &QAction::triggered, this, [] { doform(forms::Options); });
    connect(operatorsBar, &QAction::triggered, this, [] { doform(forms::Operators); });
    connect(passwordBar, &QAction::triggered, this,
            [] { doform(forms::Password, int(Password::Own)); });
    connect(quitBar, &QAction::triggered, this, [] { myquit(); });
    connect(cascadeBar, &QAction::triggered, this, &MenuBar::cascade);
    connect(tileBar, &QAction::triggered, this, &MenuBar::tile);
    connect(dockBar, &QAction::toggled, this, &MenuBar::dock);
    connect(helpBar, &QAction::triggered, this, [] { Menu::openHelp().show(); });
    connect(systemPad, &QMenu::aboutToShow, this, &MenuBar::refreshSystemBars);
    connect(windowPad, &QMenu::aboutToShow, this, &MenuBar::listWindows);

    // The pads follow the login and the child windows.
    QMdiArea *mdi = frame.mdi();
    connect(mdi, &QMdiArea::subWindowActivated, this, &MenuBar::refreshLater);
    mdi->viewport()->installEventFilter(this);
    frame.installEventFilter(this);
    refreshPads();
}

MenuBar *MenuBar::install(MainFrame &frame)
{
    auto *menu = new MenuBar(frame);
    frame.setMenuBar(menu); // the old bar, if any, goes
    menu->show();
    return menu;
}

void MenuBar::refreshPads()
{
    m_refreshQueued = false;
    systemPad->menuAction()->setEnabled(Menu::systemPadEnabled());
    windowPad->menuAction()->setEnabled(Menu::windowPadEnabled(childWindows(m_frame.mdi())));
    refreshSystemBars();
}

void MenuBar::refreshSystemBars()
{
    printerBar->setEnabled(Menu::printerBarEnabled());
    operatorsBar->setEnabled(Menu::operatorsBarEnabled());
}

void MenuBar::listWindows()
{
    qDeleteAll(std::exchange(m_windowBars, {}));
    QMdiArea *mdi = m_frame.mdi();
    int n = 0;
    for (QMdiSubWindow *sub : mdi->subWindowList()) {
        if (sub->isHidden())
            continue;
        if (n == 0)
            m_windowBars << windowPad->addSeparator();
        ++n;
        const QString number = n < 10 ? QStringLiteral("&%1").arg(n) : QString::number(n);
        QAction *bar = windowPad->addAction(number + QLatin1Char(' ') + sub->windowTitle());
        bar->setCheckable(true);
        bar->setChecked(sub == mdi->activeSubWindow());
        connect(bar, &QAction::triggered, sub, [mdi, sub] {
            if (sub->isMinimized())
                sub->showNormal();
            mdi->setActiveSubWindow(sub);
        });
        m_windowBars << bar;
    }
}

void MenuBar::refreshLater()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, &MenuBar::refreshPads, Qt::QueuedConnection);
}

bool MenuBar::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Enter:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        refreshPads();
        break;
    default:
        break;
    }
    return QMenuBar::event(e);
}

bool MenuBar::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == &m_frame) {
        if (e->type() == QEvent::WindowActivate)
            refreshPads();
    } else if (watched == m_frame.mdi()->viewport()) {
        if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved)
            refreshLater();
    }
    return QMenuBar::eventFilter(watched, e);
}

void MenuBar::cascade()
{
    dockBar->setChecked(false);
    m_frame.cascade();
}

void MenuBar::tile()
{
    dockBar->setChecked(false);
    m_frame.tile();
}

void MenuBar::dock(bool on)
{
    m_frame.dock(on);
}

void installMenu()
{
    startupSeams().installMenu = [](MainFrame &frame) { MenuBar::install(frame); };
}

} // namespace rv::shell
