#include "fenkclass/doform.h"
#include "fenkclass/startupseams.h"
#include "shell/panel.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/taskbar.h"

namespace rv::shell {

void installBars()
{
    registerForm(QStringLiteral("main"), [](const QVariantList &) { return main::openPanel(); });
    StartupSeams &seams = startupSeams();
    seams.openStatusBar = [](MainFrame &frame) { (new tools1(frame))->openStep(); };
    seams.openTaskBar = [](MainFrame &frame) { (new tools2(frame))->openStep(); };
    seams.openPanel = [](MainFrame &) {
        doform(QStringLiteral("main"), absent(), absent(), QLatin1String(tools2::PanelName));
    };
}

} // namespace rv::shell
