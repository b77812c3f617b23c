// The outbound list and editor driven headless, as an operator would: ticks,
// the editor, the save with its print on the CUPS PDF queue, the by-outbound
// mode with print, export, deletion, and the closing state by hand.
#include "core/forms.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/rq.h"
#include "outbound/outbound.h"
#include "outbound/outboundsheetwindow.h"
#include "outbound/outboundlistwindow.h"
#include "outboundtest.h"
#include "report/report.h"
#include "support/cupspdf.h"
#include "support/daysaround.h"
#include "support/shots.h"
#include "support/focuschain.h"
#include "support/testui.h"
#include "workbookreader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

using namespace rv;
using namespace rv::outbound;
using namespace outboundtest;

namespace {

QString pdfText(const QString &path)
{
    return test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

void clickCell(listgrid *g, int row, int column)
{
    const QRect r = g->visualRect(g->model()->index(row, column));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

// The number of the outbound sheet `serial` drawn on one of the days.
QStringList numbersOn(const QList<QDate> &days, const QString &serial)
{
    return test::dayTexts(days, QStringLiteral("yyyyMMdd"), QStringLiteral("CK"), serial);
}

int rowOf(OutboundList &l, const QString &field, const QString &value)
{
    for (int r = 0; r < l.rowCount(); ++r)
        if (l.row(r).text(field) == value)
            return r;
    return -1;
}

// A key to the widget with the focus.
void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
}

// Types the text into the widget with the focus, one key for each character.
void typeText(const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), c.isDigit() ? Qt::Key(c.unicode()) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

OutboundSheetWindow *openEditor();

// Opens the editor on the sheet (no print on saving), runs the keys of
// `keys` on its grid with the focus there from the cell `column`, then saves;
// false when the editor did not open or a check failed before the save.
bool keysThenSave(const OutboundSheet &sheet, test::TestUi &ui, int column,
                  const std::function<void(OutboundSheetWindow *)> &keys)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        OutboundSheetWindow *e = openEditor();
        const auto drive = [&] {
            QVERIFY(e);
            e->printOnSave()->setChecked(false);
            e->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(e));
            e->grid()->setFocus();
            e->grid()->setCurrentIndex(e->rows()->index(0, column));
            keys(e);
            if (QTest::currentTestFailed())
                return;
            ui.expectMessage(QStringLiteral("完成"));
            QTest::mouseClick(e->saveButton(), Qt::LeftButton);
            ran = true;
        };
        drive();
        if (openEditor())
            e->close();
    });
    openOutboundEditor(sheet);
    return ran;
}

OutboundSheetWindow *openEditor()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<OutboundSheetWindow *>(w); e && e->isVisible())
            return e;
    return nullptr;
}

void closeOpenEditor()
{
    if (OutboundSheetWindow *e = openEditor())
        e->close();
}

// The outbound sheet chdh as "修改出库单" opens it, listed over every date.
bool sheetToChange(const QString &chdh, OutboundSheet *sheet)
{
    OutboundList list;
    OutboundQuery q;
    q.mode = QueryMode::ByOutbound;
    q.byOutboundDate = false;
    return list.run(q) && OutboundSheet::forChange(list.sheetLines(chdh), sheet).ok;
}

struct Fixture {
    explicit Fixture(rv::test::CompanyFixture &d)
    {
        k1 = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
        k2 = addCustomer(d, QStringLiteral("K2"), QStringLiteral("华丰纺织"));
        a = addSheet(d, QStringLiteral("A1"), k1, QStringLiteral("100"), QStringLiteral("未"));
        b = addSheet(d, QStringLiteral("B1"), k1, QStringLiteral("50"), QStringLiteral("未"));
        c = addSheet(d, QStringLiteral("C1"), k2, QStringLiteral("60"), QStringLiteral("未"));
    }
    qint64 k1, k2, a, b, c;
};

void setPrinter(rv::test::CompanyFixture &d, const QString &name)
{
    LocalStore &local = d.ws.local();
    const QVariantMap row = {{QStringLiteral("打印机名称"), name}};
    if (local.prtsetRow().isEmpty())
        QVERIFY(local.insertPrtset(row));
    else
        QVERIFY(local.updatePrtset(row));
}

} // namespace

class TestOutboundWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { registerForm(forms::Outbound, &OutboundListWindow::openForm); }
    void cleanup() { setOutboundPrintSink({}); }
    void makeFromTickedSheets();
    void byOutboundSheet();
    void closingStateByHand();
    void failedSaveKeepsEditorOpen();
    void typingAndArrows_data();
    void typingAndArrows();
    void passingTheStateCellKeepsIt();
    void exportBeyondRowLimit_data() { test::addEngineColumn(); }
    void exportBeyondRowLimit();
    void exportCutTexts_data() { test::addEngineColumn(); }
    void exportCutTexts();
    void partlyRead_data() { test::addEngineColumn(); }
    void partlyRead();
    void sheetByKeysAlone();
    void editorTabCycle();
};

void TestOutboundWindows::makeFromTickedSheets()
{
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    test::TestUi ui;
    Fixture f(d);
    const QString noQueue = test::cupsPdfQueueMissing();
    const bool cups = noQueue.isEmpty();
    setPrinter(d, cups ? test::kCupsPdfQueue : QString());
    const QSet<QString> before = test::cupsPdfFiles();
    const QString marker = QStringLiteral("RVOUT-%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    QTemporaryDir pdfDir;
    const QString ownPdf = pdfDir.filePath(QStringLiteral("own.pdf"));
    // The print goes to the workstation's printer under a title of the test's
    // own, and the program also makes its own PDF of the same print.
    QString printedTo;
    setOutboundPrintSink([&](const report::ReportData &data, const QString &printer, QString *error) {
        printedTo = printer;
        report::Report r;
        if (!r.load(QStringLiteral("chd"), error) || !r.exportPdf(data, ownPdf, error))
            return false;
        r.layout().title = marker;
        return printer.isEmpty() || r.print(data, printer, error);
    });

    auto *w = qobject_cast<OutboundListWindow *>(doform(QStringLiteral("chgl")));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("出库单管理"));
    QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 3条记录!"));
    QVERIFY(!w->grid()->isColumnHidden(0));
    QCOMPARE(w->makeButton()->text(), QStringLiteral("生成出库单"));
    QVERIFY(!w->deleteButton()->isEnabled());
    OutboundList &l = w->list();

    // Two customers of different names are refused.
    clickCell(w->grid(), rowOf(l, QStringLiteral("gydh"), QStringLiteral("A1")), 0);
    clickCell(w->grid(), rowOf(l, QStringLiteral("gydh"), QStringLiteral("C1")), 0);
    ui.expectMessage(QStringLiteral("一次只能选择相同的客户名称,请检查!"));
    QTest::mouseClick(w->makeButton(), Qt::LeftButton);
    QVERIFY(!openEditor());

    // Two sheets of one customer open the editor.
    clickCell(w->grid(), rowOf(l, QStringLiteral("gydh"), QStringLiteral("C1")), 0);
    clickCell(w->grid(), rowOf(l, QStringLiteral("gydh"), QStringLiteral("B1")), 0);
    ui.clear();
    bool edited = false;
    QTimer::singleShot(0, [&] {
        OutboundSheetWindow *e = openEditor();
        QVERIFY(e);
        test::shot(e, QStringLiteral("outbound-editor"));
        QCOMPARE(e->windowTitle(), QStringLiteral("生成出库单"));
        QCOMPARE(e->customerLabel()->text(), QStringLiteral("宏达针织"));
        QCOMPARE(e->numberLabel()->text(), QStringLiteral("新单"));
        QVERIFY(e->printOnSave()->isChecked());
        QCOMPARE(e->rows()->rowCount(), 2);
        const int rb = e->sheet().line(0).gydh == QLatin1String("B1") ? 0 : 1;
        // Type 20 into B1's quantity and leave the cell by Tab.
        e->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e));
        e->grid()->setFocus();
        e->grid()->setCurrentIndex(e->rows()->index(rb, OutboundSheetRows::Chsl));
        for (char k : {'2', '0'})
            QTest::keyClick(QApplication::focusWidget(), k);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(e->sheet().line(rb).chsl.toString(), QStringLiteral("20"));
        QCOMPARE(e->rows()->index(rb, OutboundSheetRows::Ja).data().toString(), QStringLiteral("未"));
        QVERIFY(e->rows()->flags(e->rows()->index(rb, OutboundSheetRows::Ja)) & Qt::ItemIsEditable);
        QVERIFY(!(e->rows()->flags(e->rows()->index(1 - rb, OutboundSheetRows::Ja)) & Qt::ItemIsEditable));
        edited = true;
        ui.expectMessage(QStringLiteral("完成"));
        QTest::mouseClick(e->saveButton(), Qt::LeftButton);
    });
    const QList<QDate> days = test::daysAround([&] { QTest::mouseClick(w->makeButton(), Qt::LeftButton); });
    QVERIFY(edited);
    QVERIFY(!openEditor());
    QCOMPARE(ui.messages.size(), 1);

    const QString number = sheettest::text(d.db(), QStringLiteral("SELECT MIN(chdh) FROM chmxb"));
    QVERIFY2(numbersOn(days, QStringLiteral("01")).contains(number), qPrintable(number));
    QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM chmxb WHERE chdh = :n"), {{QStringLiteral("n"), number}}), 2);
    QCOMPARE(ja(d, f.a), QStringLiteral("已结案"));
    QCOMPARE(ja(d, f.b), QStringLiteral("未"));
    // The list ran its query again: A1 is closed and gone, B1 has 30 left.
    QCOMPARE(rowOf(l, QStringLiteral("gydh"), QStringLiteral("A1")), -1);
    QCOMPARE(l.row(rowOf(l, QStringLiteral("gydh"), QStringLiteral("B1"))).kysl.toString(), QStringLiteral("30"));

    // The print: the number stands in the program's own PDF and in the queue's.
    QVERIFY2(pdfText(ownPdf).contains(number), qPrintable(pdfText(ownPdf)));
    if (!cups)
        QSKIP(qPrintable(noQueue));
    QCOMPARE(printedTo, test::kCupsPdfQueue);
    const QString queued = test::waitForCupsPdf(marker, before);
    QVERIFY2(!queued.isEmpty(), "no PDF from the queue");
    // The queue's PDF holds its text as drawn glyphs; its pages match the program's own.
    QCOMPARE(test::pdfPages(queued), test::pdfPages(ownPdf));
    QCOMPARE(test::pdfPages(queued), 1);
    w->close();
}

