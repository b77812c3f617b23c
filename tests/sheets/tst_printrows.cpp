// Print rows of a sheet: section order, material rows, conditions, the
// two-step divider, lines without quantity, the two-column fill, group marks,
// the print table and the layout gyd over a saved sheet.
#include "report/report.h"
#include "sheets/printrows.h"
#include "sheets/sheetmodel.h"
#include "sheettest.h"

#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace rv;
using namespace rv::sheets;
using namespace sheettest;

// Lets a QVariant carry PrintRows, as the rows column of render_data() requires. The macro belongs
// at global scope, hence the qualified name.
Q_DECLARE_METATYPE(rv::sheets::PrintRows)

namespace {

QString sp(int n) { return QString(n, u' '); }
QString u8(const char *s) { return QString::fromUtf8(s); }
// A zero amount is 20 columns wide, while the other amounts are right-aligned in 9, so rows
// showing 0 are longer than their neighbours.
const QString Z = sp(19) + u'0'; // the number text of 0

// Builds one sheet line as a map. gylb selects the section. With cllb 0 the row ends in two
// blanks; otherwise a blank and the trimmed unit dw follow the amount. scyl is text, and an empty
// one counts as 0.
QVariantMap L(int gylb, const char *name, const char *model, const char *scyl, int cllb = 0, const char *dw = "")
{
    return {{"gylb", gylb}, {"clmc", u8(name)}, {"clbh", u8(model)}, {"scyl", u8(scyl)}, {"cllb", cllb}, {"dw", u8(dw)}};
}

// Builds a header numbered D1 with both order switches off. The pairs go in afterwards, so a pair
// with the same key replaces the default.
QVariantMap H(std::initializer_list<std::pair<const char *, const char *>> f)
{
    QVariantMap h{{"dh", QStringLiteral("D1")}, {"pfprt", 0}, {"zhprt", 0}};
    for (const auto &[k, v] : f)
        h.insert(QString::fromLatin1(k), u8(v));
    return h;
}

// An expected row. The dh default matches the one in H(); line is the group mark that markGroups()
// sets.
PrintRow R(const QString &text, int gylb, int line = 0, const QString &dh = QStringLiteral("D1"))
{
    return {text, dh, gylb, line};
}

// The condition row: eight blanks, the label, then temperature and time as in 98°×30'.
QString cond(const char *t) { return sp(8) + u8("工艺条件：") + u8(t); }
QString stars() { return QString(36, u'*') + u'-'; }

// Compares the shared rows first and the counts last, so a missing or extra row is reported as the
// first row that differs, with its text, and not merely as a wrong size. A failed check returns
// from this helper only; the calling test goes on.
void compareRows(const PrintRows &got, const PrintRows &want)
{
    for (qsizetype i = 0; i < qMin(got.size(), want.size()); ++i) {
        const QString where = QStringLiteral("row %1: [%2] %3 %4 %5").arg(i).arg(got[i].text, got[i].dh).arg(got[i].gylb).arg(got[i].line);
        QVERIFY2(got[i] == want[i], qPrintable(where + QStringLiteral(" want [") + want[i].text + u']'
                                                + QString::number(want[i].gylb) + u' ' + QString::number(want[i].line)));
    }
    QCOMPARE(got.size(), want.size());
}

} // namespace

// Most of the work is in render(), which feeds header, lines and options to renderRows() and
// compares whole rows, blanks included, because the layout depends on fixed columns. Section
// order, group marks and the print table are also tested alone, and savedSheet() takes one sheet
// from the database through all of these steps to a PDF.
class PrintRowsTest : public QObject {
    Q_OBJECT
private slots:
    void order_data()
    {
        QTest::addColumn<int>("pfprt");
        QTest::addColumn<int>("zhprt");
        QTest::addColumn<QList<int>>("order");
        // The base order puts the stages 2 to 7 before the dyeing block 1, 9, 8, 10. zhprt 1 moves
        // section 6 to the very end, and pfprt 1 moves the whole dyeing block to the front. With
        // both set, the block leads and 6 still comes last.
        QTest::newRow("process") << 0 << 0 << QList<int>{2, 3, 4, 5, 6, 7, 1, 9, 8, 10};
        QTest::newRow("neutral last") << 0 << 1 << QList<int>{2, 3, 4, 5, 7, 1, 9, 8, 10, 6};
        QTest::newRow("dye first") << 1 << 0 << QList<int>{1, 9, 8, 10, 2, 3, 4, 5, 6, 7};
        QTest::newRow("dye first, neutral last") << 1 << 1 << QList<int>{1, 9, 8, 10, 2, 3, 4, 5, 7, 6};
    }
    void order()
    {
        QFETCH(int, pfprt);
        QFETCH(int, zhprt);
        QFETCH(QList<int>, order);
        QCOMPARE(sectionOrder({{"pfprt", pfprt}, {"zhprt", zhprt}}), order);
    }

