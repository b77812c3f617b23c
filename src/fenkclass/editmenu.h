#pragma once
// The right-click edit menu that the library's text boxes share.
#include <QPoint>

class QMenu;
class QWidget;

namespace rv {

// Builds the menu for a single-line box (QLineEdit) or an edit box
// (QPlainTextEdit, QTextEdit): cut, copy, paste, delete, then select all.
// Cut, paste and delete are offered only in an editable box.
QMenu *editmenu(QWidget *box, QWidget *parent = nullptr);
// Shows the menu at the mouse position and runs the chosen entry.
void showEditMenu(QWidget *box, const QPoint &globalPos);

} // namespace rv