void TestOutboundWindows::byOutboundSheet()
{
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    test::TestUi ui;
    Fixture f(d);
    sheettest::run(d.db(), QStringLiteral("UPDATE gydxxb SET ja = '已结案'"));
    QStringList printed;
    setOutboundPrintSink([&](const report::ReportData &data, const QString &, QString *) {
        printed << data.rows.value(0, QStringLiteral("chdh")).toString();
        return true;
    });

    OutboundListWindow *w = nullptr;
    const QList<QDate> days =
        test::daysAround([&] { w = qobject_cast<OutboundListWindow *>(doform(QStringLiteral("chgl"))); });
    QVERIFY(w);
    // The outbound dates open on today; the shipments are of the first one.
    const QDate shipped = w->outboundFrom()->date();
    QVERIFY(days.contains(shipped));
    QVERIFY(days.contains(w->outboundTo()->date()));
    ship(d, QStringLiteral("CK7"), f.a, QStringLiteral("100"), shipped);
    ship(d, QStringLiteral("CK7"), f.b, QStringLiteral("50"), shipped);
    ship(d, QStringLiteral("CK8"), f.c, QStringLiteral("1234.5"), shipped);
    const int before = w->list().rowCount();
    // Choosing the mode changes the controls at once, not the list or the buttons.
    QTest::mouseClick(w->byOutboundOption(), Qt::LeftButton);
    QVERIFY(w->byOutboundOption()->isChecked());
    QVERIFY(!w->filterOption(ClosingFilter::Open)->isEnabled());
    QVERIFY(!w->filterOption(ClosingFilter::Open)->isChecked());
    QVERIFY(!w->sheetDateBox()->isEnabled());
    QVERIFY(w->outboundDateBox()->isEnabled());
    QCOMPARE(w->list().rowCount(), before);
    QCOMPARE(w->makeButton()->text(), QStringLiteral("生成出库单"));

    QTest::mouseClick(w->queryButton(), Qt::LeftButton);
    test::shot(w, QStringLiteral("outbound-list-by-sheet"));
    QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 3条记录!"));
    QCOMPARE(w->makeButton()->text(), QStringLiteral("修改出库单"));
    QVERIFY(!w->closingButton()->isEnabled());
    QVERIFY(w->grid()->isColumnHidden(0));
    QCOMPARE(w->list().data(w->list().index(rowOf(w->list(), QStringLiteral("chdh"), QStringLiteral("CK8")), 5)).toString(),
             QStringLiteral("1,234.5"));

    // Print the current row's outbound sheet.
    w->grid()->setCurrentIndex(w->list().index(rowOf(w->list(), QStringLiteral("chdh"), QStringLiteral("CK8")), 1));
    QTest::mouseClick(w->printButton(), Qt::LeftButton);
    QCOMPARE(printed, QStringList{QStringLiteral("CK8")});

    // Export: cancelled, then written and opened.
    ui.expectMessage(QStringLiteral("未选定导出路径!"));
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("按出库单.xls"));
    ui.clear();
    ui.saveNames = {xls};
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    QVERIFY(ui.messageTexts().isEmpty());
    QCOMPARE(ui.opened, QStringList{xls});
    QFile file(xls);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(8), QByteArray::fromHex("d0cf11e0a1b11ae1"));
    // Into a folder that is gone: reported, nothing opened.
    ui.opened.clear();
    ui.saveNames = {dir.filePath(QStringLiteral("gone/x.xls"))};
    ui.expectMessage(QStringLiteral("导出数据失败,请检查是否打开了同名的Excel文件"));
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    QVERIFY(ui.opened.isEmpty());

    // Delete CK7 with Yes: its sheets reopen, the list runs again.
    ui.clear();
    w->grid()->setCurrentIndex(w->list().index(rowOf(w->list(), QStringLiteral("chdh"), QStringLiteral("CK7")), 1));
    ui.expectQuestion(QStringLiteral("确实要删除出库单吗？\n\n单号:CK7"), true);
    ui.expectMessage(QStringLiteral("出库单已删除!\n\n单号:CK7\n"));
    QTest::mouseClick(w->deleteButton(), Qt::LeftButton);
    QCOMPARE(ui.questions.size(), 1);
    QCOMPARE(ui.questions.first().title, QStringLiteral("确认删除"));
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages.first().title, QStringLiteral("已完成"));
    QCOMPARE(ja(d, f.a), QStringLiteral("未"));
    QCOMPARE(ja(d, f.b), QStringLiteral("未"));
    QCOMPARE(ja(d, f.c), QStringLiteral("已结案"));
    QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 1条记录!"));
    w->close();
}

