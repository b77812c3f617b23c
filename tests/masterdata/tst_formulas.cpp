// Formulas: the list pf_gl with its corrections, find, the editor's buttons,
// the sub-rights, deletion with the usage check, and the print on pfd.
#include "core/forms.h"
#include "fenkclass/buttonbars.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/mainframe.h"
#include "masterdata/formulalistwindow.h"
#include "masterdata/formulas.h"
#include "mdtest.h"
#include "report/report.h"
#include "support/shots.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace rv;
using namespace rv::masterdata;
using namespace rv::test;
using namespace mdtest;

namespace {

// The query should name exactly one row, since a single int comes back. Callers look rows up by a
// code they inserted themselves, such as khbh 'K1', so they need not know the keys the database
// handed out.
int keyOf(QSqlDatabase db, const QString &sql, const QVariantMap &p)
{
    return scalarInt(db, sql, p);
}

// A company database with the application around it: main frame, a recording task bar, a logged-in
// user and the two forms under test. Tests fill the tables through its helpers, call open() and
// then drive the window with real clicks and keys. The frame and the bar are members handed out by
// pointer, so the destructor has to withdraw them.
struct Desk : CompanyFixture {
    // Takes the rights the user holds. Leaving one out of the list stores it as 0, not as a
    // missing field, so the window meets an explicit refusal.
    explicit Desk(DbKind kind, const QStringList &rights = {"b1", "b11", "b12", "b13"})
        : CompanyFixture(kind)
    {
        frame.resize(1024, 768);
        frame.show();
        frame.activateWindow();
        // Focus and key tests depend on an active window. A platform that does not grant it gives
        // a warning here instead of a failure, so that tests without focus can still pass.
        if (!QTest::qWaitForWindowActive(&frame))
            qWarning("the main window did not become active");
        setMainFrame(&frame);
        setTaskBar(&bar);
        QVariantMap op{{"yhid", 7}, {"yhbh", "T1"}};
        for (const char *f : {"b1", "b11", "b12", "b13"})
            op.insert(QLatin1String(f), rights.contains(QLatin1String(f)) ? 1 : 0);
        // The user's row must be in the session before a window is opened or a button clicked,
        // because the rights are looked up there.
        ws.session().yhxxb = op;
        registerForm(forms::FormulaList, &FormulaListWindow::openForm);
        editorCalls.clear();
        // Stands in for the editor: it logs "new" when called without arguments, otherwise the
        // first argument, which is the formula's key. onEditor then plays the part of the user
        // saving something, while the list is still waiting for the call to return.
        registerForm(forms::FormulaEditor, [this](const QVariantList &args) -> QWidget * {
            editorCalls << (args.isEmpty() ? QStringLiteral("new") : args.first().toString());
            if (onEditor)
                onEditor();
            // No widget is opened, so the list window goes on at once and the test can check its
            // state right after the click.
            return nullptr;
        });
    }
    ~Desk()
    {
        // The print test's sink captures that test's locals by reference, and bar and frame die
        // with this object. All three are global settings, so they are reset here before the
        // members go and before the next test builds its own Desk.
        setFormulaPrintSink({});
        setTaskBar(nullptr);
        setMainFrame(nullptr);
    }
    // Goes through the form registry like a menu call would. The cast gives null if the form did
    // not open or is of another class, so callers check the result first.
    FormulaListWindow *open() { return qobject_cast<FormulaListWindow *>(doform(QStringLiteral("pf_gl"))); }

