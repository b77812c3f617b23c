#include "shell/menu.h"
#include "core/paths.h"
#include "core/uiservices.h"
#include "db/session.h"
#include "fenkclass/tileright.h"

#include <QDir>

#include <QFileInfo>

namespace rv::shell {

bool Menu::systemPadEnabled()
{
    return hasSession() && session().loggedIn();
}

bool Menu::printerBarEnabled()
{
    return operatorHas(QStringLiteral("o3"));
}

bool Menu::operatorsBarEnabled()
{
    return operatorHas(QStringLiteral("o1"));
}

QStringList Menu::helpNames()
{
    // The works' own manual, when one was put beside the program, before ours.
    return {QStringLiteral("Ravelyn（网络版）说明书.doc"), QStringLiteral("help/ravelyn-help.html")};
}

QString Menu::helpDocument()
{
    for (const QString &name : helpNames())
        if (const QString path = paths::find(name); !path.isEmpty())
            return QFileInfo(path).absoluteFilePath();
    return {};
}

Outcome Menu::openHelp()
{
    const QString title = QStringLiteral("警告");
    const QString path = helpDocument();
    if (path.isEmpty())
        return {QStringLiteral("找不到帮助文件！"), title, MsgIcon::Warning};
    if (!ui().openWithAssociated(path))
        return {QStringLiteral("没有可以打开帮助文件的程序！\n\n") + QDir::toNativeSeparators(path), title,
                MsgIcon::Warning};
    return {};
}

} // namespace rv::shell
