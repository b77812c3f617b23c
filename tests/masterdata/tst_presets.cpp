// Auxiliary presets: the editor's checks and save, the preset window's lists
// and deletion, and the lookups of the sheet editors.
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "masterdata/preseteditor.h"
#include "masterdata/preseteditorwindow.h"
#include "masterdata/presets.h"
#include "masterdata/presetswindow.h"
#include "mdtest.h"
#include "support/shots.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include <QApplication>
#include <QLineEdit>

using namespace rv;
using namespace rv::masterdata;
using namespace rv::test;
using namespace mdtest;

namespace {

// The number is the model with "N-" in front, so F1 gets N-F1. The two differ on purpose:
// sheetLookup can then tell whether clbh1 and clbh were swapped.
int material(QSqlDatabase db, int cllb, const QString &bh, const QString &mc, const QString &dw = QStringLiteral("Kg"))
{
    return mdtest::material(db, cllb, QStringLiteral("N-") + bh, bh, mc, dw);
}

// Writes the row as given, with no look at the materials and no trimming. Tests use this to store
// a clid that does not exist (9999) or names with blanks around them.
void presetRow(QSqlDatabase db, int clid, const QString &gx, const QString &lx, const QString &sl)
{
    insert(db, QStringLiteral("INSERT INTO fljsbN (clid, gx, lx, sl) VALUES (:c, :g, :x, :s)"),
           {{"c", clid}, {"g", gx}, {"x", lx}, {"s", sl}});
}

// The rows of one preset as "clid:sl", sorted (the table keeps no order).
QStringList stored(QSqlDatabase db, const QString &gx, const QString &lx)
{
    // Compares stage and name exactly as bound, so it shows what is stored and not what the
    // trimming lookups of Presets would find.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT clid, sl FROM fljsbN WHERE gx = :g AND lx = :x"));
    q.bindValue(QStringLiteral(":g"), gx);
    q.bindValue(QStringLiteral(":x"), lx);
    QStringList out;
    // A failed query must not look like an empty preset, which several tests expect. The text
    // returned here equals no expected list.
    if (!q.exec())
        return {QStringLiteral("<query failed>")};
    while (q.next())
        out << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    // The order is that of text, not of numbers: "10:3" comes before "9:3". Longer expected lists
    // have to be sorted the same way.
    out.sort();
    return out;
}

// Reads a column through the view's model, so it sees the rows the model holds at that moment.
QStringList texts(const QAbstractItemView *v, int column)
{
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r)
        out << v->model()->index(r, column).data().toString();
    return out;
}

// Runs the script on the modal dialog of class W that shows next, and closes it.
template <class W>
void whenShown(const std::function<void(W *)> &script)
{
    // Call this before the click that opens the dialog. The click blocks inside the dialog's own
    // event loop, and the timer fires there. The script is copied because this function returns
    // long before it runs.
    QTimer::singleShot(0, [script] {
        auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
        if (!w) {
            // Another modal dialog is closed before failing, as its event loop would otherwise
            // keep the test waiting.
            if (QWidget *m = QApplication::activeModalWidget())
                m->close();
            // QFAIL records the failure and leaves this lambda only; the test function itself
            // carries on.
            QFAIL("the dialog did not show");
        }
        // The script may close the dialog and have it deleted, so the pointer is checked again
        // before use.
        QPointer<W> guard(w);
        script(w);
        // Also covers a script that stopped early at a failed check: without the close, the click
        // that opened the dialog would never return.
        if (guard && guard->isVisible())
            guard->close();
    });
}

// Types the amount into the line's amount cell.
void typeAmount(PresetEditorWindow *e, int row, const QString &text)
{
    listgrid *g = e->lineList();
    g->setFocus();
    // Making the cell current opens its edit box, which the next line fetches. Column 3 holds the
    // amount.
    g->setCurrentIndex(g->model()->index(row, 3));
    auto *box = qobject_cast<QLineEdit *>(g->indexWidget(g->currentIndex()));
    QVERIFY(box);
    // Removes the old amount first, since the keys would otherwise add to it.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // The text goes in key by key, so the box can turn down single characters, as it does for
    // "-7x.5" in newPreset.
    QTest::keyClicks(box, text);
}

