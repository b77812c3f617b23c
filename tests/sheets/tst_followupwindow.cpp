// The follow-up sheet editor's window driven headless: a dosing sheet under
// a parent found by part of its number, printed on save to the CUPS PDF
// queue; the same sheet edited; a repair sheet typed in by keyboard; the Tab
// chain and a dosing sheet issued by keys alone.
#include "core/forms.h"
#include "fenkclass/doform.h"
#include "fenkclass/inputtext.h"
#include "masterdata/mdtest.h"
#include "report/printers.h"
#include "report/report.h"
#include "sheets/followupsheetwindow.h"
#include "sheets/printrows.h"
#include "sheetfixture.h"
#include "sheetpdf.h"
#include "support/cupspdf.h"
#include "support/daysaround.h"
#include "support/focuschain.h"
#include "support/testui.h"

#include <QCompleter>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace rv;
using namespace rv::sheets;
using namespace sheettest;
using mdtest::click;
using mdtest::runModal;
using mdtest::typeInto;

namespace {

// Selecting the old text first makes the typed text replace it, so a box holding 30 ends with 40
// and not 3040. Return then makes the line edit emit editingFinished, which stands for the user
// leaving the box. The recomputing and look-ups the tests check hang on that last step.
void typeAndLeave(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    typeInto(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// A repair sheet on R100, weight 20, not printed on save.
void startRepair(FollowUpSheetWindow *w)
{
    // The print option is cleared before anything else, so a later save sends nothing to a
    // printer. The kind must be chosen before the sheet data is typed: the "sh" box is disabled
    // while the window is in its first state, a new dosing sheet.
    w->findChild<QCheckBox *>("printOnSave")->setChecked(false);
    QTest::mouseClick(w->kindButton(2), Qt::LeftButton);
    typeAndLeave(w->box("sh"), "r100");
    typeAndLeave(w->box("zl"), "20");
}

// Reads the displayed text from the grid's model, with row and column counted from 0. Column 0
// holds the material's code and column 5 the computed amount. An invalid index yields an empty
// string, so a missing row shows up as a failed comparison and not as a crash.
QString cell(FollowUpSheetWindow *w, int row, int column)
{
    return w->dyeGrid()->model()->index(row, column).data().toString();
}

// Runs the script on a new editor's window, shown active, over the company
// with the master data and the parent sheet, ADMIN logged in; nothing is told.
void onNewEditor(rv::test::CompanyFixture &d, const std::function<void(FollowUpSheetWindow *)> &script)
{
    // The data and the login come first, because the editor is built and used on top of them. A
    // failed QVERIFY or QCOMPARE inside a script returns from that lambda alone. The test is then
    // marked failed, but the code after runModal still runs.
    seedMasterData(d.db());
    seedParent(d.db());
    logIn(d);
    rv::test::TestUi ui;
    auto *w = new FollowUpSheetWindow(0);
    runModal(w, [&] {
        QVERIFY(rv::test::activate(w));
        script(w);
    });
    QCOMPARE(ui.messageTexts(), QStringList());
}

// Hidden windows are listed among the top-level widgets too, so visibility is tested as well as
// type. That lets an editor that was closed but not yet deleted count as gone, which editDosing
// relies on after its save. Returns null when no editor is showing.
FollowUpSheetWindow *findEditor()
{
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *w = qobject_cast<FollowUpSheetWindow *>(t); w && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

// Each test opens its own company, drives the window from a lambda while it runs modally, and then
// reads the stored rows back once the window has closed. Tests with an engine column run once for
// each engine listed there. The printer system and the report search path belong to the whole
// process and not to one test's company.
class FollowUpWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Registration is what lets doform find the editor by name. editDosing depends on it; the
    // other tests construct the window themselves.
    void initTestCase() { registerForm(forms::FollowUpSheet, &FollowUpSheetWindow::openForm); }

    void dosingPrinted()
    {
        // Without the PDF queue on this machine the test is skipped with the reason, before any
        // global printing state is changed.
        const QString missing = rv::test::cupsPdfQueueMissing();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        report::CupsPrinterSystem cups;
        report::setPrinterSystem(&cups);
        rv::test::CompanyFixture d(DbKind::Sqlite);
        QVERIFY(d.ok());
        seedMasterData(d.db());
        seedParent(d.db());
        logIn(d);
        rv::test::TestUi ui;
        // Printing on save takes its target from the local settings, so the queue is entered there
        // before the editor is opened.
        d.ws.local().updatePrtset({{QStringLiteral("打印机名称"), rv::test::kCupsPdfQueue}});
        // The job carries the layout's title: a copy of gyd titled by a marker.
        const QString marker = QStringLiteral("RVW15JLD%1").arg(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(rv::test::installLayoutTitled(d.ws.workdir(), QStringLiteral("gyd"), marker));
        // The search path is global to the process. The old one is kept for restoring at the end,
        // and the company's work directory is put in force so that the retitled layout is the one
        // printed.
        const QStringList searchPath = report::searchPath();
        report::setSearchPath(report::defaultSearchPath(d.ws.workdir()));
        // The snapshot has to be taken before the save, since the wait below uses it to tell a
        // newly arrived file from those already present.
        const QSet<QString> before = rv::test::cupsPdfFiles();

        auto *w = new FollowUpSheetWindow(0);
        runModal(w, [&] {
            QCOMPARE(w->windowTitle(), u8(" 新增加料单"));
            QCOMPARE(w->findChild<QLabel *>("title")->text(), u8("新增加料单"));
            QCOMPARE(w->findChild<QLabel *>("number")->text(), u8("新单"));
            // A new window starts as a dosing sheet with printing on. Weight and "sh" stay
            // disabled because a dosing sheet gets them from its parent, which has not been found
            // yet.
            QVERIFY(w->kindButton(1)->isChecked());
            QVERIFY(w->findChild<QCheckBox *>("printOnSave")->isChecked());
            QVERIFY(!w->box("zl")->isEnabled() && !w->box("sh")->isEnabled());
            // Part of the number is enough: on leaving, the box is completed to the full number
            // and the parent's values are copied in. The amount of 450 for weight 30 means 15 for
            // each unit of weight.
            typeAndLeave(w->parentBox(), "3005");
            QCOMPARE(w->parentBox()->text(), kParent);
            QCOMPARE(w->findChild<QLabel *>("number")->text(), kParent);
            QCOMPARE(w->box("sh")->text(), u8("R100"));
            QCOMPARE(w->box("zl")->text(), u8("30"));
            QCOMPARE(cell(w, 0, 0), u8("R-3BS"));
            QCOMPARE(cell(w, 0, 5), u8("450"));
            // Finding the parent opens the weight and the stage pages, while "sh" stays closed
            // because it is fixed by the parent.
            QVERIFY(w->box("zl")->isEnabled() && w->stagePages()->isEnabled() && !w->box("sh")->isEnabled());
            QCOMPARE(w->box("kdr")->text(), u8("王师傅"));
            typeAndLeave(w->box("zl"), "40");
            // The amount follows the weight: 40 times 15 gives 600.
            QCOMPARE(cell(w, 0, 5), u8("600"));
            // Retyped but not left: the sheet is numbered under the copied parent.
            w->parentBox()->setFocus();
            typeInto(w->parentBox(), "77");
            // submit is called directly while the focus is still in the parent box, so the typed
            // 77 has not been looked up. The sheet must still be numbered from the parent copied
            // earlier.
            w->submit();
        });
        QCOMPARE(ui.messageTexts(), QStringList());
        // The first sheet under a parent takes the parent's number with -1 added.
        const QString dh = kParent + QStringLiteral("-1");
        const qint64 gydid = key(d.db(), QStringLiteral("SELECT gydid FROM gydxxb WHERE dh = :dh"), {{"dh", dh}});
        QVERIFY(gydid > 0);
        QCOMPARE(text(d.db(), QStringLiteral("SELECT scyl FROM gydmxb WHERE gydid = :g"), {{"g", gydid}}),
                 u8("600"));

        const QString spooled = rv::test::waitForCupsPdf(marker, before);
        QVERIFY2(!spooled.isEmpty(), "no PDF arrived from the queue");
        // The same print, as the program writes it to PDF, for its text layer.
        QString message;
        const QString own = ownSheetPdf(d, gydid, &message);
        QVERIFY2(!own.isEmpty(), qPrintable(message));
        // The spooled file is compared by its page count; number and material code are looked for
        // in the text of the program's own PDF.
        QCOMPARE(rv::test::pdfPages(spooled), rv::test::pdfPages(own));
        const QString text = rv::test::runTool("pdftotext", {"-layout", own, "-"});
        QVERIFY2(text.contains(dh), qPrintable(text));
        QVERIFY2(text.contains("R-3BS"), qPrintable(text));
        // The spooled file lies outside the company's directory, so the test clears it away
        // itself.
        QFile::remove(spooled);
        report::setSearchPath(searchPath);
    }

    void editDosing_data() { rv::test::addEngineColumn(); }
    void editDosing()
    {
        RV_COMPANY(d);
        seedMasterData(d.db());
        seedParent(d.db());
        logIn(d);
        rv::test::TestUi ui;
        // The sheet to edit is written straight to the tables: most of the head is copied from the
        // parent, with djlb 1 for a dosing sheet, weight 30 and pfprt set. The checks below expect
        // these values in the window.
        run(d.db(), QStringLiteral("INSERT INTO gydxxb (dh, djlb, pfid, sh, khid, zl, ps, bc, jh, kdr, pfprt) "
                                   "SELECT :dh, 1, pfid, sh, khid, '30', '12', :bc, 'J1', :kdr, 1 FROM gydxxb "
                                   "WHERE dh = :p"),
            {{"dh", kParent + "-1"}, {"p", kParent}, {"bc", u8("日班")}, {"kdr", u8("王师傅")}});
        const qint64 gydid = key(d.db(), QStringLiteral("SELECT gydid FROM gydxxb WHERE djlb = 1"));
        run(d.db(), QStringLiteral("INSERT INTO gydmxb (gydid, clid, clbh, jbyl, zk, scyl, gylb) SELECT :g, clid, bh, "
                                   "'0.1', '1', '30', 1 FROM clxxb WHERE bh1 = 'Y002'"),
            {{"g", gydid}});
        // Opened by name, as the follow-up list opens it.
        QObject script;
        // doform does not return until the window closes, so the script has to be queued
        // beforehand and runs in the window's own event loop. The flag proves that it ran;
        // otherwise its checks could be passed over unnoticed. The QObject is the timer's context,
        // so the call is dropped if that object goes first.
        bool ran = false;
        QTimer::singleShot(0, &script, [&] {
            ran = true;
            FollowUpSheetWindow *w = findEditor();
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), u8("加料单修改"));
            QCOMPARE(w->findChild<QLabel *>("title")->text(), u8("加料单修改"));
            QCOMPARE(w->findChild<QLabel *>("number")->text(), kParent + "-1");
            QCOMPARE(w->parentBox()->text(), kParent);
            // An existing sheet keeps its parent and its kind, so both are closed to input.
            // Printing on save starts switched off here, unlike for a new sheet.
            QVERIFY(!w->parentBox()->isEnabled() && !w->kindButton(2)->isEnabled());
            QVERIFY(!w->findChild<QCheckBox *>("printOnSave")->isChecked());
            QVERIFY(w->findChild<QCheckBox *>("pfprt")->isChecked());
            QCOMPARE(cell(w, 0, 0), u8("Y-3RS"));
            QVERIFY(!w->dyeGrid()->isColumnHidden(3));
            QCOMPARE(w->focusWidget(), w->box("zl")); // opened on the weight, to be typed over
            QCOMPARE(w->box("zl")->selectedText(), u8("30"));
            QTest::mouseClick(w->findChild<QCheckBox *>("pfprt"), Qt::LeftButton);
            auto *remark = w->findChild<QPlainTextEdit *>("bz");
            // The remark is typed before the weight, so moving on to the weight box takes the
            // focus out of it before the save.
            remark->setFocus();
            typeInto(remark, u8("加深"));
            typeAndLeave(w->box("zl"), "50");
            // The stored line has amount 30 at weight 30, which is 1 for each unit, so weight 50
            // gives 50.
            QCOMPARE(cell(w, 0, 5), u8("50"));
            click(w->findChild<QPushButton *>("submit"));
        });
        doform(QStringLiteral("jld_add"), gydid);
        QVERIFY(ran);
        QVERIFY(!findEditor()); // an edited sheet's window closes after its save
        QCOMPARE(ui.messageTexts(), QStringList());
        QCOMPARE(text(d.db(), QStringLiteral("SELECT bz FROM gydxxb WHERE gydid = :g"), {{"g", gydid}}), u8("加深"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT pfprt FROM gydxxb WHERE gydid = :g"), {{"g", gydid}}),
                 QStringLiteral("0"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT zl FROM gydxxb WHERE gydid = :g"), {{"g", gydid}}),
                 QStringLiteral("50"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT scyl FROM gydmxb WHERE gydid = :g"), {{"g", gydid}}),
                 QStringLiteral("50"));
    }

    void repairByKeyboard_data() { rv::test::addEngineColumn(); }
    void repairByKeyboard()
    {
        RV_COMPANY(d);
        seedMasterData(d.db());
        logIn(d);
        rv::test::TestUi ui;
        QList<QDate> days;
        auto *w = new FollowUpSheetWindow(0);
        runModal(w, [&] {
            w->findChild<QCheckBox *>("printOnSave")->setChecked(false);
            QTest::mouseClick(w->kindButton(2), Qt::LeftButton);
            QCOMPARE(w->findChild<QLabel *>("title")->text(), u8("新增加修单"));
            // A repair sheet has no parent: the parent box closes and "sh" opens, the reverse of a
            // dosing sheet.
            QVERIFY(!w->parentBox()->isEnabled() && w->box("sh")->isEnabled());
            typeAndLeave(w->box("sh"), "r100");
            QCOMPARE(w->box("khmc")->text(), u8("客户甲"));
            QCOMPARE(w->dyeGrid()->model()->rowCount(), 2); // the pre-treatment line is not taken
            typeAndLeave(w->box("zl"), "20");
            // At weight 20 the first line takes 15 for each unit and gives 300; the second takes
            // 2.5 and gives 50.
            QCOMPARE(cell(w, 0, 5), u8("300"));
            QCOMPARE(cell(w, 1, 5), u8("50"));
            w->presetBox(3)->setCurrentIndex(w->presetBox(3)->findText(u8("标准")));
            // Setting the index from code does not emit activated, which Qt keeps for a choice
            // made by the user. It is emitted by hand so that the preset fills its stage.
            emit w->presetBox(3)->activated(w->presetBox(3)->currentIndex());
            // A filled stage is marked by red text on its tab, here the second one.
            QCOMPARE(w->stagePages()->tabBar()->tabTextColor(1), QColor(255, 0, 0));
            QCOMPARE(w->box("ypwd")->text(), u8("100"));
            typeAndLeave(w->box("kdr"), u8("李师傅"));
            // The sheet number contains the day. The days around the save are collected so that
            // the check also holds when midnight passes during it.
            days = rv::test::daysAround([&] { click(w->findChild<QPushButton *>("submit")); });
            // For a new sheet the window stays open after the save, so the message check and the
            // cleared state are tested inside the script.
            QCOMPARE(ui.messageTexts(), QStringList());
            // Ready for the next repair sheet.
            QVERIFY(w->kindButton(2)->isChecked());
            QCOMPARE(w->box("sh")->text(), QString());
            QCOMPARE(w->dyeGrid()->model()->rowCount(), 0);
        });
        const QString dh = text(d.db(), QStringLiteral("SELECT dh FROM gydxxb WHERE djlb = 2"));
        QVERIFY2(rv::test::dayTexts(days, "yyyyMMdd", QStringLiteral("0"), QStringLiteral("01")).contains(dh),
                 qPrintable(dh));
        // Two lines come from the grid and the third from the stage preset.
        QCOMPARE(rv::test::scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydmxb m JOIN gydxxb g ON "
                                                            "g.gydid = m.gydid WHERE g.djlb = 2")),
                 3);
        QCOMPARE(text(d.db(), QStringLiteral("SELECT ypsj FROM gydxxb WHERE djlb = 2")), QStringLiteral("30"));
    }

    // Every box of the editor is held to the width of its column.
    void boxWidths()
    {
        // The widths are there as soon as the window is built, so no master data is seeded and
        // nobody logs in.
        rv::test::CompanyFixture d(DbKind::Sqlite);
        QVERIFY(d.ok());
        const QList<std::pair<const char *, int>> widths = {
            {"sh", 50},  {"khmc", 100}, {"zl", 7},    {"cpmc", 100}, {"ps", 20},   {"blcf", 100},
            {"jh", 20},  {"kdr", 20},   {"yswd", 3},  {"yssj", 3},   {"zlwd", 3},  {"zlsj", 3},
            {"ypwd", 3}, {"ypsj", 3},   {"zbwd", 3},  {"zbsj", 3},   {"xswd", 3},  {"xssj", 3},
            {"zhwd", 3}, {"zhsj", 3},   {"hywd", 3},  {"hysj", 3},   {"parent", 50}};
        auto *w = new FollowUpSheetWindow(0);
        runModal(w, [&] {
            for (const auto &[field, width] : widths) {
                auto *box = w->findChild<QLineEdit *>(QLatin1String(field));
                QVERIFY2(box, field);
                QCOMPARE(box->maxLength(), width);
            }
            // The remark is a multi-line box and not a QLineEdit, so the loop cannot find it and
            // it is checked by itself.
            QCOMPARE(w->findChild<myeditbox *>("bz")->maxLength(), 500);
        });
    }

    // What the boxes and cells take is what the row can hold: texts typed
    // longer than their columns are kept to the columns' widths, a negative
    // amount is told and the cell taken again; the sheet is stored.
    void heldEntries_data() { rv::test::addEngineColumn(); }
    void heldEntries()
    {
        RV_COMPANY(d);
        seedMasterData(d.db());
        logIn(d);
        rv::test::TestUi ui;
        // 118 characters are more than the widest of the four columns, 100, so each of the boxes
        // has to cut the text.
        const QString typed(118, u'X');
        auto *w = new FollowUpSheetWindow(0);
        runModal(w, [&] {
            startRepair(w);
            for (const char *field : {"jh", "kdr", "ps", "cpmc"})
                typeAndLeave(w->box(QLatin1String(field)), typed);
            // The message must be announced before the cell is left, since leaving it is what
            // brings the message up. The wait that follows lets the event loop deliver it.
            ui.expectMessage(u8("用量不能是负数,请重新输入!"));
            w->cellLeft(1, 0, 5, QStringLiteral("-300"));
            QTRY_VERIFY(ui.pending().isEmpty());
            // The refused -300 leaves the computed 300 in place, and the cursor goes back to the
            // same cell for another try.
            QCOMPARE(cell(w, 0, 5), u8("300"));
            QCOMPARE(w->dyeGrid()->currentIndex(), w->dyeGrid()->model()->index(0, 5));
            click(w->findChild<QPushButton *>("submit"));
        });
        // One message in all: the long texts were cut without a word and the save had nothing to
        // tell.
        QCOMPARE(ui.messageTexts(), QStringList{u8("用量不能是负数,请重新输入!")});
        for (const auto &[field, width] : QList<std::pair<const char *, int>>{{"jh", 20}, {"kdr", 20}, {"ps", 20},
                                                                               {"cpmc", 100}})
            QCOMPARE(text(d.db(), QStringLiteral("SELECT %1 FROM gydxxb WHERE djlb = 2").arg(field)),
                     QString(width, u'X'));
        // MIN folds the matching lines into one value, and a negative amount stored in any of them
        // would show.
        QCOMPARE(text(d.db(), QStringLiteral("SELECT MIN(scyl) FROM gydmxb WHERE clbh = 'R-3BS'")), u8("300"));
    }

    // Tab walks every control that takes input in the order of the screen and
    // comes back to the first; Shift+Tab walks it backwards. On each stage
    // page, in each state of the window.
    void tabChain_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("new dosing sheet") << 0;
        QTest::newRow("dosing sheet under its parent") << 1;
        QTest::newRow("repair sheet") << 2;
    }
    void tabChain()
    {
        QFETCH(int, state);
        rv::test::CompanyFixture d(DbKind::Sqlite);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        onNewEditor(d, [&](FollowUpSheetWindow *w) {
            if (state == 1)
                typeAndLeave(w->parentBox(), "3005");
            if (state == 2)
                startRepair(w);
            // The walk starts from the focused widget, so it waits until the window has one.
            QTRY_VERIFY(QApplication::focusWidget());
            QTabWidget *pages = w->stagePages();
            // The stage pages are disabled until a new dosing sheet has its parent. In that state
            // no page can be entered, and one walk is enough.
            for (int page = 0; page < (pages->isEnabled() ? pages->count() : 1); ++page) {
                pages->setCurrentIndex(page);
                const rv::test::TabChain c = rv::test::walkTabChain(w);
                // More than five spaces means at least seven stops. This keeps the comparisons
                // below from passing on a chain that is almost empty.
                QVERIFY2(c.stops.count(u' ') > 5, qPrintable(c.stops));
                QCOMPARE(c.forwards, c.stops);
                QCOMPARE(c.backwards, c.stopsBackwards);
                // Without a parent, "sh" and the weight are disabled, so Tab goes from the parent
                // box straight to "kdr".
                if (state == 0)
                    QVERIFY2(c.stops.startsWith("kind1 parent kdr"), qPrintable(c.stops));
            }
        });
    }

    // A dosing sheet issued under its parent by keys alone: the parent by part
    // of its number, the weight, the remark, a stage's preset on a page turned
    // by Ctrl+PgDn, no print, 提交 by Space.
    void dosingByKeys_data() { rv::test::addEngineColumn(); }
    void dosingByKeys()
    {
        RV_COMPANY(d);
        onNewEditor(d, [&](FollowUpSheetWindow *w) {
            // The keys go to whatever has the focus, so the focus is checked before typing starts.
            // A new editor opens on the parent box.
            QTRY_COMPARE(QApplication::focusWidget(), w->parentBox());
            rv::test::typeKeys("3005");
            rv::test::pressKey(Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), w->dyeGrid());
            QCOMPARE(w->parentBox()->text(), kParent);
            QVERIFY(rv::test::tabTo(w->box("zl"), true));
            rv::test::typeKeys("40");
            rv::test::pressKey(Qt::Key_Tab);
            // 600 is 40 times 15, which proves that the typed 40 replaced the 30 taken from the
            // parent and was not added to it.
            QCOMPARE(cell(w, 0, 5), u8("600"));
            auto *remark = w->findChild<QPlainTextEdit *>("bz");
            QVERIFY(rv::test::tabTo(remark));
            rv::test::typeKeys("ADD");
            // A plain text edit normally takes Tab as a character. Here it must move the focus on,
            // and the stored remark is later compared as ADD with nothing after it.
            rv::test::pressKey(Qt::Key_Tab); // leaves the remark
            QVERIFY(QApplication::focusWidget() != remark);
            rv::test::pressKey(Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(w->stagePages()->currentIndex(), 1);
            QVERIFY(rv::test::tabTo(w->presetBox(3)));
            // Home picks the first entry as a user's choice, so the combo box emits activated
            // itself and the stage is filled without help.
            rv::test::pressKey(Qt::Key_Home);
            QCOMPARE(w->presetBox(3)->currentText(), u8("标准"));
            QCOMPARE(w->box("ypwd")->text(), u8("100"));
            QVERIFY(rv::test::tabTo(w->findChild<QCheckBox *>("printOnSave")));
            rv::test::pressKey(Qt::Key_Space);
            QVERIFY(!w->findChild<QCheckBox *>("printOnSave")->isChecked());
            // The shortcut saves while the focus is still on the print box. Afterwards the window
            // is empty again, with the focus back on the parent box.
            rv::test::pressKey(Qt::Key_S, Qt::ControlModifier); // 提交
            QCOMPARE(w->findChild<QLabel *>("number")->text(), u8("新单")); // ready for the next
            QCOMPARE(QApplication::focusWidget(), w->parentBox());
            rv::test::pressKey(Qt::Key_Escape); // 关闭
            QTRY_VERIFY(!w->isVisible());
        });
        // This local name hides the helper function key, which is why the call below is qualified
        // with its namespace.
        const QVariantMap key{{"dh", kParent + "-1"}};
        const qint64 gydid = sheettest::key(d.db(), QStringLiteral("SELECT gydid FROM gydxxb WHERE dh = :dh"), key);
        QVERIFY(gydid > 0);
        const QVariantMap g{{"g", gydid}};
        // Joining the columns checks them in one query, and a NULL in any of them would make the
        // whole text NULL. The issuing master was not typed here; the editor filled it in.
        QCOMPARE(text(d.db(), QStringLiteral("SELECT djlb || '|' || zl || '|' || bz || '|' || kdr || '|' || ypwd FROM "
                                             "gydxxb WHERE gydid = :g"), g),
                 u8("1|40|ADD|王师傅|100"));
        // Lines with gylb 1 come from the dye grid, and the line with gylb 3 comes from the stage
        // preset.
        QCOMPARE(text(d.db(), QStringLiteral("SELECT scyl FROM gydmxb WHERE gydid = :g AND gylb = 1"), g), u8("600"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT clbh FROM gydmxb WHERE gydid = :g AND gylb = 3"), g), u8("CJ"));
    }

    // Leaving the weight recomputes the amounts though its text stays: a
    // rounding changed meanwhile shows.
    void weightLeftUnchanged()
    {
        rv::test::CompanyFixture d(DbKind::Sqlite);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        // With cxts at 0 amounts are rounded to whole numbers: 7 times 2.5 is 17.5 and shows as
        // 18. With 1, set while the window is open, the decimal stays.
        QVERIFY(d.ws.local().updateSysconf({{QStringLiteral("cxts"), 0}}));
        onNewEditor(d, [&](FollowUpSheetWindow *w) {
            startRepair(w);
            typeAndLeave(w->box("zl"), "7");
            QCOMPARE(cell(w, 1, 5), u8("18"));
            QVERIFY(d.ws.local().updateSysconf({{QStringLiteral("cxts"), 1}}));
            // typeAndLeave would type the text anew. Entering the box and pressing Tab leaves the
            // 7 untouched, so the new amount can come from nothing but the leaving.
            w->box("zl")->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), w->box("zl"));
            rv::test::pressKey(Qt::Key_Tab);
            QCOMPARE(w->box("zl")->text(), u8("7"));
            QCOMPARE(cell(w, 1, 5), u8("17.5"));
        });
    }

    // The issuing master's box selects nothing when entered: a click puts
    // the caret, a character typed there corrects the name.
    void issuerKeptOnEntry()
    {
        rv::test::CompanyFixture d(DbKind::Sqlite);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        onNewEditor(d, [&](FollowUpSheetWindow *w) {
            startRepair(w);
            QLineEdit *kdr = w->box("kdr");
            typeAndLeave(kdr, "LIU");
            QVERIFY(rv::test::tabTo(kdr, true));
            QVERIFY(!kdr->hasSelectedText());
            // The box is left again so that the click enters it afresh; entry by Tab and entry by
            // mouse are both tested.
            rv::test::pressKey(Qt::Key_Tab);
            QTest::mouseClick(kdr, Qt::LeftButton, {}, kdr->rect().center()); // beyond the name
            QCOMPARE(QApplication::focusWidget(), kdr);
            QVERIFY(!kdr->hasSelectedText());
            rv::test::typeKeys("X");
            // The click lands to the right of the text, so the caret goes to the end and X is
            // appended. Had the name been selected, X would have replaced it.
            QCOMPARE(kdr->text(), u8("LIUX"));
        });
    }

    // An issuing master taken from the completions is what the sheet stores.
    void completedIssuer()
    {
        rv::test::CompanyFixture d(DbKind::Sqlite);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        // No parent sheet is seeded, as a repair sheet does without one.
        seedMasterData(d.db());
        logIn(d);
        rv::test::TestUi ui;
        auto *w = new FollowUpSheetWindow(0);
        runModal(w, [&] {
            startRepair(w);
            QLineEdit *kdr = w->box("kdr");
            // A widget has the focus only while its window is active, so the window is activated
            // before the focus is awaited.
            QApplication::setActiveWindow(w);
            kdr->setFocus();
            QTRY_VERIFY(kdr->hasFocus());
            // As the completer hands a chosen entry to the box.
            emit kdr->completer()->activated(u8("李师傅"));
            QCOMPARE(kdr->text(), u8("李师傅"));
            // The name is neither typed nor confirmed with Return, so what is stored has to come
            // from the completion.
            click(w->findChild<QPushButton *>("submit"));
        });
        QCOMPARE(ui.messageTexts(), QStringList());
        QCOMPARE(text(d.db(), QStringLiteral("SELECT kdr FROM gydxxb WHERE djlb = 2")), u8("李师傅"));
    }
};

// The macro supplies main with the QApplication the widgets need. The moc file is included because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(FollowUpWindowTest)
#include "tst_followupwindow.moc"
