#pragma once
// The window task bar `tools2`: docked at the top, one page per open task-bar
// window after the fixed page of the navigation panel. A click brings a
// window to the front, a double click closes it; closing goes through the
// one-shot timer `timer1`, which works off the queue of names given to it.
#include "fenkclass/mainframe.h"
#include "fenkclass/tools.h"
#include "fenkclass/tpage.h"

#include <QPointer>

class QTimer;

namespace rv::shell {

class TaskBar : public tools, public TaskBarLink {
    Q_OBJECT
public:
    static constexpr const char *PanelName = "c_main";

    explicit TaskBar(MainFrame &frame);
    ~TaskBar() override;

    // TaskBarLink: what the windows ask of the task bar.
    void addPage(const QString &name, const QString &caption, bool modalMark) override;
    void selectPage(const QString &name) override;
    void setPagesEnabled(bool enabled) override;
    void closeForm(const QString &name) override;

    bool pagesEnabled() const;
    QStringList pageNames() const { return pageframe1->pageNames(); }

    // Docks the bar at the top and makes it the program's task bar.
    void openStep() override;

    pageframe *const pageframe1;
    // The name last given to close.
    QString closeform;
    QTimer *const timer1;

protected:
    // While the pages are disabled, a double click on the bar closes the
    // modal window or preview that disabled them.
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct Pending {
        QString name;
        QPointer<tpage> page;
        QPointer<QWidget> window;
        QPointer<QWidget> holder; // its MDI sub-window, when it has one
    };
    void queue(const QString &name, QWidget *window);
    void closeQueued();
    int indexOf(const tpage *page) const;
    QList<Pending> m_pending;
};

// The report previews now open ("打印预览" and the other names they carry).
QList<QWidget *> openPreviewWindows();
// A window by its name: a tracked window, or a top-level or MDI window of that object name.
QWidget *windowNamed(const QString &name);
// Closes a window (an MDI child through its sub-window); false when it refused.
bool closeWindow(QWidget *w);

} // namespace rv::shell
