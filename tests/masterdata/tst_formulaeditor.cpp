// The formula editor pf_add: checks before a save, amounts, typed lookups,
// line order, the save in one transaction and its rollback, and the window.
#include "masterdata/formulaeditor.h"
#include "masterdata/formulaeditorwindow.h"
#include "mdtest.h"
#include "support/companyfixture.h"
#include "support/focuschain.h"
#include "support/testui.h"

#include "fenkclass/grids.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace rv;
using namespace rv::masterdata;
using namespace rv::test;
using namespace mdtest;

namespace {

using Ed = FormulaEditor;

// Tests build a Desk before the editor, because open() and save() work on the rows seeded here.
// Every Desk starts from the same customers, materials and composition, so a test can count rows
// without regard to the tests that ran before it.
struct Desk : CompanyFixture {
    explicit Desk(DbKind kind)
        : CompanyFixture(kind)
    {
        // The number 7 comes back in the checks: savesNew expects it in cyhid, and changes expects
        // it in myhid as well after the second save.
        ws.session().yhxxb = QVariantMap{{"yhid", 7}, {"yhbh", "T1"}};
        c1 = customer("C1", "宏达纺织", 0);
        customer("OLD", "旧客户", 1);
        insert(db(), "INSERT INTO blcfb (blcf) VALUES (:t)", {{"t", "100%棉"}});
        // The names are chosen for the lookup tests. 红 occurs in both R1 and R2 and so leads to
        // the chooser, while 蓝 occurs in B1 alone and is taken at once. Renaming a material or
        // adding one with either character changes what typedLookup expects.
        red = material("R1", "3BS", "活性红", "%", 0);
        redB = material("R2", "3BX", "活性红B", "%", 0);
        blue = material("B1", "BL", "活性蓝", "%", 0);
        // Putting this material on a dye line makes the formula two-step, which shows the wd3 and
        // sj3 boxes in the window.
        divider = material("*", "*", "分步", "", 0);
        // The one seeded material with cllb 1. It is found on pre-treatment lines, while typing
        // its NA on a dye line matches nothing.
        soda = material("F1", "NA", "纯碱", "g/l", 1);
    }
    int customer(const QString &code, const QString &name, int del) { return mdtest::customer(db(), code, name, {}, del); }
    int material(const QString &bh1, const QString &bh, const QString &mc, const QString &dw, int cllb)
    {
        return mdtest::material(db(), cllb, bh1, bh, mc, dw);
    }
    // Lines of a formula as clid|pfyl|zk|sjyl|pflb in ascending pfmxid.
    QStringList stored(int pfid)
    {
        // A null and an empty text both come out as nothing between the bars, so an auxiliary line
        // with an empty base reads "5||1|0|1" for clid 5. Sorting by pfmxid makes the list show
        // the order in which the lines were inserted, which is how the tests see that moved lines
        // are saved in their new order.
        QList<QVariantMap> rows;
        sql::rows(db(), "SELECT clid, pfyl, zk, sjyl, pflb FROM pfmxb WHERE pfid = :p ORDER BY pfmxid", {{"p", pfid}},
                  &rows);
        QStringList out;
        for (const QVariantMap &r : rows)
            out << QStringList{r["clid"].toString(), r["pfyl"].toString(), r["zk"].toString(), r["sjyl"].toString(),
                               r["pflb"].toString()}
                       .join('|');
        return out;
    }
    // The match is exact, and the tests ask for the upper-case form. Finding "B200" after "b200"
    // was typed therefore also proves that the colour number was stored in capitals.
    int pfidOf(const QString &sh) { return scalarInt(db(), "SELECT pfid FROM pfxxb WHERE sh = :s", {{"s", sh}}); }

