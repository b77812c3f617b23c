#include "db/session.h"
#include "fenkclass/doform.h"
#include "fenkclass/startupseams.h"
#include "shell/login.h"
#include "shell/options.h"
#include "shell/shell.h"

namespace rv::shell {

void installLogin()
{
    startupSeams().login = [] { runLogin(session()); };
    registerForm(QStringLiteral("set"), [](const QVariantList &) -> QWidget * { return set::openWindow(session()); });
}

} // namespace rv::shell
