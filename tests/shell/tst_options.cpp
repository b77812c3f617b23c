// The options window on both engines: its two fields saved, the counters
// never written, the settings copy read again, the ways out.
#include "core/forms.h"
#include "db/settingsrow.h"
#include "db/sql.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "shell/optionswindow.h"
#include "shell/shell.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace rv;
using namespace rv::shell;
using namespace rv::test;

namespace {

// A company fixture with a TestUi and the options window registered, plus helpers to open the
// window and to look at the settings row from outside the session.
struct Rig : CompanyFixture {
    TestUi ui;
    explicit Rig(DbKind kind)
        : CompanyFixture(kind)
    {
        // Loads the settings row into session().dnbhb, the copy that the tests later compare with
        // the table.
        readDnbhb(ws.session(), nullptr);
        // A fixed date far in the past shows whether reading the settings again after a save
        // replaces the start-up date.
        ws.session().p_today = QDate(2001, 2, 3);
        registerForm(forms::Options, &OptionsWindow::openForm);
    }
    // A connection of its own, apart from the session's. Writes through it play another
    // workstation, and reads show what is in the table instead of the session's copy.
    QSqlDatabase other() { return company.open(QStringLiteral("other")); }
    // The settings row as "a1 a2 a3 a4 gydbh jxdbh fzdbh chdbh".
    QString row()
    {
        // Without a settings row the map stays empty and the result is just the seven separating
        // blanks.
        QVariantMap r;
        sql::firstRow(other(), QStringLiteral("SELECT * FROM dnbhb"), {}, &r);
        QStringList out;
        for (const char *f : {"a1", "a2", "a3", "a4", "gydbh", "jxdbh", "fzdbh", "chdbh"})
            out << r.value(QString::fromLatin1(f)).toString();
        return out.join(QLatin1Char(' '));
    }
    // Opens the window through doform(), the program's own way in. Returns null when doform()
    // yields no options window or the window is not exposed in time; missingRow relies on the
    // first case.
    OptionsWindow *open()
    {
        auto *w = qobject_cast<OptionsWindow *>(doform(QStringLiteral("set")));
        if (w && !QTest::qWaitForWindowExposed(w))
            return nullptr;
        return w;
    }
};

} // namespace