void TestOutboundWindows::closingStateByHand()
{
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    test::TestUi ui;
    Fixture f(d);
    ship(d, QStringLiteral("CK1"), f.a, QStringLiteral("40"));

    auto *w = qobject_cast<OutboundListWindow *>(doform(QStringLiteral("chgl")));
    QVERIFY(w);
    w->customerBox()->setText(QStringLiteral("宏达"));
    QTest::mouseClick(w->queryButton(), Qt::LeftButton);
    QCOMPARE(w->list().rowCount(), 2);
    w->grid()->setCurrentIndex(w->list().index(rowOf(w->list(), QStringLiteral("gydh"), QStringLiteral("A1")), 1));
    // No: nothing changes. Yes: the partly shipped sheet closes and leaves the open list.
    const QString closing = QStringLiteral("准备将以下记录的结案状态从 '未' 变更为 '已结案:'\n工艺单号: A1\n未出库数: 60.0\n"
                                           "目前状态: 未\n\n要变更为: 已结案\n\n确实要执行此操作吗？");
    ui.expectQuestion(closing, false).expectQuestion(closing, true);
    QTest::mouseClick(w->closingButton(), Qt::LeftButton);
    QCOMPARE(ja(d, f.a), QStringLiteral("未"));
    QTest::mouseClick(w->closingButton(), Qt::LeftButton);
    QCOMPARE(ui.questions.size(), 2);
    QCOMPARE(ja(d, f.a), QStringLiteral("已结案"));
    QCOMPARE(w->list().rowCount(), 1);
    w->close();
}

