// The process-sheet editor's logic without its window: the checks in order,
// loading by colour number, the save in one transaction with its rollbacks,
// the "0000" customer and the print table held by another copy.
#include "core/dates.h"
#include "sheets/processsheet.h"
#include "sheetfixture.h"
#include "support/testui.h"

#include <QLockFile>

using namespace rv;
using namespace rv::sheets;
using namespace sheettest;

// Makes SaveStep a type that QVariant can hold, which the "step" column of rollback_data() and its
// QFETCH rely on. The macro has to stand at global scope, outside the namespaces opened below.
Q_DECLARE_METATYPE(rv::sheets::SaveStep)

namespace {

// A daytime moment, so sheets made with it fall in the shift 日班, and fullSave() expects their
// numbers to begin with 20261230.
const QDateTime kMorning(QDate(2026, 12, 30), QTime(9, 15, 0));

// Drives ProcessSheet with the calls its window would make. A gydid of 0 opens a new sheet,
// another value the stored sheet with that key.
struct Editor : ProcessSheet {
    explicit Editor(qint64 gydid = 0, const QDateTime &at = kMorning)
    {
        // The lambda keeps its own copy of the time, because the argument may be a temporary that
        // is gone when the clock is asked later. Time stands still for the editor's whole life,
        // which the tests of shift, sheet number and customer code depend on.
        setClock([at] { return at; });
        open(gydid);
        // With printing off, the outcome of submit() speaks of the checks and the save alone.
        // printTableHeld() switches it on again.
        setPrintOnSave(false);
    }
    // A colour number typed into the box and the box left.
    Outcome type(const QString &sh)
    {
        // The content before typing is handed over first, because loadColour() loads only when the
        // number differs from it. Calling this after setField() would make each number look
        // unchanged.
        enterColour(field(QStringLiteral("sh")));
        setField(QStringLiteral("sh"), sh);
        return loadColour(sh);
    }
    // Meant to run after type(), since loading a colour number puts the weight back to 0. The
    // weight comes last and through leaveWeight(), not setField(), so that the line amounts are
    // recomputed: a dye line with basic amount 1 and factor 1 becomes 30 × 1 × 1 × 10 = 300.
    void fill()
    {
        setField(QStringLiteral("ps"), QStringLiteral("12"));
        setField(QStringLiteral("kdr"), u8("王师傅"));
        setField(QStringLiteral("jh"), QStringLiteral("J7"));
        setField(QStringLiteral("cpmc"), u8("汗布"));
        leaveWeight(QStringLiteral("30"));
    }
};

int count(QSqlDatabase db, const QString &table)
{
    // A table name cannot be bound as a parameter, so it is joined into the SQL. Pass fixed names
    // only.
    return rv::test::scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM ") + table);
}

// Gives each stored line as one string in key order, so a comparison covers the order of the lines
// as well as their values. A column without value leaves two spaces in a row, as in "1 *  1 0".
QStringList lineRows(QSqlDatabase db, qint64 gydid)
{
    QList<QVariantMap> rows;
    rv::sql::rows(db, QStringLiteral("SELECT gylb, clbh, jbyl, zk, scyl FROM gydmxb WHERE gydid = :g ORDER BY gymxid"),
                  {{"g", gydid}}, &rows);
    QStringList out;
    for (const QVariantMap &r : rows)
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(r["gylb"].toString(), r["clbh"].toString(), r["jbyl"].toString(),
                                                    r["zk"].toString(), r["scyl"].toString());
    return out;
}

// The message a step returns for its window: text, title and icon.
QString told(const rv::Outcome &out)
{
    return out.text + u'|' + out.title + u'|' + QString::number(int(out.icon));
}

// The text told() yields for a refusal with the title 提示 and the warning icon. The separators must
// match those in told(), or each comparison of a message fails.
QString warning(const QString &text)
{
    return text + u8("|提示|") + QString::number(int(MsgIcon::Warning));
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot's _data partner first
// to get its rows. Tests that name DbKind::Sqlite run on that engine alone; the others take the
// engine from a data column. Each test seeds a company of its own, so none depends on rows left by
// another.
class ProcessSheetTest : public QObject {
    Q_OBJECT
private slots:
    void checkOrder_data();
    void checkOrder();
    void shift_data();
    void shift();
    void firstAndSecondUse();
    void placeholderAndUnknown();
    void optionsAndPresets();
    void otherMaterialsEnter_data();
    void otherMaterialsEnter();
    void fullSave_data() { rv::test::addEngineColumn(); }
    void fullSave();
    void rollback_data();
    void rollback();
    void editOfDeletedSheet_data() { rv::test::addEngineColumn(); }
    void editOfDeletedSheet();
    void placeholderCustomer_data() { rv::test::addEngineColumn(); }
    void placeholderCustomer();
    void emptyBoxes_data();
    void emptyBoxes();
    void printTableHeld();
};

// Each case fills the editor up to its step; the first check that fails
// shows its text.
void ProcessSheetTest::checkOrder_data()
{
    // "steps" is how many of the ten actions in checkOrder() are carried out before submitting,
    // and the row's name tells what the last one supplied. A check moved to another place in the
    // order therefore shows up as a wrong message in some row.
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank editor") << 0 << u8("没有输入“件数”,请重新输入！");
    QTest::newRow("pieces") << 1 << u8("没有输入色号,请重新输入!");
    QTest::newRow("colour number") << 2 << u8("没有客户名称或色号不正确,请重新输入!");
    QTest::newRow("customer, weight empty") << 3 << u8("没有填生产重量,请重新输入!");
    QTest::newRow("weight 0") << 4 << u8("没有填生产重量,请重新输入!");
    QTest::newRow("weight") << 5 << u8("没有输入“开单师傅”,请重新输入！");
    QTest::newRow("issuing master, bleaching in use") << 6 << u8("没有输入氧漂温度或时间,请检查!");
    QTest::newRow("bleaching time") << 7 << u8("'染色'的生产用量为0,不能保存!");
    QTest::newRow("dye amount") << 8 << u8("'其它材料'的生产用量没有输入完成!");
    QTest::newRow("other amount, two-step") << 9 << u8("没有填写 第一步温度");
    QTest::newRow("first-step temperature") << 10 << u8("没有填写 第一步时间");
}

void ProcessSheetTest::checkOrder()
{
    QFETCH(int, steps);
    QFETCH(QString, message);
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    seedMasterData(d.db());
    rv::test::TestUi ui;
    Editor e;
    SheetLine dye;
    dye.clbh = QStringLiteral("R-3BS");
    SheetLine modelless; // removed by the checks
    modelless.clmc = u8("空行");
    // Each action satisfies the check that stopped the previous row and sometimes prepares the
    // next one. With steps = 4 the weight is "0", which gets the same message as no weight at all;
    // the fifth action replaces it by "30".
    const QList<std::function<void()>> fill = {
        [&] { e.setField("ps", "12"); },
        [&] { e.setField("sh", "R100"); },
        [&] { e.setField("khmc", u8("客户甲")); },
        [&] { e.setField("zl", "0"); },
        [&] { e.setField("zl", "30"); },
        [&] {
            e.setField("kdr", u8("王"));
            // Marking stage 3 as in use is what makes its temperature and time compulsory. Only
            // the temperature is given here, so the next refusal is about bleaching.
            e.copy().setInUse(3, true);
            e.setField("ypwd", "100");
        },
        [&] {
            e.setField("ypsj", "30");
            e.copy().lines(1) = {modelless, dye};
        },
        [&] {
            // Index 1 is still the dye line, because the line without model goes only when
            // submit() runs its checks. An amount of "0" passes the dye check here, while the
            // amount left unset in the row before is refused. The line put into unit 8 is a copy
            // of the untouched local, so its amount is still missing.
            e.copy().lines(1)[1].scyl = "0";
            e.copy().lines(8) = {dye};
        },
        [&] {
            e.copy().lines(8)[0].scyl = "1.00";
            SheetLine divider;
            // A line with the model "*" divides the dyeing into two steps, and from then on yswd2
            // and yssj2 are required. The divider has been given no amount and still passes the
            // check of the dye amounts.
            divider.clbh = "*";
            e.copy().lines(1).append(divider);
        },
        [&] { e.setField("yswd2", "80"); },
    };
    for (int i = 0; i < steps; ++i)
        fill.at(i)();
    // Drops the status texts from opening and filling, so that first() and last() below belong to
    // submit() alone.
    ui.clear();
    const auto out = e.submit();
    QVERIFY(!out.ok);
    QCOMPARE(told(out), warning(message));
    QCOMPARE(ui.statusTexts.first().trimmed(), u8("正在保存工艺单，请稍候..."));
    QCOMPARE(ui.statusTexts.last(), QString()); // every refusal clears it
    QCOMPARE(count(d.db(), "gydxxb"), 0);
    if (steps == 7 || steps == 8) // the lines' check drops the line without model
        QVERIFY(e.copy().lines(1).first().hasModel());
}

void ProcessSheetTest::shift_data()
{
    // The day shift lies strictly between 06:30:00 and 18:30:00, counted in whole seconds:
    // 06:30:00.900 still belongs to the night, 06:30:01 to the day, and 18:30:00 to the night
    // again.
    QTest::addColumn<QTime>("at");
    QTest::addColumn<QString>("shift");
    QTest::newRow("06:30:00") << QTime(6, 30, 0) << u8("夜班");
    QTest::newRow("06:30:00.900") << QTime(6, 30, 0, 900) << u8("夜班");
    QTest::newRow("06:30:01") << QTime(6, 30, 1) << u8("日班");
    QTest::newRow("18:29:59") << QTime(18, 29, 59) << u8("日班");
    QTest::newRow("18:30:00") << QTime(18, 30, 0) << u8("夜班");
    QTest::newRow("midnight") << QTime(0, 0, 0) << u8("夜班");
}

void ProcessSheetTest::shift()
{
    QFETCH(QTime, at);
    QFETCH(QString, shift);
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    seedMasterData(d.db());
    rv::test::TestUi ui;
    Editor e(0, QDateTime(QDate(2026, 12, 30), at));
    // The shift is looked at after a colour number has been loaded. D200 serves only to get that
    // far.
    QVERIFY(e.type("D200").ok);
    QCOMPARE(e.field("bc"), shift);
}

// The first use of a colour number takes everything from the formula. The second also takes the
// newest stored sheet as a template, with the formula's lines going before the template's. The
// part with D200 covers a formula that has no lines for stage 2.
void ProcessSheetTest::firstAndSecondUse()
{
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    {
        Editor e;
        QCOMPARE(e.title(), u8("新增炼染工艺单"));
        QCOMPARE(e.numberLabel(), u8("新单"));
        QVERIFY(!e.usable().weight && e.usable().colour);
        QVERIFY(e.type("R100").ok);
        QCOMPARE(e.lastUsed(), QString());
        QCOMPARE(e.field("khmc"), u8("客户甲"));
        // Four boxes joined into one comparison: 60, 45, 98 and 30.
        QCOMPARE(e.field("yswd") + e.field("yssj") + e.field("zlwd") + e.field("zlsj"), u8("60459830"));
        QCOMPARE(e.field("zl"), u8("0"));
        QCOMPARE(e.field("bz"), u8("先染后洗"));
        QCOMPARE(e.copy().lines(1).size(), 2);
        // At weight 0 the amounts also show the number format: dye amounts are whole numbers,
        // those of the other stages have two decimals.
        QCOMPARE(e.copy().lines(1).first().scyl, u8("0"));
        QCOMPARE(e.copy().lines(2).first().scyl, u8("0.00"));
        // Since this formula brings its own lines for stage 2, the scouring presets are closed.
        // Its customer and dye temperature are closed too, while the weight opens once a colour is
        // loaded.
        QVERIFY(!e.usable().scouringPresets && e.usable().weight && !e.usable().customerBox && !e.usable().dyeTemp);
        // The template's own fields, a bleaching stage and other materials.
        e.fill();
        e.choosePreset(3, u8("标准"));
        // The weight is already 30 from fill(), so the preset is computed at once: 30 × 3 × 1 =
        // 90.00. The dyes' factor of ten does not apply to this stage.
        QCOMPARE(e.copy().lines(3).first().scyl, u8("90.00"));
        QCOMPARE(e.field("ypwd") + e.field("ypsj"), u8("10030"));
        SheetLine other = e.copy().lines(3).first();
        other.jbyl = "0.5";
        e.copy().lines(8) = {other};
        // Unit 8 reckons with the factor of ten like the dyes but keeps two decimals: 30 × 0.5 × 1
        // × 10 = 150.00.
        e.leaveLineCell(8, 0, true);
        QCOMPARE(e.copy().lines(8).first().scyl, u8("150.00"));
        QCOMPARE(e.copy().lines(1).first().scyl, u8("450"));
        QVERIFY(e.submit().isEmpty());
        // Leaving the box unchanged loads nothing.
        e.setField("sh", "D200");
        e.enterColour("D200");
        // A marker that a load would overwrite. It survives because enterColour() was told the
        // same number that loadColour() then gets.
        e.setField("cpmc", "KEEP");
        QVERIFY(e.loadColour("D200").ok);
        QCOMPARE(e.field("cpmc"), u8("KEEP"));
    }
    // Taken from the stored row instead of kMorning, so the expected text holds whichever clock
    // filled rq.
    const QString date = dateText(readDateTime(text(d.db(), "SELECT rq FROM gydxxb")).date());
    Editor e;
    QVERIFY(e.type("R100").ok);
    // Product, pieces, machine and issuing master come over from the template. What belongs to a
    // single sheet does not: the weight is 0 again, and number and date are empty.
    QCOMPARE(e.lastUsed(), u8("上次使用日期:") + date);
    QCOMPARE(e.field("cpmc") + e.field("ps") + e.field("jh"), u8("汗布12J7"));
    QCOMPARE(e.field("kdr"), u8("王师傅")); // the newest sheet's
    QCOMPARE(e.field("zl"), u8("0"));
    QCOMPARE(e.field("dh"), QString());
    QVERIFY(e.copy().value("rq").isNull());
    QCOMPARE(e.copy().lines(1).size(), 2);  // the formula's
    QCOMPARE(e.copy().lines(2).size(), 1);
    QCOMPARE(e.copy().lines(3).size(), 1);  // the template's
    QCOMPARE(e.copy().lines(8).size(), 1);
    QCOMPARE(e.copy().lines(3).first().scyl, u8("0.00")); // recomputed at weight 0
    // The template's bleaching lines are there, but at weight 0 their amount is 0, so the stage
    // does not count as in use.
    QVERIFY(!e.copy().inUse(3));
    // A formula without pre-treatment lines keeps the template's stage 2.
    Editor dyeOnly;
    QVERIFY(dyeOnly.type("D200").ok);
    QCOMPARE(dyeOnly.lastUsed(), QString());
    // Turns the stored R100 sheet into one of D200, which gives a template that has a stage 2 line
    // while the formula has none. The dye lines still come from the formula, hence one instead of
    // the sheet's two.
    run(d.db(), "UPDATE gydxxb SET sh = 'D200'");
    Editor templ;
    QVERIFY(templ.type("D200").ok);
    QCOMPARE(templ.copy().lines(1).size(), 1);
    QCOMPARE(templ.copy().lines(2).size(), 1);
    QCOMPARE(templ.copy().lines(2).first().clbh, u8("JL"));
    QVERIFY(templ.usable().scouringPresets);
}

// "0000" stands for a sheet without a real formula: customer, dye temperature and composition are
// open for entry, and one blank dye line is offered. A number that cannot be loaded empties the
// box and sends the focus back to it.
void ProcessSheetTest::placeholderAndUnknown()
{
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    Editor earlier;
    QVERIFY(earlier.type("0000").ok);
    earlier.fill();
    earlier.setField("khmc", u8("客户甲"));
    // With stage 2 emptied, the blank dye line is all that is left, and the checks remove it. The
    // header is then stored without any line.
    earlier.copy().lines(2) = {};
    QVERIFY(earlier.submit().isEmpty());
    QCOMPARE(count(d.db(), "gydmxb"), 0); // the blank dye line is dropped

    Editor e;
    QVERIFY(e.type("0000").ok);
    QCOMPARE(e.lastUsed(), QString()); // no template, even with earlier "0000" sheets
    QCOMPARE(e.field("cpmc"), QString());
    QVERIFY(e.usable().customerBox && e.usable().dyeTemp && e.usable().compositionChooser);
    QCOMPARE(e.field("khmc"), QString());
    QCOMPARE(e.copy().lines(1).size(), 1);
    QVERIFY(!e.copy().lines(1).first().hasModel());
    e.compositionChosen(key(d.db(), "SELECT blid FROM blcfb"));
    QCOMPARE(e.composition(), u8("涤棉"));

    const struct { const char *typed; } unknown[] = {{"XYZ"}, {"EMPTY"}};
    for (const auto &u : unknown) {
        ui.clear();
        const auto out = e.type(u8(u.typed));
        // Both numbers must be refused in the same words, with no other message before it and the
        // status text cleared again.
        QVERIFY(!out.ok);
        QCOMPARE(told(out), warning(u8("没有这个色号:") + u8(u.typed) + u8("\n\n请重新输入!")));
        QVERIFY(out.earlier.empty());
        QCOMPARE(out.focus, QStringLiteral("sh"));
        QCOMPARE(e.field("sh"), QString());
        QCOMPARE(ui.statusTexts.last(), QString());
    }
}

// The settings row's a2 (remark beside the title) and a3 (件数), a preset and
// its blank entry, and which cell re-marks a stage.
void ProcessSheetTest::optionsAndPresets()
{
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    seedMasterData(d.db());
    rv::test::TestUi ui;
    {
        Editor plain;
        QCOMPARE(plain.piecesLabel(), u8("匹数"));
    }
    // The settings are changed before the next editor is opened. The first editor lives in a block
    // of its own, so it is closed by then.
    run(d.db(), "UPDATE dnbhb SET a2 = 1, a3 = 1");
    Editor e;
    QCOMPARE(e.piecesLabel(), u8("件数:"));
    QVERIFY(e.type("R100").ok);
    // With a2 set, the formula's remark goes beside the title and bz stays free, whereas
    // firstAndSecondUse() finds it in bz. ysbz gets it as well.
    QCOMPARE(e.formulaRemark(), u8("先染后洗"));
    QCOMPARE(e.field("bz"), QString());
    QCOMPARE(e.field("ysbz"), u8("先染后洗"));
    QCOMPARE(e.copy().presetNames(3), (QStringList{u8("标准"), QString()}));
    // Leaving the box tidies the entry: the blank and the leading zero go, and " 030" becomes
    // "30".
    e.leaveWeight(" 030");
    QCOMPARE(e.field("zl"), u8("30"));
    e.choosePreset(3, u8("标准"));
    QVERIFY(e.copy().inUse(3));
    // A factor of 0 left: the line is 0, the tab keeps its mark until the basic amount is left.
    e.copy().lines(3)[0].zk = "0";
    // The last argument says whether the cell left is the basic amount. With false the amount is
    // only recomputed; with true the stage's mark is also set anew from the amounts.
    e.leaveLineCell(3, 0, false);
    QCOMPARE(e.copy().lines(3)[0].scyl, u8("0.00"));
    QVERIFY(e.copy().inUse(3));
    e.leaveLineCell(3, 0, true);
    QVERIFY(!e.copy().inUse(3));
    e.setField("ypwd", "95");
    e.choosePreset(3, QString()); // the blank entry
    // The blank entry removes the stage's lines and its mark but leaves the temperature typed by
    // hand.
    QVERIFY(e.copy().lines(3).isEmpty() && !e.copy().inUse(3));
    QCOMPARE(e.field("ypwd"), u8("95"));
    // A preset chosen at weight 0 marks the tab until the next re-mark.
    e.leaveWeight("0");
    e.choosePreset(3, u8("标准"));
    QVERIFY(e.copy().inUse(3));
    QCOMPARE(e.copy().lines(3)[0].scyl, u8("0.00"));
    e.leaveWeight("0");
    QVERIFY(!e.copy().inUse(3));
    QCOMPARE(e.copy().presetNames(4), QStringList{QString()}); // no presets of 增白
    QVERIFY(e.otherMaterialsAllowed().ok);
    Editor blank;
    // Other materials need a colour number first, so an editor that has only been opened refuses.
    const auto refused = blank.otherMaterialsAllowed();
    QVERIFY(!refused.ok);
    QCOMPARE(told(refused), warning(u8("请先输入色号！")));
}

void ProcessSheetTest::otherMaterialsEnter_data()
{
    // "row" is the line where Enter is pressed, "next" the line the cursor should go to, with -1
    // for a refusal, and "lines" the count afterwards. Unit 8 grows by a blank line up to seven;
    // from the seventh the cursor returns to the first. A refusal adds no line.
    QTest::addColumn<QStringList>("models"); // "-" a line without model, "" without amount
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("lines");
    QTest::newRow("to the next line") << QStringList{"A", "B"} << 0 << 1 << 2;
    QTest::newRow("last line adds a blank one") << QStringList{"A", "B"} << 1 << 2 << 3;
    QTest::newRow("seven complete: back to the first") << QStringList{"A", "B", "C", "D", "E", "F", "G"} << 6 << 0 << 7;
    QTest::newRow("six complete: a blank line") << QStringList{"A", "B", "C", "D", "E", "F"} << 5 << 6 << 7;
    QTest::newRow("no model") << QStringList{"-"} << 0 << -1 << 1;
    QTest::newRow("no amount") << QStringList{""} << 0 << -1 << 1;
}

void ProcessSheetTest::otherMaterialsEnter()
{
    QFETCH(QStringList, models);
    QFETCH(int, row);
    QFETCH(int, next);
    QFETCH(int, lines);
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    rv::test::TestUi ui;
    Editor e;
    for (const QString &m : models) {
        SheetLine l;
        // "-" gives a line with an amount but no model, and an empty entry a line with model X but
        // no amount. Each of the two lacks must be refused by itself.
        l.clbh = m == "-" ? QString() : (m.isEmpty() ? QStringLiteral("X") : m);
        l.jbyl = m.isEmpty() ? QString() : QStringLiteral("1");
        e.copy().lines(8).append(l);
    }
    int nextRow = -1;
    const auto out = e.enterInOtherUnit(row, &nextRow);
    QCOMPARE(nextRow, next);
    QCOMPARE(out.ok, next >= 0);
    QCOMPARE(e.copy().lines(8).size(), lines);
    // A successful Enter must also be silent, so its outcome is compared with a default one.
    QCOMPARE(told(out), next < 0 ? warning(u8("没有输入型号或数量,请检查!")) : told({}));
}

// Saves a two-step sheet under both values of op9, then saves the second one again as an edit.
// With op9 = 1 the divider between the dyeing steps is stored as a line, with 0 it is left out.
void ProcessSheetTest::fullSave()
{
    RV_COMPANY(d);
    seedMasterData(d.db());
    const qint64 yhid = logIn(d);
    rv::test::TestUi ui;
    // op9, the counter before the save, the sheet's number, the counter after it.
    for (const auto &[op9, before, dh, after] : QList<std::tuple<int, const char *, const char *, const char *>>{
             {0, "41", "20261230042", "42"}, {1, "51", "20261230052", "52"}}) {
        d.ws.local().updatePrtset({{"op9", op9}});
        run(d.db(), "UPDATE dnbhb SET gydbh = :c", {{"c", QString::fromLatin1(before)}});
        Editor e;
        QVERIFY(e.type("T300").ok);
        e.fill();
        e.setField("yssj2", "20");
        e.setField("bz", u8("备注\n第二行"));
        e.choosePreset(3, u8("标准"));
        QVERIFY(e.submit().isEmpty());
        const qint64 gydid = e.lastSave().gydid;
        QVERIFY(gydid > 0);
        // After a save the editor is ready for a new sheet, so the key has to be taken from
        // lastSave().
        QVERIFY(e.isNew());
        QCOMPARE(e.field("sh"), QString()); // reset for the next sheet
        QVariantMap h;
        rv::sql::firstRow(d.db(), "SELECT * FROM gydxxb WHERE gydid = :g", {{"g", gydid}}, &h);
        QCOMPARE(h["dh"].toString(), QString::fromLatin1(dh));
        // ypwd and ypsj come from the bleaching preset, yswd2 from loading the colour. The saving
        // user goes into cyhid; myhid and mdate stay without value until the sheet is edited.
        for (const auto &[col, want] : QList<std::pair<const char *, QString>>{
                 {"bc", u8("日班")}, {"jh", "J7"}, {"kdr", u8("王师傅")}, {"sh", "T300"}, {"cpmc", u8("汗布")},
                 {"zl", "30"}, {"ps", "12"}, {"yswd", "60"}, {"yssj", "45"}, {"yswd2", "80"}, {"yssj2", "20"},
                 {"ysbz", u8("先染后洗")}, {"zlwd", "98"}, {"zlsj", "30"}, {"ypwd", "100"}, {"ypsj", "30"},
                 {"bz", u8("备注\n第二行")}, {"zhprt", "0"}, {"pfprt", "0"}, {"djlb", "0"}, {"jlddh", "0"},
                 {"ja", u8("未")}, {"cyhid", QString::number(yhid)}})
            QCOMPARE(h[col].toString(), want);
        QVERIFY(h["myhid"].isNull() && h["mdate"].isNull() && !h["rq"].isNull());
        QCOMPARE(h["pfid"].toLongLong(), key(d.db(), "SELECT pfid FROM pfxxb WHERE sh = 'T300'"));
        QCOMPARE(text(d.db(), "SELECT gydbh FROM dnbhb"), QString::fromLatin1(after));
        // The amounts follow from weight 30: 30 × 1 × 1 × 10 = 300, 30 × 0.5 × 1 × 10 = 150, and
        // 30 × 3 × 1 = 90.00 for bleaching.
        QStringList want = {"1 R-3BS 1 1 300", "1 Y-3RS 0.5 1 150", "3 CJ 3 1 90.00"};
        if (op9 == 1)
            want.insert(1, "1 *  1 0"); // the divider, amount 0
        QCOMPARE(lineRows(d.db(), gydid), want);
    }
    // An edited sheet saved unchanged keeps its number; its lines once.
    const qint64 gydid = key(d.db(), "SELECT MAX(gydid) FROM gydxxb");
    const QString dh = text(d.db(), "SELECT dh FROM gydxxb WHERE gydid = :g", {{"g", gydid}});
    const QStringList before = lineRows(d.db(), gydid);
    Editor e(gydid);
    QCOMPARE(e.title(), u8("工艺单修改"));
    QCOMPARE(e.numberLabel(), dh);
    QVERIFY(!e.usable().colour && !e.usable().firstTime && !e.printOnSave());
    // Saved twice, because an edit replaces the stored lines: if they were added to the old ones,
    // each pass would make the list longer. An edited sheet asks for its editor to be closed,
    // unlike a new one.
    for (int i = 0; i < 2; ++i) {
        Editor again(gydid);
        const auto out = again.submit();
        QVERIFY2(out.ok && again.closeAfterSave(), qPrintable(out.text));
    }
    QCOMPARE(text(d.db(), "SELECT dh FROM gydxxb WHERE gydid = :g", {{"g", gydid}}), dh);
    QCOMPARE(text(d.db(), "SELECT myhid FROM gydxxb WHERE gydid = :g", {{"g", gydid}}), QString::number(yhid));
    QCOMPARE(lineRows(d.db(), gydid), before);
    QCOMPARE(count(d.db(), "gydxxb"), 2);
    // Both sheets carry the same issuing master, and the name is offered once.
    QCOMPARE(e.issuerCompletions(), QStringList{u8("王师傅")});
}

// Crosses each engine with a new and an edited sheet, since the insert and the update write their
// columns separately.
void ProcessSheetTest::emptyBoxes_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<bool>("edit");
    for (const auto &[name, engine] : engines()) {
        QTest::addRow("%s new", name) << int(engine) << false;
        QTest::addRow("%s edited", name) << int(engine) << true;
    }
}

// Boxes left empty, and copies of a material without number or unit, are
// stored as empty text; so are the texts without value of an edited sheet.
void ProcessSheetTest::emptyBoxes()
{
    RV_COMPANY(d);
    QFETCH(bool, edit);
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    QSqlDatabase db = d.db();
    // The material loses these values before any editor copies it into a line.
    run(db, QStringLiteral("UPDATE clxxb SET bh1 = NULL, dw = NULL WHERE bh = 'Y-3RS'"));
    Editor e;
    QVERIFY(e.type("R100").ok);
    e.fill();
    for (const char *c : {"jh", "cpmc", "bz"})
        e.setField(QString::fromLatin1(c), QString());
    QVERIFY2(e.submit().isEmpty(), "new sheet");
    const qint64 gydid = e.lastSave().gydid;
    QVERIFY(gydid > 0);
    if (edit) {
        // Has to run before the sheet is opened again, so that the editor loads it in this state
        // and its update has to write the texts.
        dropTexts(db, gydid, processUpdateColumns());
        Editor again(gydid);
        const auto out = again.submit();
        QVERIFY2(out.ok && again.closeAfterSave(), qPrintable(out.text));
        QCOMPARE(again.lastSave().gydid, gydid);
    }
    // R100 is dyed in one step, so yswd2 and yssj2 are never filled here; they too must not be
    // left NULL.
    const QStringList columns = headerTexts() + QStringList{"yswd2", "yssj2"};
    QCOMPARE(nullColumns(db, QStringLiteral("gydxxb"), gydid, columns), QStringList());
    QCOMPARE(nullColumns(db, QStringLiteral("gydmxb"), gydid, lineTexts()), QStringList());
}

void ProcessSheetTest::rollback_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<SaveStep>("step");
    QTest::addColumn<QString>("message");
    for (const auto &[name, kind] : engines()) {
        // Builds one row per engine and failing step. The message of a failed line insert ends
        // with the model of the line that failed, here the first one, R-3BS.
        const auto row = [&](const char *what, bool edit, SaveStep step, const QString &message) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name, what))) << int(kind) << edit << step << message;
        };
        row("header insert", false, SaveStep::HeaderInsert, u8("保存数据失败,数据未成功保存2!"));
        row("key read-back", false, SaveStep::KeyReadBack, u8("保存数据失败,数据未成功保存5!"));
        row("line insert", false, SaveStep::LineInsert, u8("保存数据失败,数据未成功保存4!\n\ngydmxb1_gyd\n\nR-3BS"));
        row("commit", false, SaveStep::Commit, u8("保存数据失败,数据未成功保存!"));
        row("edit: delete", true, SaveStep::DeleteLines, u8("保存数据失败,数据未成功保存3"));
        row("edit: update", true, SaveStep::HeaderUpdate, u8("保存数据失败,数据未成功保存3"));
        row("edit: line insert", true, SaveStep::LineInsert, u8("保存数据失败,数据未成功保存4!\n\ngydmxb1_gyd\n\nR-3BS"));
        row("edit: commit", true, SaveStep::Commit, u8("保存数据失败,数据未成功保存!"));
    }
}

