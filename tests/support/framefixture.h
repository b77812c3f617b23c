#pragma once
// The program's main window with its MDI area and window task bar, on a
// company whose operator with the given rights is logged in, the session
// holding what start-up and the login put there.
//
//     FrameFixture f(granting({"a1", "o1"}));
//     QVERIFY2(f.ok(), qPrintable(f.error()));
//     QWidget *panel = f.openPanel();
#include "fenkclass/mainframe.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include <QPointer>

class QMdiArea;
class QToolBar;

namespace rv::test {

class FrameFixture {
public:
    explicit FrameFixture(const QVariantMap &rightValues = allRights(), DbKind kind = DbKind::Sqlite);
    ~FrameFixture();
    FrameFixture(const FrameFixture &) = delete;
    FrameFixture &operator=(const FrameFixture &) = delete;

    bool ok() const { return desk.ok() && !op.isEmpty(); }
    QString error() const { return desk.error(); }
    Session &session() { return desk.session(); }
    QMdiArea *mdi() const { return frame.mdi(); }
    // The window task bar that start-up docks.
    QToolBar *taskBar();
    // The widget of the active MDI sub-window, or null.
    QWidget *activeMdiWidget() const;

    // Shows the main window and waits until it is active.
    bool show();
    // The status bar and the navigation panel, as start-up opens them.
    void openStatusBar();
    QWidget *openPanel();

    TestUi ui;
    CompanyFixture desk;
    MainFrame frame;
    QVariantMap op; // the logged-in operator's row
};

} // namespace rv::test
