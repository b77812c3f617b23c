// The process-sheet editor's window driven headless: a new sheet from a
// formula saved with print on save to the CUPS PDF queue, an edited sheet
// saved unchanged, the preview of an unsaved sheet, the Tab chain and a
// sheet issued by keys alone.
#include "masterdata/mdtest.h"
#include "report/previewwindow.h"
#include "report/printers.h"
#include "report/report.h"
#include "sheets/printrows.h"
#include "sheets/processsheetwindow.h"
#include "sheets/typedhistory.h"
#include "sheetfixture.h"
#include "sheetpdf.h"
#include "support/cupspdf.h"
#include "support/daysaround.h"
#include "support/focuschain.h"
#include "support/shots.h"
#include "support/testui.h"

#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>

using namespace rv;
using namespace rv::sheets;
using namespace sheettest;
using mdtest::click;
using mdtest::runModal;
using mdtest::typeInto;

namespace {

// Leaves a box by Enter, as the operator does.
void typeAndLeave(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    typeInto(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Opens the cell by F2, types over it and leaves it by Enter.
bool typeCell(QTableView *g, int row, int column, const QString &text)
{
    g->setFocus();
    g->setCurrentIndex(g->model()->index(row, column));
    QTest::keyClick(g, Qt::Key_F2);
    // The open box; one closed before waits hidden for its deletion.
    QLineEdit *box = nullptr;
    for (QLineEdit *b : g->viewport()->findChildren<QLineEdit *>())
        if (b->isVisible())
            box = b;
    if (!box)
        return false;
    box->selectAll();
    typeInto(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    return true;
}

// Runs the script on a new editor's window, shown active, over the company
// with the master data, ADMIN logged in; nothing is told.
void onNewEditor(rv::test::CompanyFixture &d, const std::function<void(ProcessSheetWindow *)> &script)
{
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    auto *w = new ProcessSheetWindow(0);
    runModal(w, [&] {
        QVERIFY(rv::test::activate(w));
        QTRY_COMPARE(QApplication::focusWidget(), w->box("sh"));
        script(w);
    });
    QCOMPARE(ui.messageTexts(), QStringList());
}

// A sheet of R100 stored through the editor; its key, 0 when it was refused.
qint64 storeSheet()
{
    ProcessSheet first;
    first.open(0);
    first.setPrintOnSave(false);
    first.loadColour("R100");
    first.setField("ps", "12");
    first.setField("kdr", u8("王"));
    first.leaveWeight("30");
    return first.submit().ok ? first.lastSave().gydid : 0;
}

} // namespace

class ProcessSheetWindowTest : public QObject {
    Q_OBJECT
private slots:
    void newSheetPrinted();
    void editUnchanged_data() { rv::test::addEngineColumn(); }
    void editUnchanged();
    void previewOfNewSheet();
    void cancelAsks();
    void shownAsStored_data() { rv::test::addEngineColumn(); }
    void shownAsStored();
    void tabChain_data();
    void tabChain();
    void issuedByKeys_data() { rv::test::addEngineColumn(); }
    void issuedByKeys();
    void pageKeys();
    void weightLeftUnchanged();
};

void ProcessSheetWindowTest::newSheetPrinted()
{
    if (const QString why = rv::test::cupsPdfQueueMissing(); !why.isEmpty())
        QSKIP(qPrintable(why));
    report::CupsPrinterSystem cups;
    report::setPrinterSystem(&cups);
    // The printers and the layouts' search path as the other tests have them, however this one ends.
    struct Restore {
        QStringList path = report::searchPath();
        ~Restore()
        {
            report::setPrinterSystem(nullptr);
            report::setSearchPath(path);
        }
    } restore;
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    d.ws.local().updatePrtset({{QStringLiteral("打印机名称"), rv::test::kCupsPdfQueue}});
    // The job carries the layout's title: a copy of gyd titled by a marker.
    const QString marker = QStringLiteral("RVW13GYD%1").arg(QDateTime::currentMSecsSinceEpoch());
    QVERIFY(rv::test::installLayoutTitled(d.ws.workdir(), QStringLiteral("gyd"), marker));
    report::setSearchPath(report::defaultSearchPath(d.ws.workdir()));

    const QSet<QString> before = rv::test::cupsPdfFiles();
    auto *w = new ProcessSheetWindow(0);
    QList<QDate> days; // around the save, which draws the number
    runModal(w, [&] {
        QCOMPARE(w->windowTitle(), u8("新增炼染工艺单"));
        QCOMPARE(w->label("heading")->text(), u8("新增工艺单"));
        QCOMPARE(w->label("dh")->text(), u8("新单"));
        QVERIFY(w->printBox()->isChecked());
        QVERIFY(w->box("zl")->isReadOnly());
        QVERIFY(!w->tabs()->isEnabled());
        typeAndLeave(w->box("sh"), "r100");
        QCOMPARE(w->box("sh")->text(), u8("R100"));
        QCOMPARE(w->box("khmc")->text(), u8("客户甲"));
        QVERIFY(!w->box("zl")->isReadOnly() && w->tabs()->isEnabled());
        typeAndLeave(w->box("zl"), "30");
        QCOMPARE(w->grid(1)->model()->index(0, 5).data().toString(), u8("450"));
        typeAndLeave(w->box("ps"), "12");
        typeAndLeave(w->box("kdr"), u8("王师傅"));
        w->presetBox(3)->setCurrentIndex(w->presetBox(3)->findText(u8("标准")));
        QCOMPARE(w->tabs()->tabBar()->tabTextColor(1), QColor(255, 0, 0));
        QCOMPARE(w->box("ypwd")->text(), u8("100"));
        w->resize(1280, 800);
        rv::test::shot(w, "gyd_add-loaded");
        ui.clear();
        days = rv::test::daysAround([&] { click(w->button("submit")); });
        QCOMPARE(ui.messageTexts(), QStringList());
        QVERIFY(w->isVisible()); // ready for the next sheet
        QCOMPARE(w->box("sh")->text(), QString());
        QVERIFY(w->printBox()->isChecked());
    });
    const qint64 gydid = key(d.db(), "SELECT MAX(gydid) FROM gydxxb");
    const QString dh = text(d.db(), "SELECT dh FROM gydxxb WHERE gydid = :g", {{"g", gydid}});
    QVERIFY2(rv::test::dayTexts(days, "yyyyMMdd", {}, "01").contains(dh), qPrintable(dh));
    QCOMPARE(rv::test::scalarInt(d.db(), "SELECT COUNT(*) FROM gydmxb"), 4);

    const QString spooled = rv::test::waitForCupsPdf(marker, before);
    QVERIFY2(!spooled.isEmpty(), "no PDF arrived from the queue");
    // The same print, as the program writes it to PDF, for its text layer.
    QString message;
    const QString own = ownSheetPdf(d, gydid, &message);
    QVERIFY2(!own.isEmpty(), qPrintable(message));
    QCOMPARE(rv::test::pdfPages(spooled), rv::test::pdfPages(own));
    QCOMPARE(rv::test::pdfPages(own), 1);
    const QString text = rv::test::runTool("pdftotext", {"-layout", own, "-"});
    QVERIFY2(text.contains(dh), qPrintable(text));
    QVERIFY2(text.contains("R-3BS"), qPrintable(text));
    QFile::remove(spooled);
}

void ProcessSheetWindowTest::editUnchanged()
{
    RV_COMPANY(d);
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    const qint64 gydid = storeSheet();
    QVERIFY(gydid > 0);
    const QString dh = text(d.db(), "SELECT dh FROM gydxxb");
    auto *w = new ProcessSheetWindow(gydid);
    QPointer<ProcessSheetWindow> guard(w);
    runModal(w, [&] {
        QCOMPARE(w->windowTitle(), u8("工艺单修改"));
        QCOMPARE(w->label("heading")->text(), u8("工艺单修改"));
        QCOMPARE(w->label("dh")->text(), dh);
        QVERIFY(w->box("sh")->isReadOnly() && !w->button("chooseFormula")->isEnabled());
        QVERIFY(!w->printBox()->isChecked());
        QVERIFY(w->label("lastUsed")->text().startsWith(u8("上次使用日期:")));
        QCOMPARE(w->box("zl")->text(), u8("30"));
        QCOMPARE(w->focusWidget(), w->box("zl")); // opened on the weight, to be typed over
        QCOMPARE(w->box("zl")->selectedText(), u8("30"));
        click(w->button("submit"));
        QVERIFY(!guard || !guard->isVisible()); // an edited sheet's window closes
    });
    QCOMPARE(ui.messageTexts(), QStringList());
    QCOMPARE(text(d.db(), "SELECT dh FROM gydxxb WHERE gydid = :g", {{"g", gydid}}), dh);
    QCOMPARE(rv::test::scalarInt(d.db(), "SELECT COUNT(*) FROM gydxxb"), 1);
    QCOMPARE(rv::test::scalarInt(d.db(), "SELECT COUNT(*) FROM gydmxb"), 3);
}

void ProcessSheetWindowTest::previewOfNewSheet()
{
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    auto *w = new ProcessSheetWindow(0);
    runModal(w, [&] {
        ui.expectMessage(u8("没有这个色号:XYZ\n\n请重新输入!"));
        typeAndLeave(w->box("sh"), "xyz");
        QCOMPARE(w->box("sh")->text(), QString());
        QTRY_COMPARE(w->focusWidget(), w->box("sh"));
        ui.clear();
        typeAndLeave(w->box("sh"), "r100");
        typeAndLeave(w->box("zl"), "30");
        // The dye factor and an auxiliary's basic amount, typed into their cells.
        QVERIFY(typeCell(w->grid(1), 0, 4, "2"));
        QTRY_COMPARE(w->grid(1)->model()->index(0, 5).data().toString(), u8("900"));
        QVERIFY(!typeCell(w->grid(1), 0, 3, "9")); // the dye's basic amount is not typed
        QVERIFY(typeCell(w->grid(2), 0, 2, "4"));
        QTRY_COMPARE(w->grid(2)->model()->index(0, 4).data().toString(), u8("120.00"));
        click(w->button("preview"));
        QCOMPARE(ui.messageTexts().join("|"), QString());
        const auto previews = w->findChildren<report::PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.first()->windowTitle(), u8("打印预览"));
        QVERIFY(previews.first()->pageCount() >= 1);
        rv::test::shot(previews.first(), "gyd_add-preview");
        // Esc closes it, its bar hidden.
        QPointer<report::PreviewWindow> preview(previews.first());
        QVERIFY(rv::test::activate(preview));
        QTRY_VERIFY(!preview->toolBar()->isVisible());
        QTest::keyClick(preview, Qt::Key_Escape);
        QTRY_VERIFY(!preview || !preview->isVisible());
        const SheetPrint &p = w->editor().previewPrint();
        QCOMPARE(p.gydxxb_putprt.value("dh").toString(), QString());
        QCOMPARE(p.gydmxb_putprt.size(), 3); // dyes first
        QCOMPARE(p.gydmxb_putprt.first().value("clbh").toString(), u8("R-3BS"));
        QCOMPARE(p.gydmxb_putprt.last().value("clbh").toString(), u8("JL"));
        QVERIFY(std::any_of(p.rows.cbegin(), p.rows.cend(), [](const PrintRow &r) { return r.text.contains("900"); }));
        // A refusal puts the focus where the entry is missing.
        ui.clear();
        ui.expectMessage(u8("没有输入“件数”,请重新输入！"));
        click(w->button("submit"));
        QTRY_COMPARE(w->focusWidget(), w->box("ps"));
    });
    QCOMPARE(rv::test::scalarInt(d.db(), "SELECT COUNT(*) FROM gydxxb"), 0);
    QCOMPARE(text(d.db(), "SELECT gydbh FROM dnbhb"), u8("0"));
}

// "取消" asks first; No keeps the entries, Yes blanks a new sheet and closes
// an edited one.
void ProcessSheetWindowTest::cancelAsks()
{
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    const QString question = u8("是否取消当前工艺单的全部内容?");
    const auto askedUnder = [&](const QString &title) {
        return ui.questions.size() == 1 && ui.questions.first().title == title;
    };
    auto *w = new ProcessSheetWindow(0);
    runModal(w, [&] {
        typeAndLeave(w->box("sh"), "r100");
        typeAndLeave(w->box("zl"), "30");
        ui.clear();
        ui.expectQuestion(question, false);
        click(w->button("cancel"));
        QVERIFY(askedUnder(u8("准备取消")));
        QCOMPARE(w->box("sh")->text(), u8("R100"));
        QCOMPARE(w->box("zl")->text(), u8("30"));
        ui.clear();
        ui.expectQuestion(question, true);
        click(w->button("cancel"));
        QVERIFY(askedUnder(u8("准备取消")));
        QCOMPARE(w->box("sh")->text(), QString());
        QCOMPARE(w->box("khmc")->text(), QString());
        QVERIFY(w->box("zl")->isReadOnly());
        QTRY_COMPARE(w->focusWidget(), w->box("sh"));
        // A reload behind the grid's back (a status text repaints during
        // the load): an index that went reads as nothing.
        QAbstractItemModel *m = w->grid(1)->model();
        QCOMPARE(m->flags(QModelIndex()) & Qt::ItemIsEditable, Qt::ItemFlags());
        w->editor().copy().lines(1) = {SheetLine{}, SheetLine{}};
        const QPersistentModelIndex gone = m->index(1, 4);
        w->editor().copy().lines(1).clear();
        QCOMPARE(gone.data(), QVariant());
        QVERIFY(!m->setData(gone, "2"));
    });
    QCOMPARE(rv::test::scalarInt(d.db(), "SELECT COUNT(*) FROM gydxxb"), 0);

    const qint64 gydid = storeSheet();
    QVERIFY(gydid > 0);
    auto *edited = new ProcessSheetWindow(gydid);
    QPointer<ProcessSheetWindow> guard(edited);
    runModal(edited, [&] {
        ui.expectQuestion(question, true);
        click(edited->button("cancel"));
        QVERIFY(!guard || !guard->isVisible());
    });
    QCOMPARE(rv::test::scalarInt(d.db(), "SELECT COUNT(*) FROM gydxxb"), 1);
}

// The boxes show what the save stores: the night shift of a sheet loaded
// after 18:30, an issuing master taken from a longer one as its box holds it,
// and on an edited sheet the shift the operator chooses and an issuing
// master chosen from the completions.
void ProcessSheetWindowTest::shownAsStored()
{
    RV_COMPANY(d);
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    // The newest sheet, a repair sheet, has an issuing master longer than the box.
    run(d.db(), "INSERT INTO gydxxb (dh, kdr, djlb) VALUES ('0X1', 'ABCDEFGHIJ', 2)");
    const auto evening = [] { return QDateTime(QDate(2026, 12, 30), QTime(18, 45, 0)); };
    auto *w = new ProcessSheetWindow(0);
    w->editor().setClock(evening);
    runModal(w, [&] {
        w->printBox()->setChecked(false);
        typeAndLeave(w->box("sh"), "r100");
        QCOMPARE(w->shiftBox()->currentText(), u8("夜班"));
        QCOMPARE(w->box("kdr")->text(), u8("ABCDEFG"));
        typeAndLeave(w->box("zl"), "30");
        typeAndLeave(w->box("ps"), "12");
        click(w->button("submit"));
        QCOMPARE(ui.messageTexts(), QStringList());
    });
    const qint64 gydid = key(d.db(), "SELECT gydid FROM gydxxb WHERE djlb = 0");
    const auto stored = [&](const char *column) {
        return text(d.db(), QStringLiteral("SELECT %1 FROM gydxxb WHERE gydid = :g").arg(column), {{"g", gydid}});
    };
    QCOMPARE(stored("bc"), u8("夜班"));
    QCOMPARE(stored("kdr"), u8("ABCDEFG"));

    TypedHistory(&d.ws.local(), QStringLiteral("gyd_add.kdr")).remember(u8("LI师傅"));
    auto *edited = new ProcessSheetWindow(gydid);
    QPointer<ProcessSheetWindow> guard(edited);
    runModal(edited, [&] {
        QCOMPARE(edited->shiftBox()->currentText(), u8("夜班"));
        edited->shiftBox()->setFocus();
        QTest::keyClick(edited->shiftBox(), Qt::Key_Up);
        QCOMPARE(edited->shiftBox()->currentText(), u8("日班"));
        // An issuing master taken from the completions, as the completer hands it to the box.
        QLineEdit *kdr = edited->box("kdr");
        QApplication::setActiveWindow(edited);
        kdr->setFocus();
        QTRY_VERIFY(kdr->hasFocus());
        emit kdr->completer()->activated(u8("LI师傅"));
        QCOMPARE(kdr->text(), u8("LI师傅"));
        click(edited->button("submit"));
        QVERIFY(!guard || !guard->isVisible());
    });
    QCOMPARE(ui.messageTexts(), QStringList());
    QCOMPARE(stored("bc"), u8("日班"));
    QCOMPARE(stored("kdr"), u8("LI师傅"));
}


// Tab walks every control that takes input in the order of the screen (the
// header row by row, each "..." after its box; the dye part, then the stage
// tab and its page, the other materials, the remark, the closing row) and
// comes back to the first; Shift+Tab walks it backwards. On each stage tab,
// for a one-step and a two-step recipe.
void ProcessSheetWindowTest::tabChain_data()
{
    QTest::addColumn<QString>("colour");
    QTest::newRow("one step") << "r100";
    QTest::newRow("two steps") << "t300";
}

void ProcessSheetWindowTest::tabChain()
{
    QFETCH(QString, colour);
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY2(d.ok(), qPrintable(d.error()));
    onNewEditor(d, [&](ProcessSheetWindow *w) {
        typeAndLeave(w->box("sh"), colour);
        QVERIFY(w->tabs()->isEnabled());
        QCOMPARE(w->box("yssj2")->isVisible(), colour == "t300");
        for (int tab = 0; tab < w->tabs()->count(); ++tab) {
            w->tabs()->setCurrentIndex(tab);
            const rv::test::TabChain c = rv::test::walkTabChain(w);
            QVERIFY2(c.stops.startsWith("sh chooseFormula chooseCustomer zl bc jh cpmc chooseProduct ps kdr grid1"),
                     qPrintable(c.stops));
            QCOMPARE(c.forwards, c.stops);
            QCOMPARE(c.backwards, c.stopsBackwards);
        }
    });
}

// A sheet issued by keys alone: the colour number, weight, pieces, issuing
// master, a preset on the stage tab turned to by Ctrl+PgDn, a remark left by
// Tab, no print, and 提交 by its access key.
void ProcessSheetWindowTest::issuedByKeys()
{
    RV_COMPANY(d);
    onNewEditor(d, [&](ProcessSheetWindow *w) {
        rv::test::typeKeys("r100");
        rv::test::pressKey(Qt::Key_Return);
        QCOMPARE(w->box("khmc")->text(), u8("客户甲"));
        QVERIFY(rv::test::tabTo(w->box("zl")));
        rv::test::typeKeys("30");
        rv::test::pressKey(Qt::Key_Tab);
        QCOMPARE(w->grid(1)->model()->index(0, 5).data().toString(), u8("450"));
        QVERIFY(rv::test::tabTo(w->box("ps")));
        rv::test::typeKeys("12");
        QVERIFY(rv::test::tabTo(w->box("kdr")));
        rv::test::typeKeys("wang");
        rv::test::pressKey(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w->tabs()->currentIndex(), 1);
        QVERIFY(rv::test::tabTo(w->presetBox(3)));
        rv::test::pressKey(Qt::Key_Home);
        QCOMPARE(w->presetBox(3)->currentText(), u8("标准"));
        QCOMPARE(w->box("ypwd")->text(), u8("100"));
        auto *remark = w->findChild<QPlainTextEdit *>("bz");
        QVERIFY(rv::test::tabTo(remark));
        rv::test::typeKeys("KEYS");
        rv::test::pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->printBox());
        rv::test::pressKey(Qt::Key_Space);
        QVERIFY(!w->printBox()->isChecked());
        rv::test::pressKey(Qt::Key_T, Qt::AltModifier); // 提交(&T), pressed as it shows
        QTRY_COMPARE(w->box("sh")->text(), QString()); // ready for the next sheet
    });
    const qint64 gydid = key(d.db(), "SELECT MAX(gydid) FROM gydxxb");
    QVERIFY(gydid > 0);
    QCOMPARE(text(d.db(), "SELECT sh || '|' || zl || '|' || ps || '|' || kdr || '|' || bz || '|' || ypwd FROM gydxxb "
                          "WHERE gydid = :g", {{"g", gydid}}),
             u8("R100|30|12|wang|KEYS先染后洗|100")); // the remark typed before the formula's
    QCOMPARE(rv::test::scalarInt(d.db(), "SELECT COUNT(*) FROM gydmxb WHERE gydid = :g", {{"g", gydid}}), 4);
    QCOMPARE(text(d.db(), "SELECT clbh FROM gydmxb WHERE gydid = :g AND gylb = 3", {{"g", gydid}}), u8("CJ"));
}

// The stage tabs turn by Ctrl+PgDn, Ctrl+PgUp, Ctrl+Tab and Ctrl+Shift+Tab
// wherever the focus stands, round from the last to the first; the tab bar
// turns them by the arrows.
void ProcessSheetWindowTest::pageKeys()
{
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY2(d.ok(), qPrintable(d.error()));
    onNewEditor(d, [&](ProcessSheetWindow *w) {
        rv::test::pressKey(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w->tabs()->currentIndex(), 0); // no sheet: the tabs are off
        rv::test::typeKeys("r100");
        rv::test::pressKey(Qt::Key_Return);
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            int shown;
        } steps[] = {{Qt::Key_PageDown, Qt::ControlModifier, 1},
                     {Qt::Key_Tab, Qt::ControlModifier, 2},
                     {Qt::Key_PageUp, Qt::ControlModifier, 1},
                     {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 0},
                     {Qt::Key_PageUp, Qt::ControlModifier, 5},
                     {Qt::Key_PageDown, Qt::ControlModifier, 0}};
        for (const auto &step : steps) {
            rv::test::pressKey(step.key, step.mods);
            QCOMPARE(w->tabs()->currentIndex(), step.shown);
        }
        QVERIFY(rv::test::tabTo(w->tabs()->tabBar()));
        rv::test::pressKey(Qt::Key_Right);
        QCOMPARE(w->tabs()->currentIndex(), 1);
    });
}

// Leaving the weight recomputes the amounts though its text stays: a
// rounding changed meanwhile shows.
void ProcessSheetWindowTest::weightLeftUnchanged()
{
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY2(d.ok(), qPrintable(d.error()));
    QVERIFY(d.ws.local().updateSysconf({{QStringLiteral("cxts"), 0}}));
    onNewEditor(d, [&](ProcessSheetWindow *w) {
        typeAndLeave(w->box("sh"), "r100");
        typeAndLeave(w->box("zl"), "7");
        QCOMPARE(w->grid(1)->model()->index(1, 5).data().toString(), u8("18"));
        QVERIFY(d.ws.local().updateSysconf({{QStringLiteral("cxts"), 1}}));
        w->box("zl")->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w->box("zl"));
        rv::test::pressKey(Qt::Key_Tab);
        QCOMPARE(w->box("zl")->text(), u8("7"));
        QCOMPARE(w->grid(1)->model()->index(1, 5).data().toString(), u8("17.5"));
    });
}

QTEST_MAIN(ProcessSheetWindowTest)
#include "tst_processsheetwindow.moc"
