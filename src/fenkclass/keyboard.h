#pragma once
// Keyboard set-up shared by the working windows: a Tab order given as a
// list, and a page set worked by keys.
#include <QList>

class QTabWidget;
class QWidget;

namespace rv {

// Tab goes from each control of the list to the next (controls of one window).
void setTabChain(const QList<QWidget *> &controls);

// A page set worked by keys from anywhere in its window: Ctrl+Tab and
// Ctrl+PgDn show the next page, Ctrl+Shift+Tab and Ctrl+PgUp the previous
// one (the page set alone answers Ctrl+Tab only while the focus is inside
// it); nothing while the page set is disabled. Its tab bar is its one stop
// in the Tab chain: the page set itself, whose focus would go to the tab bar,
// takes none, so that the tab bar stands where setTabChain puts it.
void keyboardPages(QWidget *window, QTabWidget *pages);

} // namespace rv
