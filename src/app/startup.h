#pragma once
// Start-up in its fixed order, up to the event loop.
#include <QSize>
#include <functional>
#include <memory>

class QWidget;

namespace rv {

struct Session;
class LocalStore;
class MainFrame;

// The steps that later parts of the program plug in; each may be left empty.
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

class Startup {
public:
    enum class Outcome {
        Running,        // the program is ready for its event loop
        ScreenTooSmall, // ended at the screen check
        NoConnection,   // ended after the connection dialog
        Failed,         // ended with a message (local tables or settings row unreadable)
    };

    Startup(Session &s, LocalStore &local);
    ~Startup();

    // Hooks for tests: the screen size, and what opens the connection dialog.
    std::function<QSize()> screenSize;
    std::function<void()> openConnectDialog;

    // Runs the steps up to the event loop.
    Outcome run();
    MainFrame *frame() const { return m_frame.get(); }

    static int regocx() { return 0; } // the date picker needs no registration here

private:
    void showSplash();
    void closeSplash();
    Session &m_s;
    LocalStore &m_local;
    std::unique_ptr<MainFrame> m_frame;
};

} // namespace rv
