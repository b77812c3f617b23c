// Customers: the customer window on the task bar, deletion by mark, the
// formula check, the closing question, and the customer chooser.
#include "core/forms.h"
#include "fenkclass/buttonbars.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/mainframe.h"
#include "masterdata/customerchooserwindow.h"
#include "masterdata/customerswindow.h"
#include "masterdata/masterdata.h"
#include "mdtest.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include <QPushButton>

using namespace rv;
using namespace rv::masterdata;
using namespace rv::test;
using namespace mdtest;

namespace {

// Drives the customer window and the customer chooser with clicks and keystrokes, then reads khxxb
// back to see what was stored. Most tests build a Desk, seed rows with customer and formulaOf, and
// open the window through it; chooser needs only the company fixture. A message or question is
// registered on the TestUi before the click that raises it, since the answer has to be ready when
// the window asks. Deleting only sets a row's del mark, and edits reach the database on saving, so
// tests compare the list before the save and the table after it.
void formulaOf(QSqlDatabase db, const QString &sh, int khid)
{
    insert(db, QStringLiteral("INSERT INTO pfxxb (sh, khid) VALUES (:s, :k)"), {{"s", sh}, {"k", khid}});
}

// Code, name and flag of every customer, by code.
QStringList customers(QSqlDatabase db)
{
    // An empty contact shows as two spaces in a row, as in "K003 丙厂  1". A NULL in any of the
    // columns would make the whole joined text NULL, so the comparison also proves that empty
    // fields are stored as empty text.
    return column(db, QStringLiteral("SELECT khbh || ' ' || khmc || ' ' || lxr || ' ' || del FROM khxxb ORDER BY khbh"));
}

// Reads column 1 of the list's own model, so rows hidden by a find are left out. That column is
// the code in the customer window's lists and the name in the chooser.
QStringList listed(listgrid *list)
{
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        out << list->model()->index(r, 1).data().toString();
    return out;
}

// Replaces the content by key events, as an operator would. The Delete key is needed for an empty
// text: typeInto then sends no key at all, and the old content would stay.
void typeField(inputtext *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeInto(box, text);
}

// The environment of one customer window: main window, task bar, operator.
struct Desk : CompanyFixture {
    explicit Desk(DbKind kind)
        : CompanyFixture(kind)
    {
        frame.resize(1024, 768);
        frame.show();
        frame.activateWindow();
        // The tests compare QApplication::focusWidget(), which depends on an active window. A
        // failure here only warns, so a later focus check may be the first thing to fail.
        if (!QTest::qWaitForWindowActive(&frame))
            qWarning("the main window did not become active");
        setMainFrame(&frame);
        setTaskBar(&bar);
        mdtest::logIn(session(), {"a1"});
        // The forms are registered before open() can run, because open() asks doform for the
        // window by its form name.
        registerForm(forms::Customers, &CustomersWindow::openForm);
        registerForm(forms::CustomerChooser, &CustomerChooserWindow::openForm);
    }
    // The globals point at members of this object. The destructor body runs before the members are
    // destroyed, so both pointers are reset while frame and bar still exist.
    ~Desk()
    {
        setTaskBar(nullptr);
        setMainFrame(nullptr);
    }
    // Null when doform yields no window or one of another class, hence the checks on the returned
    // pointer.
    CustomersWindow *open() { return qobject_cast<CustomersWindow *>(doform(QStringLiteral("khgl"))); }

    TestUi ui;
    MainFrame frame;
    FakeTaskBar bar;
};

} // namespace

class TstCustomers : public QObject {
    Q_OBJECT
private slots:
    void maintainAndStore_data() { addEngineColumn(); }
    void maintainAndStore()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        QVERIFY2(d.company.ok(), qPrintable(d.company.error()));
        // K002 goes in before K001, so the list below can only match if it is sorted by code and
        // not by key. K003 carries the del mark and must not be listed.
        customer(d.db(), "K002", "乙厂", "王");
        customer(d.db(), "K001", "甲厂", "李");
        customer(d.db(), "K003", "丙厂", "", 1);

