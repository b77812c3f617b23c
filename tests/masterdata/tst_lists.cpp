// Fabric compositions, finished colours and product names: maintenance
// through the working copy, quick find, and the choose protocol.
#include "core/forms.h"
#include "fenkclass/buttonbars.h"
#include "fenkclass/doform.h"
#include "masterdata/listwindow.h"
#include "masterdata/masterdata.h"
#include "masterdata/materials.h"
#include "masterdata/singlelist.h"
#include "mdtest.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include <QPushButton>
#include <QScrollBar>

using namespace rv;
using namespace rv::masterdata;
using namespace rv::test;
using namespace mdtest;

// Drives the master-data list windows as a user would, by clicks and keys on a freshly seeded
// company database, and compares the grid, the messages and the stored rows with what is expected.
// The helpers in front turn a list kind into its table, text column and key, so that one test body
// serves all three lists. A script passed to runModal or withWindow works on the open window, and
// the value that comes back is what the window chose. An expected message or question is queued in
// the TestUi before the click that raises it, because that click does not return until the box is
// answered.
Q_DECLARE_METATYPE(rv::masterdata::ListKind)

namespace {

QString tableOf(ListKind k)
{
    return QString::fromUtf8(listDef(k).table);
}
QString columnOf(ListKind k)
{
    return QString::fromUtf8(listDef(k).column);
}
// Gives blid for compositions, ysid for colours and cpid for products. The last branch takes
// whatever is not one of the first two, so a new kind needs its own case here.
QString keyOf(ListKind k)
{
    return k == ListKind::Composition ? QStringLiteral("blid") : k == ListKind::Colour ? QStringLiteral("ysid")
                                                                                         : QStringLiteral("cpid");
}

// Inserts one row per text, in list order. Several tests rely on the keys rising in that order,
// since stored() sorts by key. Table and column names cannot be bound and are put into the
// statement, while the text is bound, so that O'Neil needs no quoting.
void seed(QSqlDatabase db, ListKind k, const QStringList &texts)
{
    for (const QString &t : texts)
        insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (:t)").arg(tableOf(k), columnOf(k)), {{"t", t}});
}

// Reads the texts back in key order rather than by text, so a renamed row keeps its place: after
// 涤纶 becomes 涤纶T it still comes before a row added later.
QStringList stored(QSqlDatabase db, ListKind k)
{
    return column(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columnOf(k), tableOf(k), keyOf(k)));
}

// Looks up the key the database gave to a text, so that no test has to assume key values. A text
// without a row leaves the map empty and yields an invalid QVariant.
QVariant keyOfText(QSqlDatabase db, ListKind k, const QString &text)
{
    QVariantMap row;
    sql::firstRow(db, QStringLiteral("SELECT %1 AS k FROM %2 WHERE %3 = :t").arg(keyOf(k), tableOf(k), columnOf(k)),
                  {{"t", text}}, &row);
    return row.value(QStringLiteral("k"));
}

// The row names are the same short names by which chooseWindows() is keyed, so a failure reads
// alike in all tests.
void addKinds()
{
    QTest::addColumn<ListKind>("kind");
    QTest::newRow("blcf") << ListKind::Composition;
    QTest::newRow("cpys") << ListKind::Colour;
    QTest::newRow("cpxx") << ListKind::Product;
}

// Opens the window through the public choose function of its kind, runs the script on it and hands
// back the function's result. That result is a key for compositions and colours, but the name
// itself for products.
QVariant choose(ListKind k, const std::function<void(ListWindow *)> &script)
{
    return withWindow<ListWindow>(
        [k]() -> QVariant {
            // The cases return for each kind in use; the empty value after the switch only serves
            // a number outside the three kinds.
            switch (k) {
            case ListKind::Composition:
                return chooseComposition();
            case ListKind::Colour:
                return chooseColour();
            case ListKind::Product:
                return chooseProduct();
            }
            return {};
        },
        script);
}

// What a choose function returns when the window closes without a choice: an empty string for
// products, which are chosen by name, and 0 for the two lists chosen by key.
QVariant nothing(ListKind k)
{
    return k == ListKind::Product ? QVariant(QString()) : QVariant(0);
}

// Every master-data window with a choose mode: its logic, one stored row,
// the cells of a complete new row and the cell that 修改 changes.
struct ChooseWindow {
    // A factory and not an object, because a ListWindow takes over the logic it is given and each
    // test row needs a fresh one.
    std::function<std::unique_ptr<GridList>()> logic;
    std::function<void(QSqlDatabase)> seed;
    // Pairs of column name and text, typed from left to right into the added row. They must fill
    // what the window demands before it saves: the dyes need 型号 and 中文名 here, hence the three
    // cells of ylxx.
    QList<QPair<QString, QString>> newRow;
    // The column and the new text typed into row 0, the seeded one. The text has to differ from
    // the seeded value, or there would be no change to save.
    QPair<QString, QString> edit;
};

