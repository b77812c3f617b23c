/*
 * Shows a fetched notice in a modal dialog and runs the periodic check that finds one.
 * noticePoll() stops its timer, claims a notice through NoticeBox, waits while it is shown, and
 * restarts the timer. In the dialog a click on the link line goes through the event filter to
 * openLink().
 */
#include "shell/noticewindow.h"
#include "core/openable.h"
#include "core/paths.h"
#include "core/uiservices.h"
#include "db/session.h"
#include "fenkclass/centre.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace rv::shell {

NoticeWindow::NoticeWindow(const WaitingNotice &notice, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
    , m_link(notice.link())
{
    setObjectName(QStringLiteral("msg"));
    setWindowTitle(QStringLiteral("来自系统的消息"));
    setModal(true);

    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap(paths::find(QStringLiteral("bmp/msg.png"))));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    textBox = new QPlainTextEdit(this);
    textBox->setReadOnly(true);
    textBox->setPlainText(notice.text());

    linkLine = new QLabel(this);
    // The link comes from the database; a QLabel left to detect the format could render markup in
    // it instead of showing the characters.
    linkLine->setTextFormat(Qt::PlainText);
    linkLine->setText(m_link);
    linkLine->setToolTip(m_link);
    linkLine->setCursor(Qt::PointingHandCursor);
    QFont f = linkLine->font();
    f.setUnderline(true);
    linkLine->setFont(f);
    QPalette p = linkLine->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    linkLine->setPalette(p);
    linkLine->setVisible(!m_link.isEmpty());
    // A QLabel has no clicked signal, so its mouse events are watched in eventFilter().
    linkLine->installEventFilter(this);

    closeButton = new QPushButton(QStringLiteral("关闭"), this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *right = new QVBoxLayout;
    right->addWidget(textBox, 1);
    right->addWidget(linkLine);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    right->addLayout(buttons);
    auto *top = new QHBoxLayout(this);
    top->addWidget(picture);
    top->addLayout(right, 1);
    resize(420, 240);
}

void NoticeWindow::openLink()
{
    if (m_link.isEmpty())
        return;
    // Only web addresses and existing documents and pictures are opened;
    // never a program, a page, a library or a command line. A refused link is
    // quoted as it stands.
    if (openableLink(m_link).isEmpty() || !ui().openWithAssociated(m_link))
        ui().message(QStringLiteral("无法打开：“%1”").arg(m_link));
}

bool NoticeWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested before the cast, which is valid only for mouse events.
    if (watched == linkLine && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openLink();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void NoticeWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *s = screen())
        centreOn(this, s->availableGeometry());
}

void noticePoll(QTimer *timer, const ShowNotice &show)
{
    // exec() below runs its own event loop, in which the timer could be destroyed; the QPointer
    // then turns null and the restart is skipped. Stopping the timer first keeps a further tick
    // from opening a second window over the first.
    QPointer<QTimer> t(timer);
    if (t)
        t->stop();
    if (hasSession()) {
        Session &s = session();
        WaitingNotice n;
        // The notice is already marked in the database when it reaches the window, so closing the
        // window has nothing left to write.
        if (NoticeBox(s.db(), s.sqlDialect()).take(s.p_lip, s.p_nip, &n)) {
            if (show) {
                show(n);
            } else {
                NoticeWindow w(n);
                w.exec();
            }
        }
    }
    // The next poll comes a full interval after the window closed.
    if (t)
        t->start();
}

} // namespace rv::shell
