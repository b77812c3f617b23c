#pragma once
// For tests that raise the program's real message boxes: the next box that
// comes up modal is handed to a check, then closed.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace rv::test {

class NextMessageBox {
public:
    explicit NextMessageBox(std::function<void(QMessageBox *)> seen, int result = QMessageBox::No)
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this, seen = std::move(seen), result] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            m_poll.stop();
            seen(box);
            box->done(result);
        });
        m_poll.start(10);
    }

private:
    QTimer m_poll;
};

} // namespace rv::test
