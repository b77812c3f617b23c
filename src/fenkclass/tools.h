#pragma once
// The toolbar of the status bar and the window task bar: docked at one edge of
// the main window, neither movable nor floatable; when it is found away from
// its edge it docks itself again after 100 ms.
#include <QToolBar>

class QTimer;

namespace rv {

class MainFrame;

class tools : public QToolBar {
    Q_OBJECT
public:
    tools(const QString &caption, Qt::ToolBarArea edge, MainFrame &frame);

    Qt::ToolBarArea edge() const { return m_edge; }
    MainFrame &frame() const { return m_frame; }
    // Docked at its own edge of the main window.
    bool isDocked() const;
    QTimer *redockTimer() const { return m_redock; }

    // The opening step: docks the bar at its edge; derived bars add their own.
    virtual void openStep();

protected:
    bool event(QEvent *e) override;

private:
    void watchDock();
    MainFrame &m_frame;
    Qt::ToolBarArea m_edge;
    QTimer *m_redock;
};

} // namespace rv
