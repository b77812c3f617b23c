#include "fenkclass/keepshown.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace rv {

namespace {

class KeepShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->windowState() & Qt::WindowMinimized)
                QTimer::singleShot(0, w, [w] {
                    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                    w->show();
                    w->raise();
                    w->activateWindow();
                });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepShown(QWidget *window)
{
    window->setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    window->installEventFilter(new KeepShown(window));
}

} // namespace rv
