/*
 * Brings up a main window over a test company in the order the steps depend on: frame registered,
 * settings row read, working date set, bars and panel form registered, operator logged in, task
 * bar opened. If the company or the settings row fails, construction stops early and op stays
 * empty, which makes ok() false.
 */
#include "core/forms.h"
#include "support/framefixture.h"
#include "core/dates.h"
#include "db/settingsrow.h"
#include "fenkclass/doform.h"
#include "fenkclass/startupseams.h"
#include "shell/panelwindow.h"
#include "shell/shell.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>

namespace rv::test {

FrameFixture::FrameFixture(const QVariantMap &rightValues, DbKind kind)
    : desk(kind)
{
    frame.resize(1024, 768);
    setMainFrame(&frame);
    if (!desk.ok()) {
        QTest::qFail(qPrintable(QStringLiteral("company: ") + desk.error()), __FILE__, __LINE__);
        return;
    }
    QString err;
    if (!readDnbhb(session(), &err)) {
        QTest::qFail(qPrintable(QStringLiteral("settings row: ") + err), __FILE__, __LINE__);
        return;
    }
    // The date comes from the settings row just read, not from the clock.
    session().p_today = readDateTime(session().dnbhb.value(QStringLiteral("p_today"))).date();
    shell::installBars();
    registerForm(forms::Panel, &shell::PanelWindow::openForm);
    op = desk.logIn(rightValues);
    startupSeams().openTaskBar(frame);
}

FrameFixture::~FrameFixture()
{
    // Sub-windows go first, while the session and the registered main frame still exist for their
    // destructors. The list is a copy, so deleting during the loop is fine.
    for (QMdiSubWindow *w : frame.mdi()->subWindowList())
        delete w;
    delete taskBar();
    setMainFrame(nullptr);
}

QToolBar *FrameFixture::taskBar()
{
    return qobject_cast<QToolBar *>(desk.ws.session().p_tools.data());
}

QWidget *FrameFixture::activeMdiWidget() const
{
    QMdiSubWindow *sub = frame.mdi()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

bool FrameFixture::show()
{
    frame.show();
    frame.activateWindow();
    return QTest::qWaitForWindowActive(&frame);
}

void FrameFixture::openStatusBar()
{
    startupSeams().openStatusBar(frame);
}

QWidget *FrameFixture::openPanel()
{
    return doform(forms::Panel, absent(), absent(), QStringLiteral("c_main"));
}

} // namespace rv::test