    TestUi ui;
    // Expected lines are put together from these ids with arg(), so the tests do not rely on
    // particular clid values.
    int c1 = 0, red = 0, redB = 0, blue = 0, divider = 0, soda = 0;
};

// A complete header: colour number, customer, composition, conditions.
void fillHeader(Ed &e, const QString &sh = QStringLiteral("A100"))
{
    e.setField("sh", sh);
    // The customer goes through leaveCustomerCode because leaving the field is what looks the code
    // up; "c1" finds C1 whatever the case. Scripts that call setField("khbh", ...) afterwards skip
    // that step on purpose, so the save itself has to notice the wrong code.
    QVERIFY(e.leaveCustomerCode("c1").ok);
    for (const auto &[f, v] : QList<QPair<QString, QString>>{
             {"blcf", "100%棉"}, {"wd1", "60"}, {"sj1", "45"}, {"wd2", "98"}, {"sj2", "30"}})
        e.setField(f, v);
}

void typeNumber(Ed &e, FormulaLineKind kind, int row, const QString &text)
{
    // The third argument is the number the line held before the typing, read from the line itself.
    // The row must already exist, since at() does not accept an index out of range; add the line
    // first.
    e.leaveNumber(kind, row, e.lines(kind).at(row).bh1, text);
}

void typeBase(Ed &e, FormulaLineKind kind, int row, const QString &base, const QString &factor = QStringLiteral("1"))
{
    // setAmount takes the text as typed, and leaveAmount then tidies it and works out sjyl, so it
    // has to come last. Calling this with an empty base is not the same as leaving the line alone:
    // on a dye line the base becomes 0 and the line counts as used.
    e.setAmount(kind, row, "pfyl", base);
    e.setAmount(kind, row, "zk", factor);
    e.leaveAmount(kind, row);
}

using Script = std::function<void(Ed &, Desk &)>;

// A data row carries the name of a script, and refusals() fetches the function here by that name.
// The names must match those in refusals_data to the letter: value() gives an empty std::function
// for an unknown key, and calling that throws std::bad_function_call.
const QHash<QString, Script> &scripts()
{
    static const QHash<QString, Script> s{
        {"no colour", [](Ed &e, Desk &) { fillHeader(e, "  "); typeNumber(e, DyeingLine, 0, "R1"); }},
        {"no customer", [](Ed &e, Desk &) { fillHeader(e); e.leaveCustomerCode(""); typeNumber(e, DyeingLine, 0, "R1"); }},
        {"unknown code typed",
         [](Ed &e, Desk &) { fillHeader(e); e.setField("khbh", "NOPE"); typeNumber(e, DyeingLine, 0, "R1"); }},
        {"deleted customer",
         [](Ed &e, Desk &) { fillHeader(e); e.setField("khbh", "OLD"); typeNumber(e, DyeingLine, 0, "R1"); }},
        {"no composition",
         [](Ed &e, Desk &) { fillHeader(e); e.setField("blcf", ""); typeNumber(e, DyeingLine, 0, "R1"); }},
        {"dyes without wd1",
         [](Ed &e, Desk &) { fillHeader(e); e.setField("wd1", ""); typeNumber(e, DyeingLine, 0, "R1"); }},
        {"dyes without sj1",
         [](Ed &e, Desk &) { fillHeader(e); e.setField("sj1", ""); typeNumber(e, DyeingLine, 0, "R1"); }},
        {"markers only need wd1",
         [](Ed &e, Desk &) { fillHeader(e); e.setField("wd1", ""); typeNumber(e, DyeingLine, 0, "*"); }},
        {"auxiliaries without wd2",
         [](Ed &e, Desk &) { fillHeader(e); e.setField("wd2", ""); typeNumber(e, PretreatmentLine, 0, "F1");
                             // The base is filled in so that the line is complete and the missing
                             // wd2 is the one thing left to refuse. Without it the save would have
                             // a second reason, the one tested in "auxiliary base never entered".
                             typeBase(e, PretreatmentLine, 0, "2"); }},
        {"auxiliaries without sj2",
         [](Ed &e, Desk &) { fillHeader(e); e.setField("sj2", ""); typeNumber(e, PretreatmentLine, 0, "F1");
                             typeBase(e, PretreatmentLine, 0, "2"); }},
        {"empty formula", [](Ed &e, Desk &) { fillHeader(e); }},
        {"dye line without material",
         [](Ed &e, Desk &) { fillHeader(e); typeNumber(e, DyeingLine, 0, "R1"); e.addLine(DyeingLine);
                             // Leaving the empty base turns it into 0, so this line is in use
                             // although it has no material. A line nobody touched would be dropped
                             // by the save without a word, as savesNew shows.
                             typeBase(e, DyeingLine, 1, ""); }},
        {"auxiliary base never entered",
         [](Ed &e, Desk &) { fillHeader(e); typeNumber(e, PretreatmentLine, 0, "F1"); }},
        {"auxiliary line without material",
         [](Ed &e, Desk &) { fillHeader(e); typeNumber(e, DyeingLine, 0, "R1"); typeBase(e, PretreatmentLine, 0, "3"); }},
        {"colour number exists",
         [](Ed &e, Desk &d) { insert(d.db(), "INSERT INTO pfxxb (sh, khid) VALUES ('A100', 0)", {});
                              // The stored number is A100 and the typed one is in lower case with
                              // a trailing blank. The refusal comes only if the number is trimmed
                              // and put in capitals before it is compared.
                              fillHeader(e, "a100 "); typeNumber(e, DyeingLine, 0, "R1"); }},
        {"negative base",
         [](Ed &e, Desk &) { fillHeader(e); typeNumber(e, DyeingLine, 0, "R1"); typeNumber(e, DyeingLine, e.addLine(DyeingLine), "B1");
                             // Row 0 holds a valid line, so the check has to go past the first
                             // line to find the negative amount.
                             typeBase(e, DyeingLine, 1, "-2"); }},
        {"negative factor",
         [](Ed &e, Desk &) { fillHeader(e); typeNumber(e, DyeingLine, 0, "R1"); typeBase(e, DyeingLine, 0, "2", "-1"); }},
        {"negative auxiliary",
         [](Ed &e, Desk &) { fillHeader(e); typeNumber(e, PretreatmentLine, 0, "F1"); typeBase(e, PretreatmentLine, 0, "-3"); }},
        // Only pre-treatment lines: wd1 and sj1 are not needed.
        {"auxiliaries only",
         [](Ed &e, Desk &) { fillHeader(e); e.setField("wd1", ""); e.setField("sj1", "");
                             typeNumber(e, PretreatmentLine, 0, "F1"); typeBase(e, PretreatmentLine, 0, "2"); }},
    };
    return s;
}

// Keys to whatever holds the focus, as a keyboard does.
void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The focus is read anew for every key, so a key goes wherever the one before it led.
    // QApplication::focusWidget() is null while no window of the program is active, which is why
    // the window tests that rely on it wait for activation first.
    QWidget *f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClick(f, key, mods);
    // Focus changes and cell boxes may be settled through posted events. Handling them here lets
    // the caller check the focus right after the key.
    QCoreApplication::processEvents();
}

void typeHere(const QString &text)
{
    QWidget *f = QApplication::focusWidget();
    QVERIFY(f);
    typeInto(f, text);
}

// The grid cell whose box holds the focus: "row,column", or "-".
QString focusCell(mygrid *g)
{
    QWidget *f = QApplication::focusWidget();
    // The test on f is needed: indexWidget() is null for a cell without a box, so a null focus
    // would compare equal to the first such cell and be reported as its position.
    for (int r = 0; f && r < g->model()->rowCount(); ++r)
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->indexWidget(g->model()->index(r, c)) == f)
                return QStringLiteral("%1,%2").arg(r).arg(c);
    // Also the answer when the focus is on the grid itself and not in a box, or in the other grid.
    return QStringLiteral("-");
}

void clickCell(mygrid *g, int row, int column)
{
    // visualRect() is in viewport coordinates, so the click has to be sent to the viewport and not
    // to the grid.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, column)).center());
    QCoreApplication::processEvents();
}

// A header that can be saved, typed into the boxes.
void typeHeader(FormulaEditorWindow *w, const QString &sh)
{
    w->findChild<QLineEdit *>("sh")->setText(sh);
    QLineEdit *code = w->findChild<QLineEdit *>("khbh");
    // The code is typed by keys and closed with Return because that is what makes the window look
    // the customer up; setText() alone would leave the box without a lookup.
    code->setFocus();
    typeInto(code, "c1");
    QTest::keyClick(code, Qt::Key_Return);
    auto *blcf = w->findChild<QComboBox *>("blcf");
    blcf->setCurrentIndex(blcf->findText("100%棉"));
    // All six conditions are filled, so the same header suits dye lines, pre-treatment lines and
    // two-step formulas, whichever the test enters afterwards.
    for (const char *f : {"wd1", "sj1", "wd2", "sj2", "wd3", "sj3"}) {
        auto *box = w->findChild<QLineEdit *>(f);
        box->setText("50");
        // setText() does not send textEdited, which Qt keeps for changes made by the user, so the
        // signal is sent by hand.
        emit box->textEdited("50");
    }
}

// Opens a new formula's window, types a header, runs the line entry and
// submits; the save must succeed, and no cell box may be written into rows
// it does not belong to.
void enterByHand(Desk &d, const QString &sh, const std::function<void(FormulaEditorWindow *)> &lines)
{
    // Qt warns with this word when a box is committed to a view it does not belong to. The stored
    // values might still come out right, so the warning itself is made to fail the test. It is set
    // before the window exists, so that it covers the whole entry.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData")));
    auto *w = new FormulaEditorWindow(0);
    runModal(w, [&] {
        // The waiting comes before any typing: keys go to the focus widget, and there is none
        // until the window is up and active. The check on sh then fixes where a user starts.
        QTRY_VERIFY(w->isMaximized());
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), w->findChild<QLineEdit *>("sh"));
        typeHeader(w, sh);
        lines(w);
        // The message has to be announced before the click, since it comes up while the click is
        // being handled.
        d.ui.expectMessage(QStringLiteral("配方已成功保存"));
        click(w->findChild<QPushButton *>("submit"));
    });
}

} // namespace

