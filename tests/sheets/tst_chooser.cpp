// The formula chooser and the stage-line editor of the sheet editors.
#include "fenkclass/grids.h"
#include "sheets/formulachooserwindow.h"
#include "sheets/stagelinewindow.h"
#include "sheettest.h"
#include "support/focuschain.h"
#include "support/testui.h"

#include <QApplication>
#include <QTimer>

using namespace rv;
using namespace rv::sheets;
using namespace sheettest;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// The three formulas differ so that each search singles out its own: "tc" fits the blcf of A12 and
// C%1, "BLUE" the lower-case cpys of B7, and "%" the number C%1 if it is taken as a plain
// character.
void formulas(QSqlDatabase db)
{
    run(db, QStringLiteral("INSERT INTO khxxb (khbh, khmc) VALUES ('K1', :m)"), {{"m", u8("客户甲")}});
    const char *const rows[][3] = {{"A12", "TC", "RED"}, {"B7", "COTTON", "blue"}, {"C%1", "TC", "GREY"}};
    for (const auto &r : rows)
        run(db, QStringLiteral("INSERT INTO pfxxb (sh, khid, blcf, cpys) VALUES (:sh, "
                               "(SELECT khid FROM khxxb WHERE khbh = 'K1'), :b, :c)"),
            {{"sh", QString::fromLatin1(r[0])}, {"b", QString::fromLatin1(r[1])}, {"c", QString::fromLatin1(r[2])}});
    // No customer row: not offered.
    run(db, QStringLiteral("INSERT INTO pfxxb (sh, khid) VALUES ('Z9', 999)"));
}

// Inserted out of number order, and two rows have an empty number. The order expected later, NB,
// NC, YP, JL, therefore comes from sorting by number (empty, empty, 01, 02) and not from the order
// of insertion.
void materials(QSqlDatabase db)
{
    const struct {
        int cllb;
        const char *bh1, *bh, *mc;
    } rows[] = {{1, "02", "JL", "精练剂"}, {1, "01", "YP", "双氧水"}, {0, "03", "RD", "红染料"}, {1, "", "NB", "无号甲"},
                {1, "", "NC", "无号乙"}};
    for (const auto &r : rows)
        run(db, QStringLiteral("INSERT INTO clxxb (cllb, bh1, bh, mc, dw) VALUES (:lb, :n, :m, :c, 'kg')"),
            {{"lb", r.cllb}, {"n", QString::fromLatin1(r.bh1)}, {"m", QString::fromLatin1(r.bh)}, {"c", u8(r.mc)}});
}

// The tests compare lists of lines by their models, in order, so a wrong position fails as much as
// a missing line.
QStringList models(const StageLines &lines)
{
    QStringList out;
    for (const SheetLine &l : lines)
        out << l.clbh;
    return out;
}

// Gives the index into materials() that StageLine::add takes, or -1 when no material has that
// model. The window's addMaterial counts differently: it takes the position in the list as
// filtered by the find text.
int materialNamed(const StageLine &e, const QString &bh)
{
    for (int i = 0; i < e.materials().size(); ++i)
        if (e.materials().at(i).value("bh").toString() == bh)
            return i;
    return -1;
}

// OLD is no model of the seeded materials, so a line brought by the caller can be told from one
// added in the editor.
StageLines oneKeptLine()
{
    SheetLine kept;
    kept.clbh = "OLD";
    return {kept};
}

// Shows the stage-line editor active, with the focus in its find box.
bool shownActive(StageLineWindow &w)
{
    w.show();
    // Keys typed by a test go to the focus widget. Waiting for the find box keeps the first
    // letters from getting lost or landing in another widget.
    return rv::test::activate(&w)
        && QTest::qWaitFor([&] { return QApplication::focusWidget() == w.findChild<QWidget *>("find"); });
}

