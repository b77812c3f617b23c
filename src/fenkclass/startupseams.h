#pragma once
// The steps that the shell plugs into start-up; each may be left empty.
#include <functional>

namespace rv {

class MainFrame;

struct StartupSeams {
    std::function<void(MainFrame &)> installMenu;
    // Runs the modal login; returns only after a successful login (a failed or
    // refused login ends the program inside it).
    std::function<void()> login;
    std::function<void(MainFrame &)> openStatusBar;
    std::function<void(MainFrame &)> openTaskBar;
    std::function<void(MainFrame &)> openPanel;
};

StartupSeams &startupSeams();

} // namespace rv
