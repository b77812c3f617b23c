#include "shell/shell.h"

#include "core/forms.h"
#include "db/session.h"
#include "fenkclass/doform.h"
#include "fenkclass/startupseams.h"
#include "shell/loginwindow.h"
#include "shell/statusbarwindow.h"
#include "shell/taskbarwindow.h"

namespace rv::shell {

void installLogin()
{
    startupSeams().login = [] { runLogin(session()); };
}

void installBars()
{
    StartupSeams &seams = startupSeams();
    seams.openStatusBar = [](MainFrame &frame) { (new StatusBarWindow(frame))->openStep(); };
    seams.openTaskBar = [](MainFrame &frame) { (new TaskBarWindow(frame))->openStep(); };
    seams.openPanel = [](MainFrame &) {
        doform(forms::Panel, absent(), absent(), QLatin1String(TaskBarWindow::PanelName));
    };
}

} // namespace rv::shell
