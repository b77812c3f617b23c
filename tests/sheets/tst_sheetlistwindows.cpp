// The process-sheet list gyd_gl and the follow-up sheet list jld_gl driven
// headless: opening, query, pages, the editor by name, delete, print.
#include "core/forms.h"
#include "fenkclass/buttonbars.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/rq.h"
#include "masterdata/mdtest.h"
#include "db/company.h"
#include "report/designerwindow.h"
#include "report/reportlayout.h"
#include "sheets/followupsheetlistwindow.h"
#include "sheets/listfixture.h"
#include "sheets/processsheetlistwindow.h"
#include "support/cupspdf.h"
#include "support/daysaround.h"
#include "support/shots.h"
#include "support/testui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace rv;
using namespace rv::sheets;
using namespace listfixture;

namespace {

// Reads what the model has loaded so far; in a list that is read page by page, rows not yet
// fetched are missing from the result. The sheet number is column 1 in the main lists and column 0
// in the dosing grid.
QStringList gridColumn(const QAbstractItemView *g, int column)
{
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, column).data().toString();
    return out;
}

// What the editor stub was asked for.
struct EditorCalls {
    // One entry per opening, in order, holding the arguments passed. gyd_add and jld_add record
    // into the same list, so its indexes count across both.
    QList<QVariantList> calls;
    // Runs while the stub stands open and plays the part of what the operator stores there. It
    // stays set until a test replaces it, and an empty function does nothing.
    std::function<void()> whileOpen;
};

// The company with the main window, a recording task bar and stubs of the editors.
struct Desk : test::CompanyFixture {
    // The rights default to the full set for both lists; a test for a refusal passes a shorter
    // list. A right left out has no entry in the user's row at all, rather than an entry of 0.
    explicit Desk(DbKind kind, const QStringList &rights = {"b21", "b22", "b23", "b31", "b32", "b33"})
        : CompanyFixture(kind)
    {
        frame.resize(1100, 800);
        frame.show();
        // Frame and task bar are members, and the program gets their addresses here; the
        // destructor has to take them back.
        setMainFrame(&frame);
        setTaskBar(&bar);
        QVariantMap row{{QStringLiteral("yhbh"), QStringLiteral("T1")}};
        for (const QString &r : rights)
            row.insert(r, 1);
        // Set before a test opens a list, so that the windows find the user's rights in the
        // session.
        ws.session().yhxxb = row;
        registerForm(forms::ProcessSheetList, &ProcessSheetListWindow::openForm);
        registerForm(forms::FollowUpSheetList, &FollowUpSheetListWindow::openForm);
        // The stub returns no window, so the calling list carries on at once, as if the editor had
        // already been closed.
        for (const char *form : {"gyd_add", "jld_add"})
            registerForm(QLatin1String(form), [this](const QVariantList &args) -> QWidget * {
                editor.calls.append(args);
                if (editor.whileOpen)
                    editor.whileOpen();
                return nullptr;
            });
    }
    // Closes the program's windows that a test left open and withdraws the two global pointers.
    // This has to happen in the destructor's body, while frame, bar and the database in the base
    // class still exist.
    ~Desk()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<tfrom *>(w))
                w->close();
        setTaskBar(nullptr);
        setMainFrame(nullptr);
    }
    // Opens the list, whose date boxes show a day seen while it opened; when
    // that is not `day` (midnight passed since), the list is queried on `day`.
    template <class W> W *open(const QString &form)
    {
        W *w = nullptr;
        // The cast sits inside the callback, so w is filled as a side effect while daysAround
        // notes the days seen around the opening.
        const QList<QDate> days = test::daysAround([&] { w = qobject_cast<W *>(doform(form)); });
        auto *list = qobject_cast<SheetListWindow *>(w);
        // If the form did not open, or is not a W, w is null here and the caller's QVERIFY reports
        // it.
        if (!list)
            return w;
        const QDate first = list->firstDay()->date(), last = list->lastDay()->date();
        // The QVERIFY macro returns without a value and cannot be used in a function that returns
        // a pointer, so the function behind it is called directly.
        if (!QTest::qVerify(days.contains(first) && days.contains(last), "the list opens on today", "", __FILE__,
                            __LINE__))
            return nullptr;
        // For example, with day on the 10th and midnight passed before the list opened, the boxes
        // show the 11th and the sheets dated the 10th would be missing. Setting both boxes back
        // and querying again keeps the test independent of the clock.
        if (first != day || last != day) {
            list->firstDay()->setValue(day);
            list->lastDay()->setValue(day);
            mdtest::click(list->queryButton());
        }
        return w;
    }

    // `time` of `day`, and of the day before, as stored.
    QString today(const char *time) const { return dayTime(day, time); }
    QString yesterday(const char *time) const { return dayTime(day.addDays(-1), time); }
    // Gives text such as "2026-03-10 08:00:00", the form in which the tests hand a sheet's time to
    // insertSheet.
    static QString dayTime(const QDate &date, const char *time)
    {
        return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + QLatin1String(time);
    }

    // Read once when the desk is built. The times of the test's sheets derive from it, so a test
    // that runs past midnight does not date its sheets on two different days.
    const QDate day = QDate::currentDate(); // the day the sheets are dated

    // These members are destroyed before the base class, so the frame and the recorders are gone
    // before the company's database is.
    test::TestUi ui;
    MainFrame frame;
    mdtest::FakeTaskBar bar;
    EditorCalls editor;
};

