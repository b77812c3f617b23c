// Dialogs and message boxes carry a dialog's frame, stand on the window in
// front and come back when a window manager minimises them: the login, the
// connection dialog, the new operator, the password change and the program's
// message boxes.
#include "app/connectionwindow.h"
#include "app/qtui.h"
#include "fenkclass/mainframe.h"
#include "shell/loginwindow.h"
#include "shell/operators.h"
#include "shell/operatorswindow.h"
#include "shell/password.h"
#include "shell/passwordwindow.h"
#include "support/companyfixture.h"
#include "support/dialogframe.h"
#include "support/nextbox.h"
#include "support/testui.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace rv;
using namespace rv::shell;
using namespace rv::test;

// Runs one test body for seven kinds of dialog. Each is shown for real, checked against the window
// it should stand on, and then minimised to see whether it comes back.
class TstDialogFrames : public QObject {
    Q_OBJECT
private slots:
    void frames_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("onFront"); // stands on the window in front, else on the main window
        QTest::newRow("message") << QStringLiteral("message") << true;
        QTest::newRow("message, none active") << QStringLiteral("message, none active") << true;
        QTest::newRow("question") << QStringLiteral("question") << true;
        QTest::newRow("login") << QStringLiteral("login") << false;
        QTest::newRow("connection") << QStringLiteral("connection") << false;
        QTest::newRow("new operator") << QStringLiteral("new operator") << true;
        QTest::newRow("password") << QStringLiteral("password") << true;
    }
    void frames()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, onFront);
        // Answers for the program's own messages during set-up; the message rows replace it for a
        // while with the real message boxes.
        TestUi scripted(TestUi::Mode::Lenient);
        CompanyFixture c(DbKind::Sqlite);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        const QVariantMap op = c.logIn(allRights());
        MainFrame frame;
        frame.setWindowTitle(QStringLiteral("Ravelyn"));
        setMainFrame(&frame);
        frame.show();
        // A window of its own in front of the main window, as 用户管理 is.
        QWidget front(&frame, Qt::Window);
        front.setWindowTitle(QStringLiteral("用户管理"));
        front.resize(400, 300);
        front.show();
        front.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&front));
        QWidget *owner = onFront ? &front : static_cast<QWidget *>(&frame);

        // Starts as a fault, so that a dialog that never gets as far as check fails the test
        // instead of passing unseen.
        QString fault = QStringLiteral("not shown");
        const auto check = [&](QWidget *w) {
            fault = dialogFrameFault(w, owner);
            // Minimising is tried only when the frame is right; otherwise the first fault would be
            // overwritten.
            if (fault.isEmpty())
                fault = minimiseFault(w);
        };
        if (dialog.startsWith(QLatin1String("message")) || dialog == QLatin1String("question")) {
            QtUi qt;
            setUi(&qt);
            // With no active window to stand on, the box must still find the window in front and
            // not fall back to the main window.
            if (dialog == QLatin1String("message, none active"))
                QApplication::setActiveWindow(nullptr);
            // Has to be set up before the box is opened: the call that opens it returns only when
            // the box is closed, so check must run from inside that call.
            NextMessageBox next(check);
            if (dialog == QLatin1String("question"))
                qt.question(QStringLiteral("确实要删除用户吗？"), QStringLiteral("确认删除"), false);
            else
                qt.message(QStringLiteral("用户已成功删除!"), QStringLiteral("提示"), MsgIcon::Warning);
            // qt ends with this block, so the scripted one must be back in place before that.
            setUi(&scripted);
        } else if (dialog == QLatin1String("login")) {
            LoginWindow dlg(c.session(), &frame);
            // show returns at once, where exec would wait for an answer, so check can run on the
            // next line.
            dlg.show();
            check(&dlg);
        } else if (dialog == QLatin1String("connection")) {
            ConnectionWindow dlg(c.session(), c.local(), nullptr, &frame);
            dlg.show();
            check(&dlg);
        } else if (dialog == QLatin1String("new operator")) {
            Operators logic;
            NewOperatorWindow dlg(logic, {}, &front);
            dlg.show();
            check(&dlg);
        } else if (dialog == QLatin1String("password")) {
            // No owner is passed here, unlike for the new operator: the window has to find the one
            // in front itself. The QPointer turns null if the window deletes itself, which keeps
            // the delete below harmless.
            QPointer<PasswordWindow> dlg =
                PasswordWindow::openWindow(c.session(), Password::Own, op.value(QStringLiteral("yhid")));
            check(dlg);
            delete dlg.data();
        }
        // Comes before the verdict, because a failing QVERIFY2 leaves the function at once and
        // would leave the program pointing to a destroyed frame.
        setMainFrame(nullptr);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_MAIN(TstDialogFrames)
#include "tst_dialogframes.moc"
