#include "fenkclass/mainframe.h"
#include "core/paths.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>

namespace rv {

namespace {
MainFrame *g_frame = nullptr;
TaskBarLink *g_taskBar = nullptr;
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

TaskBarLink *taskBar()
{
    return g_taskBar;
}

void setTaskBar(TaskBarLink *bar)
{
    g_taskBar = bar;
}

} // namespace rv