// The table is built once, at the first call, and is keyed by the form names that the data
// functions put in their "form" column. A name that is not in it would give a ChooseWindow with
// empty functions.
const QHash<QString, ChooseWindow> &chooseWindows()
{
    static const QHash<QString, ChooseWindow> w{
        {"blcf", {[] { return std::make_unique<SingleList>(ListKind::Composition); },
                  [](QSqlDatabase db) { seed(db, ListKind::Composition, {"棉"}); }, {{"blcf", "麻"}}, {"blcf", "棉2"}}},
        {"cpys", {[] { return std::make_unique<SingleList>(ListKind::Colour); },
                  [](QSqlDatabase db) { seed(db, ListKind::Colour, {"红"}); }, {{"cpys", "蓝"}}, {"cpys", "红2"}}},
        {"cpxx", {[] { return std::make_unique<SingleList>(ListKind::Product); },
                  [](QSqlDatabase db) { seed(db, ListKind::Product, {"毛巾"}); }, {{"cpmc", "浴巾"}}, {"cpmc", "毛巾2"}}},
        {"ylxx", {[] { return std::make_unique<Materials>(MaterialKind::Dye); },
                  [](QSqlDatabase db) { material(db, 0, "1", "D1", "红", "g"); },
                  {{"bh1", "2"}, {"mc", "蓝"}, {"bh", "D2"}}, {"bz", "备"}}},
        {"flxx", {[] { return std::make_unique<Materials>(MaterialKind::Auxiliary); },
                  [](QSqlDatabase db) { material(db, 1, "1", "F1", "匀染剂", "Kg"); },
                  {{"bh1", "2"}, {"mc", "渗透剂"}}, {"bz", "备"}}},
    };
    return w;
}

// Opens the list in maintenance mode with its working copy read in pages of
// that many rows, and runs the script on it.
void withPagedList(std::unique_ptr<GridList> logic, int page, const std::function<void(ListWindow *)> &script)
{
    // The page size goes in before the logic is moved into the window on the next line; after that
    // move this pointer is empty.
    logic->copy().setPageRows(page);
    auto *w = new ListWindow(std::move(logic), {});
    bool opened = false;
    runModal(w, [&] { script(w); }, &opened);
    // Without this check a window that never opened would pass, since none of the checks in its
    // script would have run. A failure here returns from this helper only, and the calling test
    // goes on to its next step.
    QVERIFY(opened);
}

} // namespace

