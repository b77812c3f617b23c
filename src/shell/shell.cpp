#include "shell/shell.h"

#include "db/session.h"
#include "fenkclass/doform.h"
#include "fenkclass/startupseams.h"
#include "shell/loginwindow.h"
#include "shell/optionswindow.h"
#include "shell/panelwindow.h"
#include "shell/statusbarwindow.h"
#include "shell/taskbarwindow.h"

namespace rv::shell {

void installLogin()
{
    startupSeams().login = [] { runLogin(session()); };
    registerForm(QStringLiteral("set"), [](const QVariantList &) -> QWidget * { return OptionsWindow::openWindow(session()); });
}

void installBars()
{
    registerForm(QStringLiteral("main"), [](const QVariantList &) { return PanelWindow::openPanel(); });
    StartupSeams &seams = startupSeams();
    seams.openStatusBar = [](MainFrame &frame) { (new StatusBarWindow(frame))->openStep(); };
    seams.openTaskBar = [](MainFrame &frame) { (new TaskBarWindow(frame))->openStep(); };
    seams.openPanel = [](MainFrame &) {
        doform(QStringLiteral("main"), absent(), absent(), QLatin1String(TaskBarWindow::PanelName));
    };
}

} // namespace rv::shell