void TestOutboundWindows::failedSaveKeepsEditorOpen()
{
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    test::TestUi ui;
    Fixture f(d);
    sheettest::run(d.db(), QStringLiteral("UPDATE dnbhb SET chdbh = 'abc'"));
    QStringList printed;
    setOutboundPrintSink([&](const report::ReportData &data, const QString &, QString *) {
        printed << data.rows.value(0, QStringLiteral("chdh")).toString();
        return true;
    });
    auto *w = qobject_cast<OutboundListWindow *>(doform(QStringLiteral("chgl")));
    QVERIFY(w);
    clickCell(w->grid(), rowOf(w->list(), QStringLiteral("gydh"), QStringLiteral("A1")), 0);
    bool ran = false;
    QList<QDate> days;
    QTimer::singleShot(0, [&] {
        OutboundSheetWindow *e = openEditor();
        QVERIFY(e);
        // The number cannot be drawn: reported, nothing printed, the editor stays.
        ui.expectMessage(QStringLiteral("保存数据失败1,请稍候再试!"));
        QTest::mouseClick(e->saveButton(), Qt::LeftButton);
        QVERIFY(printed.isEmpty());
        QCOMPARE(openEditor(), e);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM chmxb")), 0);
        // The cause gone, the same save goes through and prints once.
        sheettest::run(d.db(), QStringLiteral("UPDATE dnbhb SET chdbh = '3'"));
        ui.clear();
        ui.expectMessage(QStringLiteral("完成"));
        days = test::daysAround([&] { QTest::mouseClick(e->saveButton(), Qt::LeftButton); });
        ran = true;
    });
    QTest::mouseClick(w->makeButton(), Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(ui.messageTexts(), QStringList{QStringLiteral("完成")});
    QCOMPARE(printed.size(), 1);
    QVERIFY2(numbersOn(days, QStringLiteral("04")).contains(printed.first()), qPrintable(printed.first()));
    QCOMPARE(ja(d, f.a), QStringLiteral("已结案"));

    // "取消" closes without saving.
    clickCell(w->grid(), rowOf(w->list(), QStringLiteral("gydh"), QStringLiteral("B1")), 0);
    QTimer::singleShot(0, [&] {
        OutboundSheetWindow *e = openEditor();
        QVERIFY(e);
        QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w->makeButton(), Qt::LeftButton);
    QVERIFY(!openEditor());
    QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM chmxb")), 1);
    QCOMPARE(ja(d, f.b), QStringLiteral("未"));
    w->close();
}

void TestOutboundWindows::typingAndArrows_data()
{
    QTest::addColumn<int>("from"); // the cell the keys start on
    QTest::addColumn<QList<int>>("arrows");
    QTest::addColumn<QList<int>>("columns"); // the cell each arrow reaches
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cpmc"); // as stored
    QTest::addColumn<QString>("chsl");
    QTest::addColumn<QString>("ja");
    using R = OutboundSheetRows;
    QTest::newRow("typed over the quantity")
        << int(R::Chsl) << QList<int>{} << QList<int>{} << "30" << "全棉汗布 A1" << "30" << "未";
    QTest::newRow("three Right arrows from 工艺单号 to the quantity")
        << int(R::Gydh) << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << QList<int>{R::Cpmc, R::Kysl, R::Chsl}
        << "30" << "全棉汗布 A1" << "30" << "未";
    QTest::newRow("Right and Left back to 品名, typed over it")
        << int(R::Cpmc) << QList<int>{Qt::Key_Right, Qt::Key_Left} << QList<int>{R::Kysl, R::Cpmc} << "罗纹布"
        << "罗纹布" << "60" << "已结案";
    QTest::newRow("Left from the quantity over 可用数量 to 品名")
        << int(R::Chsl) << QList<int>{Qt::Key_Left, Qt::Key_Left} << QList<int>{R::Kysl, R::Cpmc} << "汗布"
        << "汗布" << "60" << "已结案";
}

void TestOutboundWindows::typingAndArrows()
{
    // Keys alone, as an operator types: arrows go from cell to cell, typing
    // replaces the cell's value, and the row stores what the screen shows.
    QFETCH(int, from);
    QFETCH(QList<int>, arrows);
    QFETCH(QList<int>, columns);
    QFETCH(QString, typed);
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    test::TestUi ui;
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    const qint64 a = addSheet(d, QStringLiteral("A1"), k, QStringLiteral("60"), QStringLiteral("未"));
    OutboundList list;
    QVERIFY(list.run(OutboundQuery{}));
    QCOMPARE(list.rowCount(), 1);
    list.setTicked(0, true);
    QList<EditorLine> lines;
    QVERIFY(list.newSheetLines(&lines).ok);
    const OutboundSheet sheet = OutboundSheet::forNew(lines, QDate(2026, 3, 9));
    QCOMPARE(sheet.line(0).chsl.toString(), QStringLiteral("60"));

    QVERIFY(keysThenSave(sheet, ui, from, [&](OutboundSheetWindow *e) {
        for (int i = 0; i < arrows.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(arrows.at(i)));
            QCOMPARE(e->grid()->currentIndex().column(), columns.at(i));
        }
        typeText(typed);
    }));
    QTEST(sheettest::text(d.db(), QStringLiteral("SELECT cpmc FROM chmxb WHERE gydid = :id"), {{QStringLiteral("id"), a}}),
          "cpmc");
    QTEST(quantityOf(sheettest::text(d.db(), QStringLiteral("SELECT chsl FROM chmxb WHERE gydid = :id"),
                                     {{QStringLiteral("id"), a}}))
              .toString(),
          "chsl");
    QTEST(ja(d, a), "ja");
}

void TestOutboundWindows::passingTheStateCellKeepsIt()
{
    // A sheet whose state is neither "已结案" nor "未" shows an empty 结案 cell;
    // entering it and leaving chooses nothing, and it is stored as shown.
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    test::TestUi ui;
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    const qint64 a = addSheet(d, QStringLiteral("A1"), k, QStringLiteral("100"), QVariant());
    ship(d, QStringLiteral("CK5"), a, QStringLiteral("40"));
    OutboundSheet sheet;
    QVERIFY(sheetToChange(QStringLiteral("CK5"), &sheet));
    QVERIFY(!sheet.locked(0));
    QVERIFY(keysThenSave(sheet, ui, OutboundSheetRows::Ja, [&](OutboundSheetWindow *e) {
        QCOMPARE(e->rows()->index(0, OutboundSheetRows::Ja).data().toString(), QString());
        QVERIFY(qobject_cast<QComboBox *>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // the last cell: it stays
        QCOMPARE(e->grid()->currentIndex().column(), int(OutboundSheetRows::Ja));
    }));
    QCOMPARE(ja(d, a), QString());
}

void TestOutboundWindows::exportBeyondRowLimit()
{
    // One open sheet more than a workbook holds: the limit is said before a
    // file is asked for; one fewer is written whole.
    RV_COMPANY(d);
    test::TestUi ui;
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    const int sheets = report::kWorkbookMaxRows + 1;
    sheettest::run(d.db(),
                   QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :sheets) "
                                  "INSERT INTO gydxxb (dh, khid, zl, cpmc, djlb, ja) "
                                  "SELECT 'N' || i, :khid, '1', '全棉汗布', 0, '未' FROM n"),
                   {{QStringLiteral("sheets"), sheets}, {QStringLiteral("khid"), k}});
    auto *w = qobject_cast<OutboundListWindow *>(doform(QStringLiteral("chgl")));
    QVERIFY(w);
    const auto closeAtEnd = qScopeGuard([w] { w->close(); }); // also when a check fails
    // Every sheet found and counted, while the grid holds its first page.
    QCOMPARE(w->list().found(), sheets);
    QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 %1条记录!").arg(sheets));
    QVERIFY(w->list().rowCount() < sheets);
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("按工艺单.xls"));
    ui.saveNames = {xls};
    ui.expectMessage(QStringLiteral("共有 16384 行数据,Excel 5.0 文件最多只能保存 16383 行,请缩小日期范围或输入查询内容后再导出!"));
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    QVERIFY(ui.verifyMet());
    QCOMPARE(ui.saveNames, QStringList{xls}); // no file was asked for
    QVERIFY(!QFile::exists(xls));
    QVERIFY(ui.opened.isEmpty());

    sheettest::run(d.db(), QStringLiteral("UPDATE gydxxb SET ja = '已结案' WHERE dh = 'N1'"));
    QTest::mouseClick(w->queryButton(), Qt::LeftButton);
    QCOMPARE(w->list().found(), report::kWorkbookMaxRows);
    ui.clear();
    ui.saveNames = {xls};
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    QCOMPARE(ui.opened, QStringList{xls});
    QString sheet;
    QCOMPARE(workbookreader::readBack(xls, &sheet).size(), report::kWorkbookMaxRows + 1);
}

