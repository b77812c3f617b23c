// The operator window and the company record window driven headless.
#include "db/sql.h"
#include "fenkclass/buttonbars.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "masterdata/companyrecordwindow.h"
#include "fenkclass/tiles.h"
#include "shell/operatorswindow.h"
#include "shell/panelwindow.h"
#include "support/companyfixture.h"
#include "support/shots.h"
#include "support/testui.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using namespace rv;
using namespace rv::shell;
using namespace rv::test;

// Drives the real windows with simulated clicks and keys, then checks both the widgets and the
// stored rows. A TestUi stands in for the user at message boxes: a test announces the message or
// question it expects, triggers it, and compares what was collected.
class TstOperatorsWindow : public QObject {
    Q_OBJECT
private slots:
    void addOperatorWithRights_data() { addEngineColumn(); }
    void addOperatorWithRights()
    {
        TestUi ui;
        RV_COMPANY(w);
        // Set before the window is created. With chd at 0 the section 出库管理 is expected to be
        // hidden below.
        w.session().sys_option.insert(QStringLiteral("chd"), 0);
        auto *win = tfrom::openNew(new OperatorsWindow);
        QVERIFY(win);
        // The window state may change only after events are processed, so this polls instead of
        // checking once.
        QTRY_VERIFY(win->isMaximized());
        QCOMPARE(win->countLabel()->text(), QStringLiteral("共找到 1 条记录"));
        QVERIFY(!win->rightBox(QStringLiteral("a1"))->isEnabled());
        QVERIFY(win->section(QStringLiteral("出库管理"))->isHidden());

        // The new-operator dialog, driven through its boxes.
        win->runNewDialog = [&](Operators &logic) {
            // The dialog works on the window's own Operators object, so an accepted operator lands
            // in the copy that the window shows. The list holds the codes already taken.
            NewOperatorWindow dlg(logic, {QStringLiteral("ADMIN")});
            QTest::keyClicks(dlg.codeBox(), QStringLiteral("w2"));
            dlg.nameBox()->setText(QStringLiteral("王二"));
            dlg.passwordBox()->setText(QStringLiteral("pw2x"));
            QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
            // The dialog is never run with exec(); the click alone sets its result, which is
            // handed to the window as 1 for accepted and 0 otherwise.
            return dlg.result() == QDialog::Accepted ? 1 : 0;
        };
        // ADMIN's full row is kept for comparison after the save. A right written to the wrong row
        // would show up as a difference there.
        QVariantMap adminBefore;
        QVERIFY(sql::firstRow(w.session().db(), QStringLiteral("SELECT * FROM yhxxb WHERE yhbh = 'ADMIN'"), {},
                              &adminBefore));
        // This click runs the hook above. The unsaved operator must then enable Command4, which
        // saves, and disable Command2, which deletes.
        QTest::mouseClick(win->bar()->Command1, Qt::LeftButton);
        QVERIFY(win->bar()->Command4->isEnabled());
        QVERIFY(!win->bar()->Command2->isEnabled());
        // The new operator is the current row: the rights ticked next are its own.
        QCOMPARE(win->currentRow(), win->logic().copy().rows() - 1);
        // Ticking the group b2 must tick its sub-right b21 and make it available. b21 itself is
        // never clicked.
        win->rightBox(QStringLiteral("b2"))->click();
        win->rightBox(QStringLiteral("a1"))->click();
        QVERIFY(win->rightBox(QStringLiteral("b21"))->isChecked());
        QVERIFY(win->rightBox(QStringLiteral("b21"))->isEnabled());
        // A successful save shows no message; its signs are the disabled Command4 and the count
        // going from 1 to 2.
        QTest::mouseClick(win->bar()->Command4, Qt::LeftButton);
        QVERIFY(ui.messages.isEmpty());
        QVERIFY(!win->bar()->Command4->isEnabled());
        QCOMPARE(win->countLabel()->text(), QStringLiteral("共找到 2 条记录"));
        QVariantMap adminAfter;
        QVERIFY(sql::firstRow(w.session().db(), QStringLiteral("SELECT * FROM yhxxb WHERE yhbh = 'ADMIN'"), {},
                              &adminAfter));
        QCOMPARE(adminAfter, adminBefore);
        win->resize(1000, 700);
        shot(win, QStringLiteral("x_yhgl"));

        // A new session logs in as that operator and carries its rights.
        QVariantMap row;
        bool found = false;
        QVERIFY(w.session().sqlDialect().yhdl(w.session().db(), QStringLiteral("W2"), &row, &found, nullptr));
        QVERIFY(found);
        QCOMPARE(row.value(QStringLiteral("yhmc")).toString(), QStringLiteral("王二"));
        QCOMPARE(row.value(QStringLiteral("a1")).toInt(), 1);
        // b23 was never clicked either, so its 1 comes from ticking the group b2.
        QCOMPARE(row.value(QStringLiteral("b23")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("a2")).toInt(), 0);
        // Logged in as W2, the panel's tiles follow those rights.
        const std::optional<QVariantMap> admin = w.session().yhxxb;
        // The panel is opened after this swap so that its tiles are judged by W2's rights, a1 and
        // the b2 group. The saved value goes back into the session once the panel is deleted.
        w.session().yhxxb = row;
        auto *panel = qobject_cast<rv::shell::PanelWindow *>(rv::shell::PanelWindow::openForm());
        QVERIFY(panel);
        QVERIFY(panel->tile(QStringLiteral("客户信息"))->isEnabled());
        QVERIFY(!panel->tile(QStringLiteral("染料信息"))->isEnabled());
        QVERIFY(panel->tile(QStringLiteral("工艺单管理"))->isEnabled());
        QVERIFY(!panel->tile(QStringLiteral("配方管理"))->isEnabled());
        delete panel;
        w.session().yhxxb = admin;

        // Quick find, then ADMIN cannot be deleted.
        QTest::keyClicks(win->findBox(), QStringLiteral("adm"));
        // Two operators exist, and "adm" typed in lower case leaves only ADMIN.
        QCOMPARE(win->countLabel()->text(), QStringLiteral("共找到 1 条记录"));
        // Expected messages are announced before the click, since the message comes up while the
        // click is being handled.
        ui.expectMessage(QStringLiteral("不能删除管理员！"));
        QTest::mouseClick(win->bar()->Command2, Qt::LeftButton);
        QCOMPARE(ui.messages.last().text, QStringLiteral("不能删除管理员！"));
        win->findBox()->clear();
        // No operator matches, so no row is left to act on and Command3 asks for a selection.
        QTest::keyClicks(win->findBox(), QStringLiteral("nobody"));
        ui.expectMessage(QStringLiteral("请先在左边表格内选择一行记录!"));
        QTest::mouseClick(win->bar()->Command3, Qt::LeftButton);
        QCOMPARE(ui.messages.last().text, QStringLiteral("请先在左边表格内选择一行记录!"));

        // Delete W2 after the question.
        win->findBox()->clear();
        // The filter leaves W2 as the row that the deletion acts on.
        QTest::keyClicks(win->findBox(), QStringLiteral("w2"));
        // The second argument answers the question with yes; the success message follows only
        // after that answer.
        ui.expectQuestion(QStringLiteral("用户编号:W2\n\n确实要删除用户吗？"), true);
        ui.expectMessage(QStringLiteral("用户已成功删除!"));
        QTest::mouseClick(win->bar()->Command2, Qt::LeftButton);
        QCOMPARE(ui.questions.last().title, QStringLiteral("确认删除"));
        QCOMPARE(ui.messages.last().text, QStringLiteral("用户已成功删除!"));
        QCOMPARE(scalarInt(w.session().db(), QStringLiteral("SELECT COUNT(*) FROM yhxxb")), 1);
        win->close();
    }

