#pragma once
// Start-up in its fixed order, up to the event loop.
#include "fenkclass/startupseams.h"

#include <QSize>
#include <functional>
#include <memory>

class QWidget;

namespace rv {

struct Session;
class LocalStore;
class MainFrame;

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
    // The steps of run(), in their order.
    void dressMainWindow();
    bool screenLargeEnough(); // with the message when it is not
    void showMainWindow();
    bool datePickerReady();
    void showSplash();
    Outcome connectToCompany(); // Running when connected
    bool readSettingsRows();    // the local sysconf row and the company's dnbhb row
    void readAddressesAndToday();
    void installMenu(); // and the splash closed
    bool logIn();       // true only for an accepted login with an operator row
    void openBarsAndPanel();
    void armOrderlyQuit();

    void closeSplash();
    void clearStatusAndSplash();
    Session &m_s;
    LocalStore &m_local;
    std::unique_ptr<MainFrame> m_frame;
};

} // namespace rv