void TestOutboundWindows::exportCutTexts()
{
    // A customer name longer than a cell holds is cut at a character, and the
    // operator is told how many cells were cut; the workbook is opened all
    // the same. A server's column holds no more than a cell does.
    RV_COMPANY(d);
    test::TestUi ui;
    const bool sqlite = d.company.kind() == DbKind::Sqlite;
    const QString name(sqlite ? 150 : 100, QChar(0x7EBA)); // 纺, two bytes each
    const qint64 k = addCustomer(d, QStringLiteral("K1"), name);
    addSheet(d, QStringLiteral("A1"), k, QStringLiteral("100"), QStringLiteral("未"));
    addSheet(d, QStringLiteral("B1"), k, QStringLiteral("50"), QStringLiteral("未"));
    auto *w = qobject_cast<OutboundListWindow *>(doform(QStringLiteral("chgl")));
    QVERIFY(w);
    const auto closeAtEnd = qScopeGuard([w] { w->close(); }); // also when a check fails
    QCOMPARE(w->list().rowCount(), 2);
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("按工艺单.xls"));
    ui.saveNames = {xls};
    if (sqlite)
        ui.expectMessage(QStringLiteral("有 2 个单元格的文字超过 Excel 5.0 文件每格最多能保存的 255 字节,超出部分已截去!"));
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    QVERIFY(ui.verifyMet());
    QCOMPARE(ui.messages.size(), sqlite ? 1 : 0);
    QCOMPARE(ui.opened, QStringList{xls});
    QString sheet;
    const QStringList back = workbookreader::readBack(xls, &sheet);
    QCOMPARE(back.size(), 3);
    for (int r = 1; r < back.size(); ++r)
        QCOMPARE(back.at(r).split(QLatin1Char('|')).at(2), name.left(sqlite ? 127 : 100));
}

