#pragma once
// The system menu of the main window: settings, operators, the own password,
// the exit, the window commands with the open windows, and the help document.
#include <QMenuBar>

class QAction;
class QMenu;

namespace rv {
class MainFrame;
}

namespace rv::shell {

class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBar(MainFrame &frame);

    // Replaces the main window's menu bar by the system menu.
    static MenuBar *install(MainFrame &frame);

    QMenu *systemPad, *windowPad, *helpPad;
    QAction *printerBar, *optionsBar, *operatorsBar, *passwordBar, *quitBar;
    QAction *cascadeBar, *tileBar, *dockBar;
    QAction *helpBar;

public slots:
    // Dims the pads as the login and the child windows stand now.
    void refreshPads();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void refreshSystemBars();
    // The open windows at the end of "窗口(&W)", the active one checked:
    // choosing one brings it to the front.
    void listWindows();
    void refreshLater();
    void cascade();
    void tile();
    void dock(bool on);
    MainFrame &m_frame;
    QList<QAction *> m_windowBars;
    bool m_refreshQueued = false;
};

// Installs the system menu into start-up.
void installMenu();

} // namespace rv::shell
