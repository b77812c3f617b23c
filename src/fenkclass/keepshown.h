#pragma once
// Dialogs that cannot be closed (the login, the connection dialog), modal
// dialogs and message boxes cannot be minimised either: minimised, they would
// hide the program with them and leave nothing to bring it back.
class QWidget;

namespace rv {

// Drops the minimise and maximise boxes of the window and undoes a minimise
// that a window manager carries out anyway.
void keepShown(QWidget *window);

} // namespace rv
