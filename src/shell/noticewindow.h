#pragma once
// The notice window (form "msg") and the poll that the panel's notice timer runs.
#include "shell/notices.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace rv::shell {

// "来自系统的消息": modal, on top, centred on the screen. The notice as plain
// text, its link (when it has one) on a line that opens it with the program
// the system associates with it, and "关闭".
class NoticeWindow : public QDialog {
    Q_OBJECT
public:
    explicit NoticeWindow(const WaitingNotice &notice, QWidget *parent = nullptr);

    // Hands the link to the desktop; says so when it refuses.
    void openLink();

    QPlainTextEdit *textBox = nullptr;
    QLabel *linkLine = nullptr;
    QPushButton *closeButton = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_link;
};

// How a fetched notice is shown; the window, waiting until it is closed, when empty.
using ShowNotice = std::function<void(const WaitingNotice &)>;

// One tick of the notice timer: the timer stops, the first waiting notice for
// this workstation's addresses is marked shown and shown, and the timer starts
// again. Failures are silent: the next tick tries again.
void noticePoll(QTimer *timer, const ShowNotice &show = {});

} // namespace rv::shell
