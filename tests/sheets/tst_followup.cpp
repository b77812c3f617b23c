// The follow-up sheet editor's logic on SQLite and PostgreSQL: parents of
// dosing sheets and their numbers, repair and auxiliary sheets from a colour
// number, the dye-line lookup, the checks, the save and its rollbacks.
#include "sheets/followupsheet.h"
#include "sheets/parentchooser.h"
#include "sheets/printrows.h"
#include "sheettest.h"
#include "support/testui.h"

#include <QDate>

using namespace rv;
using namespace rv::sheets;
using namespace sheettest;
using Cell = FollowUpSheet::LineCell;
using rv::sheets::SaveStep;

namespace {

// Drives the follow-up sheet editor through the calls a user's typing would cause and checks both
// the sheet held in memory and the rows stored. A test seeds a company, wraps the editor in an
// Editor, calls open() with 0 for a new sheet or a stored key to edit, then leaves boxes and cells
// and saves. Expected numbers and amounts follow from the seeded rows and the fixed clock, so a
// change to either reaches many tests. The kind chosen decides the path: 1 starts from a parent
// sheet, 2 from a colour number, 3 from neither.
QString u8(const char *s) { return QString::fromUtf8(s); }

// The clock the editor sees in these tests. Expected sheet numbers are built from kDay, which must
// stay the date of this value, and a new customer's code is the whole time to the second, here
// 20261230091500.
const QDateTime kNow(QDate(2026, 12, 30), QTime(9, 15, 0));
const QString kDay = QStringLiteral("20261230");

qint64 key(QSqlDatabase db, const QString &sql, const QVariantMap &p = {})
{
    // Text that is no number gives 0, and open(0) means a new sheet, so a wrong query here would
    // quietly turn an editing test into one for new sheets.
    return text(db, sql, p).toLongLong();
}

// Customers, dyes, an auxiliary, a formula with two dye lines and a
// pre-treatment line, presets, and parents of every kind.
void seed(QSqlDatabase db)
{
    // K1 is live and K9 below is marked deleted. placeholderCustomer() counts on exactly these two
    // rows: a save that adds a customer must end with three, one that reuses a customer with two.
    run(db, QStringLiteral("INSERT INTO khxxb (khbh, khmc) VALUES ('K1', :m)"), {{"m", u8("客户甲")}});
    run(db, QStringLiteral("INSERT INTO khxxb (khbh, khmc, del) VALUES ('K9', :m, 1)"), {{"m", u8("旧客户")}});
    // The order matters: editing() stores clid 1 with R1 and clid 4 with JL, which fits keys
    // counting up from 1 in this order. The names and numbers are picked for modelLookup(): "b" is
    // in both B2 and B3, while "深" is in one name alone.
    const char *const materials[][5] = {{"0", "01", "R1", "红", "kg"},
                                        {"0", "02", "B2", "蓝", "kg"},
                                        {"0", "03", "B3", "深蓝", "kg"},
                                        {"1", "11", "JL", "精炼剂", "kg"}};
    for (const auto &m : materials)
        run(db, QStringLiteral("INSERT INTO clxxb (cllb, bh1, bh, mc, dw) VALUES (:lb, :n, :m, :c, :d)"),
            {{"lb", QString::fromLatin1(m[0]).toInt()}, {"n", m[1]}, {"m", m[2]}, {"c", u8(m[3])}, {"d", m[4]}});
    const QString k1 = text(db, QStringLiteral("SELECT khid FROM khxxb WHERE khbh = 'K1'"));
    // A repair sheet on A12 takes these values over: the second temperature, 95, arrives in its
    // zlwd and the remark in its ysbz, not in its bz.
    run(db, QStringLiteral("INSERT INTO pfxxb (sh, khid, blcf, cpys, bz, wd1, sj1, wd2, sj2) "
                           "VALUES ('A12', :k, :b, :c, :bz, '98', '40', '95', '20')"),
        {{"k", k1}, {"b", u8("全棉")}, {"c", u8("红")}, {"bz", u8("配方备注")}});
    const QString pf = text(db, QStringLiteral("SELECT pfid FROM pfxxb WHERE sh = 'A12'"));
    // The last column goes to pflb. The 1 on JL makes it the pre-treatment line, so a repair sheet
    // loaded from this formula has two lines, R1 and B2, and not three.
    const char *const lines[][3] = {{"R1", "0.5", "0"}, {"B2", "0.25", "0"}, {"JL", "2", "1"}};
    for (const auto &l : lines)
        run(db, QStringLiteral("INSERT INTO pfmxb (pfid, clid, pfyl, zk, sjyl, pflb) "
                               "SELECT :pf, clid, :a, '1', :a, :lb FROM clxxb WHERE bh = :bh"),
            {{"pf", pf}, {"a", l[1]}, {"lb", QString::fromLatin1(l[2]).toInt()}, {"bh", l[0]}});
    // The one preset, found under "常规" for stage 2. Its amount of 1.5 gives 1.5 x 20 = 30.00 at
    // weight 20; stage amounts keep two decimals and lack the factor 10 of the dye lines.
    run(db, QStringLiteral("INSERT INTO fljsbN (clid, gx, lx, sl) SELECT clid, :g, :l, '1.5' FROM clxxb "
                           "WHERE bh = 'JL'"),
        {{"g", u8("煮炼")}, {"l", u8("常规")}});

    // Parents: two process sheets, one number inside the other, a repair
    // sheet; a dosing and an auxiliary sheet that are never offered.
    const char *const sheets[][2] = {{"2026123001", "0"},   {"20261230012", "0"}, {"020261230011", "2"},
                                     {"2026123001-9", "1"}, {"120261230011", "3"}};
    // The five sheets share their header values, so a wrong parent is told by its number and not
    // by its fields. The remark and pfprt = 1 are set so that dosing() can see that a new dosing
    // sheet does not inherit them.
    for (const auto &sh : sheets)
        run(db, QStringLiteral("INSERT INTO gydxxb (dh, rq, djlb, pfid, sh, khid, zl, ps, bc, jh, kdr, bz, pfprt, "
                               "yswd, yssj, zlwd, zlsj, zhprt, cpmc) VALUES (:dh, '2026-12-01 08:00:00', :k, :pf, 'A12', "
                               ":kh, '30', '4', :bc, 'J7', :kdr, :bz, 1, '98', '40', '95', '20', 1, 'T/C')"),
            {{"dh", sh[0]},
             {"k", QString::fromLatin1(sh[1]).toInt()},
             {"pf", pf},
             {"kh", k1},
             {"bc", u8("夜班")},
             {"kdr", u8("老王")},
             {"bz", u8("父单备注")}});
    // The three possible parents get one dye line and one stage 2 line each, which lets dosing()
    // prove that stage 1 alone is copied. The amounts fit weight 30: 0.5 x 30 x 10 = 150 for the
    // dye and 2 x 30 = 60.00 for the auxiliary.
    for (const char *dh : {"2026123001", "20261230012", "020261230011"}) {
        run(db, QStringLiteral("INSERT INTO gydmxb (gydid, clid, clbh1, clbh, clmc, dw, jbyl, zk, scyl, gylb) "
                               "SELECT g.gydid, c.clid, c.bh1, c.bh, c.mc, c.dw, '0.5', '1', '150', 1 "
                               "FROM gydxxb g, clxxb c WHERE g.dh = :dh AND c.bh = 'R1'"),
            {{"dh", dh}});
        run(db, QStringLiteral("INSERT INTO gydmxb (gydid, clid, clbh1, clbh, clmc, dw, jbyl, zk, scyl, gylb) "
                               "SELECT g.gydid, c.clid, c.bh1, c.bh, c.mc, c.dw, '2', '1', '60.00', 2 "
                               "FROM gydxxb g, clxxb c WHERE g.dh = :dh AND c.bh = 'JL'"),
            {{"dh", dh}});
    }
    // The newest sheet's issuing master fills the box.
    run(db, QStringLiteral("UPDATE gydxxb SET kdr = :k WHERE dh = '120261230011'"), {{"k", u8("小李")}});
}

// Gives the editor fixed answers in place of the clock, settings, printer and choosers, and
// records what it asked of them. The callbacks hold a pointer to this object, so it must stay
// where it was constructed for as long as the editor is in use.
struct Editor {
    explicit Editor(rv::test::CompanyFixture &d)
        : e(d.db(), d.dialect())
    {
        e.setClock([] { return kNow; });
        // Held constant because expected amounts rest on the rounding: repair() types 612.4 and
        // expects 610.
        e.setRoundingMode([] { return 1; });
        // The operator key reappears in the stored header: in cyhid when a sheet is created, see
        // dosing(), and in myhid when one is edited, see editing().
        e.setOperator(7);
        e.setPrinter([this](qint64 gydid) {
            printed << gydid;
            return rv::Outcome();
        });
        e.setDyeChooser([this](const QString &filter) {
            filters << filter;
            return dyeAnswer;
        });
        e.setParentChooser([this](const ParentChooser &c) {
            QStringList numbers;
            for (int i = 0; i < c.found(); ++i)
                numbers << c.number(i);
            // Sorted as text, so the expected list in a test row does not depend on the order in
            // which the chooser presents its rows.
            numbers.sort();
            offered << numbers.join(u',');
            for (int i = 0; i < c.found(); ++i)
                if (c.number(i) == parentAnswer)
                    return c.key(i);
            // 0 stands for a chooser closed without a pick. It is also the result when
            // parentAnswer is empty, its default, or is not among the rows loaded so far.
            return qint64(0);
        });
    }
    FollowUpSheet e;
    QStringList filters, offered;
    QList<qint64> printed;
    // Holds the clid the dye chooser will return; 0 means that nothing is picked.
    int dyeAnswer = 0;
    QString parentAnswer;
};

qint64 clidOf(QSqlDatabase db, const char *bh)
{
    return text(db, QStringLiteral("SELECT clid FROM clxxb WHERE bh = :b"), {{"b", bh}}).toLongLong();
}

// Gives each line as stage, model, base amount, factor and quantity, ordered by stage and then by
// line key. An empty value leaves two blanks in a row, as in "1 B3  1 610". NULL and empty text
// look the same here; emptyBoxes() tells them apart.
QStringList storedLines(QSqlDatabase db, const QString &dh)
{
    QList<QVariantMap> rows;
    sql::rows(db,
              QStringLiteral("SELECT m.gylb, m.clbh, m.jbyl, m.zk, m.scyl FROM gydmxb m JOIN gydxxb g ON g.gydid = "
                             "m.gydid WHERE g.dh = :dh ORDER BY m.gylb, m.gymxid"),
              {{"dh", dh}}, &rows);
    QStringList out;
    for (const QVariantMap &r : rows)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(r.value("gylb").toString(), r.value("clbh").toString(), r.value("jbyl").toString(),
                        r.value("zk").toString(), r.value("scyl").toString());
    return out;
}

// A repair sheet on A12, weight 20, ready to save.
void repairSheet(Editor &ed)
{
    // The order of these calls is fixed by what they reset. Choosing the kind discards what was
    // entered, and loading the colour clears the header, so weight and issuing master have to come
    // last.
    ed.e.chooseKind(2);
    QVERIFY(ed.e.leaveColour(QStringLiteral("a12")).ok);
    // At weight 20 the two dye lines become 0.5 x 20 x 10 = 100 for R1 and 0.25 x 20 x 10 = 50 for
    // B2, the amounts that later tests expect to be stored.
    ed.e.leaveWeight(QStringLiteral("20"));
    ed.e.setField(QStringLiteral("kdr"), u8("张三"));
}

} // namespace