// Makes one step of the save fail and compares the database with a snapshot taken before. The same
// editor then saves again without the fault, which shows that neither the database nor the entries
// were left half changed.
void ProcessSheetTest::rollback()
{
    QFETCH(int, engine);
    QFETCH(bool, edit);
    QFETCH(SaveStep, step);
    QFETCH(QString, message);
    RV_NEED_ENGINE(DbKind(engine));
    rv::test::CompanyFixture d{DbKind(engine)};
    QVERIFY(d.ok());
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    // Stays 0 for a new sheet, so Editor opens an empty one and lineRows() finds nothing.
    qint64 gydid = 0;
    if (edit) {
        Editor first;
        QVERIFY(first.type("R100").ok);
        first.fill();
        QVERIFY(first.submit().ok);
        gydid = first.lastSave().gydid;
    }
    // The snapshot is taken after the first sheet is stored and before the editor under test is
    // opened, so later differences can only come from the failing save.
    const QString counter = text(d.db(), "SELECT gydbh FROM dnbhb");
    const QString header = text(d.db(), "SELECT rq || kdr || zl FROM gydxxb");
    const QStringList lines = lineRows(d.db(), gydid);
    Editor e(gydid);
    if (!edit) {
        QVERIFY(e.type("R100").ok);
        e.fill();
    } else {
        e.leaveWeight("40");
        e.setField("kdr", u8("李"));
    }
    // The hook is asked at each step and answers false at the chosen one, which the save treats as
    // a failure there.
    e.setFaultHook([step](SaveStep s) { return s != step; });
    ui.clear();
    const auto out = e.submit();
    QVERIFY(!out.ok && !e.closeAfterSave());
    QCOMPARE(told(out), warning(message));
    QCOMPARE(ui.statusTexts.last(), QString());
    // Deleting the lines and updating the header fail with the same message, so the step is
    // compared as well.
    QCOMPARE(e.lastSave().failedAt, step);
    // The counter must be back at its old value too: drawing the number belongs to the same
    // transaction as the sheet.
    QCOMPARE(text(d.db(), "SELECT gydbh FROM dnbhb"), counter);
    QCOMPARE(count(d.db(), "gydxxb"), edit ? 1 : 0);
    QCOMPARE(text(d.db(), "SELECT rq || kdr || zl FROM gydxxb"), header);
    QCOMPARE(count(d.db(), "gydmxb"), lines.size());
    QCOMPARE(lineRows(d.db(), gydid), lines);
    // The entries stay; a second try stores them.
    QCOMPARE(e.field("kdr"), edit ? u8("李") : u8("王师傅"));
    QCOMPARE(e.copy().lines(1).size(), 2);
    // An empty hook takes the fault away. The retry uses the same editor, so nothing needs to be
    // entered again.
    e.setFaultHook({});
    QVERIFY(e.submit().isEmpty());
    QCOMPARE(count(d.db(), "gydxxb"), 1);
    // Two dye lines and one of stage 2. After the retry of an edit they must have replaced the old
    // three, not joined them.
    QCOMPARE(count(d.db(), "gydmxb"), 3);
    QCOMPARE(text(d.db(), "SELECT gydbh FROM dnbhb"), QStringLiteral("1")); // one sheet drawn, either way
}

