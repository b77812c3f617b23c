/*
 * Runs a window's life from opening to closing. open() calls loadStep, then initStep, then shows
 * the window: a modal one waits in a local event loop, others go through showAsChild and get
 * shownStep. Closing passes through closeEvent, which asks queryClose, emits closing and runs
 * destroyStep. m_closed keeps the closing work from running twice, as the destructor does the base
 * part for a window that was never closed.
 */
#include "fenkclass/tfrom.h"
#include "fenkclass/centre.h"
#include "fenkclass/doform.h"
#include "fenkclass/mainframe.h"
#include "core/uiservices.h"
#include "db/company.h"
#include "db/session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace rv {

tfrom::tfrom(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

tfrom::~tfrom()
{
    // A window destroyed without a close still gives up its task-bar page.
    if (!m_closed) {
        m_closed = true;
        // The derived part is already gone here, so an override of destroyStep could not run; the
        // base step is called directly.
        baseDestroyStep();
    }
}

void tfrom::waitwindow(const QString &text)
{
    progressText(text);
}

int tfrom::connecttest()
{
    // A server that does not answer keeps the test waiting: the busy cursor
    // shows with the status text.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int result = connectionTest(session(), [](const QString &t) { waitwindow(t); });
    QApplication::restoreOverrideCursor();
    return result;
}

void tfrom::opentable(const QString &name, QObject *copy)
{
    // Names ignore case: opening "KH" first deletes the copy held as "kh".
    closetable(name);
    // A copy without a parent is adopted, so it goes with the window at the latest.
    if (copy && !copy->parent())
        copy->setParent(this);
    m_tables.insert(name.toLower(), copy);
}

QObject *tfrom::table(const QString &name) const
{
    return m_tables.value(name.toLower());
}

void tfrom::closetable(const QString &name)
{
    const auto it = m_tables.find(name.toLower());
    if (it == m_tables.end())
        return;
    // The pointer is null when the copy was deleted elsewhere, which prevents a second delete.
    if (it.value())
        delete it.value().data();
    m_tables.erase(it);
}

bool tfrom::loadStep()
{
    if (connecttest() == -1) {
        ui().message(QStringLiteral("连接数据库失败!"), QStringLiteral("提示"), MsgIcon::Warning);
        return false;
    }
    return true;
}

void tfrom::initStep()
{
    baseInitStep();
}

void tfrom::baseInitStep()
{
    TaskBarLink *bar = taskBar();
    if (m_taskBar) {
        if (bar)
            bar->addPage(windowName(), windowTitle(), m_modal);
    } else if (m_modal) {
        // A modal window without a page blocks the other pages until baseDestroyStep enables them.
        if (bar)
            bar->setPagesEnabled(false);
    }
}

void tfrom::activateStep()
{
    if (m_taskBar && taskBar())
        taskBar()->selectPage(windowName());
}

void tfrom::destroyStep()
{
    baseDestroyStep();
}

void tfrom::baseDestroyStep()
{
    TaskBarLink *bar = taskBar();
    if (!bar)
        return;
    if (m_taskBar)
        bar->closeForm(windowName());
    else
        bar->setPagesEnabled(true);
}

QVariant tfrom::open(bool *opened)
{
    if (opened)
        *opened = false;
    if (!loadStep()) {
        // initStep has not run, so the destructor must not undo its task-bar changes.
        m_closed = true; // never shown: no closing step
        deleteLater();
        return {};
    }
    trackWindow(this);
    initStep();
    if (opened)
        *opened = true;
    if (!m_modal) {
        // Showing can run code that closes and deletes the window, so it is checked before
        // shownStep.
        QPointer<tfrom> self(this);
        showAsChild();
        if (self)
            shownStep();
        return {};
    }
    // Modal: a dialog-like top-level window centred on the main window.
    QPointer<tfrom> self(this);
    setParent(mainFrame(), Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    adjustSize();
    if (QWidget *host = mainFrame())
        centreOn(this, host->geometry());
    QEventLoop loop;
    QVariant result;
    // The result is copied while the window still exists; a setResult made later, as from
    // destroyStep, does not reach the caller.
    connect(this, &tfrom::closing, &loop, [&] { result = m_result; });
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    activateWindow();
    // A quit sent before exec() is lost, so the loop must not start for a window already
    // destroyed.
    if (self)
        loop.exec(QEventLoop::DialogExec);
    return result;
}

void tfrom::showAsChild()
{
    MainFrame *frame = mainFrame();
    if (m_taskBar && frame) {
        QMdiSubWindow *sub = frame->mdi()->addSubWindow(this);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(windowTitle());
        // A window that closes itself takes its frame with it.
        connect(this, &QObject::destroyed, sub, [sub] { sub->close(); }, Qt::QueuedConnection);
        sub->show();
        centreInside(sub, frame->mdi()->viewport()->size());
        frame->mdi()->setActiveSubWindow(sub);
        return;
    }
    setParent(frame, Qt::Window);
    if (frame) {
        adjustSize();
        centreOn(this, frame->geometry());
    }
    show();
}

void tfrom::closeEvent(QCloseEvent *event)
{
    // A repeated close is accepted without asking again or emitting closing twice.
    if (m_closed) {
        event->accept();
        return;
    }
    if (!queryClose()) {
        event->ignore();
        return;
    }
    m_closed = true;
    emit closing();
    destroyStep();
    event->accept();
}

bool tfrom::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        activateStep();
    return QWidget::event(e);
}

} // namespace rv