// A macro and not a function, because QFETCH declares a variable in the test and the checks must
// return from the test itself. The test's data needs an int column named engine.
#define LIST_DESK(d)                                                                                               \
    QFETCH(int, engine);                                                                                           \
    RV_NEED_ENGINE(test::engineOf(engine));                                                                        \
    Desk d{test::engineOf(engine)};                                                                                \
    QVERIFY2(d.ok(), qPrintable(d.error()))

void click(QAbstractButton *b)
{
    mdtest::click(b);
}

} // namespace

// Each test builds its own Desk and drives the real list windows through their widgets. Tests
// whose outcome depends on the database run per engine; those about pages, rights, fonts, printing
// and buttons use SQLite alone.
class TstSheetListWindows : public QObject {
    Q_OBJECT
private slots:
    void opensOnToday_data() { test::addEngineColumn(); }
    void opensOnToday()
    {
        LIST_DESK(d);
        fill(d.db(), {});
        const QString t1 = d.today("08:00:00"), t2 = d.today("09:00:00"), y = d.yesterday("23:00:00");
        // insertSheet is given plain char pointers. The arrays are named so that the bytes behind
        // constData() outlive the calls below.
        const QByteArray a = t1.toUtf8(), b = t2.toUtf8(), c = y.toUtf8();
        insertSheet(d.db(), {"T1", 0, a.constData(), 1, "汗布", "日班", "A01", "100", "10"});
        insertSheet(d.db(), {"T2", 0, b.constData(), 2, "罗纹", "日班", "A02", "50.25", "x"});
        insertSheet(d.db(), {"Y1", 0, c.constData(), 1, "汗布", "夜班", "A01", "7", "1"});
        insertSheet(d.db(), {"T1-1", 1, b.constData(), 1, "汗布", "日班", "A01", "7", "1"});

        auto *w = d.open<ProcessSheetListWindow>("gyd_gl");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("工艺单管理"));
        QCOMPARE(w->pages()->count(), 3);
        QCOMPARE(w->pages()->tabText(0), QStringLiteral("工艺单查询结果"));
        QCOMPARE(w->grid()->model()->columnCount(), 11);
        QCOMPARE(w->grid()->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("匹数"));
        // Y1 is dated yesterday and T1-1 is a dosing sheet, so neither belongs to today's process
        // sheets.
        QCOMPARE(gridColumn(w->grid(), 1), (QStringList{"T1", "T2"}));
        // The pieces are 10 plus "x", which counts as 0. The weights 100 + 50.25 = 150.25 are a
        // half and round up to 150.3.
        QCOMPARE(w->statusLabel()->text(),
                 QStringLiteral("查询完成,共找到 2 条记录! 件数合计：10.0 , 重量合计：150.3"));
        test::shot(w, QStringLiteral("gyd_gl"));

        // Date box cleared: every process sheet.
        w->dateBox()->setChecked(false);
        click(w->queryButton());
        // Sorted by time and not by number: Y1 comes first because it dates from the evening
        // before.
        QCOMPARE(gridColumn(w->grid(), 1), (QStringList{"Y1", "T1", "T2"}));
        // The machine box, typed.
        w->machineBox()->setFocus();
        mdtest::typeInto(w->machineBox(), QStringLiteral("a02"));
        QTest::keyClick(w->machineBox(), Qt::Key_Return);
        QCOMPARE(gridColumn(w->grid(), 1), (QStringList{"T2"}));

