/*
 * Fills the start-up hooks for the login, the two bars and the navigation panel; nothing opens
 * until a hook is called.
 */
#include "shell/shell.h"

#include "core/forms.h"
#include "db/session.h"
#include "fenkclass/doform.h"
#include "fenkclass/startupseams.h"
#include "shell/loginwindow.h"
#include "shell/statusbar.h"
#include "shell/taskbar.h"

namespace rv::shell {

void installLogin()
{
    // The session is looked up when the hook runs, not when it is installed.
    startupSeams().login = [] { runLogin(session()); };
}

void installBars()
{
    StartupSeams &seams = startupSeams();
    seams.openStatusBar = [](MainFrame &frame) { (new StatusBar(frame))->openStep(); };
    seams.openTaskBar = [](MainFrame &frame) { (new TaskBar(frame))->openStep(); };
    seams.openPanel = [](MainFrame &) {
        doform(forms::Panel, absent(), absent(), QLatin1String(TaskBar::PanelName));
    };
}

} // namespace rv::shell
