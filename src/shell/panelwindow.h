#pragma once
// The navigation panel, opened as the form "main" (window c_main): the operator's working home,
// a maximised child of the main window behind all others. Four sections of
// picture tiles gated by the operator's rights, the server's date and weekday,
// an analog clock, and the timers that switch the task bar while a report
// preview or a modal window is open and that look for notices.
#include "fenkclass/tfrom.h"
#include "shell/panel.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QStackedWidget;
class QTimer;

namespace rv {
class mainbottom;
}

namespace rv::shell {

class ClockArea;

class PanelWindow : public tfrom {
    Q_OBJECT
public:
    PanelWindow();

    // Opens the panel in the main window as doform does for its form.
    static QWidget *openForm(const QVariantList &args = {});

    // Section button n (1 to 4): its page becomes the active one, it turns
    // green and the others take the normal colour.
    void botton_click(int n);
    int section() const;
    QAbstractButton *sectionButton(int n) const;
    QColor sectionColour(int n) const;

    QList<mainbottom *> tiles() const { return m_tiles; }
    mainbottom *tile(const QString &caption) const;

    // The opening step, run again on every resize: the clock's height rule and
    // the outbound switch.
    void openStep();
    // The focus goes to the first tile of the page the operator may use, else
    // to the page's section button.
    void focusStart();

    QLabel *dateLabel = nullptr;
    QLabel *weekLabel = nullptr;
    ClockArea *ctp = nullptr;
    QTimer *clockTimer = nullptr;  // 900 ms
    QTimer *switchTimer = nullptr; // 800 ms
    QTimer *noticeTimer = nullptr; // 60000 ms

public slots:
    void showClock();
    // Docks the open report previews and switches the task bar's pages.
    void switchTaskBar();
    // Notices addressed to this workstation (not yet offered).
    void pollNotices();

protected:
    bool loadStep() override { return true; }
    void initStep() override;
    void activateStep() override;
    void destroyStep() override {}
    bool queryClose() override { return false; }
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The arrow keys on the section buttons and the tiles.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *arrowTarget(QWidget *from, int key) const;
    QList<mainbottom *> pageTiles(int n) const;
    mainbottom *firstUsableTile() const;
    QWidget *buildHeader();
    QWidget *buildPage(int n);
    // The tile grid and the measures of the pages for the panel's size.
    void arrangeTiles();
    void applyLayout(const Panel::PageLayout &layout);
    void settleInFrame();

    QButtonGroup *m_buttons = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_dateBox = nullptr;
    QList<mainbottom *> m_tiles;
    QList<QGridLayout *> m_grids;
    QHBoxLayout *m_headerRow = nullptr;
    QList<QVBoxLayout *> m_pageBoxes;
    QList<QWidget *> m_headings;
    bool m_compact = false;
};

} // namespace rv::shell