        QPointer<CustomersWindow> w = d.open();
        QVERIFY(w);
        QCOMPARE(d.bar.calls, QStringList{"add khgl 客户管理 0"});
        QCOMPARE(w->windowTitle(), QStringLiteral("客户管理"));
        QCOMPARE(listed(w->browseList()), (QStringList{"K001", "K002"}));
        QCOMPARE(w->field("khmc")->text(), QStringLiteral("甲厂"));
        QVERIFY(w->field("khmc")->isReadOnly() && w->remark()->isReadOnly());
        QVERIFY(!w->bar()->Command4->isEnabled());

        click(w->bar()->Command1);
        QCOMPARE(w->pages()->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), w->field("khbh"));
        typeInto(w->field("khbh"), "k010");
        // The field turns typed letters into capitals; the remark further down keeps "ab" as
        // typed.
        QCOMPARE(w->field("khbh")->text(), QStringLiteral("K010"));
        typeField(w->field("khmc"), "新厂");
        typeField(w->field("dh"), "0571-1234");
        // The contact takes its column's 50 characters.
        typeField(w->field("lxr"), "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
        // The typed text is the alphabet twice, 52 letters, so the final Y and Z are dropped.
        QCOMPARE(w->field("lxr")->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWX"));
        // Backspace in an empty field goes back to the one before.
        typeField(w->field("sj"), "");
        QTest::keyClick(w->field("sj"), Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), w->field("dh"));
        w->remark()->setFocus();
        typeInto(w->remark(), "ab");
        d.ui.expectMessage(QStringLiteral("数据已成功保存!!"));
        click(w->bar()->Command4);
        QCOMPARE(d.ui.messages.last().title, QStringLiteral("完成"));
        QVERIFY(w->fieldsReadOnly() && w->field("khbh")->isReadOnly());
        QCOMPARE(w->field("khbh")->text(), QStringLiteral("K010"));

        // 修改 another customer, chosen on the detail page's list.
        click(w->bar()->Command3);
        // While editing, the button stays enabled and the lists still accept a selection, so
        // several customers can be changed before one save.
        QVERIFY(w->bar()->Command3->isEnabled());
        QVERIFY(w->browseList()->allowCellSelection());
        listgrid *short_ = w->detailList();
        QTest::mouseClick(short_->viewport(), Qt::LeftButton, {}, short_->visualRect(short_->model()->index(1, 1)).center());
        QCOMPARE(w->field("khmc")->text(), QStringLiteral("乙厂"));
        // This edit is not saved on its own. It stays pending through the refused save below and
        // is written together with K011, which is why the final table shows 王五 for K002.
        typeField(w->field("lxr"), "王五");

        // A duplicate code is refused by the database; the change stays.
        click(w->bar()->Command1);
        typeInto(w->field("khbh"), "K002");
        typeField(w->field("khmc"), "重复");
        d.ui.expectMessage(QStringLiteral("保存数据失败,请检查是否存在重复的客户编号!"));
        click(w->bar()->Command4);
        QCOMPARE(d.ui.messages.last().icon, MsgIcon::None);
        // Saving stays possible after the refusal, and the new row is still current, so retyping
        // the code as K011 is enough to try again.
        QVERIFY(w->bar()->Command4->isEnabled());
        typeField(w->field("khbh"), "K011");
        d.ui.expectMessage(QStringLiteral("数据已成功保存!!"));
        click(w->bar()->Command4);

        // 删除 marks the customer.
        w->pages()->setCurrentIndex(0);
        QTest::mouseClick(w->browseList()->viewport(), Qt::LeftButton, {},
                          w->browseList()->visualRect(w->browseList()->model()->index(0, 1)).center());
        QCOMPARE(w->field("khmc")->text(), QStringLiteral("甲厂"));
        d.ui.expectQuestion(QStringLiteral("准备删除以下行:\n\n客户名称:甲厂\n\n确实要删除此行吗？"), true);
        click(w->bar()->Command2);
        QCOMPARE(d.ui.questions.last().title, QStringLiteral("确认删除"));
        // The row leaves the list as soon as the question is answered, before anything is saved.
        // The customer after it, K002, becomes current.
        QCOMPARE(listed(w->browseList()), (QStringList{"K002", "K010", "K011"}));
        QCOMPARE(w->field("khmc")->text(), QStringLiteral("乙厂"));
        d.ui.expectMessage(QStringLiteral("数据已成功保存!!"));
        click(w->bar()->Command4);

        click(w->bar()->Command6);
        // The pointer turns null only once the event loop has deleted the closed window, so the
        // check has to wait.
        QTRY_VERIFY(!w);
        QVERIFY(d.bar.calls.contains("close khgl"));
        // K001 is still in the table with del at 1, and K003, marked from the start, is unchanged.
        QCOMPARE(customers(d.db()), (QStringList{"K001 甲厂 李 1", "K002 乙厂 王五 0", "K003 丙厂  1",
                                                  "K010 新厂 ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWX 0", "K011 重复  0"}));
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM khxxb WHERE khbh = 'K010' AND dh = '0571-1234' AND bz = 'ab'"), 1);
    }

    void usedByFormula_data() { addEngineColumn(); }
    void usedByFormula()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        QVERIFY2(d.company.ok(), qPrintable(d.company.error()));
        const int k1 = customer(d.db(), "K001", "甲厂");
        const int k2 = customer(d.db(), "K002", "乙厂");
        customer(d.db(), "K003", "丙厂");
        formulaOf(d.db(), "S-100", k1);
        insert(d.db(), "INSERT INTO gydxxb (dh, khid) VALUES ('G1', :k)", {{"k", k2}}); // a sheet does not count
        // Starts at -1, a count that cannot occur, so a call that returns true without filling n
        // would be noticed.
        int n = -1;
        QVERIFY(Customers::formulaCount(k1, &n));
        QCOMPARE(n, 1);
        QVERIFY(Customers::formulaCount(k2, &n));
        QCOMPARE(n, 0);

        QPointer<CustomersWindow> w = d.open();
        // The window opens with the first customer current, so the delete button acts on K001, the
        // one a formula uses.
        d.ui.expectMessage(QStringLiteral("此客户:甲厂\n\n已在配方中使用,不能删除!"));
        click(w->bar()->Command2);
        QCOMPARE(d.ui.messages.last().icon, MsgIcon::Warning);
        // The formula check comes before the question: a customer in use is refused outright, and
        // with no change made there is nothing to save.
        QVERIFY(d.ui.questions.isEmpty());
        QVERIFY(!w->bar()->Command4->isEnabled());

        // Emptied, a used customer is not dropped either; an unused one is marked.
        click(w->bar()->Command3);
        typeField(w->field("khbh"), "");
        w->pages()->setCurrentIndex(0);
        QTest::mouseClick(w->browseList()->viewport(), Qt::LeftButton, {},
                          w->browseList()->visualRect(w->browseList()->model()->index(2, 1)).center());
        // Row 2 is K003. Its name is emptied here, whereas K001 lost its code above; either empty
        // field makes the save treat the row as one to drop.
        typeField(w->field("khmc"), "");
        d.ui.expectMessage(QStringLiteral("此客户:甲厂\n\n已在配方中使用,不能删除!"));
        click(w->bar()->Command4);
        // The save goes back to the row that stopped it, row 0, although row 2 was current when
        // the button was clicked.
        QCOMPARE(w->currentRow(), 0);
        typeField(w->field("khbh"), "K001");
        d.ui.expectMessage(QStringLiteral("数据已成功保存!!"));
        click(w->bar()->Command4);
        // With the code of K001 restored the save succeeds, and the emptied K003 is marked and
        // gone from the list.
        QCOMPARE(listed(w->browseList()), (QStringList{"K001", "K002"}));

        d.ui.expectQuestion(QStringLiteral("准备删除以下行:\n\n客户名称:乙厂\n\n确实要删除此行吗？"), true);
        w->browseList()->setCurrentIndex(w->browseList()->model()->index(1, 1));
        click(w->bar()->Command2);
        d.ui.expectMessage(QStringLiteral("数据已成功保存!!"));
        click(w->bar()->Command4);
        w->close();
        // K003 keeps the name 丙厂 in the table: the save set its mark without writing the emptied
        // name.
        QCOMPARE(customers(d.db()), (QStringList{"K001 甲厂  0", "K002 乙厂  1", "K003 丙厂  1"}));
    }

    void closeQuestion_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("message"); // after the answer
        // An empty message means that no message is expected after the answer.
        QTest::newRow("no: closes, nothing stored") << false << "K009" << false << QStringList{"K001"} << "";
        QTest::newRow("yes: stored and closed")
            << true << "K009" << false << QStringList{"K001", "K009"} << "数据已成功保存!!";
        QTest::newRow("yes, refused: stays open")
            << true << "K001" << true << QStringList{"K001"} << "保存数据失败,请检查是否存在重复的客户编号!";
    }
    void closeQuestion()
    {
        QFETCH(bool, answer);
        QFETCH(QString, code);
        QFETCH(bool, stays);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);
        Desk d(DbKind::Sqlite);
        customer(d.db(), "K001", "甲厂");
        // The pointer is guarded because the window deletes itself after closing; the test then
        // opens a second one into the same variable.
        QPointer<CustomersWindow> w = d.open();
        // Closing without changes asks nothing.
        w->close();
        QVERIFY(d.ui.questions.isEmpty());
        QTRY_VERIFY(!w);
        w = d.open();
        click(w->bar()->Command1);
        typeInto(w->field("khbh"), code);
        typeField(w->field("khmc"), "新");
        d.ui.expectQuestion(QStringLiteral("是否保存数据?"), answer);
        if (!message.isEmpty())
            d.ui.expectMessage(message);
        w->close();
        QCOMPARE(d.ui.questions.size(), 1);
        QCOMPARE(d.ui.questions[0].title, QStringLiteral("数据未保存"));
        // Deferred deletions are carried out here at once. Without this the pointer could still be
        // set for a window that did close, and the comparison with stays would be wrong.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // a closed window is gone
        QCOMPARE(bool(w), stays);
        QCOMPARE(column(d.db(), "SELECT khbh FROM khxxb ORDER BY khbh"), stored);
        if (stays) {
            QVERIFY(w->bar()->Command4->isEnabled());
            QCOMPARE(w->field("khbh")->text(), code);
            // Another close() would ask about the unsaved customer again, so the window is deleted
            // directly.
            w->deleteLater();
        }
    }

    void quickFind()
    {
        Desk d(DbKind::Sqlite);
        const int k1 = customer(d.db(), "K001", "甲厂", "李");
        customer(d.db(), "K002", "乙厂 50%", "王");
        // This contact also matches 王, but the customer is marked as deleted and must not turn up
        // in the find.
        customer(d.db(), "K003", "丙厂", "王", 1);
        insert(d.db(), "UPDATE khxxb SET dz = '杭州', bz = '老客户' WHERE khid = :k", {{"k", k1}});
        QPointer<CustomersWindow> w = d.open();
        // The find takes % and _ literally: "%" matches only the name with 50%, and "_" matches
        // nothing instead of everything. It also looks in the address and the remark, and ignores
        // case, so "k00" finds both codes.
        const QList<QPair<QString, QStringList>> cases{
            {"%", {"K002"}}, {"王", {"K002"}}, {"杭州", {"K001"}}, {"老客户", {"K001"}}, {"k00", {"K001", "K002"}},
            {"_", {}}, {"", {"K001", "K002"}}};
        for (const auto &[text, shown] : cases) {
            w->browseFind()->box()->setText(text);
            QCOMPARE(listed(w->browseList()), shown);
            QCOMPARE(listed(w->detailList()), shown);
            QCOMPARE(w->l_cxstr, text);
        }
        // The detail page's box filters the same rows; a new customer stays
        // in view while typed; 删除 shows every live customer again.
        w->detailFind()->box()->setText("乙");
        QCOMPARE(listed(w->browseList()), QStringList{"K002"});
        click(w->bar()->Command1);
        typeInto(w->field("khbh"), "K005");
        // K005 does not contain 乙, yet it is listed, because a row being entered is exempt from
        // the find.
        QCOMPARE(listed(w->detailList()), (QStringList{"K002", "K005"}));
        d.ui.expectQuestion(QStringLiteral("准备删除以下行:\n\n客户名称:乙厂 50%\n\n确实要删除此行吗？"), true);
        w->detailList()->setCurrentIndex(w->detailList()->model()->index(0, 1));
        click(w->bar()->Command2);
        // K001 does not match 乙 either. It is back because the deletion lifted the filter,
        // although the box still shows the text.
        QCOMPARE(listed(w->detailList()), (QStringList{"K001", "K005"}));
        QCOMPARE(w->detailFind()->box()->text(), QStringLiteral("乙"));
        click(w->detailFind()->clearButton());
        QCOMPARE(listed(w->browseList()), (QStringList{"K001", "K005"}));
        // 取消 brings back what the fill gave.
        d.ui.expectQuestion(QStringLiteral("确实要取消操作吗？"), false)
            .expectQuestion(QStringLiteral("确实要取消操作吗？"), true);
        // The first answer is no, so the pending deletion and the new row both stay. The second
        // click is answered yes and drops them: K002 returns and K005 goes.
        click(w->bar()->Command5);
        QCOMPARE(listed(w->browseList()), (QStringList{"K001", "K005"}));
        click(w->bar()->Command5);
        QCOMPARE(listed(w->browseList()), (QStringList{"K001", "K002"}));
        QVERIFY(w->fieldsReadOnly() && !w->bar()->Command4->isEnabled());
        // After a delete of the last row, and after its save, the list shows
        // every live customer, the last one current.
        w->browseFind()->box()->setText("k00");
        w->browseList()->setCurrentIndex(w->browseList()->model()->index(1, 1));
        d.ui.expectQuestion(QStringLiteral("准备删除以下行:\n\n客户名称:乙厂 50%\n\n确实要删除此行吗？"), true);
        click(w->bar()->Command2);
        QCOMPARE(listed(w->browseList()), QStringList{"K001"});
        // No customer follows K002, so the one before it becomes current.
        QCOMPARE(w->field("khbh")->text(), QStringLiteral("K001"));
        d.ui.expectMessage(QStringLiteral("数据已成功保存!!"));
        click(w->bar()->Command4);
        QCOMPARE(listed(w->browseList()), QStringList{"K001"});
        QCOMPARE(listed(w->detailList()), QStringList{"K001"});
        QCOMPARE(w->field("khbh")->text(), QStringLiteral("K001"));
        w->deleteLater();
    }

    // 删除 under a quick-find text: every live customer shows again on both
    // pages while the box keeps its text; the following row becomes current.
    void deleteUnderQuickFind_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("deleted"); // code of the customer deleted
        QTest::addColumn<QString>("current"); // code of the current customer after it
        // The next current customer is taken from the full live list, not from the matches.
        // Finding 李 shows K001 and K003; deleting K001 leads to K002, which does not match.
        // Deleting K003, the last live one, falls back to K002.
        const QList<std::tuple<const char *, const char *, const char *, const char *>> cases{
            {"the only match", "乙", "K002", "K003"},
            {"the last match", "丙", "K003", "K002"},
            {"one of two matches", "李", "K001", "K002"},
            {"without a find text", "", "K002", "K003"},
        };
        for (DbKind e : {DbKind::Sqlite, DbKind::PostgreSql})
            for (const auto &[name, find, deleted, current] : cases)
                QTest::addRow("%s %s", e == DbKind::Sqlite ? "sqlite" : "postgresql", name)
                    << int(e) << QString::fromUtf8(find) << QString::fromUtf8(deleted) << QString::fromUtf8(current);
    }
    void deleteUnderQuickFind()
    {
        QFETCH(int, engine);
        QFETCH(QString, find);
        QFETCH(QString, deleted);
        QFETCH(QString, current);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        QVERIFY2(d.company.ok(), qPrintable(d.company.error()));
        customer(d.db(), "K001", "甲厂", "李");
        customer(d.db(), "K002", "乙厂", "王");
        customer(d.db(), "K003", "丙厂", "李");
        customer(d.db(), "K004", "丁厂", "李", 1);
        QPointer<CustomersWindow> w = d.open();
        QVERIFY(w);
        w->browseFind()->box()->setText(find);
        // The row number is looked up in the filtered list: with 丙 as the find text, K003 is at
        // row 0. A code that is not shown gives -1.
        const int at = int(listed(w->browseList()).indexOf(deleted));
        QVERIFY(at >= 0);
        w->browseList()->setCurrentIndex(w->browseList()->model()->index(at, 1));
        QCOMPARE(w->field("khbh")->text(), deleted);
        d.ui.expectQuestion(QStringLiteral("准备删除以下行:\n\n客户名称:%1\n\n确实要删除此行吗？")
                                .arg(w->field("khmc")->text()),
                            true);
        click(w->bar()->Command2);
        // K004 is missing from this list because it is inserted with its del mark set.
        QStringList live{"K001", "K002", "K003"};
        live.removeOne(deleted);
        QCOMPARE(listed(w->browseList()), live);
        QCOMPARE(listed(w->detailList()), live);
        QCOMPARE(w->browseFind()->box()->text(), find);
        QCOMPARE(w->field("khbh")->text(), current);
        // Typing in the box filters again.
        w->browseFind()->box()->setText(live.first().toLower());
        QCOMPARE(listed(w->browseList()), QStringList{live.first()});
        d.ui.expectMessage(QStringLiteral("数据已成功保存!!"));
        click(w->bar()->Command4);
        w->close();
        QTRY_VERIFY(!w);
        QCOMPARE(column(d.db(), "SELECT khbh FROM khxxb WHERE del = 0 ORDER BY khbh"), live);
    }

    // Read in pages, the customer window and the chooser behave as when
    // read whole: a code that repeats a customer not read yet is refused, a
    // deletion of the last row read makes the next one current, the find
    // covers every customer.
    void paged_data() { addPageColumns(); }
    void paged()
    {
        QFETCH(int, engine);
        QFETCH(int, page);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        QVERIFY2(d.company.ok(), qPrintable(d.company.error()));
        // Inserted from K099 down to K000, so key order is the reverse of code order and a page
        // cut by key would hold the wrong customers.
        for (int i = kRows - 1; i >= 0; --i)
            customer(d.db(), numbered("K", i), numbered("厂", i));
        const auto open = [&] {
            auto *w = new CustomersWindow;
            // The page size is set before openNew, as opening the window already reads the first
            // rows.
            w->logic().copy().setPageRows(page);
            return QPointer<CustomersWindow>(tfrom::openNew(w));
        };

        QPointer<CustomersWindow> w = open();
        QVERIFY(w);
        // With pages of 40 only 40 rows are in the working copy now; with 1000 all 100 are.
        QCOMPARE(w->logic().copy().rows(), qMin(page, kRows));
        click(w->bar()->Command3);
        // K000 becomes K095. In the paged run that code lies beyond the 40 rows read, so the
        // working copy alone could not show the clash.
        typeField(w->field("khbh"), "K095");
        d.ui.expectMessage(QStringLiteral("保存数据失败,请检查是否存在重复的客户编号!"));
        click(w->bar()->Command4);
        QCOMPARE(w->currentRow(), 0);
        typeField(w->field("khbh"), "K100");
        d.ui.expectMessage(QStringLiteral("数据已成功保存!!"));
        click(w->bar()->Command4);
        // The renamed customer keeps row 0 after the save, though K100 sorts last; its new place
        // shows only when the window is opened again.
        QCOMPARE(w->currentRow(), 0);
        QCOMPARE(w->field("khbh")->text(), QStringLiteral("K100"));
        w->close();
        QTRY_VERIFY(!w);

        // K000, now K100, is read last.
        w = open();
        QVERIFY(w);
        listgrid *list = w->browseList();
        // The list now starts at K001, so row 39 holds K040, the last row of the first page.
        list->setCurrentIndex(list->model()->index(kPage - 1, 1));
        QCOMPARE(w->field("khbh")->text(), numbered("K", kPage));
        d.ui.expectQuestion(QStringLiteral("准备删除以下行:\n\n客户名称:") + numbered("厂", kPage)
                                + QStringLiteral("\n\n确实要删除此行吗？"),
                            true);
        click(w->bar()->Command2);
        // The deleted row still counts in the working copy, so the current row moves from 39 to
        // 40. Paged, that is the first row of the second page, which has to be read to show K041.
        QCOMPARE(w->currentRow(), kPage);
        QCOMPARE(w->field("khbh")->text(), numbered("K", kPage + 1));
        d.ui.expectMessage(QStringLiteral("数据已成功保存!!"));
        click(w->bar()->Command4);
        QCOMPARE(w->field("khbh")->text(), numbered("K", kPage + 1));
        w->close();
        QTRY_VERIFY(!w);
        // The two counts together prove that exactly one customer is marked and that it is K040.
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM khxxb WHERE del = 1"), 1);
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM khxxb WHERE del = 1 AND khbh = :b",
                           {{"b", numbered("K", kPage)}}),
                 1);

        auto *chooser = new CustomerChooserWindow;
        chooser->choice().setPageRows(page);
        const QVariant got = runModal(chooser, [&] {
            // One of the hundred customers is now marked, so at most 99 can be read.
            QCOMPARE(chooser->choice().rowCount(), qMin(page, kRows - 1));
            typeInto(chooser->findRow()->box(), "k09");
            // Only K090 to K099 contain "k09", ten customers, none of them within the first 40
            // rows. The find must therefore cover rows not read yet.
            QCOMPARE(listed(chooser->list()).size(), 10);
            QCOMPARE(listed(chooser->list()).last(), numbered("厂", 99));
            click(chooser->chooseButton());
        });
        // The button takes the first match, K090, without any row having been clicked.
        QCOMPARE(got.toInt(), scalarInt(d.db(), "SELECT khid FROM khxxb WHERE khbh = 'K090'"));
    }

    void chooser()
    {
        TestUi ui;
        CompanyFixture c(DbKind::Sqlite);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // K002 gets the lower key, so the chooser's order shows that it sorts by code even though
        // the compared column is the name.
        const int k2 = customer(c.db(), "K002", "乙厂", "王");
        const int k1 = customer(c.db(), "K001", "甲厂", "李");
        customer(c.db(), "K000", "丙厂", "王", 1);

        QVariant got = withWindow<CustomerChooserWindow>([] { return QVariant(chooseCustomer()); }, [&](CustomerChooserWindow *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("选择客户"));
            QCOMPARE(w->list()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("联系人"));
            QCOMPARE(listed(w->list()), (QStringList{"甲厂", "乙厂"}));
            typeInto(w->findRow()->box(), "王");
            QCOMPARE(listed(w->list()), QStringList{"乙厂"});
            w->list()->setFocus();
            // Return in the list chooses its current row, here the only match.
            QTest::keyClick(w->list(), Qt::Key_Return);
        });
        QCOMPARE(got.toInt(), k2);
        got = withWindow<CustomerChooserWindow>([] { return QVariant(chooseCustomer()); },
                                          [&](CustomerChooserWindow *w) { doubleClick(w->list(), 0); });
        QCOMPARE(got.toInt(), k1);
        got = withWindow<CustomerChooserWindow>([] { return QVariant(chooseCustomer()); }, [&](CustomerChooserWindow *w) {
            click(w->chooseButton());
        });
        QCOMPARE(got.toInt(), k1);
        got = withWindow<CustomerChooserWindow>([] { return QVariant(chooseCustomer()); },
                                          [&](CustomerChooserWindow *w) { click(w->closeButton()); });
        // Closing without a choice returns 0, which callers have to tell apart from a customer's
        // key.
        QCOMPARE(got.toInt(), 0);
        got = withWindow<CustomerChooserWindow>([] { return QVariant(chooseCustomer()); }, [&](CustomerChooserWindow *w) {
            w->findRow()->box()->setText("无此客户");
            click(w->chooseButton());
        });
        // With no row shown the choose button has nothing to take, and the result is 0 as well.
        // withWindow closes the window if the button left it open.
        QCOMPARE(got.toInt(), 0);
    }
};

QTEST_MAIN(TstCustomers)
#include "tst_customers.moc"