    void render_data()
    {
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<QVariantList>("lines");
        QTest::addColumn<int>("op9");
        QTest::addColumn<int>("cxts");
        QTest::addColumn<PrintRows>("rows");

        // ypwd and ypsj are filled in although no line belongs to their stage, so they must leave
        // no row. The blanks around 45 must be trimmed.
        const QVariantMap process = H({{"zlwd", "98"}, {"zlsj", "30"}, {"ypwd", "100"}, {"ypsj", "40"},
                                       {"zhwd", " 45 "}, {"zhsj", "10"}, {"yswd", "60"}, {"yssj", "45"}});
        // The dye lines come first here but print after sections 2 and 6: the rows follow the
        // section order, and only within a section the order of the lines. The unit is trimmed
        // too, but keeps its case, as in kg.
        const QVariantList processLines = {
            L(1, "活性红", "R-3BS", "1.5"),        L(1, "活性黄", "Y-3RS", "0.25"), L(1, "分散黑", "BK-ECO", "1350"),
            L(2, "精炼剂", "", "2.4", 1, "Kg"),    L(2, "纯碱", "", "6", 1, " Kg "), L(6, "冰醋酸", "", "1.5", 1, "Kg"),
            L(8, "元明粉", "", "180", 1, "kg"),    L(9, "匀染剂", "", "3", 1, "Kg")};
        // A material row is two blanks, the name filled to 16 columns with a Chinese character
        // counting as two, the model right-aligned in 8 and the amount in 9. 活性红 takes 6 columns,
        // so 10 blanks follow. 分散黑 is marked because its first two characters differ from those of
        // the row above; the row of asterisks before section 9 is marked as well.
        QTest::newRow("process sheet, every stage") << process << processLines << 0 << 1 << PrintRows{
            R(u8("*** 煮练 ***"), 2),
            R(u8("  精炼剂") + sp(10) + sp(8) + sp(6) + "2.4 Kg", 2),
            R(u8("  纯碱") + sp(12) + sp(8) + sp(8) + "6 Kg", 2),
            R(cond("98°×30'"), 2),
            R(u8("*** 中和 ***"), 6),
            R(u8("  冰醋酸") + sp(10) + sp(8) + sp(6) + "1.5 Kg", 6),
            R(cond("45°×10'"), 6),
            R(u8("*** 染色配方 ***"), 1),
            R(u8("  活性红") + sp(10) + "   R-3BS" + sp(6) + "1.5  ", 1),
            R(u8("  活性黄") + sp(10) + "   Y-3RS" + sp(5) + "0.25  ", 1),
            R(u8("  分散黑") + sp(10) + "  BK-ECO" + sp(5) + "1350  ", 1, 1),
            R(stars(), 9, 1),
            R(u8("  匀染剂") + sp(10) + sp(8) + sp(8) + "3 Kg", 9),
            R(u8("*** 其它材料 ***"), 8),
            R(u8("  元明粉") + sp(10) + sp(8) + sp(6) + "180 kg", 8),
            R(cond("60°×45'"), 10)};

        QVariantMap dyeFirst = process;
        dyeFirst.insert("pfprt", 1);
        dyeFirst.insert("zhprt", 1);
        // The dyeing condition is section 10 and moves with the dye block, so it prints before
        // stage 2 here.
        QTest::newRow("dye first, neutral last")
            << dyeFirst << QVariantList{L(1, "活性红", "R", "1"), L(2, "纯碱", "", "6", 1, "Kg"), L(6, "冰醋酸", "", "1.5", 1, "Kg")}
            << 0 << 1 << PrintRows{
            R(u8("*** 染色配方 ***"), 1),
            R(u8("  活性红") + sp(10) + sp(7) + "R" + sp(8) + "1  ", 1),
            R(cond("60°×45'"), 10),
            R(u8("*** 煮练 ***"), 2),
            R(u8("  纯碱") + sp(12) + sp(8) + sp(8) + "6 Kg", 2),
            R(cond("98°×30'"), 2),
            R(u8("*** 中和 ***"), 6),
            R(u8("  冰醋酸") + sp(10) + sp(8) + sp(6) + "1.5 Kg", 6),
            R(cond("45°×10'"), 6)};

        // Amounts 0 keep title and condition; an empty temperature still gives the row;
        // stage 2's condition without lines and an empty dyeing condition give none.
        QTest::newRow("stage of zero amounts, op9 0")
            << H({{"zlwd", "98"}, {"zlsj", "30"}, {"zbsj", "30"}}) << QVariantList{L(4, "增白剂", "", "0", 1, "Kg"), L(4, "荧光剂", "", "", 1, "Kg")}
            << 0 << 1 << PrintRows{R(u8("*** 增白 ***"), 4), R(cond("°×30'"), 4)};
        // zeroLines brings the line back with its 0 in the wide form; title and condition are the
        // same as without it.
        QTest::newRow("stage of zero amounts, op9 1")
            << H({{"zbsj", "30"}}) << QVariantList{L(4, "增白剂", "", "0", 1, "Kg")}
            << 1 << 1 << PrintRows{R(u8("*** 增白 ***"), 4), R(u8("  增白剂") + sp(10) + sp(8) + Z + " Kg", 4), R(cond("°×30'"), 4)};
        // The dyeing condition depends on the header alone, unlike a stage's condition, which
        // needs lines in its stage. An empty temperature leaves just the degree sign.
        QTest::newRow("dyeing condition without dye lines")
            << H({{"yssj", "45"}}) << QVariantList{} << 0 << 1 << PrintRows{R(cond("°×45'"), 10)};

        // The line with model * divides the two dyeing steps. yswd2 and yssj2 belong to the step
        // above the divider, yswd and yssj to the end of the dyeing.
        const QVariantMap twoStep = H({{"yswd", "60"}, {"yssj", "45"}, {"yswd2", "80"}, {"yssj2", "30"}});
        const QVariantList twoStepLines = {L(1, "活性红", "R-3BS", "1.5"), L(1, "", "*", ""), L(1, "活性蓝", "B-BRF", "0.8"),
                                           L(1, "-", "-", "")};
        // The divider has no amount, so with op9 0 it is dropped like other zero lines, and the
        // first step's condition goes with it.
        QTest::newRow("two steps, op9 0") << twoStep << twoStepLines << 0 << 1 << PrintRows{
            R(u8("*** 染色配方 ***"), 1),
            R(u8("  活性红") + sp(10) + "   R-3BS" + sp(6) + "1.5  ", 1),
            R(u8("  活性蓝") + sp(10) + "   B-BRF" + sp(6) + "0.8  ", 1),
            R(cond("60°×45'"), 10)};
        // With op9 1 the divider prints, and the first step's condition, 80°×30', comes just
        // before it in section 1. The line with model - is an ordinary zero line and brings no
        // condition. 活性蓝 is marked because the divider row above it begins differently.
        QTest::newRow("two steps, op9 1") << twoStep << twoStepLines << 1 << 1 << PrintRows{
            R(u8("*** 染色配方 ***"), 1),
            R(u8("  活性红") + sp(10) + "   R-3BS" + sp(6) + "1.5  ", 1),
            R(cond("80°×30'"), 1),
            R(sp(2) + sp(16) + sp(7) + "*" + Z + "  ", 1),
            R(u8("  活性蓝") + sp(10) + "   B-BRF" + sp(6) + "0.8  ", 1, 1),
            R(u8("  -") + sp(15) + sp(7) + "-" + Z + "  ", 1, 1),
            R(cond("60°×45'"), 10)};
        // A blank yswd2 suppresses the first step's condition even though yssj2 still holds 30.
        // The divider then follows a dye row directly and so gets the mark it lacks after a
        // condition.
        QVariantMap noFirstStep = twoStep;
        noFirstStep.insert("yswd2", QStringLiteral("  "));
        QTest::newRow("two steps, op9 1, no first-step temperature") << noFirstStep << twoStepLines.mid(0, 2) << 1 << 1 << PrintRows{
            R(u8("*** 染色配方 ***"), 1),
            R(u8("  活性红") + sp(10) + "   R-3BS" + sp(6) + "1.5  ", 1),
            R(sp(2) + sp(16) + sp(7) + "*" + Z + "  ", 1, 1),
            R(cond("60°×45'"), 10)};

        const QVariantList amounts = {L(1, "活性红", "R", "12.34"), L(1, "活性红", "R", "12.0"), L(1, "活性红", "R", "0.04"),
                                      L(1, "活性红", "R", "1.25"), L(2, "纯碱", "", "2.45", 1, "Kg")};
        const QString red = u8("  活性红") + sp(10) + sp(7) + "R";
        // cxts 0 rounds to one decimal, with halves going up: 12.34 gives 12.3, 1.25 gives 1.3,
        // and 12.0 loses its decimal. 0.04 rounds to 0 but its row stays even with op9 0, since
        // dropping looks at the amount before rounding.
        QTest::newRow("cxts 0") << H({}) << amounts << 0 << 0 << PrintRows{
            R(u8("*** 煮练 ***"), 2), R(u8("  纯碱") + sp(12) + sp(8) + sp(6) + "2.5 Kg", 2),
            R(u8("*** 染色配方 ***"), 1), R(red + sp(5) + "12.3  ", 1), R(red + sp(7) + "12  ", 1), R(red + Z + "  ", 1),
            R(red + sp(6) + "1.3  ", 1)};
        // cxts 1 keeps the second decimal, so 0.04 and 1.25 print as entered; 12.0 still prints as
        // 12.
        QTest::newRow("cxts 1") << H({}) << amounts << 0 << 1 << PrintRows{
            R(u8("*** 煮练 ***"), 2), R(u8("  纯碱") + sp(12) + sp(8) + sp(5) + "2.45 Kg", 2),
            R(u8("*** 染色配方 ***"), 1), R(red + sp(4) + "12.34  ", 1), R(red + sp(7) + "12  ", 1), R(red + sp(5) + "0.04  ", 1),
            R(red + sp(5) + "1.25  ", 1)};

        // Names cut or filled to 16 columns; a long model pushes the amount.
        QTest::newRow("widths") << H({}) << QVariantList{L(1, "活性艳红特深色号八号", "REACTIVE-RED", "2"), L(8, "ABCDEFGHIJKLMNOPQ", "", "1", 1, "")}
            << 0 << 1 << PrintRows{
            R(u8("*** 染色配方 ***"), 1),
            R(u8("  活性艳红特深色号") + "REACTIVE-RED" + sp(8) + "2  ", 1),
            R(u8("*** 其它材料 ***"), 8),
            R("  ABCDEFGHIJKLMNOP" + sp(8) + sp(8) + "1 ", 8)};
        // A and seven characters fill 15 columns. The next character would need columns 16 and 17,
        // so it is left out whole and a blank fills column 16.
        QTest::newRow("straddling character") << H({}) << QVariantList{L(1, "A活性艳红特深色号", "R", "2")} << 0 << 1 << PrintRows{
            R(u8("*** 染色配方 ***"), 1), R(u8("  A活性艳红特深色 ") + sp(7) + "R" + sp(8) + "2  ", 1)};
    }
    void render()
    {
        QFETCH(QVariantMap, header);
        QFETCH(QVariantList, lines);
        QFETCH(int, op9);
        QFETCH(int, cxts);
        QFETCH(PrintRows, rows);
        QList<QVariantMap> ls;
        for (const QVariant &l : lines)
            ls.append(l.toMap());
        PrintOptions o;
        o.zeroLines = op9 == 1;
        o.cxts = cxts;
        compareRows(renderRows(header, ls, o), rows);
    }

