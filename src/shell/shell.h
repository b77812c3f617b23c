#pragma once
// What the shell puts into start-up and the window registry.

namespace rv::shell {

// The login step of start-up, and the options window.
void installLogin();
// The status bar, the window task bar and the navigation panel.
void installBars();

} // namespace rv::shell