// An UPDATE that matches no row is no SQL error. The save has to notice this itself, or it would
// go on and insert lines for a header that is gone.
void ProcessSheetTest::editOfDeletedSheet()
{
    RV_COMPANY(d);
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    Editor first;
    QVERIFY(first.type("R100").ok);
    first.fill();
    QVERIFY(first.submit().ok);
    const qint64 gydid = first.lastSave().gydid;
    Editor e(gydid);
    // Another workstation deletes the sheet meanwhile.
    run(d.db(), "DELETE FROM gydmxb");
    run(d.db(), "DELETE FROM gydxxb");
    const auto out = e.submit();
    QVERIFY(!out.ok && !e.closeAfterSave());
    QCOMPARE(told(out), warning(u8("保存数据失败,数据未成功保存3")));
    QCOMPARE(count(d.db(), "gydmxb"), 0); // no orphan line
    QCOMPARE(count(d.db(), "gydxxb"), 0);
}

void ProcessSheetTest::placeholderCustomer()
{
    RV_COMPANY(d);
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    QCOMPARE(count(d.db(), "khxxb"), 2);
    rv::Outcome out;
    // Saves a "0000" sheet under the given customer name and returns the customer key stored with
    // it, or -1 on refusal. The outcome stays in "out" for the checks after the call. The clock is
    // fixed at 21:05:09, so each call asks for the same customer code.
    const auto save = [&](const QString &name) {
        Editor e(0, QDateTime(QDate(2026, 12, 30), QTime(21, 5, 9)));
        e.type("0000");
        e.fill();
        e.copy().lines(2) = {};
        e.setField("khmc", name);
        out = e.submit();
        return out.ok ? text(d.db(), "SELECT khid FROM gydxxb WHERE gydid = :g", {{"g", e.lastSave().gydid}}).toLongLong()
                      : -1;
    };
    // A name that exists, even marked deleted, takes that customer.
    QCOMPARE(save(u8(" 旧客户 ")), key(d.db(), "SELECT khid FROM khxxb WHERE khbh = 'K02'"));
    QCOMPARE(count(d.db(), "khxxb"), 2);
    // A new name adds a customer coded by the time, found by its own key.
    const qint64 khid = save(u8("新客户"));
    QCOMPARE(text(d.db(), "SELECT khmc FROM khxxb WHERE khid = :k", {{"k", khid}}), u8("新客户"));
    QCOMPARE(text(d.db(), "SELECT khbh FROM khxxb WHERE khid = :k", {{"k", khid}}), u8("20261230210509"));
    QCOMPARE(text(d.db(), "SELECT del FROM khxxb WHERE khid = :k", {{"k", khid}}), u8("0"));
    // Another new name in the same second: the next free code.
    const qint64 second = save(u8("另一个"));
    QVERIFY(second > 0);
    QCOMPARE(text(d.db(), "SELECT khmc FROM khxxb WHERE khid = :k", {{"k", second}}), u8("另一个"));
    QCOMPARE(text(d.db(), "SELECT khbh FROM khxxb WHERE khid = :k", {{"k", second}}), u8("20261230210510"));
    // A customer that cannot be added.
    const int sheets = count(d.db(), "gydxxb");
    refuseCustomerInserts(d.db());
    QCOMPARE(save(u8("第三个")), -1);
    // Allowed again at once, before the checks, so that the rest of the test works on a normal
    // table.
    allowCustomerInserts(d.db());
    // This refusal has its own title and the question icon, so warning() cannot supply the
    // expected text. No sheet may be stored without its customer.
    QCOMPARE(told(out), u8("error|Error|") + QString::number(int(MsgIcon::Question)));
    QCOMPARE(out.focus, QStringLiteral("khmc"));
    QCOMPARE(count(d.db(), "gydxxb"), sheets);
    // An edited "0000" sheet keeps its customer and adds none.
    const qint64 gydid = key(d.db(), "SELECT MAX(gydid) FROM gydxxb");
    Editor e(gydid);
    e.setField("khmc", u8("改名客户"));
    QVERIFY(e.submit().ok);
    // Two seeded customers and the two added above; the name typed into the edited sheet adds no
    // fifth.
    QCOMPARE(count(d.db(), "khxxb"), 4);
    QCOMPARE(text(d.db(), "SELECT khid FROM gydxxb WHERE gydid = :g", {{"g", gydid}}).toLongLong(), second);
}

