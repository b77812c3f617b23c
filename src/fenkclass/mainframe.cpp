#include "fenkclass/mainframe.h"
#include "core/paths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>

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

void MainFrame::arrange(bool tiled)
{
    const QSize before = size();
    const bool wasMaximized = isMaximized();
    m_arranging = true;
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (sub->isMaximized())
            sub->showNormal();
    if (tiled)
        m_mdi->tileSubWindows();
    else
        m_mdi->cascadeSubWindows();
    m_arranging = false;
    if (!wasMaximized && size() != before)
        resize(before);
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
