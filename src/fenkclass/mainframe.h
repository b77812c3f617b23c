#pragma once
// The main window of the program and its MDI area, where the navigation panel
// and the task-bar windows live.
#include <QIcon>
#include <QAbstractButton>
#include <QMainWindow>
#include <QPointer>

class QKeyEvent;

class QMdiArea;
class QMdiSubWindow;

namespace rv {

class TaskBarLink;

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(QWidget *parent = nullptr);
    QMdiArea *mdi() const { return m_mdi; }

    // From now on a close request runs the orderly exit instead of ending at once.
    void armQuit(std::function<void()> quit);

    // The program's name in the title; the title adds the active child
    // window's: "Ravelyn - [用户管理]".
    void setProgramTitle(const QString &title);

    // The child window kept maximised behind the others (the panel): it
    // comes first in the arrangements, and the other windows keep their own
    // size when they come to the front.
    void setHomeWindow(QMdiSubWindow *home);

    // "层叠" and "全部重排": every window of the MDI area that is not
    // minimised, the home window included, laid out inside the area without
    // scroll bars; the main window keeps its size. Cascaded, the home window
    // fills the area behind the others, and the window that was active stays
    // in front; tiled, no two windows overlap.
    void cascade();
    void tile();
    // Whether an arrangement is running (the panel does not maximise itself again).
    bool arranging() const { return m_arranging; }
    // "停靠": one tab per window, each window maximised to fill the area; off,
    // the windows take their own size again and the home window stays maximised.
    void dock(bool on);

protected:
    void closeEvent(QCloseEvent *event) override;
    // A maximised child window whose buttons stand in the menu bar puts its
    // own name in the title whenever the title changes: the title goes back
    // to the active window's.
    void changeEvent(QEvent *event) override;
    // A window's own access keys win over the menu bar's; the windows that
    // become active are noted for dialogOwner().
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange(bool tiled);
    // The windows to arrange: the home window first, the others bottom to top.
    QList<QMdiSubWindow *> arranged() const;
    void showActiveTitle();
    QAbstractButton *mnemonicButton(const QKeyEvent *event) const;
    QMdiArea *m_mdi;
    std::function<void()> m_quit;
    QString m_programTitle;
    QPointer<QMdiSubWindow> m_home;
    int m_titleDepth = 0;
    bool m_arranging = false;
    QPointer<QAbstractButton> m_pressed; // the button an Alt key goes to
    int m_pressedKey = 0;
};

// The program's icon (bmp/qodu.ico), for every window that shows one.
QIcon programIcon();

// The program's main window; null in tests that run windows without one.
MainFrame *mainFrame();
void setMainFrame(MainFrame *frame);

// The window a dialog or a message box stands on (its transient parent): the
// program's active window, else the one active last that is still shown (a
// message box that has just closed leaves none active for a moment), else
// the main window.
QWidget *dialogOwner();

// The window task bar's side that base windows use; implemented by the task bar.
class TaskBarLink {
public:
    virtual ~TaskBarLink() = default;
    virtual void addPage(const QString &name, const QString &caption, bool modalMark) = 0;
    virtual void selectPage(const QString &name) = 0;
    virtual void setPagesEnabled(bool enabled) = 0;
    // Names a window whose page (and the window) is to go; the task bar removes
    // it from its one-shot timer.
    virtual void closeForm(const QString &name) = 0;
};

// The open task bar, or null before it exists.
TaskBarLink *taskBar();
void setTaskBar(TaskBarLink *bar);

} // namespace rv
