/*
 * Keeps a row of pages standing for windows, follows the active sub-window and closes windows on a
 * double-click. Closing takes two steps: closeForm or mouseDoubleClickEvent queues a request, and
 * a short single-shot timer then runs closeQueued, which closes the window first and removes its
 * page only if that worked. openStep registers the bar with the session and as the global task bar
 * link, and the destructor withdraws that link.
 */
#include "shell/taskbar.h"
#include "db/session.h"
#include "fenkclass/doform.h"
#include "shell/panel.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>

namespace rv::shell {

namespace {
bool isPanel(const QString &name)
{
    return name.compare(QLatin1String(TaskBar::PanelName), Qt::CaseInsensitive) == 0;
}

bool isPreview(const QWidget *w)
{
    return Panel::isPreviewName(w->windowTitle()) || Panel::isPreviewName(w->objectName());
}
} // namespace

// Windows inside the main window's MDI area are not top-level widgets, so they need a search of
// their own. Top-level previews come first in the list, which matters to mouseDoubleClickEvent, as
// it takes the first entry.
QList<QWidget *> openPreviewWindows()
{
    QList<QWidget *> out;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops)
        if (w->isVisible() && isPreview(w))
            out << w;
    if (MainFrame *frame = mainFrame()) {
        const auto subs = frame->mdi()->subWindowList();
        for (QMdiSubWindow *s : subs)
            if (s->isVisible() && s->widget() && isPreview(s->widget()))
                out << s->widget();
    }
    return out;
}

// Tries findWindow, then the top-level widgets, then the MDI sub-windows, ignoring case in the
// last two. Hidden windows are found as well; null when no search succeeds.
QWidget *windowNamed(const QString &name)
{
    if (QWidget *w = findWindow(name))
        return w;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    if (MainFrame *frame = mainFrame()) {
        const auto subs = frame->mdi()->subWindowList();
        for (QMdiSubWindow *s : subs)
            if (s->widget() && s->widget()->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return s->widget();
    }
    return nullptr;
}

namespace {
// The search starts at the widget itself and climbs through its parents. A null widget gives null,
// which queue relies on when no window bears the name.
QMdiSubWindow *holderOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p))
            return sub;
    return nullptr;
}
} // namespace

// Closes the surrounding sub-window when there is one, so that its frame goes with the content.
// False means that the window refused.
bool closeWindow(QWidget *w)
{
    if (QMdiSubWindow *sub = holderOf(w))
        return sub->close();
    return w->close();
}

TaskBar::TaskBar(MainFrame &frame)
    : tools(QStringLiteral("窗口"), Qt::TopToolBarArea, frame)
    , pageframe1(new pageframe(this))
    , timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("tools2"));
    setStyleSheet(QStringLiteral(
        "QToolBar#tools2 { background: #e6edef; border: none; border-bottom: 1px solid #c5d2d6;"
        " padding: 5px 8px 0 8px; spacing: 0; }"
        "QTabBar::tab { background: #d3dee2; border: 1px solid #bfcdd2; border-bottom: none;"
        " border-top-left-radius: 6px; border-top-right-radius: 6px; padding: 4px 10px; margin-right: 3px;"
        " min-width: 72px; min-height: 20px; }"
        "QTabBar::tab:selected { background: white; border-top: 2px solid #1e6f8e; }"
        "QTabBar::tab:hover:!selected { background: #e0e9ec; }"));
    pageframe1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pageframe1->addPage(new tpage(QLatin1String(PanelName), QStringLiteral("导航面板"), false));
    addWidget(pageframe1);
    timer1->setSingleShot(true);
    timer1->setInterval(30);
    connect(timer1, &QTimer::timeout, this, &TaskBar::closeQueued);
    connect(pageframe1, &pageframe::pageDoubleClicked, this, &TaskBar::closeForm);
    // The page follows the window that becomes active in the main window.
    connect(frame.mdi(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        // No sub-window is passed when none is active any more; the current page then stays
        // selected.
        if (sub && sub->widget())
            selectPage(sub->widget()->objectName());
    });
}