// The data functions repeat their cases for each engine, with the engine as the first column. The
// tests share no data: each one opens and seeds its own company, so a row that deletes or drops
// something does not disturb the next.
class FollowUpTest : public QObject {
    Q_OBJECT
private slots:
    void dosing_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");  // chooser's pick
        QTest::addColumn<QString>("offered"); // candidates shown, empty when no chooser
        QTest::addColumn<QString>("parent");
        struct Case {
            const char *name, *typed, *answer, *offered, *parent;
        };
        // The search looks for the trimmed text anywhere in a number. " 0012 " is in one candidate
        // and is taken at once. "2026123001" is a whole number but also part of two others, so the
        // chooser still opens. "0261230011" is in the auxiliary sheet 120261230011 too, which is
        // not a candidate, and that leaves the repair sheet.
        const Case cases[] = {
            {"part of the number", " 0012 ", "", "", "20261230012"},
            {"chosen among several", "2026123001", "2026123001", "020261230011,2026123001,20261230012",
             "2026123001"},
            {"repair sheet", "0261230011", "", "", "020261230011"},
        };
        for (const auto &[name, kind] : engines())
            for (const Case &c : cases)
                QTest::addRow("%s %s", name, c.name) << int(kind) << QString::fromLatin1(c.typed)
                                                     << QString::fromLatin1(c.answer) << QString::fromLatin1(c.offered)
                                                     << QString::fromLatin1(c.parent);
    }
    void dosing()
    {
        RV_COMPANY(d);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(QString, offered);
        QFETCH(QString, parent);
        seed(d.db());
        test::TestUi ui;
        Editor ed(d);
        ed.parentAnswer = answer;
        QVERIFY(ed.e.open(0).ok);
        QCOMPARE(ed.e.windowCaption(), u8(" 新增加料单"));
        // Kept for the end of the test: a save changes the parent's jlddh and must leave its rq as
        // it was.
        const QString parentRq = text(d.db(), QStringLiteral("SELECT rq FROM gydxxb WHERE dh = :dh"), {{"dh", parent}});

        // Two rounds on the same editor. The second shows that a save leaves it ready for the next
        // sheet and that the parent's counter goes on, giving the suffixes -1 and then -2.
        for (int n = 1; n <= 2; ++n) {
            const rv::Outcome o = ed.e.leaveParent(typed);
            QVERIFY2(o.ok, qPrintable(o.text));
            QCOMPARE(ed.e.parentText(), parent);
            QCOMPARE(ed.e.numberDisplay(), parent);
            QCOMPARE(ed.offered, offered.isEmpty() ? QStringList() : QStringList{offered});
            ed.offered.clear();
            const Sheet &s = ed.e.sheet();
            // Although the content comes from the parent, the key must stay 0. With the parent's
            // key the save would treat the sheet as an edit and write over the parent.
            QCOMPARE(s.key(), qint64(0));
            QCOMPARE(ed.e.sheetKey(), qint64(0));
            QCOMPARE(ed.e.field("sh"), QStringLiteral("A12"));
            QCOMPARE(ed.e.field("zl"), QStringLiteral("30"));
            QCOMPARE(ed.e.field("bc"), u8("夜班"));
            QCOMPARE(ed.e.field("jh"), QStringLiteral("J7"));
            QCOMPARE(ed.e.field("ps"), QStringLiteral("4"));
            // The remark and pfprt do not come over from the parent, which holds a text and 1
            // there.
            QCOMPARE(ed.e.field("bz"), QString());
            QCOMPARE(ed.e.field("pfprt").toInt(), 0);
            // The parent holds 老王. 小李 is the issuing master of the newest seeded sheet, so this
            // value shows that the box is filled from there and not copied.
            QCOMPARE(ed.e.field("kdr"), u8("小李"));
            QCOMPARE(s.stage(1).size(), 1);
            QCOMPARE(s.stage(1).at(0).scyl, QStringLiteral("150"));
            for (int st = 2; st <= 7; ++st)
                QVERIFY(s.stage(st).isEmpty());
            QVERIFY(ed.e.controls().production && !ed.e.controls().colour && !ed.e.controls().productText);

            // Leaving the box again with the full number starts nothing.
            QVERIFY(ed.e.leaveParent(parent).ok);
            // The box now shows the full number that the search found, so leaving it counts as no
            // change. A new search for 2026123001 would match three sheets and open the chooser
            // again.
            QCOMPARE(ed.e.sheet().stage(1).size(), 1);

            ed.e.leaveCell(1, Cell::Basic, 0, QStringLiteral("0.1")); // 0.1 x 30 x 10
            const rv::Outcome saved = ed.e.save();
            QVERIFY2(saved.ok && saved.text.isEmpty(), qPrintable(saved.text));
            // A dosing sheet's number is the parent's number, a dash and the parent's raised
            // counter, for example 2026123001-1.
            const QString dh = parent + u'-' + QString::number(n);
            QCOMPARE(text(d.db(), QStringLiteral("SELECT djlb FROM gydxxb WHERE dh = :dh"), {{"dh", dh}}),
                     QStringLiteral("1"));
            QCOMPARE(storedLines(d.db(), dh), QStringList{QStringLiteral("1 R1 0.1 1 30")});
            QCOMPARE(text(d.db(), QStringLiteral("SELECT cyhid FROM gydxxb WHERE dh = :dh"), {{"dh", dh}}),
                     QStringLiteral("7"));
            // Printing after a save is on for a new sheet without being asked for; repair() turns
            // it off.
            QCOMPARE(ed.printed.size(), n);
            QCOMPARE(ed.e.parentText(), QString());
            QCOMPARE(ed.e.numberDisplay(), u8("新单"));
        }
        QCOMPARE(text(d.db(), QStringLiteral("SELECT jlddh FROM gydxxb WHERE dh = :dh"), {{"dh", parent}}),
                 QStringLiteral("2"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT rq FROM gydxxb WHERE dh = :dh"), {{"dh", parent}}), parentRq);
        QVERIFY(ui.messages.isEmpty());
    }

    void parentNotFound_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("typed");
        // "001-9" occurs in a dosing sheet alone, which cannot be a parent. "2026" matches three
        // sheets, but no answer is set, so the chooser returns 0. "2026%1" would match them as
        // well if the percent sign worked as a wildcard; taken literally it matches none.
        for (const auto &[name, kind] : engines()) {
            QTest::addRow("%s no sheet", name) << int(kind) << QStringLiteral("777");
            QTest::addRow("%s dosing only", name) << int(kind) << QStringLiteral("001-9");
            QTest::addRow("%s chooser closed", name) << int(kind) << QStringLiteral("2026");
            QTest::addRow("%s percent literal", name) << int(kind) << QStringLiteral("2026%1");
        }
    }
    void parentNotFound()
    {
        RV_COMPANY(d);
        QFETCH(QString, typed);
        seed(d.db());
        Editor ed(d);
        ed.e.open(0);
        const rv::Outcome o = ed.e.leaveParent(typed);
        QVERIFY(!o.ok);
        QCOMPARE(o.text, u8("没有对应的工艺单号或加修单号,请重新输入!"));
        QCOMPARE(o.focus, QStringLiteral("parent"));
        // The refused text stays in the box for correction, while the key stays 0 so that no
        // parent is attached.
        QCOMPARE(ed.e.parentText(), typed);
        QCOMPARE(ed.e.parentKey(), qint64(0));
        QVERIFY(ed.e.sheet().stage(1).isEmpty());
        // The same text left again (Enter, then the focus moving on) asks nothing.
        QVERIFY(ed.e.leaveParent(typed).ok);
    }

    // Many sheets contain the typed text: the chooser gets them page by page
    // in the sheets' order, the first page being enough to know it is needed.
    void manyCandidates_data() { test::addEngineColumn(); }
    void manyCandidates()
    {
        RV_COMPANY(d);
        seed(d.db());
        const int pf = test::scalarInt(d.db(), QStringLiteral("SELECT MIN(pfid) FROM pfxxb WHERE khid > 0"));
        const int kh = test::scalarInt(d.db(), QStringLiteral("SELECT khid FROM pfxxb WHERE pfid = :pf"), {{"pf", pf}});
        // The added numbers run from 70000 to 70299. No seeded sheet number contains a 7, so the
        // search for " 7 " must end with exactly these 300.
        const int n = 300;
        for (int i = 0; i < n; ++i)
            run(d.db(), QStringLiteral("INSERT INTO gydxxb (dh, rq, djlb, pfid, sh, khid) "
                                       "VALUES (:dh, '2026-12-02 08:00:00', 0, :pf, 'A12', :kh)"),
                {{"dh", QStringLiteral("7%1").arg(i, 4, 10, QLatin1Char('0'))}, {"pf", pf}, {"kh", kh}});
        ParentChooser c;
        QVERIFY(c.find(d.db(), d.dialect(), QStringLiteral(" 7 ")));
        // After the search only part of the rows is loaded. More than one is enough to know that a
        // choice is needed; the exact count is known once fetchAll() has run.
        QVERIFY(c.found() > 1 && c.found() < n);
        QVERIFY(c.rows()->canFetchMore());
        c.rows()->fetchAll();
        QCOMPARE(c.found(), n);
        for (int i = 0; i < n; ++i) {
            QCOMPARE(c.number(i), QStringLiteral("7%1").arg(i, 4, 10, QLatin1Char('0')));
            // Rising keys prove that the pages join without a gap, a repeat or a change of order.
            QVERIFY(i == 0 || c.key(i) > c.key(i - 1));
        }
        QCOMPARE(c.rows()->data(c.rows()->index(0, 1)).toString(), QStringLiteral("2026-12-02"));
        QCOMPARE(c.rows()->headerData(3, Qt::Horizontal).toString(), u8("客户名称"));
    }

    void parentGone_data() { test::addEngineColumn(); }
    void parentGone()
    {
        RV_COMPANY(d);
        seed(d.db());
        Editor ed(d);
        ed.e.open(0);
        QVERIFY(ed.e.leaveParent(QStringLiteral("0012")).ok);
        // The parent disappears after it was loaded but before the save. The headers are counted
        // after this deletion, so a difference later can come from the save alone.
        run(d.db(), QStringLiteral("DELETE FROM gydxxb WHERE dh = '20261230012'"));
        const int headers = test::scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydxxb"));
        const rv::Outcome o = ed.e.save();
        QCOMPARE(o.text, u8("保存数据失败,数据未成功保存2!"));
        QCOMPARE(test::scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydxxb")), headers);
        // The counters of the remaining sheets are untouched, so the failed save did not raise
        // another sheet's jlddh by mistake.
        QCOMPARE(text(d.db(), QStringLiteral("SELECT SUM(jlddh) FROM gydxxb")), QStringLiteral("0"));
        QCOMPARE(ed.e.sheet().stage(1).size(), 1); // still on screen
    }

    void repair_data() { test::addEngineColumn(); }
    void repair()
    {
        RV_COMPANY(d);
        seed(d.db());
        // Starts the repair counter at 9 so that the next number has two digits, which shows how
        // it is written into the sheet number.
        run(d.db(), QStringLiteral("UPDATE dnbhb SET jxdbh = '9'"));
        Editor ed(d);
        ed.e.open(0);
        ed.e.chooseKind(2);
        QCOMPARE(ed.e.headerTitle(), u8("新增加修单"));
        QCOMPARE(ed.e.field("kdr"), u8("小李"));
        QVERIFY(ed.e.controls().colour && !ed.e.controls().lineButtons && ed.e.controls().basicEditable);
        QVERIFY(ed.e.leaveColour(QStringLiteral("a12")).ok);
        QCOMPARE(ed.e.field("kdr"), QString()); // the load clears the header
        QCOMPARE(ed.e.field("khmc"), u8("客户甲"));
        QCOMPARE(ed.e.field("ysbz"), u8("配方备注"));
        QCOMPARE(ed.e.field("bz"), QString());
        QCOMPARE(ed.e.field("zlwd"), QStringLiteral("95"));
        QCOMPARE(ed.e.field("bc"), u8("日班"));
        QCOMPARE(ed.e.field("zl"), QStringLiteral("0"));
        // With a real colour number the customer comes from the formula and its box is closed. The
        // colour 0000 opens it, see placeholderCustomer().
        QVERIFY(!ed.e.controls().customer);
        const Sheet &s = ed.e.sheet();
        QCOMPARE(s.stage(1).size(), 2); // the pre-treatment line is not taken
        QVERIFY(s.stage(2).isEmpty());
        QCOMPARE(s.stage(1).at(0).scyl, QString()); // no recompute on loading

        ed.e.leaveWeight(QStringLiteral("20"));
        QCOMPARE(s.stage(1).at(0).scyl, QStringLiteral("100"));
        QCOMPARE(s.stage(1).at(1).scyl, QStringLiteral("50"));
        // A typed line without base amount keeps its quantity, rounded; one
        // with factor 0 goes at the save.
        int row = ed.e.addLine();
        // "b3" matches a single dye, so the line must be filled without the chooser; an answer of
        // 0 would leave the model empty if it were asked.
        ed.dyeAnswer = 0;
        ed.e.leaveModel(row, QString(), QStringLiteral("b3"));
        QCOMPARE(s.stage(1).at(row).clbh, QStringLiteral("B3"));
        ed.e.leaveCell(1, Cell::Amount, row, QStringLiteral("612.4"));
        // Row 1 is B2. With factor 0 it stays on screen and is left out by the save, so B2 is
        // missing from the stored lines below.
        ed.e.leaveCell(1, Cell::Factor, 1, QStringLiteral("0"));
        QCOMPARE(s.stage(1).at(row).scyl, QStringLiteral("610"));
        row = ed.e.addLine();
        // This line gets a model but neither base amount nor quantity. The save drops it too: R1
        // is stored once, not twice.
        ed.e.leaveModel(row, QString(), QStringLiteral("R1"));
        // The preset name is matched without its outer blanks. Choosing it also replaces the
        // formula's zlwd of 95 with 100, and that is the value stored at the end.
        QCOMPARE(ed.e.choosePreset(2, u8(" 常规 ")).ok, true);
        QVERIFY(ed.e.stageMarked(2));
        QCOMPARE(ed.e.field("zlwd"), QStringLiteral("100"));
        QCOMPARE(s.stage(2).at(0).scyl, QStringLiteral("30.00"));
        ed.e.setField(QStringLiteral("kdr"), u8("张三"));
        ed.e.setPrintOnSave(false);

        const rv::Outcome o = ed.e.save();
        QVERIFY2(o.ok && o.text.isEmpty(), qPrintable(o.text));
        // A repair number is 0, the day, another 0 and the counter without padding. Counter 1
        // gives 02026123001 and counter 10 gives 020261230010.
        const QString dh = u'0' + kDay + QStringLiteral("010");
        QCOMPARE(text(d.db(), QStringLiteral("SELECT djlb FROM gydxxb WHERE dh = :dh"), {{"dh", dh}}),
                 QStringLiteral("2"));
        QCOMPARE(storedLines(d.db(), dh), (QStringList{QStringLiteral("1 R1 0.5 1 100"), QStringLiteral("1 B3  1 610"),
                                                      QStringLiteral("2 JL 1.5 1 30.00")}));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT jxdbh FROM dnbhb")), QStringLiteral("10"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT kdr FROM gydxxb WHERE dh = :dh"), {{"dh", dh}}), u8("张三"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT k.khbh FROM gydxxb g JOIN khxxb k ON k.khid = g.khid "
                                             "WHERE g.dh = :dh"),
                      {{"dh", dh}}),
                 QStringLiteral("K1"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT zlwd FROM gydxxb WHERE dh = :dh"), {{"dh", dh}}),
                 QStringLiteral("100"));
        QVERIFY(ed.printed.isEmpty());
        // Ready for the next sheet of the same kind.
        QCOMPARE(ed.e.kind(), 2);
        QCOMPARE(ed.e.colourText(), QString());
        QVERIFY(ed.e.sheet().stage(1).isEmpty());
    }

    void placeholderCustomer_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("code"); // khbh of the customer the sheet names
        QTest::addColumn<int>("customers"); // rows of khxxb after the save
        for (const auto &[name, engine] : engines()) {
            // An unknown name creates a customer, raising the count from 2 to 3. A known name is
            // reused even when that customer is marked deleted, so K9 keeps the count at 2. The
            // blanks around the first name must not matter.
            QTest::addRow("%s repair new customer", name) << int(engine) << 2 << u8(" 新客户 ") << "20261230091500" << 3;
            QTest::addRow("%s repair deleted customer", name) << int(engine) << 2 << u8("旧客户") << "K9" << 2;
            QTest::addRow("%s auxiliary new customer", name) << int(engine) << 3 << u8("新客户") << "20261230091500" << 3;
            QTest::addRow("%s auxiliary live customer", name) << int(engine) << 3 << u8("客户甲") << "K1" << 2;
        }
    }
    void placeholderCustomer()
    {
        RV_COMPANY(d);
        QFETCH(int, kind);
        QFETCH(QString, customer);
        QFETCH(QString, code);
        QFETCH(int, customers);
        seed(d.db());
        Editor ed(d);
        ed.e.open(0);
        ed.e.chooseKind(kind);
        // An auxiliary sheet has the colour 0000 from the start, while on a repair sheet it has to
        // be typed.
        if (kind == 2)
            QVERIFY(ed.e.leaveColour(QStringLiteral("0000")).ok);
        QCOMPARE(ed.e.colourText(), QStringLiteral("0000"));
        QVERIFY(ed.e.controls().customer && ed.e.controls().customerChoosers);
        const Sheet &s = ed.e.sheet();
        QCOMPARE(s.stage(1).size(), kind == 2 ? 1 : 0); // one empty dye line on a repair sheet
        // Choosing the kind fills the issuing master. On the repair sheet the colour entered
        // afterwards cleared the header again.
        QCOMPARE(ed.e.field("kdr"), kind == 3 ? u8("小李") : QString());
        if (kind == 3) {
            QVERIFY(!ed.e.controls().basicShown && ed.e.controls().amountTinted);
            ed.e.addLine();
        }
        ed.e.leaveModel(0, QString(), u8("深蓝"));
        // Without a base amount there is nothing to compute from, so the typed quantity must
        // survive the weight entered next. It loses just its trailing zero.
        ed.e.leaveCell(1, Cell::Amount, 0, QStringLiteral("12.50"));
        ed.e.leaveWeight(QStringLiteral("10"));
        QCOMPARE(s.stage(1).at(0).scyl, QStringLiteral("12.5"));
        if (kind == 3) { // no recompute; factor 0 with a quantity stays
            ed.e.leaveCell(1, Cell::Factor, 0, QStringLiteral("0"));
            QCOMPARE(s.stage(1).at(0).scyl, QStringLiteral("12.5"));
        }
        ed.e.setField(QStringLiteral("khmc"), customer);
        ed.e.setField(QStringLiteral("kdr"), u8("张三"));
        const rv::Outcome o = ed.e.save();
        QVERIFY2(o.ok && o.text.isEmpty(), qPrintable(o.text));
        // Repair numbers begin with 0 and auxiliary numbers with 1. Each kind has its own counter,
        // jxdbh or fzdbh, and both start here with 1.
        const QString dh = (kind == 2 ? QStringLiteral("0") : QStringLiteral("1")) + kDay + QStringLiteral("01");
        QCOMPARE(text(d.db(), QStringLiteral("SELECT k.khbh FROM gydxxb g JOIN khxxb k ON k.khid = g.khid "
                                             "WHERE g.dh = :dh"),
                      {{"dh", dh}}),
                 code);
        QCOMPARE(test::scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM khxxb")), customers);
        // Fourteen characters mark a code made from the clock, as K1 and K9 have two. Such a
        // customer is stored with del already set to 1.
        if (code.size() == 14)
            QCOMPARE(text(d.db(), QStringLiteral("SELECT del FROM khxxb WHERE khbh = :c"), {{"c", code}}),
                     QStringLiteral("1"));
        QCOMPARE(storedLines(d.db(), dh), QStringList{QStringLiteral("1 B3  %1 12.5").arg(kind == 3 ? "0" : "1")});
        // The comparison with '' finds empty text but not NULL, so this also proves that the
        // missing base amount was stored as empty text.
        QCOMPARE(text(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydmxb WHERE jbyl = ''")), QStringLiteral("1"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT %1 FROM dnbhb").arg(kind == 2 ? "jxdbh" : "fzdbh")),
                 QStringLiteral("1"));
    }

    void checks_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        struct Case {
            const char *name, *field, *value, *message;
        };
        // Each row spoils one thing on a repair sheet that would otherwise save. The last row is
        // different: its field is harmless, and the test empties the sheet by setting the factors
        // to 0, which it recognises by the message.
        const Case cases[] = {
            {"colour", "sh", "", "没有输入色号,请重新输入!"},
            {"customer", "khmc", " ", "没有客户名称或色号不正确,请重新输入!"},
            {"weight empty", "zl", "", "没有填生产重量,请重新输入!"},
            {"weight zero", "zl", "0", "没有填生产重量,请重新输入!"},
            {"issuer", "kdr", "", "没有输入“开单师傅”,请重新输入！"},
            {"stage in use", "zlsj", "", "没有输入煮练温度或时间,请检查!"},
            {"empty sheet", "jh", "", "这是一张空表,不能保存!"},
        };
        for (const auto &[name, engine] : engines())
            for (const Case &c : cases)
                QTest::addRow("%s %s", name, c.name) << int(engine) << QString::fromLatin1(c.field)
                                                     << QString::fromUtf8(c.value) << QString::fromUtf8(c.message);
    }
    void checks()
    {
        RV_COMPANY(d);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        seed(d.db());
        test::TestUi ui;
        Editor ed(d);
        ed.e.open(0);
        repairSheet(ed);
        ed.e.setField(QStringLiteral("jh"), QString()); // an empty machine number is accepted
        // An empty zlsj matters only when stage 2 has lines, so the preset is chosen first. It has
        // to come before the field is set, because a preset also writes stage values into the
        // header.
        if (field == QLatin1String("zlsj"))
            ed.e.choosePreset(2, u8("常规"));
        // Factor 0 on both dye lines makes the save prune them, and with no line left it refuses
        // the sheet.
        if (message.contains(u8("空表")))
            for (int row = 0; row < 2; ++row)
                ed.e.leaveCell(1, Cell::Factor, row, QStringLiteral("0"));
        ed.e.setField(field, value);
        const int headers = test::scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydxxb"));
        const rv::Outcome o = ed.e.save();
        QCOMPARE(o.text, message);
        QVERIFY(!o.ok);
        QCOMPARE(test::scalarInt(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydxxb")), headers);
        // The last status text must be empty, so that a refused save leaves no message standing in
        // the status line.
        QCOMPARE(ui.statusTexts.last(), QString());
        if (message.contains(u8("空表"))) // the pruned lines are gone from the screen
            QVERIFY(ed.e.sheet().stage(1).isEmpty());
    }

    void rollback_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("point");
        QTest::addColumn<int>("step"); // the step made to fail through the seam; None: a real failure
        QTest::addColumn<QString>("message");
        struct Case {
            const char *point;
            SaveStep step;
            const char *message;
        };
        // Where the step is None the test damages the database itself; the other rows fail through
        // the fault hook. The names steer the test: "customer" switches to an auxiliary sheet,
        // "edit" opens a stored sheet, and "edit:" with the colon also compares the stored lines.
        // Renaming a row can change what it tests.
        const Case cases[] = {
            {"customer insert", SaveStep::None, "error"},
            {"number", SaveStep::None, "保存数据失败,数据未成功保存2!"},
            {"header insert", SaveStep::None, "保存数据失败,数据未成功保存2!"},
            {"line insert", SaveStep::None, "保存数据失败,数据未成功保存4!\n\ngydmxb1_jld\n\nR1"},
            {"edited sheet gone", SaveStep::None, "保存数据失败,数据未成功保存3"},
            {"begin", SaveStep::Begin, "保存数据失败,数据未成功保存2!"},
            {"customer look-up", SaveStep::Customer, "error"},
            {"key read-back", SaveStep::KeyReadBack, "保存数据失败,数据未成功保存5!"},
            {"commit", SaveStep::Commit, "保存数据失败,数据未成功保存!"},
            {"edit: delete", SaveStep::DeleteLines, "保存数据失败,数据未成功保存3"},
            {"edit: line insert", SaveStep::LineInsert, "保存数据失败,数据未成功保存4!\n\ngydmxb1_jld\n\nR1"},
        };
        for (const auto &[name, engine] : engines())
            for (const Case &c : cases)
                QTest::addRow("%s %s", name, c.point) << int(engine) << QString::fromLatin1(c.point) << int(c.step)
                                                      << QString::fromUtf8(c.message);
    }
    void rollback()
    {
        RV_COMPANY(d);
        QFETCH(QString, point);
        QFETCH(int, step);
        QFETCH(QString, message);
        seed(d.db());
        QSqlDatabase db = d.db();
        Editor ed(d);
        // The hook is asked at each step and returns false for the one that shall fail; the others
        // go on normally.
        if (step != int(SaveStep::None))
            ed.e.setFaultHook([step](SaveStep s) { return int(s) != step; });
        const QString edited = QStringLiteral("020261230011");
        const QStringList editedLines = storedLines(db, edited);
        if (point.startsWith(QLatin1String("edit"))) {
            QVERIFY(ed.e.open(key(db, QStringLiteral("SELECT gydid FROM gydxxb WHERE dh = :dh"), {{"dh", edited}})).ok);
            // Removed after it was opened, so the editor still holds a key whose header no longer
            // exists when it saves.
            if (point == QLatin1String("edited sheet gone"))
                run(db, QStringLiteral("DELETE FROM gydxxb WHERE dh = :dh"), {{"dh", edited}});
        } else {
            ed.e.open(0);
            repairSheet(ed);
        }
        // Changing to kind 3 throws the repair sheet away and starts one that takes its customer
        // by typed name. An unknown name makes the save look the customer up and then insert it,
        // the two steps these rows break.
        if (point.startsWith(QLatin1String("customer"))) {
            ed.e.chooseKind(3);
            ed.e.addLine();
            ed.e.leaveModel(0, QString(), QStringLiteral("R1"));
            ed.e.leaveCell(1, Cell::Amount, 0, QStringLiteral("5"));
            ed.e.leaveWeight(QStringLiteral("10"));
            ed.e.setField(QStringLiteral("khmc"), u8("新客户"));
            if (step == int(SaveStep::None))
                refuseCustomerInserts(db);
        }
        if (point == QLatin1String("number"))
            run(db, QStringLiteral("DELETE FROM dnbhb"));
        // Takes the number that the save is about to draw, the first repair number of the day, so
        // that its own header insert collides.
        if (point == QLatin1String("header insert"))
            run(db, QStringLiteral("INSERT INTO gydxxb (dh) VALUES (:dh)"), {{"dh", u'0' + kDay + QStringLiteral("01")}});
        if (point == QLatin1String("line insert"))
            run(db, QStringLiteral("DROP TABLE gydmxb"));
        // Joins both counters and the customer and sheet counts into one text. It is taken after
        // the damage above and before the save, so equality afterwards means that the save left no
        // trace in them.
        const auto snapshot = [&] {
            return text(db, QStringLiteral("SELECT jxdbh FROM dnbhb")) + u'/'
                   + text(db, QStringLiteral("SELECT fzdbh FROM dnbhb")) + u'/'
                   + QString::number(test::scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM khxxb"))) + u'/'
                   + QString::number(test::scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM gydxxb")));
        };
        const QString before = snapshot();
        const int lines = int(ed.e.sheet().stage(1).size());
        const rv::Outcome o = ed.e.save();
        QVERIFY(!o.ok);
        QCOMPARE(o.text, message);
        const bool customer = point.startsWith(QLatin1String("customer"));
        // A failure at the customer is reported differently from the rest: icon Question and the
        // title "Error", where the other steps use Warning and 提示.
        QCOMPARE(o.icon, customer ? MsgIcon::Question : MsgIcon::Warning);
        QCOMPARE(o.title, customer ? QStringLiteral("Error") : u8("提示"));
        if (point.startsWith(QLatin1String("edit:")))
            QCOMPARE(storedLines(db, edited), editedLines);
        QCOMPARE(snapshot(), before);
        QCOMPARE(int(ed.e.sheet().stage(1).size()), lines); // the editor keeps the sheet
        // After a failed save the editor must neither close nor print, so that the same sheet can
        // be saved again.
        QVERIFY(!ed.e.closeAfterSave());
        QVERIFY(ed.printed.isEmpty());
        if (point == QLatin1String("customer insert")) { // mended, the same sheet saves
            allowCustomerInserts(db);
            // The code of this second is taken: the next one.
            run(db, QStringLiteral("INSERT INTO khxxb (khbh, khmc) VALUES ('20261230091500', 'X')"));
            QVERIFY2(ed.e.save().ok, "second save");
            // The retry gets counter value 1, so the failed attempt used up no number.
            QCOMPARE(text(db, QStringLiteral("SELECT COUNT(*) FROM gydxxb WHERE dh = :dh"),
                          {{"dh", u'1' + kDay + QStringLiteral("01")}}),
                     QStringLiteral("1"));
            QCOMPARE(text(db, QStringLiteral("SELECT khbh FROM khxxb WHERE khmc = :m"), {{"m", u8("新客户")}}),
                     QStringLiteral("20261230091501"));
        }
    }

    void editing_data() { test::addEngineColumn(); }
    void editing()
    {
        RV_COMPANY(d);
        seed(d.db());
        QSqlDatabase db = d.db();
        Editor ed(d);
        const qint64 id = key(db, QStringLiteral("SELECT gydid FROM gydxxb WHERE dh = '2026123001-9'"));
        // The stored quantity 9 does not fit the base amount on purpose. After the weight becomes
        // 40 the save must hold 0.5 x 40 x 10 = 200, and 2 x 40 = 80.00 for the stage 6 line.
        run(db, QStringLiteral("INSERT INTO gydmxb (gydid, clid, clbh, jbyl, zk, scyl, gylb) VALUES (:g, 1, 'R1', "
                               "'0.5', '1', '9', 1)"),
            {{"g", id}});
        run(db, QStringLiteral("INSERT INTO gydmxb (gydid, clid, clbh, jbyl, zk, scyl, gylb) VALUES (:g, 4, 'JL', "
                               "'2', '1', '60.00', 6)"),
            {{"g", id}});
        QVERIFY(ed.e.open(id).ok);
        QCOMPARE(ed.e.kind(), 1);
        QCOMPARE(ed.e.windowCaption(), u8("加料单修改"));
        // The parent shown is the part of the sheet's own number before the dash.
        QCOMPARE(ed.e.parentText(), QStringLiteral("2026123001"));
        QCOMPARE(ed.e.numberDisplay(), QStringLiteral("2026123001-9"));
        QCOMPARE(ed.e.field("bz"), u8("父单备注")); // stored values kept at opening
        // Unlike a new sheet, an edited one is not printed on saving unless that is asked for.
        QVERIFY(!ed.e.printOnSave());
        QVERIFY(!ed.e.controls().kindChoice && !ed.e.controls().parent && !ed.e.controls().basicEditable);
        QVERIFY(ed.e.stageMarked(6) && !ed.e.stageMarked(2));
        QCOMPARE(ed.e.sheet().stage(6).size(), 1);
        // The parent box is closed while editing.
        QVERIFY(ed.e.leaveParent(QStringLiteral("0012")).ok);
        QCOMPARE(ed.e.numberDisplay(), QStringLiteral("2026123001-9"));

        ed.e.setField(QStringLiteral("bz"), u8("改过"));
        ed.e.setField(QStringLiteral("pfprt"), 0);
        ed.e.setField(QStringLiteral("zhsj"), QStringLiteral("20"));
        ed.e.setField(QStringLiteral("zhwd"), QStringLiteral("80"));
        ed.e.setField(QStringLiteral("sh"), QStringLiteral("ZZZ")); // never updated
        ed.e.leaveWeight(QStringLiteral("40"));
        QVERIFY2(ed.e.save().ok, "save");
        QVERIFY(ed.e.closeAfterSave());
        QCOMPARE(text(db, QStringLiteral("SELECT COUNT(*) FROM gydxxb WHERE dh = '2026123001-9'")),
                 QStringLiteral("1"));
        QCOMPARE(text(db, QStringLiteral("SELECT bz FROM gydxxb WHERE gydid = :g"), {{"g", id}}), u8("改过"));
        QCOMPARE(text(db, QStringLiteral("SELECT pfprt FROM gydxxb WHERE gydid = :g"), {{"g", id}}),
                 QStringLiteral("0"));
        QCOMPARE(text(db, QStringLiteral("SELECT sh FROM gydxxb WHERE gydid = :g"), {{"g", id}}), QStringLiteral("A12"));
        QCOMPARE(text(db, QStringLiteral("SELECT djlb FROM gydxxb WHERE gydid = :g"), {{"g", id}}), QStringLiteral("1"));
        QCOMPARE(text(db, QStringLiteral("SELECT myhid FROM gydxxb WHERE gydid = :g"), {{"g", id}}), QStringLiteral("7"));
        QCOMPARE(storedLines(db, QStringLiteral("2026123001-9")),
                 (QStringList{QStringLiteral("1 R1 0.5 1 200"), QStringLiteral("6 JL 2 1 80.00")}));
    }

    // Boxes left empty, on a new sheet and on an edited one whose stored
    // texts have no value, are stored as empty text.
    void emptyBoxes_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("edit");
        for (const auto &[name, engine] : engines()) {
            QTest::addRow("%s new", name) << int(engine) << false;
            QTest::addRow("%s edited", name) << int(engine) << true;
        }
    }
    void emptyBoxes()
    {
        RV_COMPANY(d);
        QFETCH(bool, edit);
        seed(d.db());
        QSqlDatabase db = d.db();
        Editor ed(d);
        ed.e.setPrintOnSave(false);
        const qint64 edited = key(db, QStringLiteral("SELECT gydid FROM gydxxb WHERE dh = '020261230011'"));
        if (edit) {
            // Takes the values out of the stored texts that an edit writes back, so the sheet is
            // opened with missing values rather than empty ones.
            dropTexts(db, edited, followUpUpdateColumns());
            QVERIFY(ed.e.open(edited).ok);
        } else {
            ed.e.open(0);
            repairSheet(ed);
        }
        const rv::Outcome o = ed.e.save();
        QVERIFY2(o.ok, qPrintable(o.text));
        const qint64 gydid = ed.e.lastSave().gydid;
        // An edit keeps its key and a new sheet gets another one, so the two comparisons must
        // agree.
        QCOMPARE(gydid == edited, edit);
        // The check for NULL is needed because reading a value as text gives an empty string for
        // NULL too; the last comparison of this test could not tell them apart.
        QCOMPARE(nullColumns(db, QStringLiteral("gydxxb"), gydid, headerTexts()), QStringList());
        QCOMPARE(nullColumns(db, QStringLiteral("gydmxb"), gydid, lineTexts()), QStringList());
        QCOMPARE(text(db, QStringLiteral("SELECT bz FROM gydxxb WHERE gydid = :g"), {{"g", gydid}}), QString());
    }

    // The weight box admits blanks and a sign; the weight stored and printed
    // is the one the amounts were computed from.
    void typedWeight_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("amount"); // the first dye line's, 0.5 x weight x 10
        QTest::addColumn<bool>("left");      // the box left, or typed and the sheet recomputed
        for (const auto &[name, engine] : engines()) {
            // Reading stops at the blank inside, so "1 5" is weight 1 and not 15, and the amount
            // is 0.5 x 1 x 10 = 5. A leading blank or plus sign is skipped: "+3" is 3 and gives
            // 15.
            QTest::addRow("%s blank inside", name) << int(engine) << "1 5" << "1" << "5" << true;
            QTest::addRow("%s leading blanks", name) << int(engine) << "  20" << "20" << "100" << true;
            QTest::addRow("%s sign", name) << int(engine) << "+3" << "3" << "15" << true;
            QTest::addRow("%s box not left", name) << int(engine) << "1 5" << "1" << "5" << false;
        }
    }
    void typedWeight()
    {
        RV_COMPANY(d);
        seed(d.db());
        Editor ed(d);
        ed.e.open(0);
        repairSheet(ed);
        QFETCH(QString, typed);
        QFETCH(QString, weight);
        QFETCH(QString, amount);
        QFETCH(bool, left);
        if (left) {
            ed.e.leaveWeight(typed);
            QCOMPARE(ed.e.field("zl"), weight);
        } else {
            // Sets the text without leaving the box, as when the user saves straight after typing.
            // The stored weight must still be the number that was used for the amounts, not the
            // typed text.
            ed.e.setField(QStringLiteral("zl"), typed);
            ed.e.recompute();
        }
        QCOMPARE(ed.e.sheet().stage(1).at(0).scyl, amount);
        QVERIFY(ed.e.save().ok);
        const qint64 gydid = ed.e.lastSave().gydid;
        QCOMPARE(text(d.db(), QStringLiteral("SELECT zl FROM gydxxb WHERE gydid = :g"), {{"g", gydid}}), weight);
        QCOMPARE(text(d.db(), QStringLiteral("SELECT scyl FROM gydmxb WHERE gydid = :g AND clbh = 'R1'"),
                      {{"g", gydid}}),
                 amount);
        // Prints from the stored sheet, so the weight on paper is checked against the same value
        // as the database.
        SheetPrint print;
        QVERIFY(print.putprt(0, gydid, d.db(), PrintOptions{}));
        QCOMPARE(print.gydxxb_putprt.value(QStringLiteral("zl")).toString(), weight);
    }

    // A negative amount or factor typed into a line is refused with the
    // stage-line editor's text; the line keeps what it held.
    void negativeRefused_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("message");
        const QString amount = u8("用量不能是负数,请重新输入!"), factor = u8("折扣不能是负数,请重新输入!");
        for (const auto &[name, engine] : engines()) {
            QTest::addRow("%s dye basic amount", name) << int(engine) << 1 << int(Cell::Basic) << amount;
            QTest::addRow("%s dye factor", name) << int(engine) << 1 << int(Cell::Factor) << factor;
            QTest::addRow("%s dye amount", name) << int(engine) << 1 << int(Cell::Amount) << amount;
            QTest::addRow("%s stage basic amount", name) << int(engine) << 2 << int(Cell::Basic) << amount;
            QTest::addRow("%s stage factor", name) << int(engine) << 2 << int(Cell::Factor) << factor;
        }
    }
    void negativeRefused()
    {
        RV_COMPANY(d);
        seed(d.db());
        Editor ed(d);
        ed.e.open(0);
        repairSheet(ed);
        // Gives stage 2 a line at row 0; without it the stage rows would have nothing to type
        // into.
        ed.e.choosePreset(2, u8("常规"));
        QFETCH(int, stage);
        QFETCH(int, cell);
        QFETCH(QString, message);
        // A copy, while the line read after the call is a reference. With a reference here too,
        // both sides could show the same changed line and the comparison would prove nothing.
        const SheetLine before = ed.e.sheet().stage(stage).at(0);
        // The leading blank must not hide the minus sign from the check.
        const rv::Outcome o = ed.e.leaveCell(stage, Cell(cell), 0, QStringLiteral(" -1"));
        QVERIFY(!o.ok);
        QCOMPARE(o.text, message);
        const SheetLine &after = ed.e.sheet().stage(stage).at(0);
        QCOMPARE(after.jbyl + u'|' + after.zk + u'|' + after.scyl, before.jbyl + u'|' + before.zk + u'|' + before.scyl);
        QVERIFY(ed.e.save().ok);
        // The amounts are those of a sheet into which nothing wrong was typed: 100 and 50 for the
        // dyes and 1.5 x 20 = 30.00 for the preset.
        QCOMPARE(storedLines(d.db(), u'0' + kDay + QStringLiteral("01")),
                 (QStringList{QStringLiteral("1 R1 0.5 1 100"), QStringLiteral("1 B2 0.25 1 50"),
                              QStringLiteral("2 JL 1.5 1 30.00")}));
    }

    void unreadable_data() { test::addEngineColumn(); }
    void unreadable()
    {
        RV_COMPANY(d);
        seed(d.db());
        Editor ed(d);
        const rv::Outcome o = ed.e.open(99999);
        QVERIFY(!o.ok && !o.text.isEmpty());
        QVERIFY(ed.e.blocked());
        QVERIFY(ed.e.sheet().stage(1).isEmpty());
        // A sheet that could not be read blocks the editor: saving repeats the message from
        // opening. The count of five, the seeded sheets, shows that nothing was written.
        QCOMPARE(ed.e.save().text, o.text);
        QCOMPARE(text(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydxxb")), QStringLiteral("5"));
    }

    void printFails_data() { test::addEngineColumn(); }
    void printFails()
    {
        RV_COMPANY(d);
        seed(d.db());
        Editor ed(d);
        ed.e.setPrinter([](qint64) { return rv::Outcome::refused(QStringLiteral("busy")); });
        ed.e.open(0);
        repairSheet(ed);
        const rv::Outcome o = ed.e.save();
        // The sheet is already stored when printing fails, so the outcome stays ok and just
        // carries the printer's text. Reporting a failure would invite saving it twice.
        QVERIFY(o.ok);
        QCOMPARE(o.text, QStringLiteral("busy"));
        // Stored once, and the editor is cleared: a second "提交" stores nothing more.
        QCOMPARE(ed.e.sheet().stage(1).size(), 0);
        QVERIFY(!ed.e.save().ok);
        // Two repair sheets: the seeded 020261230011 and the one saved here.
        QCOMPARE(text(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydxxb WHERE djlb = 2")), QStringLiteral("2"));
    }

    void colour_data() { test::addEngineColumn(); }
    void colour()
    {
        RV_COMPANY(d);
        seed(d.db());
        // A formula without lines, and one whose customer row is gone.
        run(d.db(), QStringLiteral("INSERT INTO pfxxb (sh, khid) VALUES ('NOLINE', 1)"));
        run(d.db(), QStringLiteral("INSERT INTO pfxxb (sh, khid) VALUES ('NOCUST', 999)"));
        // NOCUST gets a dye line so that its missing customer is the one reason for the refusal.
        // The three cases, no lines, no customer and no formula, give the same message and empty
        // the box.
        run(d.db(), QStringLiteral("INSERT INTO pfmxb (pfid, clid, sjyl, pflb) SELECT pfid, 1, '1', 0 FROM pfxxb "
                                   "WHERE sh = 'NOCUST'"));
        Editor ed(d);
        ed.e.open(0);
        ed.e.chooseKind(2);
        for (const char *sh : {"NOLINE", "NOCUST", "XYZ"}) {
            const rv::Outcome o = ed.e.leaveColour(QString::fromLatin1(sh));
            QCOMPARE(o.text, u8("没有这个色号:") + QString::fromLatin1(sh) + u8("\n\n请重新输入!"));
            QCOMPARE(o.focus, QStringLiteral("sh"));
            QCOMPARE(ed.e.colourText(), QString());
        }
        // Changing the kind discards what was entered, without a question.
        QVERIFY(ed.e.leaveColour(QStringLiteral("A12")).ok);
        QCOMPARE(ed.e.sheet().stage(1).size(), 2);
        // The blank is trimmed before comparing, so this equals the colour already loaded. A
        // second load could discard what was entered since the first.
        QVERIFY(ed.e.leaveColour(QStringLiteral(" A12")).ok); // unchanged: nothing reloads
        QCOMPARE(ed.e.sheet().stage(1).size(), 2);
        ed.e.chooseKind(1);
        QVERIFY(ed.e.sheet().stage(1).isEmpty());
        QCOMPARE(ed.e.colourText(), QString());
        // Customer and composition from the choosers, found in the database.
        ed.e.chooseKind(2);
        ed.e.leaveColour(QStringLiteral("0000"));
        run(d.db(), QStringLiteral("INSERT INTO blcfb (blcf) VALUES ('TC')"));
        // Taking a customer by key works for K9 as well, although it is marked deleted.
        QVERIFY(ed.e.takeCustomer(key(d.db(), QStringLiteral("SELECT khid FROM khxxb WHERE khbh = 'K9'"))).ok);
        QCOMPARE(ed.e.field("khmc"), u8("旧客户"));
        QVERIFY(ed.e.takeComposition(key(d.db(), QStringLiteral("SELECT blid FROM blcfb"))).ok);
        QCOMPARE(ed.e.field("blcf"), QStringLiteral("TC"));
        // A key without a row clears both name and khid; keeping the old pair would leave the
        // sheet with a customer that was not chosen.
        ed.e.takeCustomer(424242);
        QCOMPARE(ed.e.field("khmc"), QString());
        QCOMPARE(ed.e.field("khid").toInt(), 0);
    }

    void modelLookup_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer"); // the chooser's pick, by model; 0 none
        QTest::addColumn<QString>("filter"); // what the chooser got; "-" when it did not open
        QTest::addColumn<QString>("model");  // the line's model afterwards
        struct Case {
            const char *name, *typed;
            int answer;
            const char *filter, *model;
        };
        // Filter "-" means the chooser stayed closed, "" that it opened on the unfiltered list
        // because nothing matched. "02b" matches number and model joined, 02 and B2, whatever the
        // case. JL exists but is an auxiliary, so it counts as no match.
        const Case cases[] = {
            {"unchanged", "R1", 0, "-", "R1"},
            {"emptied", " ", 0, "-", ""},
            {"one by name", "深", 0, "-", "B3"},
            {"one by number, lower case", "02b", 0, "-", "B2"},
            {"several", "b", 3, "b", "B3"},
            {"several, none chosen", "b", 0, "b", ""},
            {"none", "QQ", 2, "", "B2"},
            {"auxiliary is no dye", "JL", 0, "", ""},
        };
        for (const auto &[name, engine] : engines())
            for (const Case &c : cases)
                QTest::addRow("%s %s", name, c.name) << int(engine) << QString::fromUtf8(c.typed) << c.answer
                                                     << QString::fromLatin1(c.filter) << QString::fromLatin1(c.model);
    }
    void modelLookup()
    {
        RV_COMPANY(d);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, filter);
        QFETCH(QString, model);
        seed(d.db());
        Editor ed(d);
        ed.dyeAnswer = answer ? clidOf(d.db(), answer == 3 ? "B3" : "B2") : 0;
        ed.e.open(0);
        // Brings in a sheet with a single dye line, R1 with base amount 0.5, on which each row
        // types its text.
        QVERIFY(ed.e.leaveParent(QStringLiteral("0012")).ok);
        ed.e.leaveModel(0, QStringLiteral("R1"), typed);
        const SheetLine &l = ed.e.sheet().stage(1).at(0);
        QCOMPARE(ed.filters, filter == QLatin1String("-") ? QStringList() : QStringList{filter});
        QCOMPARE(l.clbh, model);
        // A changed model resets the factor to 1 and takes the key of the new dye, or 0 when the
        // model ends up empty.
        if (model != QLatin1String("R1")) {
            QCOMPARE(l.zk, QStringLiteral("1"));
            QCOMPARE(l.clid, model.isEmpty() ? qint64(0) : clidOf(d.db(), qPrintable(model)));
        }
        // Changing to another dye keeps the base amount, while losing the model clears it as well.
        QCOMPARE(l.jbyl, model.isEmpty() ? QString() : QStringLiteral("0.5")); // base amount stays
    }

    void chooseModel_data() { test::addEngineColumn(); }
    void chooseModel()
    {
        RV_COMPANY(d);
        seed(d.db());
        Editor ed(d);
        ed.e.open(0);
        ed.e.chooseKind(2);
        ed.e.leaveColour(QStringLiteral("0000"));
        ed.dyeAnswer = clidOf(d.db(), "B2");
        ed.e.chooseModel(0);
        QCOMPARE(ed.filters, QStringList{QString()});
        // The colour 0000 began with one empty line. Filling the last line adds a new empty one,
        // so there is always a place for the next dye.
        QCOMPARE(ed.e.sheet().stage(1).size(), 2); // an empty line follows
        QCOMPARE(ed.e.sheet().stage(1).at(0).clbh, QStringLiteral("B2"));
        ed.dyeAnswer = 0;
        // Closing the chooser here keeps the model. That differs from leaveModel(), where several
        // matches and no pick leave the line empty.
        ed.e.chooseModel(0);
        QCOMPARE(ed.e.sheet().stage(1).at(0).clbh, QStringLiteral("B2"));
        // The result is a row that still exists: 0 while one line is left, -1 once the list is
        // empty.
        QCOMPARE(ed.e.removeLine(1), 0);
        QCOMPARE(ed.e.removeLine(0), -1);
    }

    void auxiliaryRecompute_data() { test::addEngineColumn(); }
    void auxiliaryRecompute()
    {
        RV_COMPANY(d);
        seed(d.db());
        Editor ed(d);
        ed.e.open(0);
        ed.e.chooseKind(3);
        QCOMPARE(ed.e.headerTitle(), u8("新增辅助工艺单"));
        // The window caption is the same as for a new dosing sheet; the title in the header is
        // what tells the kinds apart.
        QCOMPARE(ed.e.windowCaption(), u8(" 新增加料单"));
        QCOMPARE(ed.e.field("yswd"), QString());
        ed.e.leaveWeight(QStringLiteral("10"));
        ed.e.choosePreset(2, u8("常规"));
        QCOMPARE(ed.e.sheet().stage(2).at(0).scyl, QString()); // no quantity on an auxiliary sheet
        QVERIFY(ed.e.stageMarked(2));
        // Leaving a cell does compute its own line, even on an auxiliary sheet: 1.5 x 2 x 10 =
        // 30.00.
        ed.e.leaveCell(2, Cell::Factor, 0, QStringLiteral("2"));
        QCOMPARE(ed.e.sheet().stage(2).at(0).scyl, QStringLiteral("30.00"));
        // An empty preset name takes the stage's lines away, and its mark goes with them.
        ed.e.choosePreset(2, QString());
        QVERIFY(ed.e.sheet().stage(2).isEmpty());
        QVERIFY(!ed.e.stageMarked(2));
    }
};

QTEST_MAIN(FollowUpTest)
#include "tst_followup.moc"
