#pragma once
// What the shell puts into start-up.

namespace rv::shell {

// The login step of start-up.
void installLogin();
// The status bar, the window task bar and the navigation panel.
void installBars();

} // namespace rv::shell
