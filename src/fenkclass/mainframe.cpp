#include "fenkclass/mainframe.h"
#include "core/paths.h"
#include "fenkclass/arrange.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QStyle>

namespace rv {

namespace {
MainFrame *g_frame = nullptr;
TaskBarLink *g_taskBar = nullptr;
// The top-level windows in the order they became active, the latest last.
QList<QPointer<QWidget>> g_activated;

void noteActivated(QWidget *w)
{
    g_activated.removeAll(nullptr);
    g_activated.removeAll(w);
    g_activated.append(w);
    if (g_activated.size() > 16)
        g_activated.removeFirst();
}
} // namespace

MainFrame::MainFrame(QWidget *parent)
    : QMainWindow(parent)
    , m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("ravelyn_main"));
    const QString back = paths::find(QStringLiteral("bmp/grey_back.gif"));
    if (!back.isEmpty())
        m_mdi->setBackground(QBrush(QPixmap(back)));
    // Windows larger than the area scroll inside it; without scroll bars the
    // area's least size would follow its largest window and widen the main window.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    qApp->installEventFilter(this);
    // The title names the active window; queued, so that it follows what
    // the area does to the title while it activates or maximises a window.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (sub)
            connect(sub, &QWidget::windowTitleChanged, this, &MainFrame::showActiveTitle, Qt::UniqueConnection);
        QMetaObject::invokeMethod(this, &MainFrame::showActiveTitle, Qt::QueuedConnection);
    });
}

void MainFrame::setProgramTitle(const QString &title)
{
    m_programTitle = title;
    showActiveTitle();
}

void MainFrame::showActiveTitle()
{
    if (m_programTitle.isEmpty())
        return;
    const QMdiSubWindow *active = m_mdi->activeSubWindow();
    const QString name = active ? active->windowTitle() : QString();
    const QString title =
        name.isEmpty() ? m_programTitle : QStringLiteral("%1 - [%2]").arg(m_programTitle, name);
    // Setting it may make the maximised window set its own, which comes back
    // here once: the depth stops a window that kept doing so.
    if (windowTitle() == title || m_titleDepth > 2)
        return;
    ++m_titleDepth;
    setWindowTitle(title);
    --m_titleDepth;
}

void MainFrame::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange)
        showActiveTitle();
}

void MainFrame::setHomeWindow(QMdiSubWindow *home)
{
    m_home = home;
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, m_mdi->viewMode() == QMdiArea::SubWindowView);
}

QAbstractButton *MainFrame::mnemonicButton(const QKeyEvent *event) const
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::AltModifier && mods != (Qt::AltModifier | Qt::ShiftModifier))
        return nullptr;
    QWidget *focus = QApplication::focusWidget();
    QWidget *sub = focus;
    while (sub && !qobject_cast<QMdiSubWindow *>(sub))
        sub = sub->parentWidget();
    if (!sub || sub->parentWidget() == nullptr || !m_mdi->isAncestorOf(sub))
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(event->key())));
    for (QAbstractButton *b : sub->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == pressed)
            return b;
    return nullptr;
}

bool MainFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow())
        noteActivated(static_cast<QWidget *>(watched));
    // Alt and a letter that a button of the window in the MDI area carries
    // presses that button, before the menu bar's mnemonic sees it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (QAbstractButton *b = mnemonicButton(ke)) {
            m_pressed = b;
            m_pressedKey = ke->key();
            ke->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && m_pressed
               && static_cast<QKeyEvent *>(event)->key() == m_pressedKey) {
        QPointer<QAbstractButton> b = m_pressed;
        m_pressed = nullptr;
        if (b && b->isEnabled()) {
            b->setFocus(Qt::ShortcutFocusReason);
            b->click();
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainFrame::cascade()
{
    arrange(false);
}

void MainFrame::tile()
{
    arrange(true);
}

QList<QMdiSubWindow *> MainFrame::arranged() const
{
    QList<QMdiSubWindow *> out;
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized())
            out << sub;
    if (m_home && out.removeAll(m_home.data()))
        out.prepend(m_home);
    return out;
}

void MainFrame::arrange(bool tiled)
{
    const QSize before = size();
    QMdiSubWindow *active = m_mdi->activeSubWindow();
    // A window the area restores hides its contents for a moment, and the
    // focus would move on: it goes back where it was.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    m_arranging = true;
    QList<QMdiSubWindow *> windows = arranged();
    QList<QSize> sizes;
    for (QMdiSubWindow *sub : windows) {
        if (sub->isMaximized())
            sub->showNormal();
        sizes << (sub == m_home ? m_mdi->viewport()->size() : sub->size());
    }
    const QRect area = m_mdi->viewport()->rect();
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 6;
    const QList<QRect> places = tiled ? Arrangement::tile(area, int(windows.size()))
                                      : Arrangement::cascade(area, sizes, step);
    for (int i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(places[i]);
    // The window that was active stays active and in front; cascaded, the
    // home window stays behind even when it was the active one.
    if (!windows.isEmpty()) {
        const bool keep = active && windows.contains(active) && (tiled || active != m_home);
        QMdiSubWindow *front = keep ? active : windows.last();
        m_mdi->setActiveSubWindow(front);
        windows.removeAll(front);
        windows.append(front);
        for (QMdiSubWindow *sub : std::as_const(windows))
            sub->raise();
        if (focus && front->isAncestorOf(focus))
            focus->setFocus(Qt::OtherFocusReason);
    }
    m_arranging = false;
    if (!isMaximized() && size() != before)
        resize(before);
}

void MainFrame::dock(bool on)
{
    const QPointer<QWidget> focus = QApplication::focusWidget();
    m_arranging = true;
    if (on) {
        m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false);
        m_mdi->setViewMode(QMdiArea::TabbedView);
        m_mdi->setTabsClosable(false);
        m_mdi->setTabsMovable(true);
        for (QMdiSubWindow *sub : m_mdi->subWindowList())
            if (!sub->isMinimized())
                sub->showMaximized();
    } else if (m_mdi->viewMode() == QMdiArea::TabbedView) {
        m_mdi->setViewMode(QMdiArea::SubWindowView);
        m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !m_home.isNull());
        for (QMdiSubWindow *sub : m_mdi->subWindowList())
            if (sub != m_home && sub->isMaximized())
                sub->showNormal();
        if (m_home) {
            m_home->showMaximized();
            m_home->lower();
        }
    }
    if (focus && m_mdi->isAncestorOf(focus))
        focus->setFocus(Qt::OtherFocusReason);
    m_arranging = false;
}

void MainFrame::armQuit(std::function<void()> quit)
{
    m_quit = std::move(quit);
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    if (m_quit) {
        event->ignore();
        m_quit();
        return;
    }
    QMainWindow::closeEvent(event);
}

QIcon programIcon()
{
    const QString icon = paths::find(QStringLiteral("bmp/qodu.ico"));
    return icon.isEmpty() ? QIcon() : QIcon(icon);
}

MainFrame *mainFrame()
{
    return g_frame;
}

void setMainFrame(MainFrame *frame)
{
    g_frame = frame;
}

QWidget *dialogOwner()
{
    if (QWidget *w = QApplication::activeWindow())
        return w;
    for (auto it = g_activated.crbegin(); it != g_activated.crend(); ++it)
        if (*it && (*it)->isVisible())
            return *it;
    return g_frame;
}

TaskBarLink *taskBar()
{
    return g_taskBar;
}

void setTaskBar(TaskBarLink *bar)
{
    g_taskBar = bar;
}

} // namespace rv