// QTest runs each private slot as a test, and a slot whose name ends in _data fills the table of
// rows for the test of the same name. The two must agree on column names and types, as QFETCH
// looks the columns up by name.
class TstLists : public QObject {
    Q_OBJECT
private slots:
    void maintainAndStore_data()
    {
        // The engine travels as an int and is turned back by engineOf() in the test. Two engines
        // times three kinds make six rows.
        QTest::addColumn<int>("engine");
        QTest::addColumn<ListKind>("kind");
        for (DbKind e : {DbKind::Sqlite, DbKind::PostgreSql})
            for (ListKind k : {ListKind::Composition, ListKind::Colour, ListKind::Product})
                QTest::addRow("%s %s", e == DbKind::Sqlite ? "sqlite" : "postgresql", listDef(k).alias)
                    << int(e) << k;
    }
    void maintainAndStore()
    {
        QFETCH(int, engine);
        QFETCH(ListKind, kind);
        RV_NEED_ENGINE(engineOf(engine));
        TestUi ui;
        CompanyFixture c(engineOf(engine));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // One right for each of the three lists, so the same login serves every kind. Elsewhere a4
        // alone is enough to edit compositions, and a5 alone to edit colours.
        logIn(c.session(), {"a4", "a5", "a6"});
        QSqlDatabase db = c.db();
        seed(db, kind, {"棉", "涤纶", "锦纶"});
        const QString col = columnOf(kind), caption = QString::fromUtf8(listDef(kind).caption);

        auto *w = new ListWindow(std::make_unique<SingleList>(kind), {});
        bool opened = false;
        runModal(w, [&] {
            // On this bar Command1 adds a row, Command2 deletes, Command3 starts editing, Command4
            // saves, Command5 cancels and Command6 closes.
            bottom_jbxx *bar = w->bar();
            MasterGrid *g = w->grid();
            QCOMPARE(w->windowTitle(), QString::fromUtf8(listDef(kind).title));
            QCOMPARE(g->model()->headerData(g->currentIndex().column(), Qt::Horizontal).toString(), caption);
            QVERIFY(!w->chooseButton()->isVisible());
            // Save and cancel wait for an edit: on a list that has just been opened there is
            // nothing to store or to discard.
            QVERIFY(!bar->Command4->isEnabled() && !bar->Command5->isEnabled());
            QVERIFY(!g->allowCellSelection());
            QCOMPARE(shownTexts(g, col), (QStringList{"棉", "涤纶", "锦纶"}));

            // A new row that repeats a stored text, blanks around it, is
            // refused by the database.
            click(bar->Command1);
            QVERIFY(g->allowCellSelection());
            // Rows 0 to 2 hold the seeded texts, so the added row is row 3. Its text equals row 0
            // once the blanks are trimmed, which is what makes the database refuse it.
            QVERIFY(typeCell(g, 3, col, " 棉  "));
            // Enter on the last row appends a blank row, dropped by the save.
            QTest::keyClick(g->openCell(), Qt::Key_Return);
            // Three stored rows, the typed one and the blank one from Enter make five, with the
            // blank row 4 current.
            QCOMPARE(g->model()->rowCount(), 5);
            QCOMPARE(g->currentIndex().row(), 4);
            ui.expectMessage(QStringLiteral("保存数据失败,请检查是否存在重复的项目!"));
            click(bar->Command4);
            QCOMPARE(ui.messages.size(), 1);
            QCOMPARE(ui.messages[0].title, QStringLiteral("提示"));
            QCOMPARE(ui.messages[0].icon, MsgIcon::None);
            QVERIFY(bar->Command4->isEnabled());
            // The refused save has already trimmed the text and dropped the blank row, so five
            // rows are now four. The typed row is kept and the window stays in edit mode, so that
            // the text can be corrected in place below.
            QCOMPARE(shownTexts(g, col), (QStringList{"棉", "涤纶", "锦纶", "棉"}));

            QVERIFY(typeCell(g, 3, col, "CVC 60/40"));
            QVERIFY(typeCell(g, 1, col, "涤纶T"));
            // The emptied row stays in the grid until the save, so the row numbers used after this
            // still hold.
            QVERIFY(typeCell(g, 0, col, "")); // emptied: deleted by the save
            // Row 2 is 锦纶. Its deletion moves CVC 60/40 up from row 3 to row 2, where it becomes
            // the current row.
            g->setCurrentIndex(g->model()->index(2, g->currentIndex().column()));
            ui.expectQuestion(QStringLiteral("准备删除以下行:\n\n") + caption + QStringLiteral(":锦纶\n\n确实要删除此行吗？"),
                              true);
            click(bar->Command2);
            QCOMPARE(ui.questions.last().title, QStringLiteral("确认删除"));
            QCOMPARE(g->currentIndex().data().toString(), QStringLiteral("CVC 60/40"));

            ui.expectMessage(QStringLiteral("数据已成功保存!!"));
            click(bar->Command4);
            QCOMPARE(ui.messages.last().title, QStringLiteral("完成"));
            QCOMPARE(ui.messages.last().icon, MsgIcon::Information);
            QVERIFY(!g->allowCellSelection());
            QVERIFY(!bar->Command4->isEnabled() && bar->Command3->isEnabled());
            // The save drops the emptied row 0, so CVC 60/40 moves from row 2 to row 1. The
            // current row has to follow the text, not the number.
            QCOMPARE(g->currentIndex().data().toString(), QStringLiteral("CVC 60/40"));
        }, &opened);
        QVERIFY(opened);
        QCOMPARE(stored(db, kind), (QStringList{"涤纶T", "CVC 60/40"}));
        // The added row must have received a key above zero, because 0 is what the choose
        // functions return for no choice.
        QCOMPARE(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 <= 0").arg(tableOf(kind), keyOf(kind))), 0);
    }

    void discardAndClose_data() { addKinds(); }
    void discardAndClose()
    {
        QFETCH(ListKind, kind);
        TestUi ui;
        CompanyFixture c(DbKind::Sqlite);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        logIn(c.session(), {"a4", "a5", "a6"});
        QSqlDatabase db = c.db();
        seed(db, kind, {"A", "B"});
        const QString col = columnOf(kind);

        auto *w = new ListWindow(std::make_unique<SingleList>(kind), {});
        runModal(w, [&] {
            bottom_jbxx *bar = w->bar();
            MasterGrid *g = w->grid();
            click(bar->Command3);
            QVERIFY(!bar->Command3->isEnabled());
            QVERIFY(typeCell(g, 0, col, "A2"));
            click(bar->Command1);
            QVERIFY(typeCell(g, 2, col, "C"));
            g->setCurrentIndex(g->model()->index(1, g->currentIndex().column()));
            // Only the answer is queued here; the wording of the delete question is checked in
            // maintainAndStore.
            ui.answers << true;
            click(bar->Command2);
            // One edit, one added row and one deletion are pending together, so the cancel below
            // has to undo all three kinds of change.
            QCOMPARE(shownTexts(g, col), (QStringList{"A2", "C"}));

            // Answering no must leave the pending changes and the edit mode untouched; the same
            // click answered with yes then restores A and B.
            ui.expectQuestion(QStringLiteral("确实要取消操作吗？"), false);
            click(bar->Command5);
            QCOMPARE(ui.questions.last().title, QStringLiteral("请确认"));
            QCOMPARE(shownTexts(g, col), (QStringList{"A2", "C"}));
            QVERIFY(bar->Command4->isEnabled());

            ui.expectQuestion(QStringLiteral("确实要取消操作吗？"), true);
            click(bar->Command5);
            QCOMPARE(shownTexts(g, col), (QStringList{"A", "B"}));
            QVERIFY(!bar->Command4->isEnabled() && !bar->Command5->isEnabled() && bar->Command3->isEnabled());
            QVERIFY(!g->allowCellSelection());

            // 关闭 while editing: no question, nothing stored.
            click(bar->Command1);
            // The cancel has brought back two rows, so the row just added is row 2 again.
            QVERIFY(typeCell(g, 2, col, "D"));
            // The earlier questions are still in the list, so the count before the click is
            // compared with the count after it, not with zero.
            const int asked = int(ui.questions.size());
            click(bar->Command6);
            QCOMPARE(int(ui.questions.size()), asked);
        });
        // Read after the window has closed, so that a store made on closing would show up too.
        QCOMPARE(stored(db, kind), (QStringList{"A", "B"}));
        QVERIFY(ui.messages.isEmpty());
    }

    void quickFind_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        // As a wildcard the percent sign would match all six seeded rows; as plain text it is
        // found in 50%棉 alone.
        QTest::newRow("percent is literal") << "%" << QStringList{"50%棉"};
        // An underscore read as a wildcard for one character would also match every row, since
        // none is empty.
        QTest::newRow("underscore is literal") << "_" << QStringList{"涤_纶"};
        QTest::newRow("quote") << "'" << QStringList{"O'Neil"};
        // No seeded text holds a bracket, so the grid must come out empty and have no current row.
        QTest::newRow("bracket") << "[" << QStringList{};
        QTest::newRow("trimmed, any case") << " cvc " << QStringList{"CVC", "cvc棉"};
        QTest::newRow("chinese") << "棉" << QStringList{"棉", "50%棉", "cvc棉"};
        QTest::newRow("empty shows all") << "" << QStringList{"棉", "50%棉", "涤_纶", "CVC", "cvc棉", "O'Neil"};
    }
    void quickFind()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        TestUi ui;
        CompanyFixture c(DbKind::Sqlite);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        logIn(c.session(), {"a4"});
        seed(c.db(), ListKind::Composition, {"棉", "50%棉", "涤_纶", "CVC", "cvc棉", "O'Neil"});
        auto *w = new ListWindow(std::make_unique<SingleList>(ListKind::Composition), {});
        runModal(w, [&] {
            MasterGrid *g = w->grid();
            w->findRow()->box()->setFocus();
            typeInto(w->findRow()->box(), text);
            QCOMPARE(shownTexts(g, "blcf"), shown);
            QCOMPARE(w->l_cxstr, text.trimmed());
            // A find that hits something makes the first hit current; one without hits leaves no
            // current row, which shows as -1.
            QCOMPARE(g->currentIndex().row(), shown.isEmpty() ? -1 : 0);
            // Blank input filters nothing, so there is no narrowed view for the steps below to
            // test.
            if (text.trimmed().isEmpty())
                return;
            // A new row stays in view while it is typed; 清除 shows every row.
            click(w->bar()->Command1);
            // The blank row does not contain the searched text and is shown all the same. For 棉
            // the three hits are followed by it as row 3; for the bracket it is row 0.
            QCOMPARE(shownTexts(g, "blcf"), shown + QStringList{""});
            QVERIFY(typeCell(g, int(shown.size()), "blcf", "麻"));
            click(w->findRow()->clearButton());
            QVERIFY(w->findRow()->box()->text().isEmpty());
            // Six seeded rows and the added one, which is kept when the filter goes although it
            // has not been saved.
            QCOMPARE(g->model()->rowCount(), 7);
        });
    }

    void choose_data() { addKinds(); }
    // Each part opens a new window on the same database, so rows stored by one part are there for
    // the next. Within this slot the helper has to be called as ::choose, because the slot has the
    // same name and hides it.
    void choose()
    {
        QFETCH(ListKind, kind);
        TestUi ui;
        CompanyFixture c(DbKind::Sqlite);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        logIn(c.session(), {"a4", "a5", "a6"});
        QSqlDatabase db = c.db();
        seed(db, kind, {"棉", "涤纶"});
        const QString col = columnOf(kind);
        const bool text = kind == ListKind::Product;
        // The expected result in the form the kind returns: the text for products, the key looked
        // up in the database for the others. The lookup runs at the time of the call, so it also
        // finds rows stored by a script just before.
        auto expect = [&](const QString &t) { return text ? QVariant(t) : keyOfText(db, kind, t); };

        // 选择 takes the current row.
        QVariant got = ::choose(kind, [&](ListWindow *w) {
            QCOMPARE(w->l_mode(), 1);
            QVERIFY(w->chooseButton()->isVisible());
            w->grid()->setCurrentIndex(w->grid()->model()->index(1, w->grid()->currentIndex().column()));
            click(w->chooseButton());
        });
        QCOMPARE(got, expect("涤纶"));

        // Unsaved changes refuse to choose.
        got = ::choose(kind, [&](ListWindow *w) {
            MasterGrid *g = w->grid();
            click(w->bar()->Command3);
            QVERIFY(typeCell(g, 0, col, "棉2"));
            doubleClick(g, 1);
            QVERIFY(w->isVisible()); // a double click while editing does not choose
            ui.expectMessage(QStringLiteral("数据未保存,请先点右下角的保存按钮!"));
            click(w->chooseButton());
            QCOMPARE(ui.messages.last().title, QStringLiteral("提示"));
            QCOMPARE(ui.messages.last().icon, MsgIcon::Warning);
            QVERIFY(w->isVisible());
        });
        // The window ended without a choice, and the edit to 棉2 was neither stored nor returned.
        QCOMPARE(got, nothing(kind));
        QCOMPARE(stored(db, kind), (QStringList{"棉", "涤纶"}));

        // 新增 disables "选择" (in cpxx until the save, elsewhere until the
        // window closes); the saved row is chosen by its key.
        got = ::choose(kind, [&](ListWindow *w) {
            click(w->bar()->Command1);
            QVERIFY(!w->chooseButton()->isEnabled());
            QVERIFY(typeCell(w->grid(), 2, col, "麻"));
            ui.expectMessage(QStringLiteral("数据已成功保存!!"));
            click(w->bar()->Command4);
            // Here "text" stands for the product list, the only one of the three whose button
            // comes back after the save. The other two are therefore chosen by a double click
            // below.
            QCOMPARE(w->chooseButton()->isEnabled(), text);
            QCOMPARE(w->grid()->currentIndex().data().toString(), QStringLiteral("麻"));
            if (text)
                click(w->chooseButton());
            else
                doubleClick(w->grid(), 2);
        });
        QCOMPARE(got, expect("麻"));
        // The new row must be returned under its stored key; a 0 would mean no choice to the
        // caller.
        QVERIFY(got.toString() != QLatin1String("0"));

        // A double click on the browsing grid chooses; Enter only in cpxx.
        got = ::choose(kind, [&](ListWindow *w) {
            MasterGrid *g = w->grid();
            doubleClick(g, 0);
        });
        QCOMPARE(got, expect("棉"));
        got = ::choose(kind, [&](ListWindow *w) {
            w->grid()->setFocus();
            QTest::keyClick(w->grid(), Qt::Key_Return);
        });
        QCOMPARE(got, text ? expect("棉") : nothing(kind));

        // 关闭 chooses nothing.
        got = ::choose(kind, [&](ListWindow *w) { click(w->bar()->Command6); });
        QCOMPARE(got, nothing(kind));

        // An empty list chooses nothing.
        QVERIFY(sql::run(db, QStringLiteral("DELETE FROM %1").arg(tableOf(kind))));
        got = ::choose(kind, [&](ListWindow *w) { click(w->chooseButton()); });
        QCOMPARE(got, nothing(kind));
    }

    // "选择" after the maintenance buttons, in every window with a choose mode.
    void chooseAfterMaintenance_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("afterModify");
        QTest::addColumn<bool>("afterModifySave");
        QTest::addColumn<bool>("afterAddSave");
        QTest::addColumn<bool>("afterAddCancel");
        // The four flags say whether 选择 is enabled after 修改, after saving that edit, after saving
        // an added row and after cancelling a second one. In blcf, cpys and flxx adding a row
        // disables it for good; in cpxx and ylxx it comes back; only in ylxx does 修改 disable it.
        const QList<std::tuple<const char *, bool, bool, bool, bool>> cases{
            {"blcf", true, true, false, false},
            {"cpys", true, true, false, false},
            {"cpxx", true, true, true, true},
            {"ylxx", false, true, true, true},
            {"flxx", true, true, false, false},
        };
        for (DbKind e : {DbKind::Sqlite, DbKind::PostgreSql})
            for (const auto &[form, modify, modifySave, addSave, addCancel] : cases)
                QTest::addRow("%s %s", e == DbKind::Sqlite ? "sqlite" : "postgresql", form)
                    << int(e) << QString::fromUtf8(form) << modify << modifySave << addSave << addCancel;
    }
    void chooseAfterMaintenance()
    {
        QFETCH(int, engine);
        QFETCH(QString, form);
        QFETCH(bool, afterModify);
        QFETCH(bool, afterModifySave);
        QFETCH(bool, afterAddSave);
        QFETCH(bool, afterAddCancel);
        RV_NEED_ENGINE(engineOf(engine));
        TestUi ui;
        CompanyFixture c(engineOf(engine));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        logIn(c.session(), {"a2", "a3", "a4", "a5", "a6"});
        // value() returns a copy, and binding it to a const reference keeps that copy alive to the
        // end of the test.
        const ChooseWindow &cw = chooseWindows().value(form);
        cw.seed(c.db());

        auto *w = new ListWindow(cw.logic(), {1});
        // Declared outside the script because it is filled while the window is open and compared
        // after it has closed.
        QVariant expected;
        const QVariant got = runModal(w, [&] {
            MasterGrid *g = w->grid();
            QPushButton *choose = w->chooseButton();
            QVERIFY(choose->isEnabled());
            click(w->bar()->Command3);
            QCOMPARE(choose->isEnabled(), afterModify);
            QVERIFY(typeCell(g, 0, cw.edit.first, cw.edit.second));
            ui.expectMessage(QStringLiteral("数据已成功保存!!"));
            click(w->bar()->Command4);
            QCOMPARE(choose->isEnabled(), afterModifySave);

            click(w->bar()->Command1);
            QVERIFY(!choose->isEnabled());
            for (const auto &[column, text] : cw.newRow)
                QVERIFY(typeCell(g, 1, column, text));
            ui.expectMessage(QStringLiteral("数据已成功保存!!"));
            click(w->bar()->Command4);
            // Save being disabled again shows that the row was really stored, so the button state
            // checked next belongs to a finished save.
            QVERIFY(!w->bar()->Command4->isEnabled());
            QCOMPARE(choose->isEnabled(), afterAddSave);

            // This second row is added only to be cancelled; the row saved before it stays.
            click(w->bar()->Command1);
            QVERIFY(!choose->isEnabled());
            ui.expectQuestion(QStringLiteral("确实要取消操作吗？"), true);
            click(w->bar()->Command5);
            QCOMPARE(choose->isEnabled(), afterAddCancel);

            // A double click on the browsing grid still chooses.
            expected = w->logic().chosen(0);
            doubleClick(g, 0);
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(got, expected);
        // Two empty values would pass the comparison above, so the result must also be a real key
        // or name.
        QVERIFY(got.toString() != QLatin1String("0") && !got.toString().isEmpty());
    }

    // The cell boxes of the grids carry their column's name and take at
    // most the column's width.
    void cellLimits_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("limit");
        const QList<std::tuple<const char *, const char *, int>> cases{
            {"blcf", "blcf", 100}, {"cpys", "cpys", 100}, {"cpxx", "cpmc", 100},
            {"ylxx", "bh1", 50},   {"ylxx", "bh", 50},     {"ylxx", "mc", 100},  {"ylxx", "jc", 50},
            {"ylxx", "dw", 20},    {"ylxx", "bz", 200},
            {"flxx", "bh1", 50},   {"flxx", "mc", 100},    {"flxx", "dw", 20},   {"flxx", "bz", 200},
        };
        for (const auto &[form, column, limit] : cases)
            QTest::addRow("%s %s", form, column) << QString::fromUtf8(form) << QString::fromUtf8(column) << limit;
    }
    void cellLimits()
    {
        QFETCH(QString, form);
        QFETCH(QString, column);
        QFETCH(int, limit);
        TestUi ui;
        CompanyFixture c(DbKind::Sqlite);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        logIn(c.session(), {"a2", "a3", "a4", "a5", "a6"});
        auto *w = new ListWindow(chooseWindows().value(form).logic(), {});
        runModal(w, [&] {
            // Nothing is seeded here, so the added row is row 0.
            click(w->bar()->Command1);
            // Typing an empty text serves to open the cell box, which is then examined directly.
            QVERIFY(typeCell(w->grid(), 0, column, ""));
            auto *box = qobject_cast<QLineEdit *>(w->grid()->openCell());
            QVERIFY(box);
            QCOMPARE(box->objectName(), column);
            // One character more than the limit is inserted: for dw 21 go in and 20 must remain.
            box->insert(QString(limit + 1, QLatin1Char('x')));
            QCOMPARE(int(box->text().size()), limit);
        });
    }

    // A list read as it shows: it opens holding its first page and reads on
    // as it scrolls; find, Enter, an edit read on from, a save refused for a
    // row not read yet and the current row after it are as on a list read
    // whole.
    void pagedList_data() { addPageColumns(); }
    void pagedList()
    {
        QFETCH(int, engine);
        QFETCH(int, page);
        RV_NEED_ENGINE(engineOf(engine));
        TestUi ui;
        CompanyFixture c(engineOf(engine));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        logIn(c.session(), {"a2", "a4"});
        QSqlDatabase db = c.db();
        QStringList all;
        // The fixed texts below tie kRows to a range: T090 has to exist, and T100 has to be free
        // because a row is later renamed to it.
        for (int i = 0; i < kRows; ++i)
            all << numbered("T", i);
        seed(db, ListKind::Composition, all);
        const auto list = [] { return std::make_unique<SingleList>(ListKind::Composition); };
        // With a page as large as the list everything is read at once. The same steps then run on
        // a list read whole, which gives the behaviour the paged runs must match.
        const bool paged = page < kRows;

        // The first page, then the rest as the grid scrolls and at Ctrl+End;
        // a row looked up by its key is read on to.
        withPagedList(list(), page, [&](ListWindow *w) {
            ca &copy = w->logic().copy();
            MasterGrid *g = w->grid();
            QCOMPARE(copy.rows(), paged ? page : kRows);
            QCOMPARE(copy.canFetchMore(), paged);
            g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
            // Reading on may need a turn of the event loop, so this waits. A paged list must grow
            // beyond its first page; a list read whole already has kRows rows, more than kRows -
            // 1, and passes at once.
            QTRY_VERIFY(copy.rows() > qMin(page, kRows - 1));
            g->setFocus();
            QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
            // Ctrl+End has to read all the rest before it returns, so this compares without
            // waiting.
            QCOMPARE(copy.rows(), kRows);
            QVERIFY(!copy.canFetchMore());
            QCOMPARE(g->currentIndex().data().toString(), all.last());
            QCOMPARE(shownTexts(g, "blcf"), all);
        });
        withPagedList(list(), page, [&](ListWindow *w) {
            // Row 80 may lie beyond the rows read so far, so the lookup has to read on to it. Key
            // 0 belongs to no row and gives -1.
            QCOMPARE(w->logic().rowOfKey(keyOfText(db, ListKind::Composition, "T080")), 80);
            QCOMPARE(w->logic().rowOfKey(0), -1);
        });

        // The quick find covers the rows not read.
        withPagedList(list(), page, [&](ListWindow *w) {
            typeInto(w->findRow()->box(), "t09");
            // The lower-case t09 matches T090 and the rows after it, which is the list from index
            // 90 on.
            QCOMPARE(shownTexts(w->grid(), "blcf"), all.mid(90));
            QCOMPARE(w->grid()->currentIndex().data().toString(), QStringLiteral("T090"));
            click(w->findRow()->clearButton());
            QCOMPARE(shownTexts(w->grid(), "blcf"), all);
        });

        // Enter on the last row read goes on to the next row, not to a new
        // one; an edit stays through the rows read after it.
        withPagedList(list(), page, [&](ListWindow *w) {
            MasterGrid *g = w->grid();
            click(w->bar()->Command3);
            QVERIFY(typeCell(g, 1, "blcf", "改1"));
            QVERIFY(typeCell(g, kPage - 1, "blcf", "改39"));
            QTest::keyClick(g->openCell(), Qt::Key_Return);
            // With pages of kPage rows, row kPage - 1 is the last one read, and Enter there must
            // fetch the next stored row instead of appending a blank one as it does at the true
            // end.
            QCOMPARE(w->currentRow(), kPage);
            QCOMPARE(g->currentIndex().data().toString(), numbered("T", kPage));
            QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(g->model()->rowCount(), kRows);
            QStringList edited = all;
            edited[1] = QStringLiteral("改1");
            edited[kPage - 1] = QStringLiteral("改39");
            QCOMPARE(shownTexts(g, "blcf"), edited);
            // Reading more rows must not reset the state of a row edited before, or the save would
            // pass over it.
            QCOMPARE(w->logic().copy().state(1), ca::RowState::Changed);
            ui.expectMessage(QStringLiteral("数据已成功保存!!"));
            click(w->bar()->Command4);
            QCOMPARE(w->currentRow(), kRows - 1);
            QCOMPARE(stored(db, ListKind::Composition), edited);
        });
        // The edits are now in the database, so the expected list is brought up to date for the
        // windows that follow.
        all[1] = QStringLiteral("改1");
        all[kPage - 1] = QStringLiteral("改39");

        // Deleting the last row read makes the next one current.
        withPagedList(list(), page, [&](ListWindow *w) {
            // This deletion is never saved, so the row is still expected in the stored list at the
            // end.
            w->grid()->setCurrentIndex(w->grid()->model()->index(kPage - 1, w->grid()->currentIndex().column()));
            ui.answers << true;
            click(w->bar()->Command2);
            QCOMPARE(w->grid()->currentIndex().data().toString(), numbered("T", kPage));
        });

        // A text that repeats a row not read yet is refused by the database;
        // the row stays current, and is current again once stored.
        withPagedList(list(), page, [&](ListWindow *w) {
            MasterGrid *g = w->grid();
            click(w->bar()->Command3);
            QVERIFY(typeCell(g, 2, "blcf", "T090"));
            ui.expectMessage(QStringLiteral("保存数据失败,请检查是否存在重复的项目!"));
            click(w->bar()->Command4);
            // The clash is with a row the window may not have read, so only the database can
            // detect it. The edited row stays current and can be corrected at once.
            QCOMPARE(w->currentRow(), 2);
            QVERIFY(w->bar()->Command4->isEnabled());
            QVERIFY(typeCell(g, 2, "blcf", "T100"));
            ui.expectMessage(QStringLiteral("数据已成功保存!!"));
            click(w->bar()->Command4);
            QCOMPARE(w->currentRow(), 2);
            QCOMPARE(g->currentIndex().data().toString(), QStringLiteral("T100"));
        });
        all[2] = QStringLiteral("T100");
        QCOMPARE(stored(db, ListKind::Composition), all);

        // A dye row not read yet that the save refuses becomes current.
        for (int i = 0; i < kRows; ++i)
            material(db, 0, numbered("", i), numbered("D", i), i == 90 ? QString() : numbered("名", i), "g");
        withPagedList(std::make_unique<Materials>(MaterialKind::Dye), page, [&](ListWindow *w) {
            QCOMPARE(w->logic().copy().rows(), qMin(page, kRows));
            click(w->bar()->Command3);
            // A harmless change to row 0 gives the save something to do. The completeness check
            // must still reach row 90, read on to it and make it current.
            QVERIFY(typeCell(w->grid(), 0, "bz", "x"));
            ui.expectMessage(QStringLiteral("数据输入不完整,型号和中文名必须都输入!"));
            click(w->bar()->Command4);
            QCOMPARE(w->currentRow(), 90);
            QCOMPARE(mdtest::currentColumn(w->grid()), QStringLiteral("bh"));
            QCOMPARE(w->grid()->currentIndex().data().toString(), QStringLiteral("D090"));
        });
    }

    void maintenanceFollowsTheRight()
    {
        TestUi ui;
        CompanyFixture c(DbKind::Sqlite);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // The login has a right that does not cover compositions, so all three maintenance buttons
        // must be off in both modes while 关闭 still works.
        logIn(c.session(), {"a5"});
        seed(c.db(), ListKind::Composition, {"棉"});
        for (int mode : {0, 1}) {
            auto *w = new ListWindow(std::make_unique<SingleList>(ListKind::Composition), {mode});
            const QVariant got = runModal(w, [&] {
                for (QPushButton *b : {w->bar()->Command1, w->bar()->Command2, w->bar()->Command3})
                    QVERIFY(!b->isEnabled());
                QVERIFY(w->bar()->Command6->isEnabled());
                if (mode == 1)
                    click(w->chooseButton());
            });
            // Choosing needs no maintenance right: mode 1 returns the key of the seeded row, mode
            // 0 returns no key.
            QCOMPARE(got.toInt() > 0, mode == 1);
        }
        // Opened by name from the panel: maintenance mode.
        registerForm(forms::Colours, [](const QVariantList &args) { return openList(forms::Colours, args); });
        bool shown = false;
        // The check is queued before doform is called, because that call blocks until the window
        // closes. The timer fires inside the window's own event loop.
        QTimer::singleShot(0, [&] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (auto *w = qobject_cast<ListWindow *>(t); w && w->isVisible()) {
                    shown = w->objectName() == QLatin1String("cpys") && w->l_mode() == 0
                            && w->bar()->Command1->isEnabled();
                    // Closing is what lets doform return, so it is done whatever the check found.
                    w->close();
                }
        });
        QVERIFY(!doform(QStringLiteral("cpys")));
        // Stays false if no visible list window was found, or if it had the wrong name, mode or
        // rights. Adding is enabled here because a5 covers colours.
        QVERIFY(shown);
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code must be included
// below it.
QTEST_MAIN(TstLists)
#include "tst_lists.moc"
