#pragma once
// What the status bar shows and allows: the masked server, the operator and
// the login time, the rights of its icons and the width of its strip.
#include <QString>
#include <QVariant>

namespace rv::shell {

class Status {
public:
    static QString refusal() { return QStringLiteral("抱歉，你没有权限！"); }

    // The stored server (scrambled when it is 100 characters long), cut before
    // its first comma, shown as its first character, "******" and its last.
    static QString serverText(const QString &stored);
    static QString databaseText() { return QStringLiteral("******"); }
    static QString loginTimeText(const QVariant &dlsj);
    // The information strip: the main window's width less 256 pixels.
    static int stripWidth(int mainWidth);
    // Icons tested at each click: printer setup o3, operators o1.
    static bool mayOpen(const QString &rightField);
};

} // namespace rv::shell
