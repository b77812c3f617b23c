#pragma once
// Placing a window at the centre of an area.

class QRect;
class QSize;
class QWidget;

namespace rv {

// Moves the window so that its centre is the centre of the area.
void centreOn(QWidget *window, const QRect &area);
// The same over the primary screen's available area; nothing without a screen.
void centreOnScreen(QWidget *window);
// A child window centred in its parent's area of that size, its top left kept inside.
void centreInside(QWidget *child, const QSize &area);

} // namespace rv