    void twoColumns_data()
    {
        QTest::addColumn<int>("op7");
        QTest::addColumn<bool>("others");
        QTest::addColumn<int>("fill");
        // Twelve rows come before the other materials, so 30 - 12 = 18 fillers bring the second
        // column to row index 30.
        QTest::newRow("fill to 30") << 30 << true << 18;
        QTest::newRow("already past op7") << 5 << true << 0;
        QTest::newRow("no other materials") << 30 << false << 0;
    }
    void twoColumns()
    {
        QFETCH(int, op7);
        QFETCH(bool, others);
        QFETCH(int, fill);
        // Stage 2 makes 12 rows: title, ten lines, condition.
        QList<QVariantMap> lines;
        // Keep this list at twelve rows if it is edited, because the fill counts in the data
        // function are worked out from it.
        PrintRows want{R(u8("*** 煮练 ***"), 2)};
        for (int i = 0; i < 10; ++i) {
            lines.append(L(2, "纯碱", "", "6", 1, "Kg"));
            want.append(R(u8("  纯碱") + sp(12) + sp(8) + sp(8) + "6 Kg", 2));
        }
        want.append(R(cond("98°×30'"), 2));
        if (others) {
            lines.append(L(8, "元明粉", "", "180", 1, "Kg"));
            // Fillers are dots in section 1 with an empty dh, unlike rows that come from the
            // sheet.
            for (int i = 0; i < fill; ++i)
                want.append(R(QStringLiteral("."), 1, 0, QString()));
            // This dot opens the second column and appears even when no filler was needed. The
            // title after it reads 辅助材料, where the single-column layout has 其它材料.
            want.append(R(QStringLiteral("."), 8));
            want.append(R(u8("*** 辅助材料 ***"), 8));
            want.append(R(u8("  元明粉") + sp(10) + sp(8) + sp(6) + "180 Kg", 8));
        }
        PrintOptions o;
        o.twoColumns = true;
        o.columnRows = op7;
        o.cxts = 1;
        const PrintRows got = renderRows(H({{"zlwd", "98"}, {"zlsj", "30"}}), lines, o);
        compareRows(got, want);
        // With fillers present, the row at index columnRows must be the dot that opens the second
        // column.
        if (fill)
            QCOMPARE(got.at(op7).text, QStringLiteral("."));
    }