// Runs f on the chooser once it is open, then opens it.
QVariant chooseWith(const std::function<void(FormulaChooserWindow *)> &f)
{
    // choose() does not return until the chooser is closed, so f has to be queued beforehand; the
    // zero timer fires in the event loop that choose() runs. f must end by closing the chooser, by
    // a choice, cancel() or Esc, or the call never comes back.
    QTimer::singleShot(0, [f] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<FormulaChooserWindow *>(w))
                f(c);
    });
    return FormulaChooserWindow::choose();
}

} // namespace

// The logic classes FormulaChooser and StageLine are tested on their own first, then the windows
// built on them, and last the mouse and the keyboard. A slot ending in _data fills the table of
// rows for the slot of the same name, which then runs once for each row. Tests whose data comes
// from addEngineColumn() repeat on each engine.
class ChooserTest : public QObject {
    Q_OBJECT
private slots:
    void formulaFind_data()
    {
        rv::test::addEngineColumn();
    }
    void formulaFind()
    {
        RV_COMPANY(d);
        formulas(d.db());
        FormulaChooser c;
        QVERIFY(c.read(d.db()));
        // Blanks around the text are dropped, case is ignored and the customer's name is searched
        // too. The empty text lists the three formulas of K1, which also proves that Z9 is left
        // out.
        const struct {
            const char *text;
            QStringList colours;
        } cases[] = {{"", {"A12", "B7", "C%1"}}, {"  tc ", {"A12", "C%1"}}, {"BLUE", {"B7"}},
                     {"客户甲", {"A12", "B7", "C%1"}}, {"%", {"C%1"}}, {"nothing", {}}};
        for (const auto &k : cases) {
            QStringList got;
            // find() returns indexes into the formulas loaded by read(), and colour(i) gives the
            // sh of such a formula: "BLUE" leads to "B7", not to "blue".
            for (int i : c.find(QString::fromUtf8(k.text)))
                got << c.colour(i);
            // The order of the hits is not checked here, so both sides are compared sorted.
            got.sort();
            QCOMPARE(got, k.colours);
        }
    }

    void chooserWindow_data() { rv::test::addEngineColumn(); }
    // The result tells the caller how the chooser ended: the sh of the chosen formula, an empty
    // string when 确定 found no row to take, and the number 0 after cancelling.
    void chooserWindow()
    {
        RV_COMPANY(d);
        formulas(d.db());
        QCOMPARE(chooseWith([](FormulaChooserWindow *c) {
                     QCOMPARE(c->windowTitle(), u8("选择配方"));
                     c->setFindText("blue");
                     c->chooseCurrent();
                 }),
                 QVariant("B7"));
        QCOMPARE(chooseWith([](FormulaChooserWindow *c) {
                     c->setFindText("nothing");
                     QCOMPARE(c->rowCount(), 0);
                     c->chooseCurrent();
                 }),
                 QVariant(QString()));
        QCOMPARE(chooseWith([](FormulaChooserWindow *c) {
                     c->setFindText("tc");
                     c->clearFind();
                     // "tc" alone would leave two rows, so three prove that the filter has gone.
                     QCOMPARE(c->rowCount(), 3);
                     c->cancel();
                 }),
                 QVariant(0));
        // Esc, wherever the focus is, as 取消.
        QCOMPARE(chooseWith([](FormulaChooserWindow *c) {
                     QVERIFY(rv::test::activate(c));
                     // The focus arrives through the event loop after activation; until then there
                     // may be no widget to send the key to.
                     QTRY_VERIFY(QApplication::focusWidget());
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                 }),
                 QVariant(0));
    }