    int customer(const QString &code, const QString &name) { return mdtest::customer(db(), code, name); }
    int material(const QString &bh1, const QString &bh, const QString &mc, const QString &dw, int cllb)
    {
        return mdtest::material(db(), cllb, bh1, bh, mc, dw);
    }
    // Adds a header with usual values; entries in more replace them one by one. By default wd3 and
    // sj3 are empty, as in a one-step formula. The key is read back by sh, so a test must not use
    // the same sh twice.
    int formula(const QString &sh, int khid, const QVariantMap &more = {})
    {
        QVariantMap v{{"sh", sh}, {"khid", khid}, {"blcf", "100%棉"}, {"cpys", "酒红"}, {"bz", "分三次加碱"},
                      {"wd1", "60"}, {"sj1", "45"}, {"wd2", "98"}, {"sj2", "30"}, {"wd3", ""}, {"sj3", ""}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        insert(db(),
               "INSERT INTO pfxxb (sh, khid, blcf, cpys, bz, wd1, sj1, wd2, sj2, wd3, sj3) "
               "VALUES (:sh, :khid, :blcf, :cpys, :bz, :wd1, :sj1, :wd2, :sj2, :wd3, :sj3)",
               v);
        return keyOf(db(), "SELECT pfid FROM pfxxb WHERE sh = :s", {{"s", sh}});
    }
    // The three amounts are text and are passed on unchanged, so a test can store what the list
    // has to correct, such as "  2.5" with leading blanks. In a consistent line sjyl is pfyl times
    // zk: 1.375 with 0.8 gives 1.1.
    void line(int pfid, int clid, const QString &pfyl, const QString &zk, const QString &sjyl, int pflb)
    {
        insert(db(), "INSERT INTO pfmxb (pfid, clid, pfyl, zk, sjyl, pflb) VALUES (:p, :c, :y, :z, :s, :l)",
               {{"p", pfid}, {"c", clid}, {"y", pfyl}, {"z", zk}, {"s", sjyl}, {"l", pflb}});
    }
    // One sheet that uses the formula, which is what blocks its deletion. The kind djlb runs from
    // 0 to 3 in the tests.
    void sheet(const QString &dh, int pfid, int djlb)
    {
        insert(db(), "INSERT INTO gydxxb (dh, pfid, djlb) VALUES (:d, :p, :k)", {{"d", dh}, {"p", pfid}, {"k", djlb}});
    }

    TestUi ui;
    MainFrame frame;
    FakeTaskBar bar;
    QStringList editorCalls;
    // Empty by default, in which case the editor changes nothing. Tests set it just before the
    // click that should trigger it, and it stays set for later editor calls.
    std::function<void()> onEditor;
};

// The colour codes in list order, as the model holds them now. For a list read in pages that is
// what has been fetched so far, not necessarily every match.
QStringList listed(FormulaListWindow *w)
{
    QStringList out;
    for (int r = 0; r < w->list()->model()->rowCount(); ++r)
        out << w->list()->model()->index(r, 0).data().toString();
    return out;
}

// With no current row the index is invalid and its data is an empty string, so a comparison fails
// cleanly rather than crashing.
QString current(FormulaListWindow *w)
{
    return w->list()->currentIndex().siblingAtColumn(0).data().toString();
}

// One string per line with the cells joined by '|', so that a comparison covers column order,
// texts and number format at once.
QStringList shownLines(FormulaListWindow *w)
{
    QStringList out;
    const QAbstractItemModel *m = w->lineList()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString();
        out << cells.join('|');
    }
    return out;
}

// Focus is moved first because the detail follows the list only once the find box has been left;
// see find(). The index must already exist in the model: a row not yet fetched gives an invalid
// index and clears the current row.
void selectRow(FormulaListWindow *w, int row)
{
    w->list()->setFocus();
    w->list()->setCurrentIndex(w->list()->model()->index(row, 0));
}

// The sample: 甲厂 with A100 (one-step), 乙厂 with B200 (two-step) and C300;
// D400 names a missing customer.
struct Sample {
    int a, b, c, d;
};

// Inserts the materials before the formulas, as the lines need their keys. The returned keys let a
// test address a formula in SQL. Some values are deliberately untidy: the code r-3bs in lower
// case, a base of 0 and an amount with leading blanks.
Sample fill(Desk &d)
{
    const int k1 = d.customer("K1", "甲厂");
    const int k2 = d.customer("K2", "乙厂");
    const int red = d.material("R1", "r-3bs", "活性红3BS", "%", 0);
    const int yellow = d.material("Y1", "Y-3RS", "活性黄3RS", "%", 0);
    // The line with "*" separates the two steps. B200 has it between yellow and red, and it counts
    // as a line of its own, so B200 has three lines.
    const int divider = d.material("*", "*", "分步", "", 0);
    const int soda = d.material("F1", "NA2CO3", "纯碱", "g/L", 1);
    Sample s;
    s.a = d.formula("A100", k1);
    d.line(s.a, red, "0", "1.2", "5", 0);
    d.line(s.a, yellow, "1.5", "1", "1.5", 0);
    d.line(s.a, soda, "2.5", "1", "  2.5", 1);
    s.b = d.formula("B200", k2, {{"wd3", "40"}, {"sj3", "20"}});
    d.line(s.b, yellow, "0.621", "1", "0.621", 0);
    d.line(s.b, divider, "0", "1", "0", 0);
    d.line(s.b, red, "1.375", "0.8", "1.1", 0);
    s.c = d.formula("C300", k2);
    d.line(s.c, red, "2", "1", "2", 0);
    s.d = d.formula("D400", 999);
    return s;
}

} // namespace

