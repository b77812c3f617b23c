#include "fenkclass/centre.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace rv {

void centreOn(QWidget *window, const QRect &area)
{
    QRect r = window->rect();
    r.moveCenter(area.center());
    window->move(r.topLeft());
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        centreOn(window, screen->availableGeometry());
}

void centreInside(QWidget *child, const QSize &area)
{
    child->move(qMax(0, (area.width() - child->width()) / 2), qMax(0, (area.height() - child->height()) / 2));
}

} // namespace rv