void TestOutboundWindows::partlyRead()
{
    // More rows than a page: counted whole while the grid holds its first
    // page; Ctrl+End reads them all; a tick on a row read late goes to the
    // new outbound sheet; every row of one outbound sheet reaches the editor
    // and the export although most are not held.
    RV_COMPANY(d);
    test::TestUi ui;
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    const int sheets = 600;
    sheettest::run(d.db(),
                   QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :sheets) "
                                  "INSERT INTO gydxxb (dh, khid, zl, cpmc, djlb, ja) "
                                  "SELECT 'N' || CAST(i AS varchar(10)), :khid, '2', '全棉汗布', 0, '未' FROM n"),
                   {{QStringLiteral("sheets"), sheets}, {QStringLiteral("khid"), k}});
    sheettest::run(d.db(), QStringLiteral("INSERT INTO chmxb (chdh, chrq, gydid, cpmc, chsl, yhid) "
                                          "SELECT 'CK1', :chrq, gydid, '发货', '1', 0 FROM gydxxb"),
                   {{QStringLiteral("chrq"), dateTimeText(QDateTime(QDate(2026, 3, 10), QTime(0, 0)))}});
    auto *w = qobject_cast<OutboundListWindow *>(doform(QStringLiteral("chgl")));
    QVERIFY(w);
    const auto closeAtEnd = qScopeGuard([w] { w->close(); });
    OutboundList &l = w->list();
    QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 600条记录!"));
    QVERIFY(l.rowCount() < sheets);

    w->grid()->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT((QTest::keyClick(w->grid(), Qt::Key_End, Qt::ControlModifier), !l.canFetchMore({})),
                             20000);
    QCOMPARE(l.rowCount(), sheets);
    const int last = rowOf(l, QStringLiteral("gydh"), QStringLiteral("N600"));
    QCOMPARE(last, sheets - 1);
    static_cast<QAbstractItemView *>(w->grid())->scrollTo(l.index(last, 0));
    clickCell(w->grid(), last, 0);
    QVERIFY(l.row(last).ticked);
    QList<EditorLine> lines;
    QVERIFY(l.newSheetLines(&lines).ok);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.at(0).gydh, QStringLiteral("N600"));
    QCOMPARE(lines.at(0).chsl.toString(), QStringLiteral("1"));

    // By outbound sheet over every date.
    w->byOutboundOption()->setChecked(true);
    w->outboundDateBox()->setChecked(false);
    QTest::mouseClick(w->queryButton(), Qt::LeftButton);
    QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 600条记录!"));
    QVERIFY(l.rowCount() < sheets);
    QCOMPARE(l.sheetLines(QStringLiteral("CK1")).size(), sheets);

    QTest::mouseClick(w->queryButton(), Qt::LeftButton);
    QVERIFY(l.canFetchMore({}));
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("按出库单.xls"));
    ui.saveNames = {xls};
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    QCOMPARE(ui.opened, QStringList{xls});
    QString sheet;
    const QStringList back = workbookreader::readBack(xls, &sheet);
    QCOMPARE(back.size(), sheets + 1);
    QVERIFY(back.at(1).contains(QStringLiteral("N1")));
    QVERIFY(back.last().contains(QStringLiteral("N600")));
    QVERIFY(l.rowCount() < sheets); // the export did not go through the grid
}

