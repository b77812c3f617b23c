// Dyes and auxiliaries: the model made from an auxiliary's name, the save
// checks, the marker dyes, the usage check and the choose mode.
#include "fenkclass/buttonbars.h"
#include "masterdata/listwindow.h"
#include "masterdata/masterdata.h"
#include "masterdata/materials.h"
#include "mdtest.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include <QPushButton>

using namespace rv;
using namespace rv::masterdata;
using namespace rv::test;
using namespace mdtest;

namespace {

// A material row in grams; returns its key.
int material(QSqlDatabase db, int cllb, const QString &bh1, const QString &bh, const QString &mc)
{
    // The qualifier is needed: inside this namespace the plain name finds this five-argument
    // helper, which hides the one in mdtest. Tests that want another unit call the six-argument
    // function directly, as auxiliarySave does with "Kg".
    return mdtest::material(db, cllb, bh1, bh, mc, QStringLiteral("g"));
}

// A formula line of the material.
void formulaLine(QSqlDatabase db, int clid)
{
    // The formula head P1 is made on the first call and shared by later ones, so a test can put
    // several materials into one formula.
    if (scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM pfxxb WHERE sh = 'P1'")) == 0)
        insert(db, QStringLiteral("INSERT INTO pfxxb (sh, khid) VALUES ('P1', 0)"), {});
    // The SELECT picks up the pfid of P1, so the key the engine gave the head never has to be read
    // back. It adds one line as long as P1 exists once.
    insert(db, QStringLiteral("INSERT INTO pfmxb (pfid, clid, pfyl) SELECT pfid, :c, '1' FROM pfxxb WHERE sh = 'P1'"),
           {{"c", clid}});
}

// Reads one column for a class of material (0 dyes, 1 auxiliaries) straight from the table, past
// the window. The order by clid gives the expected lists a fixed order to compare with.
QStringList rows(QSqlDatabase db, int cllb, const QString &column)
{
    // A column name cannot be bound as a parameter, so it is put into the text; callers pass
    // literals.
    return mdtest::column(db, QStringLiteral("SELECT %1 FROM clxxb WHERE cllb = %2 ORDER BY clid").arg(column).arg(cllb));
}

// The kind given to Materials decides whether the same ListWindow works on dyes or auxiliaries.
// The tests log in and insert their rows before calling this, so the window finds them when it
// opens.
ListWindow *window(MaterialKind k, const QVariantList &args = {})
{
    return new ListWindow(std::make_unique<Materials>(k), args);
}

} // namespace

// QtTest runs each slot as a test, once per row of its _data slot where there is one. Tests that
// need a database build their own CompanyFixture, so rows and keys never carry over. The window
// tests pass a script that runs while the window is open, then check the table after it has
// closed.
class TstMaterials : public QObject {
    Q_OBJECT
private slots:
    // The model is the trimmed name cut to a width of 16, where a Chinese character counts 2 and a
    // Latin letter 1. Nine Chinese characters make 18, so eight remain. With a leading "A", seven
    // characters reach 15 and the next would reach 17, so it is left out whole rather than split.
    void modelFromName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("model");
        QTest::newRow("short") << "ab c" << "ab c";
        QTest::newRow("16 letters") << "ABCDEFGHIJKLMNOP" << "ABCDEFGHIJKLMNOP";
        QTest::newRow("17 letters") << "ABCDEFGHIJKLMNOPQ" << "ABCDEFGHIJKLMNOP";
        QTest::newRow("8 characters") << "阳离子柔软剂精练剂" << "阳离子柔软剂精练";
        QTest::newRow("character straddling 16 left out") << "A阳离子柔软剂精练剂" << "A阳离子柔软剂精";
        QTest::newRow("mixed, straddling") << "HT-12高温匀染剂精炼" << "HT-12高温匀染剂";
        QTest::newRow("trimmed first") << "  渗透剂JFC  " << "渗透剂JFC";
        QTest::newRow("empty") << "" << "";
    }
    void modelFromName()
    {
        QFETCH(QString, name);
        QFETCH(QString, model);
        QCOMPARE(Materials::modelFromName(name), model);
    }