void ProcessSheetTest::printTableHeld()
{
    rv::test::CompanyFixture d(DbKind::Sqlite);
    QVERIFY(d.ok());
    seedMasterData(d.db());
    logIn(d);
    rv::test::TestUi ui;
    // Held until the end of the test, so saving and preview both meet it. tryLock(0) does not
    // wait.
    QLockFile other(QDir(d.ws.workdir()).filePath("gydprt_print.lock")); // another running copy
    QVERIFY(other.tryLock(0));
    Editor e;
    e.setPrintOnSave(true);
    QVERIFY(e.type("R100").ok);
    e.fill();
    const auto saved = e.submit();
    // The outcome is ok and still carries a message: the sheet is stored, only the printing
    // failed. The caller must not take the text for a failed save.
    QVERIFY(saved.ok);
    QCOMPARE(told(saved), warning(u8("打开文件失败！\n\n请关闭其它打开的Ravelyn！")));
    QVERIFY(saved.earlier.empty());
    QCOMPARE(count(d.db(), "gydxxb"), 1);
    // Stored, so the editor starts the next sheet: a second "提交" stores no copy.
    QVERIFY(e.isNew());
    QCOMPARE(e.field("sh"), QString());
    const auto again = e.submit();
    QVERIFY(!again.ok);
    QCOMPARE(told(again), warning(u8("没有输入“件数”,请重新输入！")));
    QCOMPARE(count(d.db(), "gydxxb"), 1);
    // The preview tells the same and stores nothing.
    Editor p;
    QVERIFY(p.type("R100").ok);
    report::ReportData data;
    // The weight is still 0 here, which submit() would refuse, yet the preview gets as far as the
    // print table.
    const auto previewed = p.preview(&data);
    QVERIFY(!previewed.ok);
    QCOMPARE(told(previewed), warning(u8("打开文件失败！\n\n请关闭其它打开的Ravelyn！")));
}

// Supplies main() and runs the slots. The moc file is included below because the Q_OBJECT class is
// declared in a source file, not a header.
QTEST_MAIN(ProcessSheetTest)
#include "tst_processsheet.moc"