        // The follow-up list on its kinds, only after "查询".
        auto *f = d.open<FollowUpSheetListWindow>("jld_gl");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("加料单/加修单管理"));
        QCOMPARE(f->pages()->count(), 2);
        QCOMPARE(gridColumn(f->grid(), 1), (QStringList{"T1-1"}));
        // The follow-up list leaves the sums out of its status text and shows the count alone.
        QCOMPARE(f->statusLabel()->text(), QStringLiteral("查询完成,共找到 1 条记录!"));
        // Choosing a kind does not query by itself, so the old row must still be there. The click
        // then applies the kind, and T1-1, which is of kind 1, drops out.
        f->kindBox()->setCurrentIndex(2);
        QCOMPARE(gridColumn(f->grid(), 1), (QStringList{"T1-1"}));
        click(f->queryButton());
        QVERIFY(gridColumn(f->grid(), 1).isEmpty());
    }

    void piecesAsItems_data() { test::addEngineColumn(); }
    void piecesAsItems()
    {
        LIST_DESK(d);
        // The setting is changed before the list opens, because the heading and labels are checked
        // without any further query or refresh.
        sheettest::run(d.db(), QStringLiteral("UPDATE dnbhb SET a3 = 1"));
        auto *w = d.open<ProcessSheetListWindow>("gyd_gl");
        QVERIFY(w);
        QCOMPARE(w->grid()->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("件数"));
        QCOMPARE(w->detail()->pieceLabel()->text(), QStringLiteral("件数:"));
        QCOMPARE(w->dosingDetail()->pieceLabel()->text(), QStringLiteral("件数:"));
        // No sheets were filled in, which also shows that an empty list still reports both sums as
        // 0.0.
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("查询完成,共找到 0 条记录! 件数合计：0.0 , 重量合计：0.0"));
    }

    // Page 2 without the "." rows of two-column printing, page 3 with the
    // dosing sheets, both from a double click and the tabs.
    void pages_data() { test::addEngineColumn(); }
    void pages()
    {
        LIST_DESK(d);
        QString error;
        // Stored before the list opens; these print settings are what makes the print rows contain
        // the "." fillers that page 2 has to hide.
        QVERIFY2(d.ws.local().updatePrtset({{QStringLiteral("op6"), 1}, {QStringLiteral("op7"), 8}}, &error),
                 qPrintable(error));
        fill(d.db(), {});
        const QByteArray t = d.today("08:00:00").toUtf8(), t2 = d.today("09:00:00").toUtf8();
        const qint64 key = insertSheet(d.db(), {"T1", 0, t.constData(), 1, "汗布", "日班", "A01", "100", "10"});
        addLine(d.db(), key, 2, QStringLiteral("1.5"));
        addLine(d.db(), key, 8, QStringLiteral("2"));
        const qint64 dose = insertSheet(d.db(), {"T1-1", 1, t2.constData(), 1, "汗布", "日班", "A01", "5", "1"});
        addLine(d.db(), dose, 8, QStringLiteral("3"));
        // Also of kind 1, but its number starts with 0T1 and not with T1, so page 3 must not list
        // it under T1.
        insertSheet(d.db(), {"0T1-1", 1, t2.constData(), 1, "汗布", "日班", "A01", "5", "1"});

        auto *w = d.open<ProcessSheetListWindow>("gyd_gl");
        QVERIFY(w);
        // A double click has to make the row current and also turn to page 2; the boxes checked
        // below are filled by that change of page.
        mdtest::doubleClick(w->grid(), 0);
        QCOMPARE(w->pages()->currentIndex(), 1);
        const QStringList shown = gridColumn(w->detail()->printGrid(), 0);
        QVERIFY2(shown.contains(QStringLiteral("*** 辅助材料 ***")), qPrintable(shown.join(u'|')));
        // The absence of dots means something only because the heading was found first: an empty
        // grid would pass this loop too.
        for (const QString &row : shown)
            QVERIFY2(row.trimmed() != QLatin1String("."), qPrintable(shown.join(u'|')));
        QCOMPARE(w->detail()->box(QStringLiteral("dh"))->text(), QStringLiteral("T1"));
        QCOMPARE(w->detail()->box(QStringLiteral("khmc"))->text(), QStringLiteral("华新纺织"));
        // The page is for reading: the boxes are disabled and the remark cannot be edited. Changes
        // go through the editor.
        QVERIFY(!w->detail()->box(QStringLiteral("kdr"))->isEnabled());
        QVERIFY(w->detail()->remark()->isReadOnly());
        // The date boxes belong to the query page and are hidden while a sheet is shown.
        QVERIFY(!w->firstDay()->isVisible());
        test::shot(w, QStringLiteral("gyd_gl_page2"));

        // Entering the page is what loads the dosing sheets of the current process sheet and shows
        // the first of them.
        w->pages()->setCurrentIndex(2);
        QCOMPARE(gridColumn(w->dosingGrid(), 0), (QStringList{"T1-1"}));
        QCOMPARE(w->dosingDetail()->box(QStringLiteral("dh"))->text(), QStringLiteral("T1-1"));
        // The two details show the same field differently: the dosing sheet has the date alone,
        // the process sheet the date with its time.
        QCOMPARE(w->dosingDetail()->box(QStringLiteral("rq"))->text(), d.day.toString(Qt::ISODate));
        QCOMPARE(w->detail()->box(QStringLiteral("rq"))->text(), d.today("08:00:00"));
        // The dosing sheet's print keeps its "." rows.
        QVERIFY(gridColumn(w->dosingDetail()->printGrid(), 0).contains(QStringLiteral(".")));
        QVERIFY(d.ui.statusTexts.contains(QStringLiteral("          正在查找数据,请稍候....          ")));
        test::shot(w, QStringLiteral("gyd_gl_page3"));

        // The follow-up list shows every row.
        auto *f = d.open<FollowUpSheetListWindow>("jld_gl");
        QVERIFY(f);
        f->pages()->setCurrentIndex(1);
        QVERIFY(gridColumn(f->detail()->printGrid(), 0).contains(QStringLiteral(".")));
        // On an empty list: empty boxes, no rows.
        f->dateBox()->setChecked(true);
        // A day long before the test's sheets makes the result empty without deleting anything.
        f->firstDay()->setValue(QDate(2001, 1, 1));
        f->lastDay()->setValue(QDate(2001, 1, 1));
        f->pages()->setCurrentIndex(0);
        click(f->queryButton());
        // The page showed T1-1 before. Entering it without a current row has to clear the boxes
        // and the print rows, or the old sheet would remain on screen.
        f->pages()->setCurrentIndex(1);
        QVERIFY(gridColumn(f->detail()->printGrid(), 0).isEmpty());
        QVERIFY(f->detail()->box(QStringLiteral("dh"))->text().isEmpty());
    }

    // A list longer than a page: the status counts and sums every row while
    // the grid holds only its first page; a refresh stands again on a row
    // read late; scrolling to the end reads every row; the detail page and
    // the deletion work on the last of them.
    void partlyRead_data() { test::addEngineColumn(); }
    void partlyRead()
    {
        LIST_DESK(d);
        fill(d.db(), {});
        // Has to be larger than what the list reads at first, or the checks for unread rows below
        // would fail.
        const int sheets = 700;
        // One statement creates P1 to P700 with weight equal to the number and one piece each.
        // They share the same time, so the time alone does not settle their order, which the test
        // nevertheless expects to follow the numbers.
        sheettest::run(d.db(),
                       QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :sheets) "
                                      "INSERT INTO gydxxb (dh, rq, pfid, sh, khid, zl, ps, djlb, cpmc, bc, kdr) "
                                      "SELECT 'P' || CAST(i AS varchar(10)), :rq, (SELECT pfid FROM pfxxb WHERE sh = 'R100'), "
                                      "'R100', (SELECT khid FROM khxxb WHERE khbh = 'K1'), CAST(i AS varchar(10)), '1', 0, "
                                      "'汗布', '日班', '张师傅' FROM n"),
                       {{QStringLiteral("sheets"), sheets}, {QStringLiteral("rq"), d.today("08:00:00")}});
        auto *w = d.open<ProcessSheetListWindow>("gyd_gl");
        QVERIFY(w);
        QAbstractItemModel *m = w->grid()->model();
        // The weights 1 to 700 add up to 700 * 701 / 2 = 245350. The grid has loaded fewer rows at
        // this point, so a sum over the loaded rows would come out lower.
        const QString all = QStringLiteral("查询完成,共找到 700 条记录! 件数合计：700.0 , 重量合计：245350.0");
        QCOMPARE(w->statusLabel()->text(), all);
        QVERIFY(m->rowCount() < sheets);
        QVERIFY(m->canFetchMore({}));
        QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("P1"));

        // A row of the second page, then 刷新数据: on it again, read on to it.
        m->fetchMore({});
        // The last row loaded after the second read. The check for 256 or more makes sure that it
        // really lies beyond the start of the list.
        const int late = m->rowCount() - 1;
        QVERIFY(late >= 256);
        w->grid()->setCurrentIndex(m->index(late, 0));
        const qint64 key = w->currentKey();
        // Refreshing starts the reading over. To stand on the same key again the list has to read
        // on until that row is loaded, and it must land at the same position.
        click(w->refreshButton());
        QCOMPARE(w->currentKey(), key);
        QCOMPARE(w->currentRow(), late);
        QCOMPARE(w->statusLabel()->text(), all);

        // To the end as the operator's Ctrl+End goes: every row, in order.
        w->grid()->setFocus();
        // One press goes to the statement's last row.
        QTest::keyClick(w->grid(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(!m->canFetchMore({}));
        QCOMPARE(w->currentRow(), sheets - 1);
        // The comma expression presses the key again at each attempt and then tests the result.
        // After the two checks above it normally holds at the first attempt.
        QTRY_VERIFY_WITH_TIMEOUT((QTest::keyClick(w->grid(), Qt::Key_End, Qt::ControlModifier), !m->canFetchMore({})
                                  && w->currentRow() == sheets - 1),
                                 20000);
        QCOMPARE(m->rowCount(), sheets);
        // Row r must show P(r + 1). Checking each row finds a gap or a repeat where two reads
        // meet, which the row count alone could miss.
        for (int r = 0; r < sheets; ++r)
            QCOMPARE(m->index(r, 1).data().toString(), QStringLiteral("P%1").arg(r + 1));

        // The detail page on the last row.
        w->pages()->setCurrentIndex(1);
        // The current row was reached by scrolling, so the page has to work for a row that was
        // read late.
        QCOMPARE(w->detail()->box(QStringLiteral("dh"))->text(), QStringLiteral("P700"));
        QCOMPARE(w->detail()->box(QStringLiteral("zl"))->text(), QStringLiteral("700"));
        w->pages()->setCurrentIndex(0);

        // Deleting it: the new last row, the rows left counted.
        d.ui.clear();
        d.ui.expectQuestion(QStringLiteral("准备删除以下工艺单:\n\n单号:P700\n\n确实要删除张单吗？"), true);
        d.ui.expectMessage("数据已成功删除!");
        click(w->deleteButton());
        // Rows count from 0: P700 stood on row 699, and after its deletion the last row is 698,
        // which shows P699.
        QCOMPARE(w->currentRow(), sheets - 2);
        QCOMPARE(m->index(w->currentRow(), 1).data().toString(), QStringLiteral("P699"));
        // After a deletion the status gives the new count without the sums, unlike after a query.
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("查询完成,共找到 699 条记录!"));

        // Deleting a row of the first page while the rest is unread: the next
        // rows follow without a gap or a repeat.
        click(w->queryButton());
        QVERIFY(m->canFetchMore({}));
        // Row 9 holds P10. Once it is gone, P11 moves up into its place.
        w->grid()->setCurrentIndex(m->index(9, 0));
        d.ui.clear();
        d.ui.expectQuestion(QStringLiteral("准备删除以下工艺单:\n\n单号:P10\n\n确实要删除张单吗？"), true);
        d.ui.expectMessage("数据已成功删除!");
        click(w->deleteButton());
        QCOMPARE(m->index(9, 1).data().toString(), QStringLiteral("P11"));
        // Reads the remainder after the deletion. If reading went on by the old position, the
        // deleted row would shift the rest by one and a sheet would be skipped.
        while (m->canFetchMore({}))
            m->fetchMore({});
        QCOMPARE(m->rowCount(), sheets - 2);
        // From row 9 on the numbers are one ahead: row 9 shows P11 (9 + 2), and the last row, 697,
        // shows P699.
        for (int r = 9; r < sheets - 2; ++r)
            QCOMPARE(m->index(r, 1).data().toString(), QStringLiteral("P%1").arg(r + 2));
    }

    // The editor by name, and the row the list stands on afterwards.
    void editorAndRememberedRow_data() { test::addEngineColumn(); }
    void editorAndRememberedRow()
    {
        LIST_DESK(d);
        fill(d.db(), {});
        const QByteArray a = d.today("08:00:00").toUtf8(), b = d.today("09:00:00").toUtf8();
        insertSheet(d.db(), {"T1", 0, a.constData(), 1, "汗布", "日班", "A01", "1", "1"});
        const qint64 second = insertSheet(d.db(), {"T2", 0, b.constData(), 1, "汗布", "日班", "A01", "1", "1"});
        auto *w = d.open<ProcessSheetListWindow>("gyd_gl");
        QVERIFY(w);
        // Stands on T2, the second row, so that falling back to the first row would be noticed.
        w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));

        // 新增: the editor without argument; a new sheet of today (listed, not current).
        const QByteArray c = d.today("07:00:00").toUtf8();
        // T0 is inserted last but has the earliest time, so it is listed first and moves T2 from
        // row 1 to row 2. The list must therefore find its row again by key and not by position.
        d.editor.whileOpen = [&] { insertSheet(d.db(), {"T0", 0, c.constData(), 1, "汗布", "日班", "A01", "1", "1"}); };
        click(w->addButton());
        QCOMPARE(d.editor.calls.size(), 1);
        // Adding passes no key, whereas modifying passes the key of the current sheet.
        QVERIFY(d.editor.calls.at(0).isEmpty());
        QCOMPARE(gridColumn(w->grid(), 1), (QStringList{"T0", "T1", "T2"}));
        QCOMPARE(w->currentKey(), second);

        // 修改: the editor with the key; afterwards on the same row.
        d.editor.whileOpen = {};
        // The stub is emptied first; otherwise this call would insert T0 a second time.
        click(w->modifyButton());
        QCOMPARE(d.editor.calls.at(1), (QVariantList{second}));
        QCOMPARE(w->currentKey(), second);

        // 刷新数据 after the row went: no current row, and 修改 says so.
        sheettest::run(d.db(), QStringLiteral("DELETE FROM gydxxb WHERE gydid = :g"), {{QStringLiteral("g"), second}});
        click(w->refreshButton());
        // Key 0 stands for no current row. The list must not slide to a neighbouring sheet, which
        // the operator might then edit by mistake.
        QCOMPARE(w->currentKey(), 0);
        d.ui.clear();
        d.ui.expectMessage("请先选定一行记录,然后再点修改!");
        click(w->modifyButton());
        // Still two calls: the message replaces the editor instead of preceding it.
        QCOMPARE(d.editor.calls.size(), 2);

        // The follow-up list opens jld_add the same way.
        auto *f = d.open<FollowUpSheetListWindow>("jld_gl");
        QVERIFY(f);
        click(f->addButton());
        QCOMPARE(d.editor.calls.size(), 3);
        QVERIFY(d.editor.calls.at(2).isEmpty());
        // While it edits, the editor finds the sheet's number and kind on the list's current row.
        const QByteArray t = d.today("10:00:00").toUtf8();
        const qint64 dose = insertSheet(d.db(), {"T1-1", 1, t.constData(), 1, "汗布", "日班", "A01", "1", ""});
        // The follow-up list was opened before T1-1 was stored and has to read again to show it.
        click(f->refreshButton());
        QVariantMap seen;
        // Looks the list up by its form name from inside the stub. If no such window is found,
        // seen stays empty and the comparisons below fail.
        d.editor.whileOpen = [&] {
            if (auto *list = qobject_cast<SheetListWindow *>(findWindow(QStringLiteral("jld_gl"))))
                seen = list->currentSheet();
        };
        f->grid()->setCurrentIndex(f->grid()->model()->index(0, 0));
        click(f->modifyButton());
        // The fourth call in the shared record: adding and modifying in the process-sheet list,
        // then the same two in the follow-up list.
        QCOMPARE(d.editor.calls.at(3), (QVariantList{dose}));
        QCOMPARE(seen.value(QStringLiteral("dh")).toString(), QStringLiteral("T1-1"));
        QCOMPARE(seen.value(QStringLiteral("djlb")).toInt(), 1);
    }

    // After 修改 from a page of the sheet, the page shows what the editor
    // stored, without being left and entered again.
    void modifiedShownOnItsPage_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("page");
        // The pages count from 0: 1 is the sheet itself, 2 the dosing sheets, which only the
        // process-sheet list has.
        QTest::newRow("gyd_gl sheet") << "gyd_gl" << 1;
        QTest::newRow("gyd_gl dosing sheets") << "gyd_gl" << 2;
        QTest::newRow("jld_gl sheet") << "jld_gl" << 1;
    }
    void modifiedShownOnItsPage()
    {
        QFETCH(QString, form);
        QFETCH(int, page);
        Desk d(DbKind::Sqlite);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        fill(d.db(), {});
        const QByteArray a = d.today("08:00:00").toUtf8(), b = d.today("09:00:00").toUtf8();
        insertSheet(d.db(), {"T1", 0, a.constData(), 1, "汗布", "日班", "A01", "10", "1"});
        insertSheet(d.db(), {"T1-1", 1, b.constData(), 1, "汗布", "日班", "A01", "5", "1"});
        auto *w = d.open<SheetListWindow>(form);
        QVERIFY(w);
        // Null for jld_gl. It is used only on page 2, which occurs in the data with gyd_gl alone.
        auto *p = qobject_cast<ProcessSheetListWindow *>(w);
        w->pages()->setCurrentIndex(page);
        if (page == 2)
            QCOMPARE(gridColumn(p->dosingGrid(), 0), (QStringList{"T1-1"}));
        else
            QCOMPARE(w->detail()->box(QStringLiteral("cpmc"))->text(), QStringLiteral("汗布"));
        const qint64 key = w->currentKey();
        // Plays an editor that changes the current sheet and also adds a dosing sheet, so one stub
        // gives each of the three pages something new to show.
        d.editor.whileOpen = [&] {
            sheettest::run(d.db(), QStringLiteral("UPDATE gydxxb SET cpmc = '罗纹', zl = '12' WHERE gydid = :g"),
                           {{QStringLiteral("g"), key}});
            insertSheet(d.db(), {"T1-2", 1, b.constData(), 1, "汗布", "日班", "A01", "5", "1"});
        };
        click(w->modifyButton());
        // One call with one argument, the key of the list's current row. On the dosing page this
        // is still the process sheet T1.
        QCOMPARE(d.editor.calls, (QList<QVariantList>{{key}}));
        QCOMPARE(w->pages()->currentIndex(), page);
        if (page == 2) {
            // The new T1-2 must appear on the page that is already open, so the dosing sheets have
            // to be read again after the editor returns.
            QCOMPARE(gridColumn(p->dosingGrid(), 0), (QStringList{"T1-1", "T1-2"}));
            return;
        }
        QCOMPARE(w->detail()->box(QStringLiteral("cpmc"))->text(), QStringLiteral("罗纹"));
        QCOMPARE(w->detail()->box(QStringLiteral("zl"))->text(), QStringLiteral("12"));
    }

    // Without the right: the refusal, and nothing opened or deleted.
    void rights_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("missing");
        // Form, button and the right it needs. The button names here are looked up in rights(),
        // where whatever is neither add nor delete counts as modify.
        const QList<QStringList> cases{{"gyd_gl", "add", "b21"},    {"gyd_gl", "delete", "b22"},
                                       {"gyd_gl", "modify", "b23"}, {"jld_gl", "add", "b31"},
                                       {"jld_gl", "delete", "b32"}, {"jld_gl", "modify", "b33"}};
        for (const QStringList &c : cases)
            QTest::newRow(qPrintable(c.join(u' '))) << c.at(0) << c.at(1) << c.at(2);
    }
    void rights()
    {
        QFETCH(QString, form);
        QFETCH(QString, button);
        QFETCH(QString, missing);
        QStringList rights{"b21", "b22", "b23", "b31", "b32", "b33"};
        // The other five rights remain, so a list that checked the wrong one would let the action
        // through and fail the test.
        rights.removeAll(missing);
        Desk d(DbKind::Sqlite, rights);
        QVERIFY(d.ok());
        fill(d.db(), {});
        const QByteArray a = d.today("08:00:00").toUtf8();
        const bool process = form == QLatin1String("gyd_gl");
        // The sheet has to be of a kind the opened list shows: 0 for the process sheets, 2 for the
        // follow-up sheets.
        insertSheet(d.db(), {"T1", process ? 0 : 2, a.constData(), 1, "汗布", "日班", "A01", "1", "1"});
        auto *w = d.open<SheetListWindow>(form);
        QVERIFY(w);
        QCOMPARE(w->grid()->model()->rowCount(), 1);
        // A yes is kept ready: should the deletion ask its question in spite of the missing right,
        // it would go through and show up in the checks below.
        d.ui.answers = {true};
        d.ui.expectMessage("抱歉，你没有权限！");
        click(button == QLatin1String("add") ? w->addButton()
              : button == QLatin1String("delete") ? w->deleteButton()
                                                  : w->modifyButton());
        // The refusal must come before the confirmation, so no question may have been asked.
        QVERIFY(d.ui.questions.isEmpty());
        QVERIFY(d.editor.calls.isEmpty());
        QCOMPARE(test::scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydxxb")), 1);
    }

    // Yes deletes header and lines and says so after the commit; No and a
    // failed commit keep both.
    void remove_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("form");
        // Both lists on each engine. removeWithoutConnection uses the same rows.
        for (const auto &[name, kind] : sheettest::engines())
            for (const char *form : {"gyd_gl", "jld_gl"})
                QTest::addRow("%s %s", name, form) << int(kind) << QString::fromLatin1(form);
    }
    void remove()
    {
        QFETCH(QString, form);
        LIST_DESK(d);
        fill(d.db(), {});
        const bool process = form == QLatin1String("gyd_gl");
        const QByteArray a = d.today("08:00:00").toUtf8(), b = d.today("09:00:00").toUtf8();
        const int kind = process ? 0 : 2;
        const qint64 first = insertSheet(d.db(), {"T1", kind, a.constData(), 1, "汗布", "日班", "A01", "1", "1"});
        const qint64 last = insertSheet(d.db(), {"T2", kind, b.constData(), 1, "汗布", "日班", "A01", "1", "1"});
        addLine(d.db(), first, 2, QStringLiteral("1"));
        addLine(d.db(), last, 2, QStringLiteral("1"));
        auto *w = d.open<SheetListWindow>(form);
        QVERIFY(w);
        auto lines = [&](qint64 k) {
            return test::scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydmxb WHERE gydid = :g"),
                                   {{QStringLiteral("g"), k}});
        };

        // No: nothing.
        w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
        const QString lead = process ? QStringLiteral("准备删除以下工艺单:") : QStringLiteral("准备删除以下单据:");
        d.ui.expectQuestion(lead + QStringLiteral("\n\n单号:T2\n\n确实要删除张单吗？"), false);
        click(w->deleteButton());
        QCOMPARE(d.ui.questions.at(0).title, QStringLiteral("确认删除"));
        QCOMPARE(lines(last), 1);
        QCOMPARE(w->grid()->model()->rowCount(), 2);

        // A commit that fails: both kept, the failure said, the row still listed.
        failOnDelete(d.db(), d.company.kind(), true);
        d.ui.clear();
        d.ui.expectQuestion(lead + QStringLiteral("\n\n单号:T2\n\n确实要删除张单吗？"), true);
        d.ui.expectMessage("操作失败,数据未删除!");
        click(w->deleteButton());
        // Exactly one message: the failure must not be followed or preceded by the one for
        // success.
        QCOMPARE(d.ui.messages.size(), 1);
        QCOMPARE(d.ui.messages.at(0).title, QStringLiteral("提示"));
        QCOMPARE(lines(last), 1);
        QCOMPARE(test::scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydxxb WHERE gydid = :g"),
                                 {{QStringLiteral("g"), last}}),
                 1);
        // The grid must not drop the row before the deletion is certain, as the sheet still
        // exists.
        QCOMPARE(w->grid()->model()->rowCount(), 2);
        // The block would otherwise make the next deletion fail as well.
        allowDeletes(d.db(), d.company.kind());

        // Yes on the last row: gone, the list on the new last row.
        d.ui.clear();
        d.ui.expectQuestion(lead + QStringLiteral("\n\n单号:T2\n\n确实要删除张单吗？"), true);
        d.ui.expectMessage("数据已成功删除!");
        click(w->deleteButton());
        QCOMPARE(d.ui.messages.size(), 1);
        QCOMPARE(lines(last), 0);
        QCOMPARE(test::scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydxxb")), 1);
        QCOMPARE(w->grid()->model()->rowCount(), 1);
        // The deleted row was the last, so the list moves up to T1 instead of losing its current
        // row.
        QCOMPARE(w->currentKey(), first);
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("查询完成,共找到 1 条记录!"));
    }

    // Without a connection nothing is deleted: the process-sheet list tests
    // the connection before its question and so asks nothing; the follow-up
    // list asks first.
    void removeWithoutConnection_data() { remove_data(); }
    void removeWithoutConnection()
    {
        QFETCH(QString, form);
        LIST_DESK(d);
        fill(d.db(), {});
        const bool process = form == QLatin1String("gyd_gl");
        const QByteArray a = d.today("08:00:00").toUtf8();
        insertSheet(d.db(), {"T1", process ? 0 : 2, a.constData(), 1, "汗布", "日班", "A01", "1", "1"});
        auto *w = d.open<SheetListWindow>(form);
        QVERIFY(w);
        w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
        Session &s = d.session();
        // Kept so that the real connection can be restored at the end, as the last count reads the
        // database.
        const QString reachable = s.handlestring;
        // Both changes are needed: handle 0 marks the connection as down, and the unusable string
        // makes the attempt to reconnect fail.
        s.handlestring = QStringLiteral("unreachable");
        s.handle = 0;
        d.ui.clear();
        // For the follow-up list the answer is yes, so it is the missing connection and not a
        // refusal that stops the deletion.
        if (!process)
            d.ui.expectQuestion(QStringLiteral("准备删除以下单据:\n\n单号:T1\n\n确实要删除张单吗？"), true);
        click(w->deleteButton());
        QVERIFY(d.ui.verifyMet());
        QCOMPARE(d.ui.questions.size(), process ? 0 : 1);
        QVERIFY(d.ui.messages.isEmpty());
        // In both lists the deletion tries to reconnect and says so in the status text; there is
        // no message box.
        QVERIFY(d.ui.statusTexts.contains(QStringLiteral("          服务器连接不上,正在重新连接,请稍候...          ")));
        QCOMPARE(w->grid()->model()->rowCount(), 1);
        // Connects again first, then counts, so the unchanged number of sheets comes from the real
        // database.
        QVERIFY(connectWith(s, reachable) > 0);
        QCOMPARE(test::scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydxxb")), 1);
    }

    // The print rows on screen are in the face the layouts print sheet rows in.
    void printRowsInPapersFace()
    {
        Desk d(DbKind::Sqlite);
        QVERIFY(d.ok());
        auto *w = d.open<ProcessSheetListWindow>("gyd_gl");
        auto *f = d.open<FollowUpSheetListWindow>("jld_gl");
        QVERIFY(w && f);
        const QList<SheetDetail *> details{w->detail(), w->dosingDetail(), f->detail()};
        for (SheetDetail *detail : details) {
            const QFont font = detail->printGrid()->font();
            QCOMPARE(font.family(), QString::fromLatin1(report::kSheetFamily));
            // font() gives the family that was asked for, while QFontInfo gives the one in use. If
            // the face were not installed, Qt would substitute another and the check above would
            // still pass.
            QCOMPARE(QFontInfo(font).family(), QString::fromLatin1(report::kSheetFamily));
        }
    }

    // "打印(P)" through the CUPS queue, and over an empty list.
    void print()
    {
        // Skips where the queue is not set up, since the test needs a real print job and the file
        // it produces.
        if (const QString why = test::cupsPdfQueueMissing(); !why.isEmpty())
            QSKIP(qPrintable(why));
        Desk d(DbKind::Sqlite);
        QVERIFY(d.ok());
        // The printer is chosen through the stored print settings, so the list prints without
        // asking for one.
        QVERIFY(d.ws.local().updatePrtset({{QStringLiteral("打印机名称"), test::kCupsPdfQueue}}));
        fill(d.db(), {});
        const QByteArray a = d.today("08:00:00").toUtf8();
        const qint64 key = insertSheet(d.db(), {"T1", 0, a.constData(), 1, "汗布", "日班", "A01", "100", "10"});
        addLine(d.db(), key, 2, QStringLiteral("1.5"));
        auto *w = d.open<ProcessSheetListWindow>("gyd_gl");
        QVERIFY(w);
        // Has to be taken before the click: the job's file is recognised as one that was not there
        // earlier.
        const QSet<QString> before = test::cupsPdfFiles();
        click(w->printButton());
        QVERIFY2(d.ui.messages.isEmpty(), qPrintable(d.ui.messageTexts().join(u'|')));
        // The job is titled 工艺单; cups-pdf writes its bytes in octal into the name.
        const QString pdf = test::waitForCupsPdf(QStringLiteral("345_267_245_350_211_272_345_215_225"), before);
        QVERIFY2(!pdf.isEmpty(), "no PDF of the sheet from the queue");

        // An empty list prints the layout over an empty print table.
        w->dateBox()->setChecked(false);
        w->textBox()->setText(QStringLiteral("NO SUCH SHEET"));
        click(w->queryButton());
        QCOMPARE(w->grid()->model()->rowCount(), 0);
        click(w->printButton());
        // For the empty list the check is that printing raises no message; no file is waited for.
        QVERIFY2(d.ui.messages.isEmpty(), qPrintable(d.ui.messageTexts().join(u'|')));
    }

    void buttons()
    {
        Desk d(DbKind::Sqlite);
        QVERIFY(d.ok());
        auto *w = d.open<ProcessSheetListWindow>("gyd_gl");
        QVERIFY(w);
        QStringList captions;
        // The casts bring the buttons to their common base class, because the braced list needs
        // one element type.
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(w->addButton()), static_cast<QAbstractButton *>(w->deleteButton()),
                                   static_cast<QAbstractButton *>(w->modifyButton()), static_cast<QAbstractButton *>(w->printButton()),
                                   static_cast<QAbstractButton *>(w->closeButton()), static_cast<QAbstractButton *>(w->refreshButton()),
                                   static_cast<QAbstractButton *>(w->cleanupButton()), static_cast<QAbstractButton *>(w->designButton())})
            captions << b->text();
        QCOMPARE(captions, (QStringList{"新增(&N)", "删除(&D)", "修改(&M)", "打印(&P)", "关闭(&C)", "刷新数据", "批量删除",
                                        "调整报表"}));
        // 批量删除 opens scsj by name and reads the list again afterwards.
        int opened = 0;
        // Plays the cleanup window. It adds a sheet instead of deleting any, so a new reading of
        // the list is visible as a new row.
        registerForm(QStringLiteral("scsj"), [&](const QVariantList &) -> QWidget * {
            ++opened;
            insertSheet(d.db(), {"T9", 0, d.today("08:00:00").toUtf8().constData(), 1, "汗布", "日班", "A01", "1", "1"});
            return nullptr;
        });
        fill(d.db(), {});
        click(w->cleanupButton());
        QCOMPARE(opened, 1);
        // T9 was stored while the other window stood open and no query was clicked, so the list
        // must have read again by itself.
        QCOMPARE(gridColumn(w->grid(), 1), (QStringList{"T9"}));
        // 调整报表: the designer on the sheet layout, inside the list.
        QString designed;
        // Started before the click, because the click does not return until the designer is
        // closed. The timer fires in the event loop that runs meanwhile, notes the file name and
        // closes the window.
        QTimer::singleShot(0, [&] {
            for (auto *dlg : w->findChildren<report::DesignerWindow *>()) {
                designed = QFileInfo(dlg->fileName()).completeBaseName();
                static_cast<QDialog *>(dlg)->done(QDialog::Rejected);
            }
        });
        click(w->designButton());
        // If no designer was found among the list's children, the name is still empty and this
        // fails.
        QCOMPARE(designed, QStringLiteral("gyd"));
        // A window that deletes itself on closing would leave w dangling; the QPointer turns null
        // instead, so either outcome can be tested.
        QPointer<ProcessSheetListWindow> guard(w);
        click(w->closeButton());
        // Waits, since a deletion on closing happens later in the event loop.
        QTRY_VERIFY(!guard || !guard->isVisible());
        // Closing the list must leave the main window open.
        QVERIFY(d.frame.isVisible());
    }

};

QTEST_MAIN(TstSheetListWindows)
#include "tst_sheetlistwindows.moc"
