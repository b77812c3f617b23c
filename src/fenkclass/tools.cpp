/*
 * Keeps a toolbar at its edge of the main window. Signals and events that may mean it has moved or
 * gone lead to watchDock(), which starts a one-shot timer if the bar is away or hidden; the timer
 * runs openStep(), which docks and shows it again.
 */
#include "fenkclass/tools.h"
#include "fenkclass/mainframe.h"

#include <QAction>
#include <QEvent>
#include <QTimer>

namespace rv {

tools::tools(const QString &caption, Qt::ToolBarArea edge, MainFrame &frame)
    : QToolBar(caption, &frame)
    , m_frame(frame)
    , m_edge(edge)
    , m_redock(new QTimer(this))
{
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(edge);
    // The main window's menu of toolbars may not hide it.
    toggleViewAction()->setVisible(false);
    m_redock->setSingleShot(true);
    m_redock->setInterval(100);
    // openStep is virtual, so a derived bar's override runs again at each re-docking.
    connect(m_redock, &QTimer::timeout, this, &tools::openStep);
    connect(this, &QToolBar::topLevelChanged, this, &tools::watchDock);
    connect(this, &QToolBar::orientationChanged, this, &tools::watchDock);
}

bool tools::isDocked() const
{
    return parentWidget() == &m_frame && !isFloating() && m_frame.toolBarArea(const_cast<tools *>(this)) == m_edge;
}

void tools::openStep()
{
    if (!isDocked())
        m_frame.addToolBar(m_edge, this);
    show();
}

bool tools::event(QEvent *e)
{
    const bool r = QToolBar::event(e);
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::ParentChange:
    case QEvent::Hide:
        // Nothing to watch while the main window itself is hidden or going.
        if (m_frame.isVisible())
            watchDock();
        break;
    default:
        break;
    }
    return r;
}

void tools::watchDock()
{
    // A running timer is not restarted, so a burst of events cannot put off the re-docking.
    if (!m_redock->isActive() && (!isDocked() || isHidden()))
        m_redock->start();
}

} // namespace rv