class TstFormulas : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests. The print test exports the report pfd by name, which is looked
    // up in the source tree's reports directory.
    void initTestCase() { report::setSearchPath({QStringLiteral(RAVELYN_SOURCE_DIR "/reports")}); }

    void listAndCorrections_data() { addEngineColumn(); }
    // Opening the list also repairs stored rows, so this checks the table itself as well as the
    // display. It runs per database engine because the corrections are written back with SQL.
    void listAndCorrections()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        QVERIFY2(d.company.ok(), qPrintable(d.company.error()));
        const Sample s = fill(d);

        QPointer<FormulaListWindow> w = d.open();
        QVERIFY(w);
        QCOMPARE(d.bar.calls, QStringList{"add pf_gl 配方管理 0"});
        QCOMPARE(w->windowTitle(), QStringLiteral("配方管理"));
        // Four formulas were inserted but D400 is absent: its customer 999 does not exist. The
        // count below is 3 for the same reason.
        QCOMPARE(listed(w), (QStringList{"A100", "B200", "C300"}));
        QCOMPARE(w->list()->model()->index(1, 1).data().toString(), QStringLiteral("乙厂"));
        QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 3 条记录"));
        QCOMPARE(current(w), QStringLiteral("A100"));

        // Base 0 with actual 5 becomes base 5, factor 1; leading blanks go.
        QCOMPARE(column(d.db(), "SELECT pfyl || '/' || zk || '/' || sjyl FROM pfmxb WHERE pfid = "
                                    + QString::number(s.a) + " ORDER BY pfmxid"),
                 (QStringList{"5/1/5", "1.5/1/1.5", "2.5/1/2.5"}));
        // The last three columns are base, factor and actual after the correction, so the first
        // line reads 5, 1, 5 where 0, 1.2, 5 was stored. The code entered as r-3bs appears in
        // capitals.
        QCOMPARE(shownLines(w), (QStringList{"R1|R-3BS|活性红3BS|%|5|1|5", "Y1|Y-3RS|活性黄3RS|%|1.5|1|1.5",
                                             "F1|NA2CO3|纯碱|g/L|2.5|1|2.5"}));
        const QAbstractItemModel *lines = w->lineList()->model();
        // The background depends on the kind of line: row 0 was stored with pflb 0, row 2 with
        // pflb 1.
        QCOMPARE(lines->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(254, 255, 247));
        QCOMPARE(lines->index(2, 6).data(Qt::BackgroundRole).value<QColor>(), QColor(181, 232, 193));

        struct Case {
            int row;
            QString sh, khbh, khmc, label;
            bool twoStep;
        };
        const QList<Case> cases{{0, "A100", "K1", "甲厂", "上染温度", false},
                                {1, "B200", "K2", "乙厂", "第二步温度", true},
                                {2, "C300", "K2", "乙厂", "上染温度", false}};
        // Goes from a one-step formula to a two-step one and back, so that boxes shown for B200
        // must be hidden again for C300. The label of wd1 changes too: in a two-step formula it is
        // the second step, and wd3 with sj3 is the first.
        for (const Case &c : cases) {
            selectRow(w, c.row);
            QCOMPARE(w->box("sh")->text(), c.sh);
            QCOMPARE(w->box("khbh")->text(), c.khbh);
            QCOMPARE(w->box("khmc")->text(), c.khmc);
            QCOMPARE(w->box("blcf")->text(), QStringLiteral("100%棉"));
            QCOMPARE(w->box("wd2")->text(), QStringLiteral("98"));
            QCOMPARE(w->label("wd1")->text(), c.label);
            for (const char *f : {"wd3", "sj3"}) {
                QCOMPARE(w->box(f)->isVisible(), c.twoStep);
                QCOMPARE(w->label(f)->isVisible(), c.twoStep);
            }
            QVERIFY(w->box("sh")->isReadOnly());
        }
        // The current formula is now C300. Its box must have been emptied, not just hidden, or the
        // 40 of B200 would linger.
        QCOMPARE(w->box("wd3")->text(), QString());
        selectRow(w, 1);
        QCOMPARE(w->box("wd3")->text(), QStringLiteral("40"));
        shot(w, QStringLiteral("pf_gl"));

        // 刷新数据 keeps the current formula and reads rows written meanwhile.
        d.formula("AB00", keyOf(d.db(), "SELECT khid FROM khxxb WHERE khbh = 'K1'", {}));
        click(w->refreshButton());
        QCOMPARE(listed(w), (QStringList{"A100", "AB00", "B200", "C300"}));
        QCOMPARE(current(w), QStringLiteral("B200"));
        QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 4 条记录"));
        w->close();
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("colour, lower case") << "b2" << QStringList{"B200"};
        QTest::newRow("customer") << "乙" << QStringList{"B200", "C300"};
        // The text is sought in colour code and customer name joined: C300 and 乙厂 give C300乙厂,
        // which contains 300乙. Neither part alone does.
        QTest::newRow("across both") << "300乙" << QStringList{"C300"};
        QTest::newRow("blanks trimmed") << "  a1 " << QStringList{"A100"};
        // As a wildcard it would match all three formulas; taken literally it matches none.
        QTest::newRow("percent literal") << "%" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{"A100", "B200", "C300"};
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        Desk d(DbKind::Sqlite);
        fill(d);
        QPointer<FormulaListWindow> w = d.open();
        QVERIFY(w);
        w->findBox()->setFocus();
        // Typing x first empties the list, so each data row starts from a real change. Without it
        // the empty text would cause no search at all and the detail would still show A100.
        typeInto(w->findBox(), "x");
        QCOMPARE(listed(w), QStringList{});
        QTest::keyClick(w->findBox(), Qt::Key_Backspace);
        typeInto(w->findBox(), text);
        QCOMPARE(listed(w), shown);
        QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 %1 条记录").arg(shown.size()));
        // Detail stays empty until the box is left.
        QCOMPARE(w->box("sh")->text(), QString());
        QCOMPARE(w->lineList()->model()->rowCount(), 0);
        QTest::keyClick(w->findBox(), Qt::Key_Tab);
        // value(0) gives an empty string when nothing is expected, so the percent row checks that
        // the detail stays empty after leaving the box.
        QCOMPARE(w->box("sh")->text(), shown.value(0));
        QCOMPARE(QApplication::focusWidget(), w->list());
        click(w->clearButton());
        QCOMPARE(w->findBox()->text(), QString());
        QCOMPARE(listed(w).size(), 3);
        w->close();
    }

    // Read in pages, the list counts every formula, finds among all, makes
    // the next formula current after a deletion and keeps the formula of an
    // edit, or the last one after an addition, as when read whole.
    void paged_data() { addPageColumns(); }
    void paged()
    {
        QFETCH(int, engine);
        QFETCH(int, page);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        QVERIFY2(d.company.ok(), qPrintable(d.company.error()));
        const int k = d.customer("K1", "甲厂");
        // Inserted from the last to the first, so that the expected order can come only from
        // sorting and not from the order of insertion.
        for (int i = kRows - 1; i >= 0; --i)
            d.formula(numbered("S", i), k);
        d.formula("S050X", 999); // its customer is missing: not listed
        // Built by hand instead of through open(), because the page size has to be set before
        // opening the window reads the first page.
        auto *made = new FormulaListWindow;
        made->formulas()->setPageRows(page);
        QPointer<FormulaListWindow> w = tfrom::openNew(made);
        QVERIFY(w);
        QCOMPARE(w->formulas()->fetched(), qMin(page, kRows));
        QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 100 条记录"));
        QCOMPARE(current(w), numbered("S", 0));

        // With a page of kPage rows this is the last row of the first page, so the formula that
        // follows it has to come from the next page.
        selectRow(w, kPage - 1);
        d.ui.expectQuestion(QStringLiteral("准备删除以下配方:\n\n色号:%1\n\n确实要删除这个配方吗？").arg(numbered("S", kPage - 1)),
                            true);
        d.ui.expectMessage("数据已成功删除!");
        click(w->deleteButton());
        QCOMPARE(current(w), numbered("S", kPage));
        QCOMPARE(w->box("sh")->text(), numbered("S", kPage));
        QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 99 条记录"));

        w->findBox()->setFocus();
        // Matches S090 to S099 whatever the case. These lie at the end of the list, so a search
        // limited to the rows already fetched would miss them.
        typeInto(w->findBox(), "s09");
        QCOMPARE(listed(w).size(), 10);
        QCOMPARE(listed(w).last(), numbered("S", 99));
        QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 10 条记录"));
        click(w->clearButton());
        QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 99 条记录"));

        // Read again after the editor, from its first page on.
        w->list()->setFocus();
        // Ctrl+End must reach the very last formula, which means the remaining pages are fetched.
        // After that row 69 exists for any page size.
        QTest::keyClick(w->list(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(current(w), numbered("S", 99));
        // One formula before this row was deleted above, so row 69 holds S070 and not S069.
        selectRow(w, 69);
        QCOMPARE(current(w), numbered("S", 70));
        click(w->modifyButton());
        QCOMPARE(d.editorCalls.last(), QString::number(keyOf(d.db(), "SELECT pfid FROM pfxxb WHERE sh = 'S070'", {})));
        QCOMPARE(current(w), numbered("S", 70));
        QCOMPARE(w->box("sh")->text(), numbered("S", 70));
        QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 99 条记录"));

        // S100 sorts behind S099, so the last row after the addition is also the new formula.
        // editorButtons() has the case where the two differ.
        d.onEditor = [&] { d.formula(numbered("S", 100), k); };
        click(w->addButton());
        QCOMPARE(current(w), numbered("S", 100));
        QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 100 条记录"));
        w->close();
    }

    void editorButtons()
    {
        Desk d(DbKind::Sqlite);
        const Sample s = fill(d);
        const int k1 = keyOf(d.db(), "SELECT khid FROM khxxb WHERE khbh = 'K1'", {});
        QPointer<FormulaListWindow> w = d.open();
        QVERIFY(w);

        // The editor adds one in the middle of the order: the last row is current.
        d.onEditor = [&] { d.formula("AA00", k1); };
        click(w->addButton());
        QCOMPARE(d.editorCalls, QStringList{"new"});
        QCOMPARE(listed(w), (QStringList{"A100", "AA00", "B200", "C300"}));
        QCOMPARE(current(w), QStringLiteral("C300"));

        // 修改 passes the key and keeps that formula current.
        d.onEditor = [&] { insert(d.db(), "UPDATE pfxxb SET blcf = '涤纶' WHERE pfid = :p", {{"p", s.b}}); };
        // B200 is at row 2 here because AA00 was added before it.
        selectRow(w, 2);
        click(w->modifyButton());
        QCOMPARE(d.editorCalls.last(), QString::number(s.b));
        QCOMPARE(current(w), QStringLiteral("B200"));
        // The new text shows that the formula was read again after the editor returned, not merely
        // kept selected.
        QCOMPARE(w->box("blcf")->text(), QStringLiteral("涤纶"));
        w->close();
    }

    void closeButtonClosesTheChildOnly()
    {
        Desk d(DbKind::Sqlite);
        fill(d);
        QPointer<FormulaListWindow> w = d.open();
        QVERIFY(w);
        // The form sits inside an MDI child window, which has to disappear together with it.
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        QCOMPARE(w->bar()->Command4->text(), QStringLiteral("关闭(&C)"));
        click(w->bar()->Command4);
        // Deletion is left to the event loop, hence the waiting checks. The QPointers turn null
        // once the objects are really gone.
        QTRY_VERIFY(!w);
        QTRY_VERIFY(!sub);
        QVERIFY(d.frame.isVisible());
        QVERIFY(d.frame.mdi()->subWindowList().isEmpty());
        QCOMPARE(d.bar.calls.last(), QStringLiteral("close pf_gl"));
    }

    void rights_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("right");
        QTest::newRow("add") << "add" << "b11";
        QTest::newRow("delete") << "delete" << "b12";
        QTest::newRow("modify") << "modify" << "b13";
    }
    // Takes away one sub-right at a time and keeps b1 and the other two, so that the refusal can
    // be traced to the missing right alone.
    void rights()
    {
        QFETCH(QString, button);
        QFETCH(QString, right);
        QStringList held{"b1", "b11", "b12", "b13"};
        held.removeAll(right);
        Desk d(DbKind::Sqlite, held);
        fill(d);
        QPointer<FormulaListWindow> w = d.open();
        QVERIFY(w);
        d.ui.answers = {true};
        mycommand *b = button == "add" ? w->addButton() : button == "delete" ? w->deleteButton() : w->modifyButton();
        d.ui.expectMessage("抱歉，你没有权限！");
        click(b);
        QCOMPARE(d.ui.messages.first().title, QStringLiteral("提示"));
        QVERIFY(d.ui.questions.isEmpty());
        QVERIFY(d.editorCalls.isEmpty());
        // Four sample formulas and the placeholder 0000 that the company already has.
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfxxb"), 5);
        w->close();
    }

    void remove_data() { addEngineColumn(); }
    void remove()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        QVERIFY2(d.company.ok(), qPrintable(d.company.error()));
        const Sample s = fill(d);
        // A sheet of each kind keeps its formula.
        const int k2 = keyOf(d.db(), "SELECT khid FROM khxxb WHERE khbh = 'K2'", {});
        QList<int> used;
        for (int kind = 0; kind < 4; ++kind) {
            used << d.formula(QStringLiteral("U%1").arg(kind), k2);
            d.line(used.last(), keyOf(d.db(), "SELECT MIN(clid) FROM clxxb", {}), "1", "1", "1", 0);
            d.sheet(QStringLiteral("2024010%1").arg(kind), used.last(), kind);
        }
        QPointer<FormulaListWindow> w = d.open();
        QVERIFY(w);
        const QString refusal =
            QStringLiteral("此配方已经开过工艺单或加修单,不能直接删除!\n\n如果确实要删除,请先删除相关的工艺单和加料单!");
        for (int kind = 0; kind < 4; ++kind) {
            // Cleared on every round, so the check for no question covers this click only. The
            // refusal has to come before the user is asked to confirm.
            d.ui.clear();
            selectRow(w, 3 + kind);
            QCOMPARE(current(w), QStringLiteral("U%1").arg(kind));
            d.ui.expectMessage(refusal);
            click(w->deleteButton());
            QVERIFY(d.ui.questions.isEmpty());
        }
        // Five as in the plain sample, plus the four used formulas.
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfxxb"), 9);

        // No: nothing goes.
        d.ui.clear();
        selectRow(w, 1);
        d.ui.expectQuestion(QStringLiteral("准备删除以下配方:\n\n色号:B200\n\n确实要删除这个配方吗？"), false);
        click(w->deleteButton());
        QCOMPARE(d.ui.questions.first().title, QStringLiteral("确认删除"));
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfmxb WHERE pfid = :p", {{"p", s.b}}), 3);

        // Yes: header and lines go, the following formula is current.
        d.ui.clear();
        d.ui.expectQuestion(QStringLiteral("准备删除以下配方:\n\n色号:B200\n\n确实要删除这个配方吗？"), true);
        d.ui.expectMessage("数据已成功删除!");
        click(w->deleteButton());
        QCOMPARE(d.ui.messages.first().icon, MsgIcon::Warning);
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfxxb WHERE pfid = :p", {{"p", s.b}}), 0);
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfmxb WHERE pfid = :p", {{"p", s.b}}), 0);
        QCOMPARE(current(w), QStringLiteral("C300"));
        QCOMPARE(w->box("sh")->text(), QStringLiteral("C300"));
        // Seven were listed: three from the sample and four with sheets. One has gone.
        QCOMPARE(w->countLabel()->text(), QStringLiteral("共找到 6 条记录"));

        // The last one filtered out: the new last becomes current.
        typeInto(w->findBox(), "00");
        QCOMPARE(listed(w), (QStringList{"A100", "C300"}));
        selectRow(w, 1);
        d.ui.expectQuestion(QStringLiteral("准备删除以下配方:\n\n色号:C300\n\n确实要删除这个配方吗？"), true);
        d.ui.expectMessage("数据已成功删除!");
        click(w->deleteButton());
        QCOMPARE(listed(w), QStringList{"A100"});
        QCOMPARE(current(w), QStringLiteral("A100"));
        QCOMPARE(w->box("sh")->text(), QStringLiteral("A100"));

        // A sheet issued after the list was read still keeps the formula.
        d.sheet("20240199", s.a, 0);
        d.ui.clear();
        // Calls the deletion directly, past the window and its question. It has to check for
        // sheets itself, since the window's list may be older than the sheet.
        QCOMPARE(Formulas::remove(s.a), Formulas::DeleteResult::InUse);
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfmxb WHERE pfid = :p", {{"p", s.a}}), 3);
        // The placeholder stays whatever.
        const int placeholder = keyOf(d.db(), "SELECT pfid FROM pfxxb WHERE sh = '0000'", {});
        QCOMPARE(Formulas::remove(placeholder), Formulas::DeleteResult::Failed);
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfxxb WHERE sh = '0000'"), 1);
        w->close();
    }

    void readByColour()
    {
        Desk d(DbKind::Sqlite);
        const Sample s = fill(d);
        Formula f;
        bool found = false;
        // Blanks are trimmed and case is ignored. The return value says whether the reading
        // worked, found whether there was such a formula; for NONE below the first is true and the
        // second false.
        QVERIFY(Formulas::byColour(" b200 ", &f, &found));
        QVERIFY(found);
        QCOMPARE(f.key().toInt(), s.b);
        QCOMPARE(f.header.value("khmc").toString(), QStringLiteral("乙厂"));
        QVERIFY(f.twoStep());
        // The dividing line is kept among the dyeing lines at its place, here index 1, between the
        // two steps.
        QCOMPARE(f.linesOf(DyeingLine).size(), 3);
        QCOMPARE(f.linesOf(DyeingLine).at(1).value("bh1").toString(), QStringLiteral("*"));
        QVERIFY(Formulas::byColour(kPlaceholderColour, &f, &found));
        QVERIFY(found);
        QVERIFY(f.lines.isEmpty());
        QVERIFY(Formulas::byColour("NONE", &f, &found));
        QVERIFY(!found);
    }

    void conditionText_data()
    {
        QTest::addColumn<QString>("wd");
        QTest::addColumn<QString>("sj");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << "98" << "30" << "前处理温度：98°  时间：30'";
        QTest::newRow("no time") << "98" << "" << "前处理温度：98°";
        // Without a temperature the caption must change from 温度 to 时间, otherwise the 30 minutes
        // would be labelled as a temperature. With neither value the whole text is empty, caption
        // included.
        QTest::newRow("no temperature") << "" << "30" << "前处理时间：30'";
        QTest::newRow("neither") << "" << "" << "";
    }
    void conditionText()
    {
        QFETCH(QString, wd);
        QFETCH(QString, sj);
        QTEST(Formulas::conditionText(QStringLiteral("前处理温度"), wd, sj), "text");
    }

    void print_data() { addEngineColumn(); }
    void print()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        QVERIFY2(d.company.ok(), qPrintable(d.company.error()));
        // The name is stored with blanks around it; the sink must later receive plain HP1.
        const QVariantMap printer{{QStringLiteral("打印机名称"), QStringLiteral("  HP1 ")}};
        if (d.ws.local().prtsetRow().isEmpty())
            QVERIFY(d.ws.local().insertPrtset(printer));
        else
            QVERIFY(d.ws.local().updatePrtset(printer));
        QTemporaryDir dir;
        QStringList printers;
        report::ReportData last;
        // Takes the place of the printer: it keeps the name and data for the checks below and
        // renders the same report to a PDF, whose text is read at the end.
        setFormulaPrintSink([&](const report::ReportData &data, const QString &name, QString *error) {
            printers << name;
            last = data;
            const bool ok = report::exportReportPdf("pfd", data, dir.filePath("pfd.pdf"), error);
            // Set the variable to a path to look at the PDF. QFile::copy does not overwrite, so an
            // existing file there stays as it is.
            if (qEnvironmentVariableIsSet("FORMULA_PDF"))
                QFile::copy(dir.filePath("pfd.pdf"), qEnvironmentVariable("FORMULA_PDF"));
            return ok;
        });

        // An empty list prints nothing.
        QPointer<FormulaListWindow> w = d.open();
        QVERIFY(w);
        // Three clicks follow, and each must answer with this message, so all three are announced
        // beforehand.
        for (int i = 0; i < 3; ++i)
            d.ui.expectMessage("请先选定一条配方!");
        click(w->printButton());
        // 删除 and 修改 on the empty list say so too.
        click(w->deleteButton());
        click(w->modifyButton());
        QCOMPARE(d.ui.messageTexts().size(), 3);
        QVERIFY(d.ui.questions.isEmpty());
        QVERIFY(printers.isEmpty());
        w->close();
        // close() only schedules the deletion. Delivering it here makes sure the old window is
        // gone, so that the next open() builds a list that reads the sample.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);

        const Sample s = fill(d);
        // One condition is an empty string and the other NULL; both have to count as no value in
        // the printed texts.
        insert(d.db(), "UPDATE pfxxb SET wd2 = '', sj3 = NULL WHERE pfid = :p", {{"p", s.b}});
        w = d.open();
        QVERIFY(w);
        selectRow(w, 1);
        d.ui.clear();
        click(w->printButton());
        QVERIFY2(d.ui.messages.isEmpty(), qPrintable(d.ui.messageTexts().join('\n')));
        QCOMPARE(printers, QStringList{"HP1"});
        // The report gets one row per line of the formula, with the header values such as customer
        // and conditions repeated on each.
        QCOMPARE(last.rows.rowCount(), 3);
        QCOMPARE(last.rows.value(0, "pfid").toInt(), s.b);
        QCOMPARE(last.rows.value(2, "sjyl").toString(), QStringLiteral("1.1"));
        QCOMPARE(last.rows.value(1, "bh").toString(), QStringLiteral("*"));
        QCOMPARE(last.rows.value(0, "khmc").toString(), QStringLiteral("乙厂"));
        QCOMPARE(last.rows.value(0, "fb").toInt(), 1);
        // The key belongs to both the header and the lines, but the joined row may carry it only
        // once.
        QCOMPARE(last.rows.columns().count("pfid"), 1);
        // Conditions without a value are left out.
        QCOMPARE(last.rows.value(0, "tj1").toString(), QStringLiteral("第二步温度：60°  时间：45'"));
        QCOMPARE(last.rows.value(0, "tj2").toString(), QStringLiteral("前处理时间：30'"));
        // wd3 is the first step because B200 has two; its time was set to NULL, so only the
        // temperature is left.
        QCOMPARE(last.rows.value(0, "tj3").toString(), QStringLiteral("第一步温度：40°"));

        QProcess p;
        // Needs pdftotext on the path; if it cannot start, the wait below returns false and the
        // test fails. The final "-" sends the text to standard output.
        p.start("pdftotext", {"-layout", dir.filePath("pfd.pdf"), "-"});
        QVERIFY(p.waitForFinished());
        // The CJK font maps some characters to radicals; compare without blanks.
        const auto plain = [](QString t) { return t.normalized(QString::NormalizationForm_KC).remove(' '); };
        const QString text = plain(QString::fromUtf8(p.readAllStandardOutput()));
        for (const char *want : {"染色配方单", "B200", "乙厂", "第二步温度：60", "第一步温度：40", "Y-3RS",
                                 "R-3BS", "0.621", "1.375", "0.8", "1.1"})
            QVERIFY2(text.contains(plain(QString::fromUtf8(want))), want);
        QVERIFY(!text.contains(QStringLiteral("上染温度")));
        QVERIFY(!text.contains(plain(QStringLiteral("前处理温度"))));
        // The minute mark appears for 45' and 30' only; a third one would mean that the missing
        // sj3 was printed.
        QCOMPARE(text.count(QStringLiteral("'")), 2);
        w->close();
    }
};

QTEST_MAIN(TstFormulas)
#include "tst_formulas.moc"