void TestOutboundWindows::sheetByKeysAlone()
{
    // From the list to the stored sheet by keys alone: Shift+Tab round to
    // the grid, Space ticks and unticks the current row, Shift+Tab back to
    // "生成出库单"; in the editor a quantity typed, Tab to "确定", Space.
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    test::TestUi ui;
    Fixture f(d);
    QStringList printed;
    setOutboundPrintSink([&](const report::ReportData &data, const QString &, QString *) {
        printed << data.rows.value(0, QStringLiteral("chdh")).toString();
        return true;
    });
    auto *w = qobject_cast<OutboundListWindow *>(doform(QStringLiteral("chgl")));
    QVERIFY(w);
    const auto closeAtEnd = qScopeGuard([w] { w->close(); });
    QVERIFY(QTest::qWaitForWindowActive(w));
    OutboundList &l = w->list();
    QCOMPARE(QApplication::focusWidget(), w->bySheetOption());
    press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w->grid());
    // A1, B1 and C1 in key order: A1 and B1 ticked, C1 ticked and unticked.
    for (int key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Space})
        press(key);
    QCOMPARE(l.row(0).ticked, true);
    QCOMPARE(l.row(1).ticked, true);
    QCOMPARE(l.row(2).ticked, false);
    for (int i = 0; i < 4; ++i) // over 退出, To Excel and 改结案状态
        press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w->makeButton());

    bool saved = false;
    QTimer::singleShot(0, [&] {
        const auto closeAtEnd = qScopeGuard(closeOpenEditor);
        OutboundSheetWindow *e = openEditor();
        QVERIFY(e);
        QVERIFY(QTest::qWaitForWindowActive(e));
        QCOMPARE(e->grid()->currentIndex(), e->rows()->index(0, OutboundSheetRows::Chsl));
        QCOMPARE(e->sheet().line(1).gydh, QStringLiteral("B1"));
        press(Qt::Key_Down);
        typeText(QStringLiteral("20"));
        press(Qt::Key_Tab); // to B1's closing state, open now
        QCOMPARE(test::stopName(QApplication::focusWidget(), test::Cells::Each), QStringLiteral("grid 1,4"));
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), e->saveButton());
        ui.expectMessage(QStringLiteral("完成"));
        press(Qt::Key_Space);
        saved = true;
    });
    const QList<QDate> days = test::daysAround([&] { press(Qt::Key_Space); });
    QVERIFY(saved);
    QVERIFY(!openEditor());
    const QString number = sheettest::text(d.db(), QStringLiteral("SELECT MIN(chdh) FROM chmxb"));
    QVERIFY2(numbersOn(days, QStringLiteral("01")).contains(number), qPrintable(number));
    QCOMPARE(printed, QStringList{number});
    for (const auto &[gydid, chsl] : {std::pair{f.a, QStringLiteral("100")}, std::pair{f.b, QStringLiteral("20")}})
        QCOMPARE(quantityOf(sheettest::text(d.db(), QStringLiteral("SELECT chsl FROM chmxb WHERE chdh = :n AND gydid = :g"),
                                            {{QStringLiteral("n"), number}, {QStringLiteral("g"), gydid}}))
                     .toString(),
                 chsl);
    QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM chmxb")), 2);
    QCOMPARE((QStringList{ja(d, f.a), ja(d, f.b), ja(d, f.c)}),
             (QStringList{QStringLiteral("已结案"), QStringLiteral("未"), QStringLiteral("未")}));
    QCOMPARE(rowOf(l, QStringLiteral("gydh"), QStringLiteral("A1")), -1);
}

void TestOutboundWindows::editorTabCycle()
{
    // Tab goes round the editor's inputs in screen order: the open cells of
    // the rows (A1's closing state, B1's locked), the print box, the
    // buttons, and in again at the first cell; Shift+Tab the other way.
    // Esc cancels.
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    test::TestUi ui;
    Fixture f(d);
    ship(d, QStringLiteral("CK5"), f.a, QStringLiteral("40"));
    ship(d, QStringLiteral("CK5"), f.b, QStringLiteral("50"));
    OutboundSheet sheet;
    QVERIFY(sheetToChange(QStringLiteral("CK5"), &sheet));
    QCOMPARE(sheet.line(0).gydh, QStringLiteral("A1"));
    bool ran = false;
    QTimer::singleShot(0, [&] {
        const auto closeAtEnd = qScopeGuard(closeOpenEditor);
        OutboundSheetWindow *e = openEditor();
        QVERIFY(e);
        QVERIFY(QTest::qWaitForWindowActive(e));
        const test::TabChain c = test::tabRing(e, test::Cells::Each);
        QCOMPARE(c.forwards, c.stops);
        QCOMPARE(c.backwards, c.stopsBackwards);
        QCOMPARE(c.forwards, QStringLiteral("grid 0,3 grid 0,4 grid 1,1 grid 1,3 保存时打印 确定 取消 grid 0,1"));
        // Shift+Tab out at the first cell and in again at the last.
        for (const char *stop : {"grid 0,1", "取消", "确定", "保存时打印", "grid 1,3"}) {
            press(Qt::Key_Backtab);
            QCOMPARE(test::stopName(QApplication::focusWidget(), test::Cells::Each), QString::fromUtf8(stop));
        }
        press(Qt::Key_Escape);
        ran = true;
    });
    openOutboundEditor(sheet);
    QVERIFY(ran);
    QVERIFY(!openEditor());
    QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM chmxb WHERE chdh = 'CK5'")), 2);
    QCOMPARE(ja(d, f.a), QStringLiteral("未"));
}

QTEST_MAIN(TestOutboundWindows)
#include "tst_outboundwindows.moc"