// Each test opens the options window through Rig, acts on it by mouse or keys, and compares the
// settings row as a whole, so that a change to a column the window does not own is noticed.
class TstOptions : public QObject {
    Q_OBJECT
private slots:
    void saveWritesOnlyItsFields_data() { addEngineColumn(); }
    void saveWritesOnlyItsFields()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Rig rig(engineOf(engine));
        QVERIFY2(rig.ok(), qPrintable(rig.company.error() + rig.ws.error()));
        // a1 and a4 have no box in this window. They change after Rig has loaded the session's
        // copy, so a save that wrote the whole copy back would lose the 7 and the 9.
        QVERIFY(sql::run(rig.other(), QStringLiteral("UPDATE dnbhb SET a1 = 7, a4 = 9")));
        OptionsWindow *w = rig.open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("系统设置"));
        QCOMPARE(doform(QStringLiteral("SET")), w); // brought to the front, not opened twice
        QVERIFY(!w->piecesBox()->isChecked());
        QCOMPARE(w->piecesBox()->text(), QStringLiteral("将工艺单的\"匹数\"显示为\"件数\""));
        QTest::mouseClick(w->piecesBox(), Qt::LeftButton);
        // Another workstation numbers sheets meanwhile.
        QVERIFY(sql::run(rig.other(), QStringLiteral("UPDATE dnbhb SET gydbh = '41', jxdbh = '7', fzdbh = '12', "
                                                     "chdbh = '3'")));
        // The guard turns null when the window is deleted. That may happen only after further
        // events, hence the polling check below.
        QPointer<OptionsWindow> guard(w);
        rig.ui.expectMessage(QStringLiteral("数据已成功保存!"));
        QTest::mouseClick(w->okButton(), Qt::LeftButton);
        QVERIFY(rig.ui.verifyMet());
        QCOMPARE(rig.ui.messages[0].title, QStringLiteral("完成"));
        QCOMPARE(rig.ui.messages[0].icon, MsgIcon::Information);
        QTRY_VERIFY(!guard);
        // In the order of row(): a1 = 7 and a4 = 9 are untouched, a2 = 0 and a3 = 1 come from the
        // two boxes, and the counters 41, 7, 12 and 3 are those written by the other connection.
        QCOMPARE(rig.row(), QStringLiteral("7 0 1 9 41 7 12 3"));
        // The program-wide copy is read again; the date of start-up stays.
        const Session &s = rig.ws.session();
        QCOMPARE(s.dnbhb.value(QStringLiteral("a3")).toInt(), 1);
        // 41 was written only through the other connection, so finding it here proves that the
        // copy was read from the table again.
        QCOMPARE(s.dnbhb.value(QStringLiteral("gydbh")).toString(), QStringLiteral("41"));
        QCOMPARE(s.p_today, QDate(2001, 2, 3));

        // Saving again unchanged writes the same values back.
        rig.ui.clear();
        w = rig.open();
        QVERIFY(w && w->piecesBox()->isChecked() && !w->remarkBox()->isChecked());
        rig.ui.expectMessage(QStringLiteral("数据已成功保存!"));
        // A save that changes no value still counts as a success; only a missing row is a failure,
        // as missingRow shows.
        QTest::mouseClick(w->okButton(), Qt::LeftButton);
        QVERIFY(rig.ui.verifyMet());
        QCOMPARE(rig.row(), QStringLiteral("7 0 1 9 41 7 12 3"));
    }

    void cancelAndCloseWriteNothing()
    {
        Rig rig(DbKind::Sqlite);
        QVERIFY(rig.ok());
        const QString before = rig.row();
        for (bool byClose : {false, true}) {
            OptionsWindow *w = rig.open();
            QVERIFY(w);
            QPointer<OptionsWindow> guard(w);
            // The box is ticked first so that there is a change to discard.
            QTest::mouseClick(w->remarkBox(), Qt::LeftButton);
            QVERIFY(w->remarkBox()->isChecked());
            if (byClose)
                w->close();
            else
                QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
            // The old window must be gone before the next round. Otherwise doform() would bring it
            // to the front with its box still ticked, and the next click would untick it.
            QTRY_VERIFY(!guard);
        }
        QCOMPARE(rig.row(), before);
        QVERIFY(rig.ui.messages.isEmpty());
    }

    // By keys alone: Space ticks the box with the focus, Esc closes without
    // saving, Enter saves.
    void keysAlone()
    {
        Rig rig(DbKind::Sqlite);
        QVERIFY(rig.ok());
        const QString before = rig.row();
        // Escape comes first because it leaves the row equal to before. After Enter the row
        // differs for good, and the comparison for Escape could no longer hold.
        for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
            OptionsWindow *w = rig.open();
            QVERIFY(w);
            QPointer<OptionsWindow> guard(w);
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->piecesBox()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(w->piecesBox()->isChecked());
            if (key == Qt::Key_Return)
                rig.ui.expectMessage(QStringLiteral("数据已成功保存!"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QTRY_VERIFY(!guard);
            // Both sides are true for Escape, where the row is unchanged, and both are false for
            // Enter, where a3 has changed.
            QCOMPARE(rig.row() == before, key == Qt::Key_Escape);
        }
        // Index 2 is the third field of row(), which is a3.
        QCOMPARE(rig.row().section(QLatin1Char(' '), 2, 2), QStringLiteral("1"));
    }

    void missingRow_data() { addEngineColumn(); }
    void missingRow()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Rig rig(engineOf(engine));
        QVERIFY(rig.ok());
        const QVariantMap copy = rig.ws.session().dnbhb;
        OptionsWindow *w = rig.open();
        QVERIFY(w);
        QTest::mouseClick(w->remarkBox(), Qt::LeftButton);
        // The row disappears while the window is open, so the save has a choice to write but
        // nothing to update.
        QVERIFY(sql::run(rig.other(), QStringLiteral("DELETE FROM dnbhb")));
        // An update that finds no row is no save: the window keeps the choice.
        rig.ui.expectMessage(QStringLiteral("数据保存失败!"));
        QTest::mouseClick(w->okButton(), Qt::LeftButton);
        QVERIFY(rig.ui.verifyMet());
        QCOMPARE(rig.ui.messages[0].title, QStringLiteral("提示"));
        QVERIFY(w->isVisible());
        QVERIFY(w->remarkBox()->isChecked());
        // A failed save must leave the program-wide copy as it was.
        QCOMPARE(rig.ws.session().dnbhb, copy);
        QPointer<OptionsWindow> guard(w);
        w->close();
        QTRY_VERIFY(!guard);

        // Without the row the window does not open, and says why.
        rig.ui.expectMessage(QStringLiteral("读取系统设置失败!\n表 dnbhb 中没有记录"));
        QVERIFY(!rig.open());
        // Neither the failed save nor the refused opening puts a new row into the table.
        QCOMPARE(scalarInt(rig.other(), QStringLiteral("SELECT COUNT(*) FROM dnbhb")), 0);
    }
};

QTEST_MAIN(TstOptions)
#include "tst_options.moc"