void pickAuxiliary(PresetEditorWindow *e, int row)
{
    // This just makes the row current; the line is taken by the button or a double click
    // afterwards.
    e->auxiliaryList()->setCurrentIndex(e->auxiliaryList()->model()->index(row, 1));
}

} // namespace

// Some tests work on PresetEditor and Presets alone, others drive the windows. In the window tests
// a timer is set before exec(), because exec() blocks until the window closes; the script runs
// inside it and closes the window at its end. What was stored is checked afterwards in the table.
class TstPresets : public QObject {
    Q_OBJECT
private slots:
    // The editor's auxiliaries are read as the grid shows them; a line is
    // taken from a row read later as from the first page.
    void auxiliariesInPages_data() { addEngineColumn(); }
    void auxiliariesInPages()
    {
        RV_COMPANY(d);
        QList<int> keys;
        // Seven auxiliaries with pages of three give two full pages and a last one with a single
        // row.
        for (int i = 0; i < 7; ++i)
            keys << material(d.db(), 1, QStringLiteral("F%1").arg(i), QStringLiteral("辅%1").arg(i));
        material(d.db(), 0, "R1", "活性红", "g"); // a dye: not offered
        PresetEditor e;
        // Set before load(), which already reads the first page.
        e.auxiliaries().setPageRows(3);
        QVERIFY(e.load().ok);
        QCOMPARE(e.auxiliaries().rowCount(), 3);
        // Rows 0 to 2 have been read, so row 5 cannot be taken yet: add() returns -1 and makes no
        // line.
        QCOMPARE(e.add(5), -1);
        // The row count goes from 3 to 6 to 7, and then there is nothing more to fetch.
        while (e.auxiliaries().canFetchMore())
            e.auxiliaries().fetchMore();
        QCOMPARE(e.auxiliaries().rowCount(), 7);
        // The value returned is the index of the new line, not the row of the auxiliary. The line
        // carries key, name and unit of its material.
        QCOMPARE(e.add(5), 0);
        QCOMPARE(e.lines().at(0).clid.toInt(), keys.at(5));
        QCOMPARE(e.lines().at(0).mc, QStringLiteral("辅5"));
        QCOMPARE(e.lines().at(0).dw, QStringLiteral("Kg"));
    }