TaskBar::~TaskBar()
{
    // Clears the link only while it still points to this bar, so a bar registered later is not cut
    // off.
    if (taskBar() == static_cast<TaskBarLink *>(this))
        setTaskBar(nullptr);
}

void TaskBar::openStep()
{
    tools::openStep();
    if (hasSession())
        session().p_tools = this;
    setTaskBar(this);
}

void TaskBar::addPage(const QString &name, const QString &caption, bool modalMark)
{
    pageframe1->addPage(new tpage(name, caption, modalMark));
}

void TaskBar::selectPage(const QString &name)
{
    const int i = pageframe1->pageIndex(name);
    if (i >= 0 && i != pageframe1->currentIndex())
        pageframe1->selectQuietly(i);
}

bool TaskBar::pagesEnabled() const
{
    return pageframe1->isEnabled();
}

// Disabling touches the pages alone. The bar itself stays enabled and can still take the
// double-click handled in mouseDoubleClickEvent.
void TaskBar::setPagesEnabled(bool enabled)
{
    if (pageframe1->isEnabled() != enabled)
        pageframe1->setEnabled(enabled);
    if (enabled && !isEnabled())
        setEnabled(true);
}

void TaskBar::closeForm(const QString &name)
{
    // The panel's page is fixed, and the panel is never closed from here.
    if (isPanel(name))
        return;
    queue(name, windowNamed(name));
}

// Notes the page itself and not its index, since indexes shift when earlier requests remove pages.
// Each call restarts the timer, so requests in quick succession are handled in one run.
void TaskBar::queue(const QString &name, QWidget *window)
{
    closeform = name;
    const int i = pageframe1->pageIndex(name);
    m_pending.append({name, pageframe1->page(i), window, holderOf(window)});
    timer1->start();
}

int TaskBar::indexOf(const tpage *page) const
{
    if (!page)
        return -1;
    for (int i = 0; i < pageframe1->count(); ++i)
        if (pageframe1->page(i) == page)
            return i;
    return -1;
}

void TaskBar::closeQueued()
{
    // The list is emptied before any window closes, so a request queued during a close lands in a
    // fresh list and waits for the next timer run.
    const QList<Pending> pending = std::exchange(m_pending, {});
    for (const Pending &p : pending) {
        // A window that refuses to close keeps its page.
        if (p.window && !closeWindow(p.window))
            continue;
        // A window that closed itself may leave its empty sub-window behind.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p.holder.data()); sub && !sub->widget())
            sub->close();
        // Looked up only now, because the page may have moved or been removed while the window
        // closed.
        const int pos = indexOf(p.page);
        if (pos < 0)
            continue;
        // With the panel, A and B as pages 0, 1 and 2, closing A moves B to 1 and activates it.
        // Closing B leaves two pages, so position 2 no longer exists and nothing is activated
        // here.
        pageframe1->removePage(pos);
        // The page that followed takes its place and comes to the front.
        if (pos < pageframe1->count())
            pageframe1->activate(pos);
    }
}

// Works only while the pages are disabled, when they cannot be used to close a window. The target
// is the active modal window, else the first open preview, else the active window unless that is
// the main window.
void TaskBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (pagesEnabled())
        return;
    QWidget *target = QApplication::activeModalWidget();
    if (!target) {
        const QList<QWidget *> previews = openPreviewWindows();
        target = previews.isEmpty() ? nullptr : previews.first();
    }
    if (!target) {
        QWidget *active = QApplication::activeWindow();
        if (active && active != &frame())
            target = active;
    }
    // The navigation panel is exempt here too, as in closeForm.
    if (target && !isPanel(target->objectName()))
        queue(target->objectName(), target);
}

} // namespace rv::shell