// Each test builds its own database and editor, so the tests can run alone or in another order. Up
// to formulaGoneMeanwhile they call FormulaEditor directly; from keyboardEntry on they go through
// the window with keys and mouse. Qt runs a slot named X_data to fill the rows for the slot X, so
// the two names must be changed together.
class TestFormulaEditor : public QObject {
    Q_OBJECT
private slots:
    void refusals_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each case gives the script, the refusal and the name of the field or grid that gets the
        // focus. An empty message marks a save that must succeed. The texts are compared exactly,
        // and two of them differ only in the last mark: an auxiliary base never entered ends in
        // two exclamation marks, an auxiliary line without material in one.
        const QList<std::tuple<const char *, const char *, const char *>> cases{
            {"no colour", "没有输入色号,请重新输入!", "sh"},
            {"no customer", "没有输入客户编号,请重新输入!", "khbh"},
            {"unknown code typed", "没有这个客户编号", "khbh"},
            {"deleted customer", "没有这个客户编号", "khbh"},
            {"no composition", "没有输入布料成份,请重新输入!", "blcf"},
            {"dyes without wd1", "染色配方没有输入上染温度!", "wd1"},
            {"dyes without sj1", "染色配方没有输入时间!", "sj1"},
            {"markers only need wd1", "染色配方没有输入上染温度!", "wd1"},
            {"auxiliaries without wd2", "前处理没有输入温度", "wd2"},
            {"auxiliaries without sj2", "前处理没有输入时间", "sj2"},
            {"empty formula", "这是一张空配方,不能保存!", ""},
            {"dye line without material", "染色配方没有输入完整!", "dyeGrid"},
            {"auxiliary base never entered", "前处理配方没有输入完整!!", "preGrid"},
            {"auxiliary line without material", "前处理配方没有输入完整!", "preGrid"},
            {"colour number exists", "系统中已经存在了相同的色号,不能保存!", "sh"},
            {"negative base", "用量不能是负数,请重新输入!", "dyeGrid"},
            {"negative factor", "折扣不能是负数,请重新输入!", "dyeGrid"},
            {"negative auxiliary", "用量不能是负数,请重新输入!", "preGrid"},
            {"auxiliaries only", "", ""},
        };
        // The engine is part of the row name, so the 19 cases give 38 distinct rows and a failure
        // tells which database it came from. The case name serves both as row name and as key into
        // scripts().
        for (int engine : {int(DbKind::Sqlite), int(DbKind::PostgreSql)})
            for (const auto &[name, message, focus] : cases)
                QTest::addRow("%s %s", engine == int(DbKind::Sqlite) ? "sqlite" : "postgresql", name)
                    << engine << QString::fromUtf8(name) << QString::fromUtf8(message) << QString::fromLatin1(focus);
    }
    void refusals()
    {
        QFETCH(int, engine);
        QFETCH(QString, script);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        QVERIFY2(d.ok(), qPrintable(d.error()));
        Ed e;
        QVERIFY(e.open(0).ok);
        scripts().value(script)(e, d);
        // Counted after the script has run, because "colour number exists" inserts a formula of
        // its own. A count taken earlier would be one too low for that case.
        const int before = scalarInt(d.db(), "SELECT COUNT(*) FROM pfxxb");
        const rv::Outcome r = e.save();
        if (message.isEmpty()) {
            QVERIFY2(r.ok, qPrintable(r.text));
            // Base 2 and factor 1 give 2, and the last 1 is the pflb of a pre-treatment line.
            QCOMPARE(d.stored(d.pfidOf("A100")), QStringList{QString("%1|2|1|2|1").arg(d.soda)});
            return;
        }
        QCOMPARE(r.ok, false);
        QCOMPARE(r.text, message);
        QCOMPARE(r.focus, focus);
        // A refusal must come before anything is written, so the number of formulas is the same as
        // before the save.
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfxxb"), before);
    }

    void amounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("pfyl");
        QTest::addColumn<QString>("zk");
        QTest::addColumn<QString>("sjyl");
        // Base times factor, with no stray digits: 0.205 times 3 must read 0.615.
        QTest::newRow("dye exact") << int(DyeingLine) << "0.205" << "3" << "0.205" << "3" << "0.615";
        // The base is rounded to six decimals when it is left, with a half going up: 1.0000005
        // becomes 1.000001, and the actual amount is worked out from the rounded value.
        QTest::newRow("dye rounds half up") << int(DyeingLine) << "1.0000005" << "1" << "1.000001" << "1" << "1.000001";
        QTest::newRow("dye trailing zeros") << int(DyeingLine) << "2.50" << "0.9" << "2.5" << "0.9" << "2.25";
        QTest::newRow("dye empty base") << int(DyeingLine) << "" << "1" << "0" << "1" << "0";
        // Text after a leading number is ignored. The base is written back as 12, whereas the
        // factor keeps its text ".5x" and counts as 0.5, which gives 6.
        QTest::newRow("dye lenient") << int(DyeingLine) << "12kg" << ".5x" << "12" << ".5x" << "6";
        // An empty factor stays empty and counts as 0, so the actual amount is 0 and not 4.
        QTest::newRow("dye empty factor") << int(DyeingLine) << "4" << "" << "4" << "" << "0";
        // An auxiliary line works differently from a dye line: the base keeps its trailing zero,
        // and the typed factor 7 is put back to 1, so the actual amount simply follows the base.
        QTest::newRow("aux kept as typed") << int(PretreatmentLine) << "1.50" << "7" << "1.50" << "1" << "1.5";
        QTest::newRow("aux empty") << int(PretreatmentLine) << "" << "1" << "" << "1" << "0";
    }
    void amounts()
    {
        QFETCH(int, kind);
        QFETCH(QString, base);
        QFETCH(QString, factor);
        Desk d(DbKind::Sqlite);
        Ed e;
        QVERIFY(e.open(0).ok);
        typeBase(e, FormulaLineKind(kind), 0, base, factor);
        const FormulaEditorLine &l = e.lines(FormulaLineKind(kind)).at(0);
        QTEST(l.pfyl, "pfyl");
        QTEST(l.zk, "zk");
        QTEST(l.sjyl, "sjyl");
    }

    void typedLookup_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen"); // bh1 the chooser returns, empty for none
        QTest::addColumn<QString>("asked");  // find text the chooser got, "-" when not opened
        QTest::addColumn<QString>("bh1");
        QTest::addColumn<bool>("twoStep");
        // Blanks round the number and its case do not matter.
        QTest::newRow("one match by number") << int(DyeingLine) << " r1 " << "" << "-" << "R1" << false;
        QTest::newRow("one match by name") << int(DyeingLine) << "蓝" << "" << "-" << "B1" << false;
        QTest::newRow("divider") << int(DyeingLine) << "*" << "" << "-" << "*" << true;
        QTest::newRow("several, chosen") << int(DyeingLine) << "红" << "R2" << "红" << "R2" << false;
        QTest::newRow("several, none chosen") << int(DyeingLine) << "红" << "" << "红" << "" << false;
        // With no match the chooser opens with an empty find text, so that it does not start from
        // a text that finds nothing. With several matches, as in the rows above, it gets the typed
        // text.
        QTest::newRow("no match, chosen") << int(DyeingLine) << "zz" << "B1" << "" << "B1" << false;
        // NA belongs to an auxiliary, so on a dye line it counts as no match and the chooser is
        // asked with an empty text.
        QTest::newRow("dyes only on dye lines") << int(DyeingLine) << "NA" << "" << "" << "" << false;
        QTest::newRow("auxiliary") << int(PretreatmentLine) << "f1" << "" << "-" << "F1" << false;
        QTest::newRow("emptied") << int(DyeingLine) << "" << "" << "-" << "" << false;
    }
    void typedLookup()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QString, asked);
        Desk d(DbKind::Sqlite);
        Ed e;
        QVERIFY(e.open(0).ok);
        const auto k = FormulaLineKind(kind);
        // A dash stands for "not opened", since an empty text is a valid find text here.
        QString got = QStringLiteral("-");
        e.setChooser([&](FormulaLineKind, const QString &find) {
            got = find;
            // The id 0 tells the editor that nothing was chosen.
            return chosen.isEmpty() ? 0 : scalarInt(d.db(), "SELECT clid FROM clxxb WHERE bh1 = :b", {{"b", chosen}});
        });
        typeBase(e, k, 0, "5", "2");
        // The line holds a material before the typing under test, so the rows that expect an empty
        // bh1 prove that the old material is cleared when the new text leads to nothing.
        typeNumber(e, k, 0, k == DyeingLine ? "B1" : "F1");
        // Reset, so that only a chooser opened by the typing under test is seen.
        got = QStringLiteral("-");
        typeNumber(e, k, 0, typed);
        QCOMPARE(got, asked);
        const FormulaEditorLine &l = e.lines(k).at(0);
        QTEST(l.bh1, "bh1");
        QTEST(e.twoStep(), "twoStep");
        // A taken material keeps the base amount, with the factor back at 1
        // and the actual amount following it; an emptied line loses them.
        QCOMPARE(l.sjyl, l.hasMaterial() ? QStringLiteral("5") : QString());
        QCOMPARE(l.zk, QStringLiteral("1"));
    }

    void chooserKeepsAnEmptyLine()
    {
        Desk d(DbKind::Sqlite);
        Ed e;
        QVERIFY(e.open(0).ok);
        int pick = d.blue;
        e.setChooser([&](FormulaLineKind, const QString &) { return pick; });
        e.chooseNumber(DyeingLine, 0);
        // Taking a material through chooseNumber in the last line adds an empty line after it,
        // hence two lines from one. Typing a number with leaveNumber does not do so, which is why
        // the other tests call addLine themselves.
        QCOMPARE(e.lines(DyeingLine).size(), 2);
        QCOMPARE(e.lines(DyeingLine).at(0).clid, d.blue);
        pick = 0; // nothing chosen leaves the line as it is
        e.chooseNumber(DyeingLine, 0);
        QCOMPARE(e.lines(DyeingLine).at(0).clid, d.blue);
        pick = d.soda;
        e.chooseNumber(PretreatmentLine, 0);
        QCOMPARE(e.lines(PretreatmentLine).size(), 2);
    }

    void order_data()
    {
        QTest::addColumn<QString>("moves"); // u/d row, x delete row, a add
        QTest::addColumn<QString>("shown");
        QTest::newRow("up on first") << "u0" << "R1 R2 B1";
        QTest::newRow("down on last") << "d2" << "R1 R2 B1";
        // From R1 R2 B1, moving row 0 down gives R2 R1 B1, and moving row 2 up gives R2 B1 R1.
        QTest::newRow("down and up") << "d0 u2" << "R2 B1 R1";
        // Deleting row 1 leaves R1 B1, and the added line comes last. Moving it up from row 2 and
        // then from row 1 brings it to the front. An empty line moves like any other.
        QTest::newRow("delete then add and move") << "x1 a u2 u1" << "_ R1 B1";
    }
    void order()
    {
        QFETCH(QString, moves);
        QFETCH(QString, shown);
        Desk d(DbKind::Sqlite);
        Ed e;
        QVERIFY(e.open(0).ok);
        for (const char *n : {"R1", "R2", "B1"}) {
            typeNumber(e, DyeingLine, e.lines(DyeingLine).size() - 1, n);
            e.addLine(DyeingLine);
        }
        // The loop adds a line after every number, so the fourth line is empty and has to go
        // before the moves are tried on exactly three.
        e.removeLine(DyeingLine, 3);
        for (const QString &m : moves.split(' ')) {
            // For "a" nothing follows the letter and the row reads as 0, which addLine does not
            // use.
            const int row = m.mid(1).toInt();
            switch (m.at(0).toLatin1()) {
            case 'u': e.moveUp(row); break;
            case 'd': e.moveDown(row); break;
            case 'x': e.removeLine(DyeingLine, row); break;
            default: e.addLine(DyeingLine);
            }
        }
        QStringList out;
        for (const FormulaEditorLine &l : e.lines(DyeingLine))
            out << (l.hasMaterial() ? l.bh1 : QStringLiteral("_"));
        QCOMPARE(out.join(' '), shown);
    }

    // removeLine returns the row that should be current afterwards, or -1 when no line is left.
    // The count goes from three to two, one and none, and deleting from the empty list changes
    // nothing.
    void removeLineCurrent()
    {
        Desk d(DbKind::Sqlite);
        Ed e;
        QVERIFY(e.open(0).ok);
        e.addLine(DyeingLine);
        e.addLine(DyeingLine);
        QCOMPARE(e.removeLine(DyeingLine, 1), 1); // the following line
        QCOMPARE(e.removeLine(DyeingLine, 1), 0); // none follows: the last
        QCOMPARE(e.removeLine(DyeingLine, 0), -1);
        QCOMPARE(e.removeLine(DyeingLine, 0), -1); // nothing to delete
    }

    void separator()
    {
        Desk d(DbKind::Sqlite);
        Ed e;
        QVERIFY(e.open(0).ok);
        // The seeded materials include "*" but no "-", so the first try has nothing to insert and
        // must say so.
        rv::Outcome r = e.addSeparator();
        QCOMPARE(r.ok, false);
        QCOMPARE(r.text, QStringLiteral("染料信息表内没有找到分隔符号!\n\n请先在染料信息表内增加一行,编号名称型号都输入'-'的信息"));
        const int sep = d.material("-", "-", "-", "", 0);
        // The row was added after open(), so the lookups are read again before the editor is asked
        // for the separator.
        QVERIFY(e.readLookups());
        QVERIFY(e.addSeparator().ok);
        QCOMPARE(e.lines(DyeingLine).last().clid, sep);
        QCOMPARE(e.lines(DyeingLine).last().sjyl, QString());
    }

    void savesNew_data() { addEngineColumn(); }
    void savesNew()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        Ed e;
        QVERIFY(e.open(0).ok);
        // The colour number is typed in lower case on purpose; the header is looked up as B200
        // further down.
        fillHeader(e, "b200");
        e.setField("cpys", "酒红");
        e.setField("bz", "分三次加碱");
        e.setField("wd3", "40");
        e.setField("sj3", "20");
        typeNumber(e, DyeingLine, 0, "R1");
        typeBase(e, DyeingLine, 0, "0.205", "3");
        // addLine returns the row of the new line, and it runs before the body of typeNumber, so
        // the line exists by the time its old number is read.
        typeNumber(e, DyeingLine, e.addLine(DyeingLine), "*");
        typeNumber(e, DyeingLine, e.addLine(DyeingLine), "B1");
        typeBase(e, DyeingLine, 2, "1.5");
        e.moveUp(2);            // R1, B1, divider
        e.addLine(DyeingLine);  // untouched: not stored
        typeNumber(e, PretreatmentLine, 0, "F1");
        // An empty base that was entered and left is accepted and gives an actual amount of 0.
        // Without this call the save would refuse the line, as in "auxiliary base never entered".
        typeBase(e, PretreatmentLine, 0, "");
        const rv::Outcome r = e.save();
        QVERIFY2(r.ok, qPrintable(r.text));
        QCOMPARE(r.text, QStringLiteral("配方已成功保存"));
        const int pfid = d.pfidOf("B200");
        QVERIFY(pfid > 0);
        QVariantMap h;
        sql::firstRow(d.db(), "SELECT * FROM pfxxb WHERE pfid = :p", {{"p", pfid}}, &h);
        QCOMPARE(h["khid"].toInt(), d.c1);
        QCOMPARE(h["cyhid"].toInt(), 7);
        // myhid stays null for a new formula; it is filled when an existing one is changed.
        QVERIFY(h["myhid"].isNull());
        for (const auto &[f, v] : QList<QPair<QString, QString>>{{"blcf", "100%棉"}, {"cpys", "酒红"}, {"bz", "分三次加碱"},
                                                                 {"wd1", "60"}, {"sj1", "45"}, {"wd2", "98"},
                                                                 {"sj2", "30"}, {"wd3", "40"}, {"sj3", "20"}})
            QCOMPARE(h[f].toString(), v);
        // Dye lines are stored first, in their order on screen, then the pre-treatment lines. The
        // divider had no amount typed and is stored with base 0, factor 1 and amount 0. The empty
        // line at the end left no row.
        QCOMPARE(d.stored(pfid), (QStringList{QString("%1|0.205|3|0.615|0").arg(d.red),
                                              QString("%1|1.5|1|1.5|0").arg(d.blue),
                                              QString("%1|0|1|0|0").arg(d.divider),
                                              QString("%1||1|0|1").arg(d.soda)}));
        // Ready for the next formula.
        QCOMPARE(e.key(), 0);
        // After saving a new formula the editor is back where open(0) leaves it, with one empty
        // line in each grid and the two-step state gone, so nothing carries over into the next
        // formula.
        QCOMPARE(e.field("sh"), QString());
        QCOMPARE(e.lines(DyeingLine).size(), 1);
        QCOMPARE(e.lines(PretreatmentLine).size(), 1);
        QVERIFY(!e.twoStep());
        QVERIFY(!e.closeAfterSave());
    }

    void changes_data() { addEngineColumn(); }
    void changes()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        Ed first;
        QVERIFY(first.open(0).ok);
        fillHeader(first, "C300");
        typeNumber(first, DyeingLine, 0, "R1");
        typeBase(first, DyeingLine, 0, "2");
        typeNumber(first, DyeingLine, first.addLine(DyeingLine), "B1");
        typeBase(first, DyeingLine, 1, "1");
        QVERIFY(first.save().ok);
        const int pfid = d.pfidOf("C300");

        // A second editor is used so that everything it shows has to come from the database and
        // not from what was typed.
        Ed e;
        QVERIFY(e.open(pfid).ok);
        QCOMPARE(e.field("khbh"), QStringLiteral("C1"));
        QCOMPARE(e.lines(DyeingLine).at(1).bh1, QStringLiteral("B1"));
        // An opened formula shows just its stored lines, whereas a new one starts with an empty
        // line in each grid. Code that wants to add an auxiliary here must call addLine first.
        QCOMPARE(e.lines(PretreatmentLine).size(), 0);
        QVERIFY(e.save().ok); // unchanged: its own colour number counts once
        e.moveDown(0);
        e.setField("bz", "改");
        const rv::Outcome r = e.save();
        QVERIFY2(r.ok, qPrintable(r.text));
        QVERIFY(e.closeAfterSave());
        // The ids ascend in the new order, B1 before R1, so a move alone is enough to change what
        // is stored.
        QCOMPARE(d.stored(pfid), (QStringList{QString("%1|1|1|1|0").arg(d.blue), QString("%1|2|1|2|0").arg(d.red)}));
        // One query checks that the change set myhid and mdate and left cyhid as it was.
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfxxb WHERE pfid = :p AND myhid = 7 AND mdate IS NOT NULL "
                                   "AND cyhid = 7 AND bz = :b", {{"p", pfid}, {"b", "改"}}), 1);
    }

    void failedSaveRollsBack_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("message");
        for (int engine : {int(DbKind::Sqlite), int(DbKind::PostgreSql)}) {
            const char *n = engine == int(DbKind::Sqlite) ? "sqlite" : "postgresql";
            QTest::addRow("%s new", n) << engine << false << "保存前处理配方失败!";
            QTest::addRow("%s changed", n) << engine << true << "保存前处理配方失败!";
        }
    }
    void failedSaveRollsBack()
    {
        QFETCH(int, engine);
        QFETCH(bool, changed);
        QFETCH(QString, message);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        Ed old;
        QVERIFY(old.open(0).ok);
        fillHeader(old, "D400");
        typeNumber(old, DyeingLine, 0, "R1");
        typeBase(old, DyeingLine, 0, "2");
        // Saved before the trigger is created, to have a stored formula whose header and line must
        // survive the failure.
        QVERIFY(old.save().ok);
        const int pfid = d.pfidOf("D400");
        // Pre-treatment lines cannot be stored.
        if (engineOf(engine) == DbKind::Sqlite) {
            // Only rows with pflb 1 are refused. The header and the dye lines get through first,
            // so there is something in the transaction to take back when the pre-treatment line
            // fails.
            insert(d.db(), "CREATE TRIGGER no_aux BEFORE INSERT ON pfmxb WHEN NEW.pflb = 1 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END", {});
        } else {
            // PostgreSQL triggers call a function, which has to exist before the trigger that
            // names it.
            insert(d.db(), "CREATE FUNCTION no_aux() RETURNS trigger AS $$ BEGIN "
                           "IF NEW.pflb = 1 THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql",
                   {});
            insert(d.db(), "CREATE TRIGGER no_aux BEFORE INSERT ON pfmxb FOR EACH ROW EXECUTE FUNCTION no_aux()", {});
        }
        Ed e;
        QVERIFY(e.open(changed ? pfid : 0).ok);
        if (!changed)
            fillHeader(e, "E500");
        e.setField("bz", "新");
        typeNumber(e, DyeingLine, e.addLine(DyeingLine), "B1");
        // The new formula already has an empty pre-treatment line at row 0, while the opened one
        // has none and needs a line added.
        typeNumber(e, PretreatmentLine, changed ? e.addLine(PretreatmentLine) : 0, "F1");
        typeBase(e, PretreatmentLine, e.lines(PretreatmentLine).size() - 1, "3");
        const rv::Outcome r = e.save();
        QCOMPARE(r.ok, false);
        QCOMPARE(r.text, message);
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfxxb"), 2); // D400 and the placeholder
        // The text in bz is the mark of this save: neither a new header nor a changed one may keep
        // it.
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfxxb WHERE bz = :b", {{"b", "新"}}), 0);
        // For the changed formula this shows that the old line is back and the added B1 line is
        // gone.
        QCOMPARE(d.stored(pfid), QStringList{QString("%1|2|1|2|0").arg(d.red)});
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfmxb"), 1);
        // The entries stay for another try.
        QCOMPARE(e.lines(PretreatmentLine).last().clid, d.soda);
    }

    // A save after the connection dropped shows the save's failure text.
    void connectionDropped_data() { addEngineColumn(); }
    void connectionDropped()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        Ed e;
        QVERIFY(e.open(0).ok);
        fillHeader(e, "C1");
        typeNumber(e, DyeingLine, 0, "R1");
        // Closed after the entries are made, so that the save is the first to meet the dead
        // connection, with a formula that is otherwise complete.
        session().db().close();
        const rv::Outcome r = e.save();
        QCOMPARE(r.ok, false);
        // Just the start of the text is compared, so what follows it may differ from one engine to
        // the other.
        QVERIFY2(r.text.startsWith(QStringLiteral("保存新配方失败,数据未保存!")), qPrintable(r.text));
    }

    void formulaGoneMeanwhile_data() { addEngineColumn(); }
    void formulaGoneMeanwhile()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        Ed first;
        QVERIFY(first.open(0).ok);
        fillHeader(first, "G1");
        // No base is typed. A dye line then counts with base 0 and is saved as "0|1|0", unlike an
        // auxiliary line, which is refused.
        typeNumber(first, DyeingLine, 0, "R1");
        QVERIFY(first.save().ok);
        const int pfid = d.pfidOf("G1");
        Ed e;
        QVERIFY(e.open(pfid).ok);
        // The header goes away behind the open editor. The save then updates no row and must treat
        // that as a failure instead of storing lines for a formula that is gone.
        insert(d.db(), "DELETE FROM pfxxb WHERE pfid = :p", {{"p", pfid}});
        const rv::Outcome r = e.save();
        QCOMPARE(r.ok, false);
        QCOMPARE(r.text, QStringLiteral("更新配方失败,数据未能保存!!"));
        QCOMPARE(d.stored(pfid), QStringList{QString("%1|0|1|0|0").arg(d.red)}); // rolled back
    }


    // Three lines of a two-step formula entered by keyboard alone: number,
    // Tab, amount, Enter, and so on; the lookups never pull the cursor back.
    void keyboardEntry_data() { addEngineColumn(); }
    void keyboardEntry()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        enterByHand(d, "K1", [&](FormulaEditorWindow *w) {
            mygrid *g = w->grid(DyeingLine);
            g->setFocus();
            g->goToCell(0, 0);
            typeHere("r1");
            press(Qt::Key_Tab);
            QCOMPARE(focusCell(g), QStringLiteral("0,4")); // 基本用量, the read-only cells passed over
            QCOMPARE(g->model()->index(0, 2).data().toString(), QStringLiteral("活性红"));
            typeHere("2");
            press(Qt::Key_Tab);
            QCOMPARE(focusCell(g), QStringLiteral("0,5"));
            typeHere("1.5");
            press(Qt::Key_Return);
            QCOMPARE(focusCell(g), QStringLiteral("1,0"));
            typeHere("*");
            // Enter goes to the first cell of the next line from any cell, so a divider needs just
            // its number.
            press(Qt::Key_Return);
            QCOMPARE(focusCell(g), QStringLiteral("2,0"));
            QVERIFY(w->findChild<QWidget *>("wd3")->isVisible());
            typeHere("b1");
            press(Qt::Key_Tab);
            typeHere("1.25");
            // Enter from the base cell passes the factor by, which stays 1; the line is stored as
            // 1.25 times 1.
            press(Qt::Key_Return);
            QCOMPARE(focusCell(g), QStringLiteral("3,0"));
            // Shift+Tab goes back over the read-only cells of the line before.
            press(Qt::Key_Backtab);
            QCOMPARE(focusCell(g), QStringLiteral("2,5"));
            // Tab past the last line goes on to a new one, as Enter does;
            // past that empty line it leaves the grid.
            mygrid *pre = w->grid(PretreatmentLine);
            pre->goToCell(0, 0);
            typeHere("f1");
            press(Qt::Key_Tab);
            QCOMPARE(focusCell(pre), QStringLiteral("0,3"));
            typeHere("3");
            press(Qt::Key_Tab);
            QCOMPARE(focusCell(pre), QStringLiteral("1,0"));
            // The first Tab goes to the base cell of the empty line and the second leaves the
            // grid.
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->findChild<QWidget *>("submit"));
        });
        QCOMPARE(d.stored(d.pfidOf("K1")), (QStringList{QString("%1|2|1.5|3|0").arg(d.red),
                                                        QString("%1|0|1|0|0").arg(d.divider),
                                                        QString("%1|1.25|1|1.25|0").arg(d.blue),
                                                        QString("%1|3|1|3|1").arg(d.soda)}));
    }

    // A formula by keys alone from the colour number on: Tab from a line's
    // last cell goes to the next line, past an empty last line out of the
    // grid, and over the empty pre-treatment line to 提交 without a
    // refusal; Space saves, Ctrl+S is 提交 too; Esc leaves a cell box first,
    // then closes the window as 关闭 does.
    void keysAlone_data() { addEngineColumn(); }
    void keysAlone()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        auto *w = new FormulaEditorWindow(0);
        // The pointer turns null when the window is destroyed, so the last check can tell a closed
        // window from a hidden one. After the final Esc, w itself must not be used.
        QPointer<FormulaEditorWindow> open(w);
        runModal(w, [&] {
            QTRY_VERIFY(w->isMaximized());
            QVERIFY(QTest::qWaitForWindowActive(w));
            QCOMPARE(QApplication::focusWidget(), w->findChild<QLineEdit *>("sh"));
            // The counts below follow the order listed in tabCycle. A field or button added to or
            // taken from the window shifts them, so both tests have to be changed together.
            const auto tabs = [](int n) {
                for (int i = 0; i < n; ++i)
                    press(Qt::Key_Tab);
            };
            typeHere("k2");
            tabs(1);
            typeHere("c1");
            tabs(3); // the code looked up, over the name and its chooser
            press(Qt::Key_Down); // 100%棉
            // Past chooseComposition, cpys, chooseColour and bz to wd1.
            tabs(5);
            QCOMPARE(QApplication::focusWidget(), w->findChild<QLineEdit *>("wd1"));
            typeHere("60");
            tabs(1);
            typeHere("45");
            tabs(8); // the pre-treatment conditions and the five buttons
            mygrid *g = w->grid(DyeingLine);
            QCOMPARE(focusCell(g), QStringLiteral("0,0"));
            // Number, base and factor of the first line, one Tab after each; the last Tab lands on
            // the next line.
            for (const char *typed : {"r1", "2", "1.5"}) {
                typeHere(QString::fromLatin1(typed));
                tabs(1);
            }
            QCOMPARE(focusCell(g), QStringLiteral("1,0"));
            typeHere("b1");
            tabs(1);
            typeHere("1");
            tabs(2);
            QCOMPARE(focusCell(g), QStringLiteral("2,0"));
            // Over the three cells of the empty line: number, base, factor.
            tabs(3);
            QCOMPARE(QApplication::focusWidget(), w->findChild<QWidget *>("addPreLine"));
            tabs(3);
            mygrid *pre = w->grid(PretreatmentLine);
            QCOMPARE(focusCell(pre), QStringLiteral("0,3"));
            typeHere("7");
            press(Qt::Key_Escape); // the box goes back, the window stays
            QVERIFY(open);
            QCOMPARE(QApplication::focusWidget(), pre);
            // The typed 7 must not reach the line. If it did, the save would refuse a
            // pre-treatment line that has an amount and no material.
            QCOMPARE(w->editor().lines(PretreatmentLine).at(0).pfyl, QString());
            tabs(1);
            QCOMPARE(QApplication::focusWidget(), w->findChild<QWidget *>("submit"));
            d.ui.expectMessage(QStringLiteral("配方已成功保存"));
            // Space presses the button that has the focus. After the save the window is ready for
            // the next formula, so the focus is back on sh.
            press(Qt::Key_Space);
            QCOMPARE(QApplication::focusWidget(), w->findChild<QLineEdit *>("sh"));
            d.ui.expectMessage(QStringLiteral("没有输入色号,请重新输入!"));
            press(Qt::Key_S, Qt::ControlModifier);
            // Checked before the window is closed, so that a shortcut which brought up no message
            // is noticed here.
            QVERIFY(d.ui.verifyMet());
            press(Qt::Key_Escape);
            QVERIFY(!open);
        });
        QCOMPARE(d.stored(d.pfidOf("K2")),
                 (QStringList{QString("%1|2|1.5|3|0").arg(d.red), QString("%1|1|1|1|0").arg(d.blue)}));
    }

    // Tab goes round a new formula's inputs in screen order and back.
    void tabCycle()
    {
        Desk d(DbKind::Sqlite);
        auto *w = new FormulaEditorWindow(0);
        runModal(w, [&] {
            QTRY_VERIFY(w->isMaximized());
            QVERIFY(QTest::qWaitForWindowActive(w));
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sh"));
            const test::TabChain c = test::tabRing(w, test::Cells::Each);
            QCOMPARE(c.forwards, c.stops);
            QCOMPARE(c.backwards, c.stopsBackwards);
            // wd3 and sj3 are absent because they stay hidden until a formula is two-step. In the
            // grids the stops are the cells that can be edited: columns 0, 4 and 5 for dyes, 0 and
            // 3 for auxiliaries.
            QCOMPARE(c.forwards, QStringLiteral("sh khbh khmc chooseCustomer blcf chooseComposition cpys chooseColour bz "
                                                "wd1 sj1 wd2 sj2 addDyeLine removeDyeLine up down separator dyeGrid 0,0 "
                                                "dyeGrid 0,4 dyeGrid 0,5 addPreLine removePreLine preGrid 0,0 preGrid 0,3 "
                                                "submit cancel close"));
        });
    }

    // By mouse: a number typed and then a click elsewhere (another row, the
    // other grid, "新增一行") looks the material up on its own line, and what
    // is typed next goes where the click went.
    void mouseEntry_data() { addEngineColumn(); }
    void mouseEntry()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        enterByHand(d, "M1", [&](FormulaEditorWindow *w) {
            mygrid *g = w->grid(DyeingLine);
            mygrid *pre = w->grid(PretreatmentLine);
            clickCell(g, 0, 0);
            typeHere("b1");
            // The number is still in its box when the button is clicked. It has to be looked up
            // for row 0 although the current line is by then the new row 1.
            click(w->findChild<QPushButton *>("addDyeLine"));
            QCOMPARE(focusCell(g), QStringLiteral("1,0"));
            typeHere("r1");
            // Now the other way round: r1 was typed in row 1 and the click goes to row 0, so the
            // lookup must not put the material on the clicked line.
            clickCell(g, 0, 4);
            QCOMPARE(focusCell(g), QStringLiteral("0,4"));
            typeHere("4");
            clickCell(g, 1, 4);
            typeHere("2");
            clickCell(pre, 0, 0);
            QCOMPARE(focusCell(pre), QStringLiteral("0,0"));
            typeHere("f1");
            clickCell(pre, 0, 3);
            typeHere("5");
            // No key or click on a cell follows this factor, so it is the click on submit in
            // enterByHand that has to take it. The stored R1 line, 2 times 0.5 giving 1, shows
            // that it did.
            clickCell(g, 1, 5);
            typeHere("0.5");
        });
        QCOMPARE(d.stored(d.pfidOf("M1")), (QStringList{QString("%1|4|1|4|0").arg(d.blue),
                                                        QString("%1|2|0.5|1|0").arg(d.red),
                                                        QString("%1|5|1|5|1").arg(d.soda)}));
    }

    // Negative amounts and factors typed into the grids are refused at 提交
    // with the focus on the cell, and nothing is stored.
    void negativeAmounts_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("factor"); // empty: the line has no factor cell
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cell");
        const QString amount = QStringLiteral("用量不能是负数,请重新输入!"), factor = QStringLiteral("折扣不能是负数,请重新输入!");
        // The cell is where the focus must be after the refusal. With both values negative the
        // amount is reported first, so the focus goes to column 4 and not 5.
        const QList<std::tuple<const char *, FormulaLineKind, const char *, const char *, QString, const char *>> cases{
            {"negative amount", DyeingLine, "-3", "2", amount, "0,4"},
            {"negative factor", DyeingLine, "3", "-2", factor, "0,5"},
            {"both negative", DyeingLine, "-3", "-2", amount, "0,4"},
            {"negative auxiliary amount", PretreatmentLine, "-3", "", amount, "0,3"},
        };
        for (DbKind e : {DbKind::Sqlite, DbKind::PostgreSql})
            for (const auto &[name, kind, b, f, message, cell] : cases)
                QTest::addRow("%s %s", e == DbKind::Sqlite ? "sqlite" : "postgresql", name)
                    << int(e) << int(kind) << QString::fromUtf8(b) << QString::fromUtf8(f) << message
                    << QString::fromUtf8(cell);
    }
    void negativeAmounts()
    {
        QFETCH(int, engine);
        QFETCH(int, kind);
        QFETCH(QString, base);
        QFETCH(QString, factor);
        QFETCH(QString, message);
        QFETCH(QString, cell);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        QVERIFY2(d.ok(), qPrintable(d.error()));
        auto *w = new FormulaEditorWindow(0);
        runModal(w, [&] {
            QTRY_VERIFY(w->isMaximized());
            typeHeader(w, "N1");
            mygrid *g = w->grid(FormulaLineKind(kind));
            g->setFocus();
            g->goToCell(0, 0);
            typeHere(kind == DyeingLine ? "r1" : "f1");
            press(Qt::Key_Tab);
            typeHere(base);
            if (!factor.isEmpty()) {
                press(Qt::Key_Tab);
                typeHere(factor);
            }
            // Leaves the last cell, so the value is taken and the focus has moved on before
            // submit. Finding the focus in the cell afterwards shows that the refusal put it
            // there.
            press(Qt::Key_Tab);
            d.ui.expectMessage(message);
            click(w->findChild<QPushButton *>("submit"));
            QCOMPARE(d.ui.messages.last().title, QStringLiteral("提示"));
            QCOMPARE(focusCell(g), cell);
        });
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfxxb WHERE sh = 'N1'"), 0);
        // No formula was saved earlier in this database, so a single line would mean that the
        // refused save had written something.
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM pfmxb"), 0);
    }

    void window_data() { addEngineColumn(); }
    void window()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        Desk d(engineOf(engine));
        // Added before the window is created, so that the composition box has this text of 100
        // characters among its entries when the widths are checked.
        insert(d.db(), "INSERT INTO blcfb (blcf) VALUES (:t)", {{"t", QString(50, QChar(0x68C9)) + QString(50, 'x')}});
        auto *w = new FormulaEditorWindow(0);
        runModal(w, [&] {
            QCOMPARE(w->windowTitle(), QStringLiteral("新增配方"));
            // A long composition does not widen the window; the drop-downs
            // keep a width that shows their texts.
            QVERIFY(w->sizeHint().width() <= 1000);
            QVERIFY(w->minimumSizeHint().width() <= 1000);
            // The window opens maximized, and a size can be tried only in the normal state. The
            // width check after the resize fails if the contents demand more than 1000, because a
            // window does not shrink below its minimum.
            w->showNormal();
            w->resize(1000, 700);
            QCoreApplication::processEvents();
            QCOMPARE(w->width(), 1000);
            for (const char *box : {"khmc", "blcf", "cpys"})
                QVERIFY2(w->findChild<QComboBox *>(box)->width() >= 150, box);
            QLineEdit *sh = w->findChild<QLineEdit *>("sh");
            QLineEdit *code = w->findChild<QLineEdit *>("khbh");
            QComboBox *blcf = w->findChild<QComboBox *>("blcf");
            QVERIFY(sh && code && blcf);
            sh->setFocus();
            typeInto(sh, "w1");
            code->setFocus();
            // Twenty letters are typed; the first fifteen stay, in capitals.
            typeInto(code, "abcdefghijklmnopqrst"); // the code takes 15 characters
            QCOMPARE(code->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
            code->clear();
            typeInto(code, "c1");
            QTest::keyClick(code, Qt::Key_Return);
            QCOMPARE(w->findChild<QComboBox *>("khmc")->currentText(), QStringLiteral("宏达纺织"));
            blcf->setCurrentIndex(blcf->findText("100%棉"));
            // The other conditions stay empty. With dye lines only, wd2 and sj2 are not asked for,
            // and the save further down shows that wd3 and sj3 are not required even in a two-step
            // formula.
            for (const char *f : {"wd1", "sj1"})
                w->findChild<QLineEdit *>(f)->setText("50");
            QWidget *third = w->findChild<QWidget *>("wd3");
            QVERIFY(!third->isVisible());
            // Enters the divider through the window's own method, so the boxes and labels follow
            // the two-step state without any keys being sent to the grid.
            w->enterNumber(DyeingLine, 0, "*");
            QVERIFY(third->isVisible());
            QCOMPARE(w->findChild<QLabel *>("wd1label")->text(), QStringLiteral("第二步温度"));
            QPushButton *submit = w->findChild<QPushButton *>("submit");
            d.ui.expectMessage(QStringLiteral("配方已成功保存"));
            click(submit);
            QCOMPARE(d.ui.messages.last().title, QStringLiteral("完成"));
            QVERIFY(w->isVisible()); // a new formula's window starts the next one
            QCOMPARE(sh->text(), QString());
            // Starting the next formula clears the lines, so the formula is no longer two-step and
            // the extra boxes disappear again.
            QVERIFY(!third->isVisible());
            d.ui.expectMessage(QStringLiteral("没有输入色号,请重新输入!"));
            click(submit);
            QCOMPARE(d.ui.messages.last().title, QStringLiteral("提示"));
            // The window is asked for its own focus widget here, because this test does not wait
            // for the window to become active and the application-wide focus could be null.
            QCOMPARE(w->focusWidget(), sh);
        });
        QCOMPARE(d.stored(d.pfidOf("W1")), QStringList{QString("%1|0|1|0|0").arg(d.divider)});
    }
};

// The macro supplies main() with a QApplication, which the widgets need. The moc file is included
// below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFormulaEditor)
#include "tst_formulaeditor.moc"