    // The mask lets through up to eight digits and nothing else. An empty text passes because the
    // user must be able to clear the cell; the save refuses it later.
    void amountMask_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("eight digits") << "12345678" << true;
        QTest::newRow("nine digits") << "123456789" << false;
        QTest::newRow("decimal point") << "1.5" << false;
        QTest::newRow("sign") << "-5" << false;
        QTest::newRow("letters") << "5kg" << false;
    }
    void amountMask()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(PresetEditor::amountAccepted(text), accepted);
    }

    // The checks of "确定" on the logic, one case each; a refusal stores nothing.
    void saveChecks_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("row");
        const QString missing = QStringLiteral("没有输入工序或类型名称,请检查!");
        const QString amounts = QStringLiteral("数量列必须全部填写!");
        const QString exists = QStringLiteral("煮炼 的类型 B 已存在,不能重复!\n请输入一个不重复的类型名称!");
        QTest::newRow("no stage") << false << "" << "X" << QStringList{"5"} << missing << -1;
        QTest::newRow("blank name") << false << "煮炼" << "   " << QStringList{"5"} << missing << -1;
        // The blanks around the name are dropped before comparing, so " B " meets the stored B and
        // the message shows it without them.
        QTest::newRow("new, pair exists") << false << "煮炼" << " B " << QStringList{"5"} << exists << -1;
        QTest::newRow("empty amount") << false << "煮炼" << "C" << QStringList{"5", ""} << amounts << 1;
        QTest::newRow("zero amount") << false << "煮炼" << "C" << QStringList{"000", "5"} << amounts << 0;
        QTest::newRow("no lines") << false << "煮炼" << "C" << QStringList{}
                                  << QStringLiteral("没有选择辅助材料,数据未保存!") << -1;
        QTest::newRow("edit moved onto another preset") << true << "煮炼" << "B" << QStringList{"5"} << exists << -1;
        // Here the preset keeps its own name. The refusal is about the lines and not about a
        // duplicate, so a preset does not clash with itself.
        QTest::newRow("edit emptied") << true << "煮炼" << "A" << QStringList{}
                                      << QStringLiteral("没有选择辅助材料,数据未保存!") << -1;
    }
    void saveChecks()
    {
        QFETCH(bool, edit);
        QFETCH(QString, stage);
        QFETCH(QString, name);
        QFETCH(QStringList, amounts);
        QFETCH(QString, message);
        QFETCH(int, row);
        TestUi ui;
        CompanyFixture d(DbKind::Sqlite);
        const int f1 = material(d.db(), 1, "F1", "渗透剂"), f2 = material(d.db(), 1, "F2", "精练剂");
        presetRow(d.db(), f1, "煮炼", "A", "3");
        presetRow(d.db(), f2, "煮炼", "B", "4");
        // An empty name opens the editor for a new preset, a filled one for changing that preset.
        PresetEditor e(edit ? PresetName{"煮炼", "A"} : PresetName{});
        QVERIFY(e.load().ok);
        // Takes out the line loaded from preset A, so that both modes start empty and line numbers
        // match the positions in amounts.
        if (edit)
            e.remove(0);
        for (int i = 0; i < amounts.size(); ++i) {
            // Case i takes auxiliary i, and there are two of them, so a case can have two amounts
            // at most.
            const int line = e.add(i);
            QVERIFY(e.setAmount(line, amounts.at(i)));
        }
        const Outcome out = e.save(stage, name);
        QVERIFY(!out.ok);
        QCOMPARE(out.text, message);
        QCOMPARE(out.title, QStringLiteral("提示"));
        QCOMPARE(out.icon, MsgIcon::Warning);
        QCOMPARE(out.row, row);
        QVERIFY(!e.saved());
        // The lines survive the refusal, so the user can correct them and save again.
        QCOMPARE(e.lines().size(), amounts.size());
        // Both presets and the total are checked, because changing a preset deletes its old rows:
        // a refusal has to come before that.
        QCOMPARE(stored(d.db(), "煮炼", "A"), QStringList{QString::number(f1) + ":3"});
        QCOMPARE(stored(d.db(), "煮炼", "B"), QStringList{QString::number(f2) + ":4"});
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM fljsbN"), 2);
    }

    // A new preset through both windows: the same auxiliary taken twice stays
    // one line, "<" drops a line, only digits reach the amount.
    void newPreset_data() { addEngineColumn(); }
    void newPreset()
    {
        TestUi ui;
        RV_COMPANY(d);
        const int f1 = material(d.db(), 1, "F1", "渗透剂"), f2 = material(d.db(), 1, "F2", "精练剂");
        const int f3 = material(d.db(), 1, "F3", "双氧水");
        material(d.db(), 0, "R1", "活性红", "g"); // a dye: not offered

        PresetsWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("预设辅助材料用量"));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        // Queued now, run once exec() has started its event loop. The script has to close w, or
        // exec() would not return.
        QTimer::singleShot(0, &w, [&] {
            QCOMPARE(w.typeList()->model()->rowCount(), 0);
            whenShown<PresetEditorWindow>([&](PresetEditorWindow *e) {
                QCOMPARE(e->windowTitle(), QStringLiteral("新增工序类型"));
                // A new preset has no stage chosen, which makes the first 确定 below fail.
                QCOMPARE(e->stageBox()->currentIndex(), -1);
                QCOMPARE(e->stageBox()->count(), 7);
                QCOMPARE(texts(e->auxiliaryList(), 1), (QStringList{"渗透剂", "精练剂", "双氧水"}));
                // The same auxiliary is taken twice, by double click and by button, and must still
                // give one line.
                pickAuxiliary(e, 1);
                doubleClick(e->auxiliaryList(), 1);
                click(e->takeButton());
                pickAuxiliary(e, 0);
                click(e->takeButton());
                pickAuxiliary(e, 2);
                click(e->takeButton());
                // Lines stand in the order they were taken, not in that of the list on the other
                // side.
                QCOMPARE(texts(e->lineList(), 1), (QStringList{"精练剂", "渗透剂", "双氧水"}));
                e->lineList()->setCurrentIndex(e->lineList()->model()->index(2, 1));
                click(e->dropButton());
                QCOMPARE(texts(e->lineList(), 1), (QStringList{"精练剂", "渗透剂"}));
                QCOMPARE(texts(e->lineList(), 0), (QStringList{"F2", "F1"}));
                // After a drop no line is current, so another click on the button would not go on
                // to remove a neighbour.
                QCOMPARE(e->lineList()->currentRow(), -1);
                shot(e, "ysfl_add");
                ui.expectMessage(QStringLiteral("没有输入工序或类型名称,请检查!"));
                click(e->okButton());
                e->stageBox()->setCurrentIndex(e->stageBox()->findText("氧漂"));
                typeInto(e->nameBox(), "常规 1");
                typeAmount(e, 0, "12");
                ui.expectMessage(QStringLiteral("数量列必须全部填写!"));
                click(e->okButton());
                QCOMPARE(e->lineList()->currentRow(), 1);
                // Of the five keys the 7 and the 5 get through, which gives 75.
                typeAmount(e, 1, "-7x.5"); // signs, letters and points never reach it
                QCOMPARE(e->editor().lines().at(1).sl, QStringLiteral("75"));
                ui.expectMessage(QStringLiteral("数据已成功保存!"));
                click(e->okButton());
                QCOMPARE(ui.messages.last().title, QStringLiteral("已完成"));
                QCOMPARE(ui.messages.last().icon, MsgIcon::Information);
                QVERIFY(!e->isVisible());
                // l_rnt is 1 after a save and 0 after a cancel, as editPreset shows.
                QCOMPARE(e->l_rnt(), 1);
            });
            // The click returns once the editor has closed, so the checks that follow see the
            // lists after the save.
            click(w.addButton());
            QCOMPARE(texts(w.typeList(), 0), QStringList{"氧漂"});
            QCOMPARE(texts(w.typeList(), 1), QStringList{"常规 1"});
            // The saved preset is current in the window without being selected by the test, since
            // its lines are already shown.
            QCOMPARE(texts(w.lineList(), 3), (QStringList{"12", "75"}) );
            shot(&w, "ysfl");
            w.close();
        });
        w.exec();
        QCOMPARE(stored(d.db(), "氧漂", "常规 1"),
                 (QStringList{QString::number(f1) + ":75", QString::number(f2) + ":12"}));
        // Two rows in all: the line dropped in the editor was never stored.
        QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM fljsbN"), 2);
        Q_UNUSED(f3);
    }

    // 修改 replaces the preset in one transaction; a renamed preset moves; 取消
    // stores nothing; an edit loads lines of any class but its window lists
    // auxiliaries only.
    void editPreset_data() { addEngineColumn(); }
    void editPreset()
    {
        TestUi ui;
        RV_COMPANY(d);
        const int f1 = material(d.db(), 1, "F1", "渗透剂"), f2 = material(d.db(), 1, "F2", "精练剂");
        const int dye = material(d.db(), 0, "R1", "活性红", "g");
        presetRow(d.db(), f1, "煮炼", "A", "3");
        presetRow(d.db(), dye, "煮炼", "A", "9");
        presetRow(d.db(), 9999, "煮炼", "A", "1"); // material gone
        presetRow(d.db(), f2, "中和", "Z", "2");

        PresetsWindow w;
        QTimer::singleShot(0, &w, [&] {
            QCOMPARE(texts(w.typeList(), 0), (QStringList{"中和", "煮炼"}));
            w.typeList()->setCurrentIndex(w.typeList()->model()->index(1, 0));
            // Of the three stored rows the window shows one: the dye and the missing material are
            // left out.
            QCOMPARE(texts(w.lineList(), 1), QStringList{"渗透剂"});
            // 取消 leaves the preset as it was.
            whenShown<PresetEditorWindow>([&](PresetEditorWindow *e) {
                QCOMPARE(e->windowTitle(), QStringLiteral("修改工序类型"));
                QCOMPARE(e->l_gx(), QStringLiteral("煮炼"));
                QCOMPARE(e->stageBox()->currentText(), QStringLiteral("煮炼"));
                QCOMPARE(e->nameBox()->text(), QStringLiteral("A"));
                // The editor does load the dye, unlike the window, so that saving does not lose
                // it. The row without a material is not loaded.
                QCOMPARE(texts(e->lineList(), 3).size(), 2);
                e->lineList()->setCurrentIndex(e->lineList()->model()->index(0, 1));
                click(e->dropButton());
                click(e->cancelButton());
                QCOMPARE(e->l_rnt(), 0);
            });
            click(w.modifyButton());
            QCOMPARE(w.current(), (PresetName{"煮炼", "A"}));
            // All three rows are still there, even the one the editor could not show: dropping a
            // line changes nothing before a save.
            QCOMPARE(scalarInt(d.db(), "SELECT COUNT(*) FROM fljsbN WHERE lx = 'A'"), 3);
            // Renamed with a line more: the old pair goes in the same save.
            whenShown<PresetEditorWindow>([&](PresetEditorWindow *e) {
                e->stageBox()->setCurrentIndex(e->stageBox()->findText("洗水"));
                e->nameBox()->clear();
                typeInto(e->nameBox(), "B");
                pickAuxiliary(e, 1);
                click(e->takeButton());
                typeAmount(e, 2, "40");
                ui.expectMessage(QStringLiteral("数据已成功保存!"));
                click(e->okButton());
            });
            click(w.modifyButton());
            QCOMPARE(texts(w.typeList(), 0), (QStringList{"洗水", "中和"})); // pinyin: xi, zhong
            QCOMPARE(w.typeList()->currentRow(), 0); // the old pair is gone
            w.close();
        });
        w.exec();
        // The old pair is deleted as a whole, so the row of the missing material goes as well and
        // does not reappear under the new name.
        QCOMPARE(stored(d.db(), "煮炼", "A"), QStringList{});
        // Sorted as text, like the result of stored(), because the order of the keys as text
        // depends on their length.
        QStringList moved{QString::number(f1) + ":3", QString::number(dye) + ":9", QString::number(f2) + ":40"};
        moved.sort();
        QCOMPARE(stored(d.db(), "洗水", "B"), moved);
        QCOMPARE(stored(d.db(), "中和", "Z"), QStringList{QString::number(f2) + ":2"});
    }

    // 修改 and 删除 without a preset are refused; 删除 asks and deletes the pair only on Yes.
    void deletePreset_data() { addEngineColumn(); }
    void deletePreset()
    {
        TestUi ui;
        RV_COMPANY(d);
        const int f1 = material(d.db(), 1, "F1", "渗透剂");
        {
            // The block ends the first window before any preset exists, so the second one below
            // opens with fresh lists.
            PresetsWindow w;
            ui.expectMessage("请先在左边表格内选定一行!").expectMessage("请先在左边表格内选定一行!");
            QTimer::singleShot(0, &w, [&] {
                click(w.modifyButton());
                click(w.deleteButton());
                w.close();
            });
            w.exec();
            QCOMPARE(ui.messageTexts().size(), 2);
            QVERIFY(ui.questions.isEmpty());
        }
        // One name begins with the other, so a delete that matched on the beginning would take W2
        // too.
        presetRow(d.db(), f1, "增白", "W", "3");
        presetRow(d.db(), f1, "增白", "W2", "3");
        // Forgets the two refusals above; the later check expects no message at all.
        ui.clear();
        PresetsWindow w;
        QTimer::singleShot(0, &w, [&] {
            // The test selects nothing: the first preset is current when the window opens, so 删除
            // asks about W. The first answer is No, the second Yes.
            ui.expectQuestion(QStringLiteral("工序:增白\n类型:W\n\n确实要删除这个类型吗？"), false)
                .expectQuestion(QStringLiteral("工序:增白\n类型:W\n\n确实要删除这个类型吗？"), true);
            click(w.deleteButton());
            QCOMPARE(texts(w.typeList(), 1), (QStringList{"W", "W2"}));
            click(w.deleteButton());
            QCOMPARE(texts(w.typeList(), 1), QStringList{"W2"});
            QCOMPARE(ui.questions.size(), 2);
            QCOMPARE(ui.questions[0].title, QStringLiteral("请确认"));
            QVERIFY(ui.messages.isEmpty());
            w.close();
        });
        w.exec();
        QCOMPARE(stored(d.db(), "增白", "W"), QStringList{});
        QCOMPARE(stored(d.db(), "增白", "W2"), QStringList{QString::number(f1) + ":3"});
    }

    // What the sheet editors read: the seven stages' names, ascending, and a
    // preset's lines with their materials; other stage names are never offered.
    void sheetLookup_data() { addEngineColumn(); }
    void sheetLookup()
    {
        TestUi ui;
        RV_COMPANY(d);
        const int f1 = material(d.db(), 1, "F1", "渗透剂", "Kg");
        presetRow(d.db(), f1, "煮炼", "B", "3");
        presetRow(d.db(), f1, "煮炼", "A", "4");
        presetRow(d.db(), 9999, "煮炼", "A", "1");
        presetRow(d.db(), f1, "还原清洗", "H", "5");
        presetRow(d.db(), f1, "其他", "O", "6");
        QHash<QString, QStringList> names;
        QVERIFY(Presets::namesByStage(&names));
        // Each stage must have an entry even without presets. value() gives an empty list for a
        // missing key too, so the check on 氧漂 alone would not prove this.
        QCOMPARE(names.keys().size(), Presets::sheetStages().size());
        QCOMPARE(names.value("煮炼"), (QStringList{"A", "B"}));
        QCOMPARE(names.value("还原清洗"), QStringList{"H"});
        QCOMPARE(names.value("氧漂"), QStringList{});
        QVERIFY(!names.contains("其他"));
        QList<QVariantMap> lines;
        QVERIFY(Presets::sheetLines("煮炼", "A", &lines));
        // Two rows are stored for this preset, but the one with clid 9999 has no material and
        // gives no line.
        QCOMPARE(lines.size(), 1);
        // These are the field names the sheet editors receive: the stored amount arrives as jbyl,
        // and zk is "1" although the preset has no such value.
        const QVariantMap expected{{"clid", f1}, {"dw", "Kg"}, {"clmc", "渗透剂"}, {"clbh1", "N-F1"},
                                   {"clbh", "F1"}, {"jbyl", "4"}, {"zk", "1"}};
        // Compared as text, so it does not matter whether an engine returns a key or an amount as
        // a number or a string.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(lines[0].value(it.key()).toString(), it.value().toString());
    }

    // Stored names with blanks around them are the same preset; names are
    // listed in pinyin order.
    void trimmedNamesInPinyinOrder_data() { addEngineColumn(); }
    void trimmedNamesInPinyinOrder()
    {
        TestUi ui;
        RV_COMPANY(d);
        const int f1 = material(d.db(), 1, "F1", "渗透剂", "Kg");
        const int f2 = material(d.db(), 1, "F2", "精炼剂", "Kg");
        // The first row has blanks after stage and name, the next one before the stage. Both must
        // count as the preset 煮炼/D.
        presetRow(d.db(), f1, "煮炼 ", "D ", "3");
        presetRow(d.db(), f2, " 煮炼", "D", "2");
        for (const char *name : {"张记", "安康", "李氏", "白坯"})
            presetRow(d.db(), f1, "煮炼", QString::fromUtf8(name), "1");
        QHash<QString, QStringList> names;
        QVERIFY(Presets::namesByStage(&names));
        // Pinyin order (an, bai, li, zhang); the collation puts Latin names after them.
        QCOMPARE(names.value("煮炼"), (QStringList{"安康", "白坯", "李氏", "张记", "D"}));
        QList<QVariantMap> lines;
        // Asked for without blanks, the preset returns both rows. The lookups below for the
        // editor, the count and the list of names must trim in the same way, or the windows would
        // disagree about one preset.
        QVERIFY(Presets::sheetLines("煮炼", "D", &lines));
        QCOMPARE(lines.size(), 2);
        QList<PresetLine> editorLines;
        QVERIFY(Presets::lines({"煮炼", "D"}, &editorLines).ok);
        QCOMPARE(editorLines.size(), 2);
        int n = 0;
        QVERIFY(Presets::count({"煮炼", "D"}, &n));
        QCOMPARE(n, 2);
        QList<PresetName> pairs;
        QVERIFY(Presets::names(&pairs).ok);
        QStringList listed;
        for (const PresetName &p : pairs)
            listed << p.gx + QLatin1Char('/') + p.lx;
        // D is listed once although it is stored in two spellings.
        QCOMPARE(listed, (QStringList{"煮炼/安康", "煮炼/白坯", "煮炼/李氏", "煮炼/张记", "煮炼/D"}));
        QVERIFY(Presets::remove({"煮炼", "D"}).ok);
        // LIKE 'D%' also finds a row left behind as "D " with its blank, which a comparison with
        // 'D' could miss on some engines.
        QCOMPARE(scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM fljsbN WHERE lx LIKE 'D%'")), 0);
    }
};

// This test has its own main(), so it is built as a program separate from the materials test.
QTEST_MAIN(TstPresets)
#include "tst_presets.moc"