    void marks_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("marks");
        // 分散黑 follows 活性红 at index 1 and would count as a new group, but marking starts at the
        // third row.
        QTest::newRow("first two rows never") << QStringList{u8("活性红 1"), u8("分散黑 2"), u8("分散黑 3")} << QList<int>{0, 0, 0};
        QTest::newRow("new pair of characters") << QStringList{u8("*** 染色配方 ***"), u8("活性红 1"), u8("活性黄 2"), u8("分散黑 3")}
                                                << QList<int>{0, 0, 0, 1};
        // The row after a title or a condition opens its own block, so it gets no mark even though
        // its first characters are new.
        QTest::newRow("after title or condition") << QStringList{u8("活性红"), u8("*** 煮练 ***"), u8("纯碱 1"), cond("1°×2'"), u8("双氧水 3")}
                                                  << QList<int>{0, 0, 0, 0, 0};
        // A row ending in Kg is not marked, whatever its case. The last row ends in g and is, so
        // the exemption looks at the row itself and not at the one above.
        QTest::newRow("unit Kg in any case") << QStringList{u8("活性红"), u8("活性红"), u8("纯碱 6 Kg"), u8("烧碱 2 kG"), u8("元明粉 3 g")}
                                             << QList<int>{0, 0, 0, 0, 1};
        // A row of asterisks is marked although it resembles a title, and it does not shield the
        // row after it as a title would.
        QTest::newRow("row of asterisks") << QStringList{u8("活性红"), u8("活性红"), stars(), u8("匀染剂 3 L")} << QList<int>{0, 0, 1, 1};
        // The texts are compared without leading blanks, so different indents do not start a new
        // group.
        QTest::newRow("blanks around") << QStringList{u8("活性红"), u8("  活性红  "), u8("   活性黄 1")} << QList<int>{0, 0, 0};
    }
    void marks()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, marks);
        PrintRows rows;
        // The rows start with mark 0, and markGroups() sets the marks in place.
        for (const QString &t : texts)
            rows.append(R(t, 1));
        markGroups(rows);
        QList<int> got;
        for (const PrintRow &r : rows)
            got.append(r.line);
        QCOMPARE(got, marks);
    }

    void printTableHeld()
    {
        QTemporaryDir dir;
        LocalStore local;
        QString err;
        QVERIFY2(local.open(dir.path(), true, &err) && local.ensureTables(&err), qPrintable(err));
        QLockFile other(QDir(dir.path()).filePath(QStringLiteral("gydprt_print.lock")));
        // Stands in for another running program that holds the print table's lock. tryLock(0)
        // returns at once and does not wait.
        QVERIFY(other.tryLock(0));
        const PrintRows rows{R(u8("*** 煮练 ***"), 2), R(QStringLiteral("  "), 2), R(cond("1°×2'"), 2)};
        const Outcome refused = writePrintTable(local, rows);
        QVERIFY(!refused.ok);
        QCOMPARE(refused.text, u8("打开文件失败！\n\n请关闭其它打开的Ravelyn！"));
        other.unlock();
        QVERIFY(writePrintTable(local, rows).ok);
        QVERIFY(writePrintTable(local, rows).ok); // replaces, still held by this run
        // A second lock object shows that writePrintTable() keeps the lock after it returns. It
        // stays held until releasePrintTable(), so the rows cannot be replaced between writing and
        // printing.
        QLockFile again(QDir(dir.path()).filePath(QStringLiteral("gydprt_print.lock")));
        QVERIFY(!again.tryLock(0));
        report::ResultSet back;
        QVERIFY2(readPrintTable(local, &back, &err), qPrintable(err));
        // Three rows went in, twice. Two come back: the second write replaced the first, and the
        // row of blanks is not among them.
        QCOMPARE(back.rowCount(), 2);
        QCOMPARE(back.value(1, "text").toString(), cond("1°×2'"));
        releasePrintTable(local);
        QVERIFY(again.tryLock(0));
    }

    // A print table that cannot be written for want of space or of write
    // access says so and names the file; the rows it held stay.
    void printTableNotWritable_data()
    {
        QTest::addColumn<QString>("pragma");
        QTest::addColumn<QString>("reason");
        // %1 receives the current page count, so the database file may not grow at all.
        QTest::newRow("disk full") << "PRAGMA max_page_count = %1" << u8("磁盘已满，打印表不能写入：");
        QTest::newRow("read-only") << "PRAGMA query_only = 1" << u8("打印表的文件是只读的，不能写入：");
    }
    void printTableNotWritable()
    {
        QFETCH(QString, pragma);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        LocalStore local;
        QString err;
        QVERIFY2(local.open(dir.path(), true, &err) && local.ensureTables(&err), qPrintable(err));
        const PrintRows kept{R(u8("*** 煮练 ***"), 2)};
        // This row is the earlier content that must survive the refused write.
        QVERIFY(writePrintTable(local, kept).ok);
        QVariantMap row;
        QVERIFY(sql::firstRow(local.db(), QStringLiteral("PRAGMA page_count"), {}, &row));
        QVERIFY(sql::run(local.db(), pragma.arg(row.value(QStringLiteral("page_count")).toInt())));
        PrintRows many;
        // 400 rows of 200 characters are 80,000 characters, meant to need more pages than the
        // limit leaves.
        for (int i = 0; i < 400; ++i)
            many.append(R(QString(200, QLatin1Char('x')), 2));
        const Outcome refused = writePrintTable(local, many);
        QVERIFY(!refused.ok);
        const QString &message = refused.text;
        QVERIFY2(message.startsWith(u8("打开文件失败！\n\n") + reason), qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(local.filePath())), qPrintable(message));
        report::ResultSet back;
        // In the read-only case reading back may fail as well, which is accepted, and the row
        // count is checked only for the full disk. There a count of 1 shows that the old row was
        // not lost to a half-done replacement.
        QVERIFY(readPrintTable(local, &back, &err) || pragma.contains(QStringLiteral("query_only")));
        if (!pragma.contains(QStringLiteral("query_only")))
            QCOMPARE(back.rowCount(), 1);
        releasePrintTable(local);
    }

    void savedSheet_data()
    {
        QTest::addColumn<int>("engine");
        for (const auto &[name, kind] : engines())
            QTest::newRow(name) << int(kind);
    }
    void savedSheet()
    {
        RV_COMPANY(d);
        QSqlDatabase db = d.db();
        run(db, QStringLiteral("INSERT INTO khxxb (khbh, khmc) VALUES ('K1', :m)"), {{"m", u8("客户甲")}});
        run(db, QStringLiteral("INSERT INTO pfxxb (sh, khid, blcf, cpys) VALUES ('A12', "
                               "(SELECT khid FROM khxxb WHERE khbh = 'K1'), 'TC', :c)"), {{"c", u8("大红")}});
        // The third material exists only so that a line can refer to it; it is deleted once the
        // sheet is saved.
        for (const auto &[bh, mc, lb] : {std::tuple{"R-3BS", "活性红", 0}, std::tuple{"", "纯碱", 1}, std::tuple{"GONE", "旧染料", 0}})
            run(db, QStringLiteral("INSERT INTO clxxb (cllb, bh, mc, dw) VALUES (:lb, :bh, :mc, 'Kg')"),
                {{"lb", lb}, {"bh", u8(bh)}, {"mc", u8(mc)}});
        // The ids are assigned by the database, so they are looked up by name.
        const auto clid = [&](const char *mc) {
            return text(db, QStringLiteral("SELECT clid FROM clxxb WHERE mc = :mc"), {{"mc", u8(mc)}}).toLongLong();
        };
        QVariantMap h = blankHeader();
        h.insert("dh", QStringLiteral("2024051800137"));
        // The header gets only ids and sh. The customer name and colour checked later must
        // therefore come from khxxb and pfxxb.
        h.insert("pfid", text(db, QStringLiteral("SELECT pfid FROM pfxxb WHERE sh = 'A12'")).toLongLong());
        h.insert("khid", text(db, QStringLiteral("SELECT khid FROM khxxb WHERE khbh = 'K1'")).toLongLong());
        h.insert("sh", QStringLiteral("A12"));
        h.insert("zl", QStringLiteral("300"));
        h.insert("zlwd", QStringLiteral("98"));
        h.insert("zlsj", QStringLiteral("30"));
        h.insert("yswd", QStringLiteral("60"));
        h.insert("yssj", QStringLiteral("45"));
        h.insert("cyhid", 1);
        qint64 key = 0;
        {
            // Header and lines are saved in one transaction. The header must go first, because
            // insertHeader() fills key and add() files its lines under it.
            SheetTransaction t(db, d.dialect());
            QVERIFY(t.begin());
            QString err;
            QVERIFY2(insertHeader(db, d.dialect(), h, processInsertColumns(), &key, &err), qPrintable(err));
            const auto add = [&](const char *mc, const char *bh, const char *scyl, int gylb) {
                SheetLine l;
                l.clid = clid(mc);
                l.clmc = u8(mc);
                l.clbh = u8(bh);
                l.dw = QStringLiteral("Kg");
                l.scyl = u8(scyl);
                return insertLine(db, key, l, gylb, &err);
            };
            QVERIFY(add("活性红", "R-3BS", "12.34", 1) && add("旧染料", "GONE", "5", 1) && add("纯碱", "", "6", 2));
            QVERIFY(t.commit());
        }
        // Must come after the save, since add() needs the material's id. Its line then has no
        // material left and must be missing from the rows, from gydmxb_putprt and from the PDF.
        run(db, QStringLiteral("DELETE FROM clxxb WHERE mc = :mc"), {{"mc", u8("旧染料")}});

        // The workstation's options: cxts 0, op9 0.
        QString err;
        // These settings decide the expected text: cxts 0 turns the saved 12.34 into 12.3.
        QVERIFY2(d.ws.local().updateSysconf({{"cxts", 0}}, &err), qPrintable(err));
        const QVariantMap opts{{"op6", 0}, {"op7", 40}, {"op9", 0}};
        // The local store may or may not hold a print settings row yet, so it is inserted or
        // updated accordingly.
        if (d.ws.local().prtsetRow().isEmpty())
            QVERIFY(d.ws.local().insertPrtset(opts, &err));
        else
            QVERIFY(d.ws.local().updatePrtset(opts, &err));

        SheetPrint p;
        QVERIFY2(p.putprt(0, key, &err), qPrintable(err));
        const QString dh = QStringLiteral("2024051800137");
        compareRows(p.rows, PrintRows{
            R(u8("*** 煮练 ***"), 2, 0, dh),
            R(u8("  纯碱") + sp(12) + sp(8) + sp(8) + "6 Kg", 2, 0, dh),
            R(cond("98°×30'"), 2, 0, dh),
            R(u8("*** 染色配方 ***"), 1, 0, dh),
            R(u8("  活性红") + sp(10) + "   R-3BS" + sp(5) + "12.3  ", 1, 0, dh),
            R(cond("60°×45'"), 10, 0, dh)});
        QCOMPARE(p.gydxxb_putprt.value("khmc").toString(), u8("客户甲"));
        QCOMPARE(p.gydxxb_putprt.value("cpys").toString(), u8("大红"));
        QCOMPARE(p.gydmxb_putprt.size(), 2);
        // cllb is not set on the saved line; the 1 comes from the material table.
        QCOMPARE(p.gydmxb_putprt.last().value("cllb").toInt(), 1);
        QVERIFY(!p.bgsxxb.isEmpty());

        report::ReportData data;
        // The report gets its rows through the local print table. All six must arrive, with their
        // text unchanged by the round trip.
        const Outcome prepared = preparePrint(p, d.ws.local(), &data);
        QVERIFY2(prepared.ok, qPrintable(prepared.text));
        QCOMPARE(data.rows.rowCount(), 6);
        QCOMPARE(data.rows.value(4, "text").toString(), p.rows.at(4).text);
        QCOMPARE(data.set("gydxxb_putprt")->value(0, "dh").toString(), dh);
        QVERIFY(data.set("bgsxxb")->columnIndex("gsmc") >= 0);

        const QString pdf = QDir(d.ws.workdir()).filePath(QStringLiteral("gyd.pdf"));
        QVERIFY2(report::exportReportPdf(QStringLiteral("gyd"), data, pdf, &err), qPrintable(err));
        // Setting this variable to a path keeps a copy of the PDF for viewing. QFile::copy() does
        // not overwrite, so an existing file stays as it is.
        if (!qEnvironmentVariableIsEmpty("RAVELYN_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("RAVELYN_KEEP_PDF"));
        QProcess pt;
        pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // The text check is optional: where pdftotext is not installed or fails, it is skipped and
        // the test can still pass.
        if (pt.waitForFinished(60000) && pt.exitCode() == 0) {
            // The face's glyphs come back as compatibility forms.
            const QString out = QString::fromUtf8(pt.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
            // The searched text is normalized like the output, because the form also changes
            // characters such as the full-width colon; normalizing one side only would miss the
            // match.
            const auto has = [&](const char *t) { return out.contains(u8(t).normalized(QString::NormalizationForm_KC)); };
            QVERIFY2(has("*** 染色配方 ***") && has("工艺条件：60°×45'") && out.contains(dh),
                     qPrintable(out));
            QVERIFY(!has("旧染料"));
        }

        // A sheet that cannot be read leaves nothing of the earlier one.
        QVERIFY(!p.putprt(0, key + 1000, &err));
        QVERIFY(p.rows.isEmpty());
        QVERIFY(p.gydxxb_putprt.isEmpty());
        QVERIFY(p.gydmxb_putprt.isEmpty());
        releasePrintTable(d.ws.local());
    }
};

// The full GUI application is needed here because the PDF export draws text with fonts.
QTEST_MAIN(PrintRowsTest)
#include "tst_printrows.moc"
