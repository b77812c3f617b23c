/*
 * Builds the bottom bar in the constructor with empty value labels and fills them in openStep,
 * which has to run before the strip tells anything. From then on the bar watches the main window's
 * resize events to keep the strip's width in step. The two icons that open forms share one path
 * that checks the operator's right first, while the quit icon only asks for confirmation.
 */
#include "shell/statusbar.h"
#include "core/forms.h"
#include "runtime/eventlog.h"
#include "core/paths.h"
#include "runtime/eventlog.h"
#include "core/uiservices.h"
#include "db/session.h"
#include "fenkclass/doform.h"
#include "fenkclass/mainframe.h"
#include "shell/panel.h"
#include "shell/status.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace rv::shell {

namespace {
QFrame *shortLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(16);
    return line;
}
} // namespace

StatusBar::StatusBar(MainFrame &frame)
    : tools(QStringLiteral("状态"), Qt::BottomToolBarArea, frame)
{
    setObjectName(QStringLiteral("tools1"));
    setStyleSheet(QStringLiteral("QToolBar#tools1 { background: #eef3f4; border: none; border-top: 1px solid #c5d2d6;"
                                 " padding: 2px 6px; }"));
    setIconSize(QSize(22, 22));
    addSeparator();
    addSeparator();
    printerIcon = icon(QStringLiteral("set"), QStringLiteral("bmp/set.png"), QStringLiteral("系统设置"));
    addSeparator();
    userIcon = icon(QStringLiteral("user"), QStringLiteral("bmp/user.png"), QStringLiteral("用户管理"));
    addSeparator();
    quitIcon = icon(QStringLiteral("quit"), QStringLiteral("bmp/quit.png"), QStringLiteral("退出系统"));
    connect(printerIcon, &QToolButton::clicked, this, &StatusBar::clickPrinter);
    connect(userIcon, &QToolButton::clicked, this, &StatusBar::clickUser);
    connect(quitIcon, &QToolButton::clicked, this, &StatusBar::clickQuit);

    strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("strip"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(6);
    // Adds one caption with its value label and hands the label back through the pointer, so
    // openStep can set its text later. The first pair goes without a dividing line.
    const auto pair = [&](const QString &caption, QLabel **value, bool line) {
        if (line)
            row->addWidget(shortLine(strip));
        row->addWidget(new QLabel(caption, strip));
        *value = new QLabel(strip);
        (*value)->setMinimumWidth(40);
        QFont f = (*value)->font();
        f.setBold(true);
        (*value)->setFont(f);
        row->addWidget(*value);
        row->addSpacing(10);
    };
    pair(QStringLiteral("服务器: "), &serverValue, false);
    pair(QStringLiteral("数据库:"), &databaseValue, true);
    pair(QStringLiteral("用户名:"), &userValue, true);
    pair(QStringLiteral("登录时间:"), &timeValue, true);
    row->addStretch(1);
    addWidget(strip);
    addSeparator();
    // Lets eventFilter see the main window's resizes. The strip must exist by then, because
    // fitStrip uses it.
    frame.installEventFilter(this);
}

QToolButton *StatusBar::icon(const QString &name, const QString &picture, const QString &tip)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(QIcon(paths::find(picture)));
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    addWidget(b);
    return b;
}

void StatusBar::openStep()
{
    tools::openStep();
    serverValue->setText(Status::serverText(Panel::localSetting(QStringLiteral("server")).toString()));
    databaseValue->setText(Status::databaseText());
    QString user, time;
    // Without a session or an operator row both texts stay empty and the labels are blanked.
    if (hasSession() && session().yhxxb) {
        user = session().yhxxb->value(QStringLiteral("yhmc")).toString().trimmed();
        time = Status::loginTimeText(session().yhxxb->value(QStringLiteral("dlsj")));
    }
    userValue->setText(user);
    timeValue->setText(time);
    // Sets the starting width; later changes come through eventFilter.
    fitStrip();
}

void StatusBar::fitStrip()
{
    // A main window 1024 pixels wide gives a strip of 768.
    strip->setFixedWidth(Status::stripWidth(frame().width()));
}

bool StatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &frame() && event->type() == QEvent::Resize)
        fitStrip();
    // The resize is only observed: the event still goes to the base class, whose answer decides
    // whether it travels on.
    return tools::eventFilter(watched, event);
}

// The right is asked for at the click itself and the icons are never greyed, so an operator
// without it gets the refusal message and doform is not reached.
void StatusBar::openIfAllowed(const QString &right, const QString &form)
{
    if (!Status::mayOpen(right)) {
        ui().message(Status::refusal(), QStringLiteral("提示"), MsgIcon::Warning);
        return;
    }
    doform(form);
}

void StatusBar::clickPrinter()
{
    openIfAllowed(QStringLiteral("o3"), forms::PrinterSetup);
}

void StatusBar::clickUser()
{
    openIfAllowed(QStringLiteral("o1"), forms::Operators);
}

void StatusBar::clickQuit()
{
    // Only a confirmed question leads to myquit; otherwise the click has no effect.
    if (ui().question(QStringLiteral("要退出系统吗？"), QStringLiteral("请确认")))
        myquit();
}

} // namespace rv::shell
