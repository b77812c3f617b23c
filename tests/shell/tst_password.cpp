// The password dialog: the own change with its checks, the manager's reset
// from the operator window, and what the database and the copies hold after.
#include "core/forms.h"
#include "core/encrypt.h"
#include "db/sql.h"
#include "fenkclass/buttonbars.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/tfrom.h"
#include "shell/operatorswindow.h"
#include "shell/passwordwindow.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <map>
#include <memory>

using namespace rv;
using namespace rv::shell;
using namespace rv::test;

namespace {

// The operator other than ADMIN, whose password the manager's resets aim at.
const QString kW1 = QStringLiteral("W1");

// Returns the password column as stored, in its encrypted form; encrypt(text, false) turns it
// back. A missing row and an empty password both give an empty string, so a caller that must tell
// them apart needs another query.
QString storedPassword(QSqlDatabase db, const QString &code)
{
    QVariantMap row;
    sql::firstRow(db, QStringLiteral("SELECT yhmm FROM yhxxb WHERE yhbh = :c"), {{QStringLiteral("c"), code}}, &row);
    return row.value(QStringLiteral("yhmm")).toString();
}

// Gives an invalid QVariant when no operator has the code, and openDialog would then pass the key
// as absent.
QVariant keyOf(QSqlDatabase db, const QString &code)
{
    QVariantMap row;
    sql::firstRow(db, QStringLiteral("SELECT yhid FROM yhxxb WHERE yhbh = :c"), {{QStringLiteral("c"), code}}, &row);
    return row.value(QStringLiteral("yhid"));
}

// Adds an operator by code, with the name derived from it and the key left out, to be read back
// with keyOf. An empty password is stored without going through encrypt. QVERIFY leaves only this
// helper on failure; the calling test goes on.
void addOperator(QSqlDatabase db, const QString &code, const QString &password)
{
    QVERIFY(sql::run(db, QStringLiteral("INSERT INTO yhxxb (yhbh, yhmc, yhmm) VALUES (:c, :n, :m)"),
                     {{QStringLiteral("c"), code},
                      {QStringLiteral("n"), QStringLiteral("操作员") + code},
                      {QStringLiteral("m"), password.isEmpty() ? QString() : encrypt(password, true)}}));
}

// Logs the operator in on a workstation of the shared company.
void login(Session &s, const QString &code)
{
    // The row is fetched by code alone, with no password asked for. The session takes it only
    // after both checks, so a failed lookup leaves the session as it was.
    QVariantMap row;
    bool found = false;
    QVERIFY(s.sqlDialect().yhdl(s.db(), code, &row, &found, nullptr));
    QVERIFY(found);
    s.yhxxb = row;
}

// Opens the dialog by its registered form name, as the program does. Mode 2 is the operator's own
// change and needs no key; mode 1 is the reset and takes the key of the row. The result is null if
// doform returns nothing or a window of another type.
PasswordWindow *openDialog(int mode, const QVariant &yhid = {})
{
    return qobject_cast<PasswordWindow *>(doform(QStringLiteral("x_yhgl_2"), mode, yhid.isValid() ? yhid : absent()));
}

void flushDeletes()
{
    // Objects released with deleteLater normally wait for the event loop. Sending these events at
    // once lets a test check right away, through its QPointer, that a closed dialog is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Every test logs an operator in, opens the dialog, announces the message it expects, presses a
// button and then compares the database with the copies in memory. Refusals share a company for
// each engine, since they must leave it untouched; tests that may store something build their own.
class TstPassword : public QObject {
    Q_OBJECT

    // One company per engine for the refusals, which change nothing.
    std::map<int, std::unique_ptr<TestCompany>> m_companies;
    // Creates the company at the first request for an engine and adds W1 just once, so later rows
    // find the same data. A company that could not be set up is kept as well and not tried again;
    // the caller has to check ok().
    TestCompany &company(int engine)
    {
        auto &c = m_companies[engine];
        if (!c) {
            c = std::make_unique<TestCompany>(engineOf(engine));
            if (c->ok()) {
                // The workstation serves only to add the operator and ends with this block; each
                // test row connects one of its own.
                TestWorkstation w(*c);
                addOperator(w.session().db(), kW1, QStringLiteral("w1pass"));
            }
        }
        return *c;
    }

private slots:
    // Runs once before all tests. doform reaches the dialog only through this registration, which
    // the reset from the operator window needs too.
    void initTestCase() { registerForm(forms::Password, &PasswordWindow::openForm); }

    void refusals_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("message");
        // Names the widget that has the focus after the refusal; "ok" means that it stays on the
        // button just clicked.
        QTest::addColumn<QString>("focus");
        const QString incomplete = QStringLiteral("数据输入不完整,请检查!");
        const QString quote = QStringLiteral("密码含有单引号,请检查!");
        const QString underscore = QStringLiteral("密码不能以下划线开头,请检查!");
        const QString unusable = QStringLiteral("密码须为3到44个英文字母、数字或符号, 不能含有下划线,请检查!");
        const QString wrongOld = QStringLiteral("输入的旧密码不正确,请检查!");
        // mode has the meaning it has in openDialog. Reset rows leave oldText empty because the
        // old box is disabled there.
        struct Case {
            const char *name;
            int mode;
            QString oldText, newText, message, focus;
        };
        // Some inputs break two rules, and the expected message shows which check comes first.
        // "_newpw" begins with an underscore and also contains one, and gets the message about the
        // beginning; "_admin" is a wrong old password too, yet gets the same one. Lengths are
        // tried just outside the limits of 3 and 44, with "ab" and 45 characters. Three blanks
        // count as no input.
        const QList<Case> cases = {
            {"own: old empty", 2, "", "newpw1", incomplete, "ok"},
            {"own: new only blanks", 2, "admin", "   ", incomplete, "ok"},
            {"own: quote in old", 2, "ad'min", "newpw1", quote, "old"},
            {"own: quote in new", 2, "admin", "new'pw", quote, "old"},
            {"own: new begins with _", 2, "admin", "_newpw", underscore, "ok"},
            {"own: old begins with _", 2, "_admin", "newpw1", underscore, "ok"},
            {"own: new too short", 2, "admin", "ab", unusable, "new"},
            {"own: _ inside new", 2, "admin", "ab_cd", unusable, "new"},
            {"own: new of 45 characters", 2, "admin", QString(45, QLatin1Char('x')), unusable, "new"},
            {"own: new not ASCII", 2, "admin", QStringLiteral("密码abc"), unusable, "new"},
            {"own: wrong old", 2, "admln", "newpw1", wrongOld, "old"},
            {"own: old in other case", 2, "ADMIN", "newpw1", wrongOld, "old"},
            {"reset: new empty", 1, "", "", incomplete, "ok"},
            {"reset: quote in new", 1, "", "it's", quote, "new"},
            {"reset: new begins with _", 1, "", "_pw1", underscore, "ok"},
            {"reset: new too short", 1, "", "w1", unusable, "new"},
        };
        // Every case runs on both engines; the engine in the row name keeps equal cases apart in
        // the results.
        for (int engine : {int(DbKind::Sqlite), int(DbKind::PostgreSql)})
            for (const Case &c : cases)
                QTest::addRow("%s %s", engine == int(DbKind::Sqlite) ? "sqlite" : "postgresql", c.name)
                    << engine << c.mode << c.oldText << c.newText << c.message << c.focus;
    }
    // Presses OK with unacceptable input and checks that the message is right and that nothing
    // else has happened: the dialog stays open with its text, and neither the database nor the
    // session changes.
    void refusals()
    {
        QFETCH(int, engine);
        QFETCH(int, mode);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        RV_NEED_ENGINE(engineOf(engine));
        TestUi ui;
        TestCompany &c = company(engine);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        TestWorkstation w(c);
        login(w.session(), QStringLiteral("ADMIN"));
        const QString target = mode == 1 ? kW1 : QStringLiteral("ADMIN");
        const QString before = storedPassword(w.session().db(), target);
        // The session holds its own copy of the logged-in operator's row, which could change
        // without the database, so it is compared separately.
        const QVariant sessionBefore = w.session().yhxxb->value(QStringLiteral("yhmm"));

        // Only the reset passes a key. The invalid QVariant of the own change becomes absent()
        // inside openDialog.
        QPointer<PasswordWindow> dlg = openDialog(mode, mode == 1 ? keyOf(w.session().db(), kW1) : QVariant());
        QVERIFY(dlg);
        if (mode == 2)
            dlg->oldBox()->setText(oldText);
        dlg->newBox()->setText(newText);
        ui.expectMessage(message);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);

        // The whole list is compared, so a second message after the first would fail the test.
        QCOMPARE(ui.messageTexts(), QStringList{message});
        QCOMPARE(ui.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(ui.messages.last().icon, MsgIcon::Warning);
        QVERIFY(dlg && dlg->isVisible());
        QCOMPARE(dlg->newBox()->text(), newText);
        QWidget *expected = focus == QLatin1String("old") ? static_cast<QWidget *>(dlg->oldBox())
            : focus == QLatin1String("new")               ? static_cast<QWidget *>(dlg->newBox())
                                                          : static_cast<QWidget *>(dlg->okButton());
        // The dialog's own focusWidget() remembers the child that last took the focus, even when
        // the window is not the active one.
        QCOMPARE(dlg->focusWidget(), expected);
        QCOMPARE(storedPassword(w.session().db(), target), before);
        QCOMPARE(w.session().yhxxb->value(QStringLiteral("yhmm")), sessionBefore);
        // A refused dialog stays open, and the next row's doform call would bring this one forward
        // instead of making a new one.
        delete dlg.data();
    }

    void ownChangeTwice_data() { addEngineColumn(); }
    // Changes the password twice in one session, so that the second change has to be checked
    // against the result of the first and not against the password used at login.
    void ownChangeTwice()
    {
        TestUi ui;
        RV_COMPANY(w);
        QVERIFY(!w.logInAs(QStringLiteral("ADMIN")).isEmpty());

        QPointer<PasswordWindow> dlg = openDialog(2);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("修改密码"));
        QCOMPARE(dlg->windowModality(), Qt::ApplicationModal);
        QVERIFY(!(dlg->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dlg->codeBox()->text(), QStringLiteral("ADMIN"));
        QVERIFY(!dlg->codeBox()->isEnabled());
        QVERIFY(dlg->oldBox()->isEnabled());
        QVERIFY(dlg->oldBox()->text().isEmpty());
        QCOMPARE(dlg->oldBox()->echoMode(), QLineEdit::Password);
        QCOMPARE(dlg->newBox()->echoMode(), QLineEdit::Password);
        QCOMPARE(dlg->okButton()->text(), QStringLiteral("确定(&O)"));
        QCOMPARE(dlg->cancelButton()->text(), QStringLiteral("取消(&C)"));
        // A second call brings the open dialog to the front.
        QCOMPARE(openDialog(2), dlg.data());

        QTest::keyClicks(dlg->oldBox(), QStringLiteral("admin"));
        ui.expectMessage(QStringLiteral("密码已成功修改!\n\n请记住新密码!"));
        QTest::keyClicks(dlg->newBox(), QStringLiteral("Neu-pass1"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        QCOMPARE(ui.messageTexts(), QStringList{QStringLiteral("密码已成功修改!\n\n请记住新密码!")});
        QCOMPARE(ui.messages.last().title, QStringLiteral("完成"));
        QCOMPARE(ui.messages.last().icon, MsgIcon::Information);
        // The dialog closes itself after success, but the object goes only when its deferred
        // deletion is carried out.
        flushDeletes();
        QVERIFY(!dlg);
        const QString stored = storedPassword(w.session().db(), QStringLiteral("ADMIN"));
        // Decrypting the stored text shows both that the new password was saved and that it was
        // saved encrypted.
        QCOMPARE(encrypt(stored, false), QStringLiteral("Neu-pass1"));
        // The session's copy must carry the same encrypted text as the database.
        QCOMPARE(w.session().yhxxb->value(QStringLiteral("yhmm")).toString(), stored);

        // The first password no longer passes as the old one; the new one does,
        // blanks around it aside.
        ui.clear();
        dlg = openDialog(2);
        QVERIFY(dlg);
        dlg->oldBox()->setText(QStringLiteral("admin"));
        ui.expectMessage(QStringLiteral("输入的旧密码不正确,请检查!"));
        dlg->newBox()->setText(QStringLiteral("third-pw"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        QCOMPARE(ui.messageTexts(), QStringList{QStringLiteral("输入的旧密码不正确,请检查!")});
        QCOMPARE(storedPassword(w.session().db(), QStringLiteral("ADMIN")), stored);
        // The refused dialog is still open and its new box still holds "third-pw", so only the old
        // password has to be entered again.
        ui.expectMessage(QStringLiteral("密码已成功修改!\n\n请记住新密码!"));
        // The two blanks before and the one after are stripped before the comparison.
        dlg->oldBox()->setText(QStringLiteral("  Neu-pass1 "));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        // Two messages have been recorded since the clear, the refusal and this one, hence last().
        QCOMPARE(ui.messages.last().title, QStringLiteral("完成"));
        flushDeletes();
        QVERIFY(!dlg);
        QCOMPARE(encrypt(storedPassword(w.session().db(), QStringLiteral("ADMIN")), false), QStringLiteral("third-pw"));
    }

    // Both boxes hold input that OK would accept, so only Escape can be the reason that the
    // password stays. The dialog must go without any message.
    void escapeLeavesPassword()
    {
        TestUi ui;
        CompanyFixture w(DbKind::Sqlite);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        QVERIFY(!w.logInAs(QStringLiteral("ADMIN")).isEmpty());
        const QString before = storedPassword(w.session().db(), QStringLiteral("ADMIN"));
        QPointer<PasswordWindow> dlg = openDialog(2);
        QVERIFY(dlg);
        dlg->oldBox()->setText(QStringLiteral("admin"));
        dlg->newBox()->setText(QStringLiteral("other-pw"));
        QTest::keyClick(dlg->newBox(), Qt::Key_Escape);
        flushDeletes();
        QVERIFY(!dlg);
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(storedPassword(w.session().db(), QStringLiteral("ADMIN")), before);
    }

    // The manager's reset from the operator window: stored at once, kept by the
    // working copy, not undone by the window's cancel.
    void resetFromOperatorWindow_data()
    {
        // Three targets: an operator with a password, one with none, and the manager's own row,
        // the only one whose reset has to reach the session as well.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("target");
        for (int engine : {int(DbKind::Sqlite), int(DbKind::PostgreSql)}) {
            const char *e = engine == int(DbKind::Sqlite) ? "sqlite" : "postgresql";
            QTest::addRow("%s other operator", e) << engine << QStringLiteral("W1");
            QTest::addRow("%s operator without password", e) << engine << QStringLiteral("W2");
            QTest::addRow("%s own row", e) << engine << QStringLiteral("ADMIN");
        }
    }
    // Follows one reset through all the places that hold the password: the dialog stores it in the
    // database, the operator window's working copy takes it over, and the session changes only
    // when the row is the manager's own. The window's cancel then has to leave the new value in
    // place.
    void resetFromOperatorWindow()
    {
        QFETCH(int, engine);
        QFETCH(QString, target);
        RV_NEED_ENGINE(engineOf(engine));
        TestUi ui;
        CompanyFixture w(engineOf(engine));
        QVERIFY2(w.ok(), qPrintable(w.error()));
        QSqlDatabase db = w.session().db();
        addOperator(db, QStringLiteral("W1"), QStringLiteral("w1pass"));
        addOperator(db, QStringLiteral("W2"), QString());
        QVERIFY(!w.logInAs(QStringLiteral("ADMIN")).isEmpty());
        // Kept for the rows that reset someone else, where the session's copy must stay as it was.
        const QString adminBefore = w.session().yhxxb->value(QStringLiteral("yhmm")).toString();
        const QString before = storedPassword(db, target);

        QPointer<OperatorsWindow> win = tfrom::openNew(new OperatorsWindow);
        QVERIFY(win);
        // The row is searched by code because the order of the working copy is not assumed; if the
        // code is missing, -1 fails the check below.
        int row = -1;
        for (int r = 0; r < win->logic().copy().rows(); ++r)
            if (win->logic().copy().value(r, QStringLiteral("yhbh")).toString() == target)
                row = r;
        QVERIFY(row >= 0);
        // The reset button acts on the current row, so the row has to be chosen before the click.
        win->makeCurrent(row);
        QTest::mouseClick(win->resetButton(), Qt::LeftButton);
        // The button opens the dialog itself, so the test picks it up by its window name.
        QPointer<PasswordWindow> dlg = qobject_cast<PasswordWindow *>(findWindow(QStringLiteral("x_yhgl_2")));
        QVERIFY(dlg);
        QCOMPARE(dlg->codeBox()->text(), target);
        QVERIFY(!dlg->codeBox()->isEnabled());
        QVERIFY(!dlg->oldBox()->isEnabled());
        // In reset mode the old box is filled from the row and locked; for W2 it is empty.
        QCOMPARE(dlg->oldBox()->text(), before);

        ui.expectMessage(QStringLiteral("密码已成功修改!\n\n请记住新密码!"));
        QTest::keyClicks(dlg->newBox(), QStringLiteral("reset-99"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        QCOMPARE(ui.messageTexts(), QStringList{QStringLiteral("密码已成功修改!\n\n请记住新密码!")});
        flushDeletes();
        QVERIFY(!dlg);
        const QString stored = storedPassword(db, target);
        QCOMPARE(encrypt(stored, false), QStringLiteral("reset-99"));
        // The window stayed open during the reset. With the old text left in its copy, the grid
        // and the database would disagree.
        QCOMPARE(win->logic().copy().value(row, QStringLiteral("yhmm")).toString(), stored);
        QCOMPARE(w.session().yhxxb->value(QStringLiteral("yhmm")).toString(),
                 target == QLatin1String("ADMIN") ? stored : adminBefore);

        // The window's cancel refills from the database: the reset stays.
        ui.expectQuestion(QStringLiteral("确实要取消刚才的更改吗？"), true);
        QTest::mouseClick(win->bar()->Command3, Qt::LeftButton);
        QTest::mouseClick(win->bar()->Command5, Qt::LeftButton);
        QCOMPARE(storedPassword(db, target), stored);
        // After the refill the copy comes from the database again, so the new text here shows that
        // the reset did not exist in memory only.
        QCOMPARE(win->logic().copy().value(row, QStringLiteral("yhmm")).toString(), stored);
        // Closed and deleted while the fixture that owns the session is still there.
        win->close();
        flushDeletes();
    }

    // A reset whose row is gone, or that has no key, stores nothing and says so.
    void resetWithoutRow_data()
    {
        // true deletes the operator's row while the dialog is open; false opens the dialog with a
        // key that matches no row.
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("deletedBehind");
        for (int engine : {int(DbKind::Sqlite), int(DbKind::PostgreSql)}) {
            const char *e = engine == int(DbKind::Sqlite) ? "sqlite" : "postgresql";
            QTest::addRow("%s row deleted meanwhile", e) << engine << true;
            QTest::addRow("%s no key", e) << engine << false;
        }
    }
    // Both rows lead to an update that finds no row. That is not an error for the database, so the
    // dialog has to notice it and report that the password was not changed.
    void resetWithoutRow()
    {
        QFETCH(int, engine);
        QFETCH(bool, deletedBehind);
        RV_NEED_ENGINE(engineOf(engine));
        TestUi ui;
        CompanyFixture w(engineOf(engine));
        QVERIFY2(w.ok(), qPrintable(w.error()));
        QSqlDatabase db = w.session().db();
        addOperator(db, kW1, QStringLiteral("w1pass"));
        QVERIFY(!w.logInAs(QStringLiteral("ADMIN")).isEmpty());
        // The 0 is a valid QVariant, so openDialog passes it on as a key and does not replace it
        // by absent().
        const QVariant key = deletedBehind ? keyOf(db, kW1) : QVariant(0);
        QPointer<PasswordWindow> dlg = openDialog(1, key);
        QVERIFY(dlg);
        // For a deleted row the code is still shown, because the dialog opened before the
        // deletion; for key 0 there is no row to take a code from.
        QCOMPARE(dlg->codeBox()->text(), deletedBehind ? kW1 : QString());
        if (deletedBehind)
            QVERIFY(sql::run(db, QStringLiteral("DELETE FROM yhxxb WHERE yhid = :k"), {{QStringLiteral("k"), key}}));
        ui.expectMessage(QStringLiteral("更新数据失败,密码未修改!"));
        dlg->newBox()->setText(QStringLiteral("reset-99"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        QCOMPARE(ui.messageTexts(), QStringList{QStringLiteral("更新数据失败,密码未修改!")});
        QVERIFY(dlg && dlg->isVisible());
        // Searches all operators for the encrypted new password, so a reset that had landed on
        // some other row would be found too.
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM yhxxb WHERE yhmm = :m"),
                           {{QStringLiteral("m"), encrypt(QStringLiteral("reset-99"), true)}}),
                 0);
        // The failed reset leaves the dialog open, so it is removed here, before the fixture goes.
        delete dlg.data();
    }
};

// The generated moc file has to follow in this source, since the Q_OBJECT class is declared here
// and not in a header.
QTEST_MAIN(TstPassword)
#include "tst_password.moc"