    // An empty message means the save succeeds; otherwise focus names the column the window must
    // jump to. The stored list is what the table holds afterwards, empty when the row was refused
    // or dropped.
    void dyeSaveChecks_data()
    {
        QTest::addColumn<QString>("bh1");
        QTest::addColumn<QString>("bh");
        QTest::addColumn<QString>("mc");
        QTest::addColumn<QString>("dw");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("stored"); // bh1|bh|mc
        const QString incomplete = QStringLiteral("数据输入不完整,型号和中文名必须都输入!");
        QTest::newRow("complete, model upper-cased") << "101" << "r-3bs" << "活性红" << "g" << "" << "" << QStringList{"101|R-3BS|活性红"};
        // A number alone is enough: model and name may both be missing, but not just one of them,
        // as the refused rows below show.
        QTest::newRow("number only") << "102" << "" << "" << "g" << "" << "" << QStringList{"102||"};
        // A marker row typed without its number is stored with the number (and
        // the separator with the name) it is known by: the formula editor
        // finds the divider by its number. The divider needs a name.
        QTest::newRow("divider") << "" << "*" << "分步" << "" << "" << "" << QStringList{"*|*|分步"};
        // The focus goes to the model column even though it is the name that is missing; the
        // incomplete message has this one target.
        QTest::newRow("divider without a name") << "*" << "*" << "" << "g" << incomplete << "bh" << QStringList{};
        // The separator needs no typing beyond its model: number and name are both filled with
        // "-", and the missing unit is accepted.
        QTest::newRow("separator") << "" << "-" << "" << "" << "" << "" << QStringList{"-|-|-"};
        // A row with neither number, model nor name is skipped without complaint, although its
        // default unit is still there. The save still reports success.
        QTest::newRow("all empty: dropped") << "" << "" << "" << "g" << "" << "" << QStringList{};
        QTest::newRow("no number") << "" << "R1" << "红" << "g" << incomplete << "bh" << QStringList{};
        QTest::newRow("model without name") << "1" << "R1" << "" << "g" << incomplete << "bh" << QStringList{};
        QTest::newRow("name without model") << "1" << "" << "红" << "g" << incomplete << "bh" << QStringList{};
        // The unit is checked on a row that is otherwise complete, and the message names the row
        // by its model.
        QTest::newRow("no unit") << "1" << "R1" << "红" << "" << "型号:R1\n\n没有输入单位!" << "dw" << QStringList{};
    }
    void dyeSaveChecks()
    {
        QFETCH(QString, bh1);
        QFETCH(QString, bh);
        QFETCH(QString, mc);
        QFETCH(QString, dw);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QStringList, stored);
        TestUi ui;
        CompanyFixture c(DbKind::Sqlite);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        logIn(c.session(), {"a2"});
        QSqlDatabase db = c.db();
        auto *w = window(MaterialKind::Dye);
        runModal(w, [&] {
            MasterGrid *g = w->grid();
            click(w->bar()->Command1);
            // A new dye starts with the unit "g", so the cases without a unit have to clear the
            // cell by typing an empty text.
            QCOMPARE(shownTexts(g, "dw"), QStringList{"g"});
            QVERIFY(typeCell(g, 0, "bh1", bh1));
            QVERIFY(typeCell(g, 0, "mc", mc));
            QVERIFY(typeCell(g, 0, "dw", dw));
            QVERIFY(typeCell(g, 0, "bh", bh)); // last: a marker's row is read-only once it has its model
            ui.expectMessage(message.isEmpty() ? QStringLiteral("数据已成功保存!!") : message);
            click(w->bar()->Command4);
            // One message exactly: a refusal must not be followed by the success text, nor a
            // success by a warning.
            QCOMPARE(ui.messages.size(), 1);
            // The checks below describe a refusal and would fail after a successful save.
            if (message.isEmpty())
                return;
            QCOMPARE(ui.messages[0].title, QStringLiteral("提示"));
            QCOMPARE(ui.messages[0].icon, MsgIcon::Warning);
            QCOMPARE(currentColumn(g), focus);
            QCOMPARE(g->currentIndex().row(), 0);
            // A refused save leaves the window in editing, so the user can correct the row and
            // press the button again.
            QVERIFY(w->bar()->Command4->isEnabled());
            // The column took the focus, still editable unless the row is a marker.
            QCOMPARE(bool(g->openCell()), !Materials::isMarker(bh));
        });
        // COALESCE is there because a NULL name would turn the whole joined text into NULL and
        // hide the other two fields.
        QCOMPARE(mdtest::column(db, "SELECT bh1 || '|' || bh || '|' || COALESCE(mc, '') FROM clxxb WHERE cllb = 0"),
                 stored);
    }

    void auxiliarySave_data() { addEngineColumn(); }
    void auxiliarySave()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        TestUi ui;
        CompanyFixture c(engineOf(engine));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        logIn(c.session(), {"a3"});
        QSqlDatabase db = c.db();
        // The stored model deliberately differs from what the name would give. If a save worked it
        // out again, OLDMODEL would be lost and the check on bh at the end would fail.
        material(db, 1, "F1", "OLDMODEL", "旧名", "Kg");
        material(db, 1, "F2", "F2", "柔软剂", "Kg");
        material(db, 0, "F0", "D", "染料", "g"); // a dye: not listed

        auto *w = window(MaterialKind::Auxiliary);
        runModal(w, [&] {
            MasterGrid *g = w->grid();
            QCOMPARE(w->windowTitle(), QStringLiteral("辅料信息表"));
            QCOMPARE(shownTexts(g, "mc"), (QStringList{"旧名", "柔软剂"}));
            // The short code and the model are not shown for auxiliaries, so the user never types
            // the model; it is made from the name on saving.
            QVERIFY(g->isColumnHidden(w->logic().copy().columnIndex("jc")));
            QVERIFY(g->isColumnHidden(w->logic().copy().columnIndex("bh")));
            // A stored name changes, its model stays.
            click(w->bar()->Command3);
            QVERIFY(typeCell(g, 0, "mc", "新名"));
            click(w->bar()->Command1);
            QCOMPARE(shownTexts(g, "dw").last(), QStringLiteral("Kg"));
            QVERIFY(typeCell(g, 2, "bh1", "F3"));
            // Nineteen letters, typed in lower case: the cell shows them in capitals at once, the
            // name is stored in full and the model keeps the first 16, up to P.
            QVERIFY(typeCell(g, 2, "mc", "abcdefghijklmnopqrs"));
            QCOMPARE(qobject_cast<QLineEdit *>(g->openCell())->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
            click(w->bar()->Command1);
            QVERIFY(typeCell(g, 3, "bh1", "F4"));
            QVERIFY(typeCell(g, 3, "mc", "精练剂精练剂精练剂X"));
            // Clears the default "Kg" so that the first save is refused for this row.
            QVERIFY(typeCell(g, 3, "dw", ""));
            click(w->bar()->Command1);
            QVERIFY(typeCell(g, 4, "mc", "无编号")); // dropped: no number
            click(w->bar()->Command1);
            QVERIFY(typeCell(g, 5, "bh1", "F6")); // dropped: no name
            // A stored row the quick find hides, emptied: dropped too.
            QVERIFY(typeCell(g, 1, "mc", ""));
            // The filter hides the emptied F2 row but keeps the added rows in view, though they do
            // not contain the text. The row of F4 therefore moves from index 3 to 2, which the
            // checks after the refusal rely on.
            w->findRow()->box()->setText(QStringLiteral("新"));
            QCOMPARE(shownTexts(g, "mc"), (QStringList{"新名", "ABCDEFGHIJKLMNOPQRS", "精练剂精练剂精练剂X", "无编号", ""}));

            // The message shows the model, not the name: nine Chinese characters and an X are 19
            // wide, so the text stops after the eighth character.
            ui.expectMessage("辅料名称:精练剂精练剂精练\n\n没有输入单位!");
            click(w->bar()->Command4);
            QCOMPARE(currentColumn(g), QStringLiteral("dw"));
            QCOMPARE(g->currentIndex().row(), 2);
            // Editing goes on after the refusal; with the unit filled in, the second save stores
            // all rows that were not dropped.
            QVERIFY(typeCell(g, 2, "dw", "桶"));
            ui.expectMessage(QStringLiteral("数据已成功保存!!"));
            click(w->bar()->Command4);
        });
        QCOMPARE(rows(db, 1, "mc"), (QStringList{"新名", "ABCDEFGHIJKLMNOPQRS", "精练剂精练剂精练剂X"}));
        // The renamed row keeps its old model, while the two new rows have theirs cut to 16:
        // sixteen letters, or eight Chinese characters.
        QCOMPARE(rows(db, 1, "bh"), (QStringList{"OLDMODEL", "ABCDEFGHIJKLMNOP", "精练剂精练剂精练"}));
        QCOMPARE(rows(db, 1, "dw"), (QStringList{"Kg", "Kg", "桶"}));
        // Saving auxiliaries must not touch the dyes, which live in the same table and differ by
        // cllb.
        QCOMPARE(rows(db, 0, "mc"), QStringList{"染料"});
    }

    void markerDyes()
    {
        TestUi ui;
        CompanyFixture c(DbKind::Sqlite);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        logIn(c.session(), {"a2"});
        QSqlDatabase db = c.db();
        // The divider has no name and neither marker a unit: they pass the save.
        material(db, 0, "*", "*", "", "");
        // The separator carries "-" as its name too, the same form the save gives a typed one.
        material(db, 0, "-", "-", "-", "");
        material(db, 0, "R1", "R1", "红");
        auto *w = window(MaterialKind::Dye);
        runModal(w, [&] {
            MasterGrid *g = w->grid();
            QCOMPARE(shownTexts(g, "bh"), (QStringList{"*", "-", "R1"}));
            const QStringList refusals{"*号行用于在配方内分步，不能删除", "-号行用于在配方内划横线，不能删除"};
            // Both marker rows are tried in turn. The refusal comes in place of the delete
            // question, which is why no question may have been asked after the loop.
            for (int r : {0, 1}) {
                g->setCurrentIndex(g->model()->index(r, g->currentIndex().column()));
                ui.expectMessage(refusals[r]);
                click(w->bar()->Command2);
                QCOMPARE(ui.messages.last().icon, MsgIcon::Warning);
            }
            QVERIFY(ui.questions.isEmpty());
            // While editing, the marker rows stay read-only.
            click(w->bar()->Command3);
            // typeCell returns false when the cell takes no text, which is how a read-only row
            // shows here.
            QVERIFY(!typeCell(g, 0, "mc", "x"));
            QVERIFY(typeCell(g, 2, "mc", "大红"));
            QTest::keyClick(g->openCell(), Qt::Key_Return); // on to the next column
            QCOMPARE(currentColumn(g), QStringLiteral("jc"));
            QCOMPARE(g->currentIndex().row(), 2);
            QVERIFY(!typeCell(g, 1, "bh1", "x"));
            ui.expectMessage(QStringLiteral("数据已成功保存!!"));
            click(w->bar()->Command4);
        });
        // The changed dye is saved although the markers in the same list have no unit and the
        // divider no name. Their stored fields stay as they were.
        QCOMPARE(rows(db, 0, "mc"), (QStringList{"", "-", "大红"}));
        QCOMPARE(rows(db, 0, "bh1"), (QStringList{"*", "-", "R1"}));
    }

    void usageCheck_data() { addEngineColumn(); }
    void usageCheck()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(engineOf(engine));
        TestUi ui;
        CompanyFixture c(engineOf(engine));
        QVERIFY2(c.ok(), qPrintable(c.error()));
        logIn(c.session(), {"a2", "a3"});
        QSqlDatabase db = c.db();
        const int d1 = material(db, 0, "1", "D1", "红");
        const int d2 = material(db, 0, "2", "D2", "黄");
        const int a1 = material(db, 1, "A", "A1", "匀染剂", "Kg");
        // D1 and A1 are used in a formula, D2 is not; that alone decides which rows may be
        // deleted.
        formulaLine(db, d1);
        formulaLine(db, a1);
        // Sheet lines and presets do not count.
        insert(db, QStringLiteral("INSERT INTO gydmxb (gydid, clid, gylb) VALUES (1, :c, 1)"), {{"c", d2}});
        insert(db, QStringLiteral("INSERT INTO fljsbN (clid, gx, lx) VALUES (:c, '煮炼', '1')"), {{"c", d2}});

        auto *w = window(MaterialKind::Dye);
        runModal(w, [&] {
            MasterGrid *g = w->grid();
            // Keeps a column that can be current, so later jumps change the row alone.
            const int col = g->currentIndex().column();
            ui.expectMessage(QStringLiteral("染料:D1\n\n已经在配中使用,不能删除!"));
            click(w->bar()->Command2);
            QCOMPARE(ui.messages.last().title, QStringLiteral("提示"));
            // Use is checked before the user is asked, so a used dye never brings up the delete
            // question.
            QVERIFY(ui.questions.isEmpty());
            // Emptying a used dye does not drop it either.
            click(w->bar()->Command3);
            for (const char *f : {"bh1", "bh", "mc"})
                QVERIFY(typeCell(g, 0, f, ""));
            // The message still says D1 although the model cell is now empty: the row is named by
            // its stored model. Without this check, clearing the three fields would be a way round
            // the refusal to delete, since an unused row so emptied is dropped on saving.
            ui.expectMessage(QStringLiteral("染料:D1\n\n已经在配中使用,不能删除!"));
            click(w->bar()->Command4);
            QVERIFY(w->bar()->Command4->isEnabled());
            // Cancelling brings back the emptied fields, so the rest of the test starts from D1
            // and D2 as stored.
            ui.expectQuestion(QStringLiteral("确实要取消操作吗？"), true);
            click(w->bar()->Command5);

            g->setCurrentIndex(g->model()->index(1, col));
            ui.expectQuestion(QStringLiteral("准备删除以下行:\n\n型号:D2\n\n确实要删除此行吗？"), true);
            click(w->bar()->Command2);
            QCOMPARE(ui.questions.last().title, QStringLiteral("确认删除"));
            // A dye added and saved in this opening has its key: it is looked up.
            click(w->bar()->Command1);
            // D2 is gone, so the added dye takes its index, 1.
            QVERIFY(typeCell(g, 1, "bh1", "3"));
            QVERIFY(typeCell(g, 1, "bh", "D3"));
            QVERIFY(typeCell(g, 1, "mc", "蓝"));
            ui.expectMessage(QStringLiteral("数据已成功保存!!"));
            click(w->bar()->Command4);
            // The formula line is written behind the open window. The delete must therefore look
            // in the database at that moment, by the key the new row received on saving.
            formulaLine(db, scalarInt(db, QStringLiteral("SELECT clid FROM clxxb WHERE bh = 'D3'")));
            g->setCurrentIndex(g->model()->index(1, col));
            ui.expectMessage(QStringLiteral("染料:D3\n\n已经在配中使用,不能删除!"));
            click(w->bar()->Command2);
        });
        QCOMPARE(rows(db, 0, "bh"), (QStringList{"D1", "D3"}));

        auto *f = window(MaterialKind::Auxiliary);
        runModal(f, [&] {
            // For an auxiliary the label speaks of the name, but the value shown is the model, A1.
            ui.expectMessage(QStringLiteral("辅料名称:A1\n\n已经在配中使用,不能删除!"));
            click(f->bar()->Command2);
        });
        QCOMPARE(rows(db, 1, "bh"), QStringList{"A1"});
    }

    void chooseWithText()
    {
        TestUi ui;
        CompanyFixture c(DbKind::Sqlite);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        logIn(c.session(), {"a2", "a3"});
        QSqlDatabase db = c.db();
        // The keys are kept because the choose functions return the key of the chosen row, not its
        // text.
        const int r1 = material(db, 0, "1", "R1", "红");
        const int r2 = material(db, 0, "2", "R2", "大红");
        material(db, 0, "3", "B1", "蓝");
        const int f1 = material(db, 1, "1", "F1", "渗透剂", "Kg");

        // Opened with a text: filtered before it shows; Enter chooses.
        QVariant got = withWindow<ListWindow>([] { return QVariant(chooseDye(QStringLiteral("r"))); }, [&](ListWindow *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("选择染料"));
            QCOMPARE(w->findRow()->box()->text(), QStringLiteral("r"));
            // The text matches regardless of case: "r" finds R1 and R2 but not B1.
            QCOMPARE(shownTexts(w->grid(), "bh"), (QStringList{"R1", "R2"}));
            w->grid()->setFocus();
            // The window opens on its first row, so one step down makes R2 current before Return
            // chooses it.
            QTest::keyClick(w->grid(), Qt::Key_Down);
            QTest::keyClick(w->grid(), Qt::Key_Return);
        });
        QCOMPARE(got.toInt(), r2);

        // 修改 disables "选择" in the dye window; Enter while editing moves on;
        // a confirmed 取消 enables it again.
        got = withWindow<ListWindow>([] { return QVariant(chooseDye()); }, [&](ListWindow *w) {
            MasterGrid *g = w->grid();
            click(w->findRow()->clearButton());
            QCOMPARE(g->model()->rowCount(), 3);
            click(w->bar()->Command3);
            QVERIFY(!w->chooseButton()->isEnabled());
            QVERIFY(typeCell(g, 0, "bz", "备"));
            // Return in the last cell of row 0 goes on to row 1. That the window is still visible
            // shows it did not choose a dye.
            QTest::keyClick(g->openCell(), Qt::Key_Return);
            QVERIFY(w->isVisible());
            QCOMPARE(g->currentIndex().row(), 1);
            ui.expectQuestion(QStringLiteral("确实要取消操作吗？"), true);
            click(w->bar()->Command5);
            QVERIFY(w->chooseButton()->isEnabled());
            // After the cancel a double click chooses again, and row 0 gives the key of R1.
            doubleClick(g, 0);
        });
        QCOMPARE(got.toInt(), r1);

        // The auxiliary window keeps its caption; 新增 disables "选择" until
        // the window closes, a confirmed 取消 too; Enter still chooses.
        got = withWindow<ListWindow>([] { return QVariant(chooseAuxiliary()); }, [&](ListWindow *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("辅料信息表"));
            click(w->bar()->Command1);
            QVERIFY(!w->chooseButton()->isEnabled());
            ui.expectQuestion(QStringLiteral("确实要取消操作吗？"), true);
            click(w->bar()->Command5);
            // Unlike in the dye window above, the button stays off after the cancel. Return in the
            // grid does not go through the button, so F1 can still be chosen.
            QVERIFY(!w->chooseButton()->isEnabled());
            w->grid()->setFocus();
            QTest::keyClick(w->grid(), Qt::Key_Return);
        });
        QCOMPARE(got.toInt(), f1);
        // The filter text matches nothing, so there is no row to choose and the result is 0.
        // Callers have to read 0 as no choice.
        got = withWindow<ListWindow>([] { return QVariant(chooseAuxiliary(QStringLiteral("无此"))); },
                                     [&](ListWindow *w) { click(w->chooseButton()); });
        QCOMPARE(got.toInt(), 0);
    }
};

// Supplies main() with a QApplication, which the windows need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstMaterials)
#include "tst_materials.moc"