    // 新增用户 by keys alone: Enter goes on from the code and the name, and
    // accepts in the password box.
    void newOperatorByKeys()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        Operators logic;
        const Outcome filled = logic.fill();
        QVERIFY2(filled.ok, qPrintable(filled.text));
        // The count before the addition is also the index of the appended operator.
        const int before = logic.copy().rows();
        NewOperatorWindow dlg(logic, {QStringLiteral("ADMIN")});
        dlg.show();
        dlg.activateWindow();
        // Keys are sent to the widget that has the focus, so the dialog must be active before any
        // typing.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // The focus widget is asked for again before each text, so the name and the password reach
        // their boxes only if Enter has moved the focus on. The third Enter accepts the dialog.
        for (const QString &typed : {QStringLiteral("w3"), QStringLiteral("Wang San"), QStringLiteral("pw3x")}) {
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(logic.copy().rows(), before + 1);
        // The code typed as "w3" is held in upper case, while the name below keeps its mixed case.
        QCOMPARE(logic.copy().value(before, QStringLiteral("yhbh")).toString(), QStringLiteral("W3"));
        QCOMPARE(logic.copy().value(before, QStringLiteral("yhmc")).toString(), QStringLiteral("Wang San"));
        QVERIFY(ui.messages.isEmpty());
    }

    void companyRecordSaves()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        auto *win = tfrom::openNew(new masterdata::CompanyRecordWindow);
        QVERIFY(win);
        QCOMPARE(win->windowTitle(), QStringLiteral("本公司资料"));
        QCOMPARE(win->box(QStringLiteral("gsmc"))->text(), QStringLiteral("本公司"));
        win->box(QStringLiteral("gsmc"))->setText(QStringLiteral("Hua染整 co"));
        // Typed key by key, as a user would, so that the box's length limit applies: of 120 digits
        // 100 remain.
        QTest::keyClicks(win->box(QStringLiteral("dh")), QString(120, QLatin1Char('1')));
        QCOMPARE(win->box(QStringLiteral("dh"))->text().size(), 100);
        // The line break has to survive the way into the bz column and back.
        win->remarkBox()->setPlainText(QStringLiteral("第一行\n第二行"));
        shot(win, QStringLiteral("bgsxx"));
        QTest::mouseClick(win->saveButton(), Qt::LeftButton);
        QVariantMap row;
        QVERIFY(sql::firstRow(w.session().db(), QStringLiteral("SELECT gsmc, dh, bz FROM bgsxxb"), {}, &row));
        QCOMPARE(row.value(QStringLiteral("gsmc")).toString(), QStringLiteral("Hua染整 co"));
        // The column takes all 100 characters that the box allows.
        QCOMPARE(row.value(QStringLiteral("dh")).toString().size(), 100);
        QCOMPARE(row.value(QStringLiteral("bz")).toString(), QStringLiteral("第一行\n第二行"));
        QVERIFY(ui.messages.isEmpty());

        // Cancel drops the changes.
        auto *again = tfrom::openNew(new masterdata::CompanyRecordWindow);
        // The new contact name exists only in the box until a save, so after Cancel no row may
        // contain it.
        again->box(QStringLiteral("lxr"))->setText(QStringLiteral("李"));
        QTest::mouseClick(again->cancelButton(), Qt::LeftButton);
        QCOMPARE(scalarInt(w.session().db(), QStringLiteral("SELECT COUNT(*) FROM bgsxxb WHERE lxr = '李'")), 0);
    }
};

QTEST_MAIN(TstOperatorsWindow)
#include "tst_operatorswindow.moc"