    // The expected amount is weight × basic × factor with two decimals, and ten times that for
    // 其它材料: 6 × 2 × 1 gives 12.00, there 120.00. With a factor below one, 300 × 0.205 × 0.5 gives
    // 30.75.
    void amounts_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("basic");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("amount");
        QTest::newRow("aux") << u8("煮炼") << "6" << "2" << "1" << "12.00";
        QTest::newRow("other") << u8("其它材料") << "6" << "2" << "1" << "120.00";
        // The product is exactly 0.005, halfway between 0.00 and 0.01, and has to go up.
        QTest::newRow("half up") << u8("氧漂") << "1" << "0.005" << "1" << "0.01";
        // A basic amount that is no number counts as zero and still yields a formatted amount, not
        // an empty one.
        QTest::newRow("no number") << u8("洗水") << "30" << "abc" << "1" << "0.00";
        QTest::newRow("factor") << u8("增白") << "300" << "0.205" << "0.5" << "30.75";
        QTest::newRow("dye lines") << u8("新增加料单") << "6" << "2" << "1" << "12.00";
    }
    void amounts()
    {
        QFETCH(QString, stage);
        QFETCH(QString, weight);
        QFETCH(QString, basic);
        QFETCH(QString, factor);
        QFETCH(QString, amount);
        SheetLine l;
        l.clbh = "M";
        StageLine e(stage, {l}, weight);
        e.setFactor(0, factor);
        // The factor is already in place, so the amount read below must come from a calculation
        // that setBasic makes with both values.
        e.setBasic(0, basic);
        QCOMPARE(e.lines().at(0).scyl, amount);
    }

    // Tests what may be typed, not what may be saved. Eight digits pass and nine do not, and a
    // letter spoils the text. A minus sign passes here, as negative amounts are refused later,
    // when the editor is confirmed (see negativeRefused).
    void basicCell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("digits") << "12345678" << true;
        QTest::newRow("nine") << "123456789" << false;
        QTest::newRow("decimal") << "0.5" << true;
        QTest::newRow("signs") << " -2" << true;
        QTest::newRow("letters") << "2a" << false;
    }
    void basicCell()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(StageLine::basicAccepted(text), accepted);
    }

    void offered_data() { rv::test::addEngineColumn(); }
    // The stage decides which materials are offered. 煮炼 gives auxiliaries (cllb 1) although class
    // 0 is passed, and 新增加料单 gives dyes (cllb 0). The stages ending in 修改 follow the class passed
    // in, 0 for dyes and 1 for auxiliaries.
    void offered()
    {
        RV_COMPANY(d);
        materials(d.db());
        const struct {
            const char *stage;
            int cls;
            const char *find;
            QStringList shown;
        } cases[] = {{"煮炼", 0, "", {"NB", "NC", "YP", "JL"}}, {"煮炼", 0, "jl", {"JL"}},
                     {"新增加料单", 0, "", {"RD"}},           {"辅助工艺单修改", 1, "双氧", {"YP"}},
                     {"加修单修改", 1, "", {"NB", "NC", "YP", "JL"}}};
        for (const auto &k : cases) {
            StageLine e(u8(k.stage), {}, "1");
            QVERIFY(e.readMaterials(d.db()));
            QStringList got;
            // Left unsorted on purpose of the check: the order in which materials are offered is
            // part of what is expected.
            for (int i : e.findMaterials(u8(k.find), StageLine::MaterialClass(k.cls)))
                got << e.materials().at(i).value("bh").toString();
            QCOMPARE(got, k.shown);
        }
    }

    void addRemove_data() { rv::test::addEngineColumn(); }
    void addRemove()
    {
        RV_COMPANY(d);
        materials(d.db());
        SheetLine kept;
        kept.clid = 77;
        kept.clbh1 = "99";
        kept.clbh = "OLD";
        kept.jbyl = "3";
        kept.scyl = "45.00";
        kept.gylb = 2;
        kept.gymxid = 5;
        StageLine e(u8("煮炼"), {kept}, "6");
        QVERIFY(e.readMaterials(d.db()));
        QVERIFY(e.add(materialNamed(e, "JL")));
        // A material already among the lines is refused and the list stays as it was.
        QVERIFY(!e.add(materialNamed(e, "JL")));
        // Two materials without a number are still two materials.
        QVERIFY(e.add(materialNamed(e, "NB")));
        QVERIFY(e.add(materialNamed(e, "NC")));
        QCOMPARE(models(e.lines()), QStringList({"OLD", "JL", "NB", "NC"}));
        e.setBasic(1, "2");
        e.setFactor(1, "3");
        // JL has a basic amount and a factor by now. Added again after its removal it must start
        // fresh, with factor 1 and no amounts, and must not be refused as a duplicate.
        e.remove(1);
        QVERIFY(e.add(materialNamed(e, "JL")));
        const SheetLine &again = e.lines().last();
        QCOMPARE(again.clbh, QString("JL"));
        QCOMPARE(again.jbyl, QString());
        QCOMPARE(again.zk, QString("1"));
        QCOMPARE(again.scyl, QString());

        StageLines caller{kept};
        e.applyTo(caller);
        // JL comes last although it was added before NB and NC, since its second adding appended
        // it.
        QCOMPARE(models(caller), QStringList({"OLD", "NB", "NC", "JL"}));
        QCOMPARE(caller.first().scyl, QString("45.00")); // never touched
        QCOMPARE(caller.first().clid, qint64(77));
        // The kept line went in with gymxid 5 and gylb 2. applyTo hands it back with both at 0,
        // while clid and the amounts survive, so a caller cannot read the old row key or stage
        // from the returned lines.
        QCOMPARE(caller.first().gymxid, qint64(0));
        QCOMPARE(caller.first().gylb, 0);
    }

    void editorWindow_data() { rv::test::addEngineColumn(); }
    void editorWindow()
    {
        RV_COMPANY(d);
        materials(d.db());
        SheetLine kept;
        kept.clbh = "OLD";
        kept.scyl = "45.00";
        const StageLines before{kept};
        // The window is given this list and changes it on accept() alone; before stays as the copy
        // to compare with.
        StageLines lines = before;
        {
            StageLineWindow w(u8("煮炼"), lines, 0, "6");
            QCOMPARE(w.windowTitle(), u8("编辑辅助工艺材料--煮炼"));
            QVERIFY(w.materialsRead());
            QVERIFY(!w.classChoiceShown());
            w.setFindText("jl");
            w.addMaterial(0);
            // Removes OLD, as the added JL went to the end. Both changes live in the window's own
            // lines, so reject() drops them together.
            w.removeLine(0);
            w.reject();
        }
        QCOMPARE(models(lines), models(before));
        QCOMPARE(lines.first().scyl, QString("45.00"));
        {
            StageLineWindow w(u8("加修单修改"), lines, 1, "6");
            w.show();
            QVERIFY(w.classChoiceShown());
            QCOMPARE(w.shownMaterials().size(), 1); // dyes first
            w.setFindText("x");
            // No seeded auxiliary contains "x"; had the find text survived the change of class,
            // the list would be empty.
            w.setMaterialClass(1);
            QCOMPARE(w.shownMaterials().size(), 4); // find text emptied
            w.setFindText("jl");
            w.addMaterial(0);
            auto *model = w.lineGrid()->model();
            QVERIFY(model->setData(model->index(1, StageLineModel::Basic), "2"));
            // A refused text leaves the cell as it was, so the amount below is still reckoned from
            // 2: 6 × 2 × 1 gives 12.00. The name column takes no input at all.
            QVERIFY(!model->setData(model->index(1, StageLineModel::Basic), "2x"));
            QVERIFY(!model->setData(model->index(1, StageLineModel::Name), "N"));
            QCOMPARE(model->index(1, StageLineModel::Amount).data().toString(), QString("12.00"));
            w.accept();
        }
        QCOMPARE(models(lines), QStringList({"OLD", "JL"}));
        QCOMPARE(lines.at(1).scyl, QString("12.00"));
    }

    // A negative basic amount or factor keeps the editor open on that cell,
    // the caller's lines untouched; zero and positive values are taken over.
    void negativeRefused_data()
    {
        QTest::addColumn<QString>("basic");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("message");
        // Rows without a message carry -1, which the test does not read.
        QTest::addColumn<int>("column");
        QTest::newRow("basic") << "-2" << "1" << u8("用量不能是负数,请重新输入!") << int(StageLineModel::Basic);
        QTest::newRow("basic, blank first") << " -0.5" << "1" << u8("用量不能是负数,请重新输入!")
                                            << int(StageLineModel::Basic);
        QTest::newRow("factor") << "2" << "-1" << u8("折扣不能是负数,请重新输入!") << int(StageLineModel::Factor);
        QTest::newRow("both: basic first") << "-2" << "-1" << u8("用量不能是负数,请重新输入!")
                                           << int(StageLineModel::Basic);
        QTest::newRow("zero") << "0" << "0" << QString() << -1;
        // The number decides, not the sign in the text: "-0" equals zero and is accepted.
        QTest::newRow("minus zero") << "-0" << "1" << QString() << -1;
        QTest::newRow("positive") << "2" << "0.5" << QString() << -1;
    }
    // Line A is sound and line B gets the values under test, so the check has to look beyond the
    // first line and name the right row.
    void negativeRefused()
    {
        QFETCH(QString, basic);
        QFETCH(QString, factor);
        QFETCH(QString, message);
        QFETCH(int, column);
        SheetLine a, b;
        a.clbh = "A";
        a.jbyl = "1";
        b.clbh = "B";
        const StageLines before{a, b};
        StageLines lines = before;
        Session s; // no company connection: the material list stays empty
        setSession(&s);
        rv::test::TestUi ui;
        StageLineWindow w(u8("煮炼"), lines, 0, "6");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *model = w.lineGrid()->model();
        // The cells themselves accept negative numbers; the refusal comes when accept() goes
        // through the lines.
        QVERIFY(model->setData(model->index(1, StageLineModel::Basic), basic));
        QVERIFY(model->setData(model->index(1, StageLineModel::Factor), factor));
        // Has to be announced before accept(), because the message appears while that call is
        // still running.
        if (!message.isEmpty())
            ui.expectMessage(message);
        w.accept();
        if (message.isEmpty()) {
            QVERIFY(ui.messages.isEmpty());
            QCOMPARE(w.result(), int(QDialog::Accepted));
            // The texts return as they were typed, so "-0" is not tidied to "0".
            QCOMPARE(lines.at(1).jbyl, basic);
            QCOMPARE(lines.at(1).zk, factor);
        } else {
            QCOMPARE(ui.messages.size(), 1);
            QCOMPARE(ui.messages.first().title, u8("提示"));
            QVERIFY(w.isVisible());
            QCOMPARE(w.lineGrid()->currentIndex(), model->index(1, column));
            QCOMPARE(models(lines), models(before));
            // B had no basic amount at the start, and the refused value has not reached the
            // caller.
            QCOMPARE(lines.at(1).jbyl, QString());
        }
        // The session is a local variable, so the global pointer to it is cleared before it goes
        // out of scope.
        setSession(nullptr);
    }

    // A double-click on the model, name, unit or basic-amount cell removes
    // the line; on the number, factor or amount cell it keeps it.
    void lineDoubleClick_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("removed");
        QTest::newRow("number") << int(StageLineModel::Number) << false;
        QTest::newRow("model") << int(StageLineModel::Model) << true;
        QTest::newRow("name") << int(StageLineModel::Name) << true;
        QTest::newRow("unit") << int(StageLineModel::Unit) << true;
        QTest::newRow("basic amount") << int(StageLineModel::Basic) << true;
        QTest::newRow("factor") << int(StageLineModel::Factor) << false;
        QTest::newRow("amount") << int(StageLineModel::Amount) << false;
    }
    void lineDoubleClick()
    {
        QFETCH(int, column);
        QFETCH(bool, removed);
        SheetLine a, b;
        a.clbh = "A";
        a.jbyl = "2";
        b.clbh = "B";
        StageLines lines{a, b};
        Session s; // no company connection: the material list stays empty
        setSession(&s);
        StageLineWindow w(u8("煮炼"), lines, 0, "6");
        w.resize(900, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QAbstractItemView *grid = w.lineGrid();
        const QModelIndex cell = grid->model()->index(0, column);
        // visualRect gives viewport coordinates, and a cell scrolled out of view would put the
        // click outside the viewport.
        grid->scrollTo(cell);
        const QPoint at = grid->visualRect(cell).center();
        // A single click comes first, as from a real mouse, and makes the cell current before the
        // double-click arrives.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(grid->model()->rowCount(), removed ? 1 : 2);
        // Row 0 shows which line went: after a removal B has moved up, otherwise A is still there.
        QCOMPARE(grid->model()->index(0, StageLineModel::Model).data().toString(), QString(removed ? "B" : "A"));
    }

    // Tab walks the find box, the class choice (when offered), the material
    // list, ">", "<", the lines, 确定 and 取消 in the order of the screen,
    // over the read-only weight, and comes back; Shift+Tab walks it back.
    void lineEditorTabChain_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("names");
        // These are object names, the same ones by which findChild reaches the widgets elsewhere
        // in these tests.
        QTest::newRow("auxiliaries") << 0 << "find materials add remove lines ok cancel";
        QTest::newRow("dyes and auxiliaries") << 1 << "find class materials add remove lines ok cancel";
    }
    void lineEditorTabChain()
    {
        QFETCH(int, kind);
        QFETCH(QString, names);
        rv::test::CompanyFixture d(DbKind::Sqlite);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        materials(d.db());
        StageLines lines = oneKeptLine();
        // The class choice shows for 加修单修改 and not for 煮炼, so the stage has to change along with
        // the kind.
        StageLineWindow w(kind == 1 ? u8("加修单修改") : u8("煮炼"), lines, kind, "6");
        QVERIFY(shownActive(w));
        const rv::test::TabChain c = rv::test::walkTabChain(&w);
        QCOMPARE(c.stops, names);
        QCOMPARE(c.forwards, names);
        QCOMPARE(c.backwards, c.stopsBackwards);
    }

    // By keys alone: a material found, taken by Enter in the list, then the
    // editor confirmed or cancelled by its keys, from the lines or on a button.
    void lineEditorKeys_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Alt+O") << "lines" << int(Qt::Key_O) << int(Qt::AltModifier) << true;
        QTest::newRow("Alt+C") << "lines" << int(Qt::Key_C) << int(Qt::AltModifier) << false;
        QTest::newRow("Esc") << "lines" << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
        QTest::newRow("Enter on 确定") << "ok" << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("Enter on 取消") << "cancel" << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
    }
    void lineEditorKeys()
    {
        QFETCH(QString, at);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, confirmed);
        rv::test::CompanyFixture d(DbKind::Sqlite);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        materials(d.db());
        StageLines lines = oneKeptLine();
        StageLineWindow w(u8("煮炼"), lines, 0, "6");
        QVERIFY(shownActive(w));
        rv::test::typeKeys("jl");
        // For 煮炼 there is no class choice between the find box and the list, so one Tab is enough.
        rv::test::pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.materialGrid());
        rv::test::pressKey(Qt::Key_Return);
        // Read from the window's logic, since the caller's list does not change before the editor
        // is confirmed.
        QCOMPARE(models(w.logic().lines()), QStringList({"OLD", "JL"}));
        QCOMPARE(QApplication::focusWidget(), w.lineGrid());
        // Enter has moved the focus to the lines; from there Tab leads on to the widget where the
        // closing key is to be pressed.
        QVERIFY(rv::test::tabTo(w.findChild<QWidget *>(at)));
        rv::test::pressKey(Qt::Key(key), Qt::KeyboardModifiers(mods));
        // The window may close a little after the key press has returned, so this waits instead of
        // checking once.
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(confirmed ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(models(lines), confirmed ? QStringList({"OLD", "JL"}) : QStringList({"OLD"}));
    }
};

QTEST_MAIN(ChooserTest)
#include "tst_chooser.moc"
