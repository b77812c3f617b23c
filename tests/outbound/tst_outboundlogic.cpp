// The arithmetic and rules of the outbound list and editor, without a database.
#include "outbound/outbound.h"
#include "outbound/outboundlist.h"
#include "outbound/outboundsheet.h"

#include <QTest>

using namespace rv;
using namespace rv::outbound;

namespace {

// Text that does not parse ends the whole test program through qFatal, so a mistyped number cannot
// pass as a default Decimal.
Decimal dec(const QString &t)
{
    Decimal d;
    if (!Decimal::tryParse(t, &d))
        qFatal("bad decimal %s", qPrintable(t));
    return d;
}

// kysl is the quantity left to ship and chsl the quantity this row ships. Each line gets the same
// gydid, which works here because the rows are addressed by index and never saved.
EditorLine line(const QString &kysl, const QString &chsl, const QString &ja)
{
    EditorLine l;
    l.gydid = 1;
    l.gydh = QStringLiteral("202612300001");
    l.cpmc = QStringLiteral("全棉汗布");
    l.kysl = dec(kysl);
    l.chsl = dec(chsl);
    l.ja = ja;
    return l;
}

} // namespace

// Qt Test runs a slot once per row added by the slot of the same name plus _data, so such a pair
// has to be renamed together.
class TestOutboundLogic : public QObject {
    Q_OBJECT
private slots:
    void stillToShip_data();
    void stillToShip();
    void closingCases_data();
    void closingCases();
    void buttons_data();
    void buttons();
    void grouped_data();
    void grouped();
    void quantityInput_data();
    void quantityInput();
    void closingRulePerRow();
    void checks_data();
    void checks();
};

void TestOutboundLogic::stillToShip_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QStringList>("shipped");
    QTest::addColumn<QString>("left");
    // 40 + 70 = 110 is more than the weight of 100, so the result stops at 0 instead of -10. The
    // row without a weight meets the same floor with 0 - 5.
    QTest::newRow("100 with 40 and 70 shipped") << "100" << QStringList{"40", "70"} << "0";
    QTest::newRow("nothing shipped") << "100" << QStringList{} << "100";
    // 100.3 - (0.1 + 0.2) has to be exactly 100. Binary floating point would sum the two shipments
    // to slightly more than 0.3.
    QTest::newRow("partly shipped, exact decimals") << "100.3" << QStringList{"0.1", "0.2"} << "100";
    QTest::newRow("shipped exactly") << "250.5" << QStringList{"250.5"} << "0";
    QTest::newRow("no weight") << "0" << QStringList{"5"} << "0";
}

void TestOutboundLogic::stillToShip()
{
    QFETCH(QString, weight);
    QFETCH(QStringList, shipped);
    QFETCH(QString, left);
    // Relies on a default Decimal being zero: with nothing shipped the loop adds nothing and the
    // full 100 has to remain.
    Decimal sum;
    for (const QString &s : shipped)
        sum += dec(s);
    QCOMPARE(outbound::stillToShip(dec(weight), sum).toString(), left);
}

void TestOutboundLogic::closingCases_data()
{
    QTest::addColumn<QString>("kysl");
    QTest::addColumn<QString>("ja");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("newState");
    QTest::addColumn<QString>("text");
    // The texts are compared character by character, line breaks included. This question has one
    // break before the 要变更为 line and three after it, while the questions with something left have
    // two and two.
    QTest::newRow("nothing left, open: close")
        << "0" << "未" << false << "已结案"
        << "准备将以下记录的结案状态从 '未' 变更为 '已结案:'\n工艺单号: 2612300001\n未出库数: 0.0\n目前状态: 未\n"
           "要变更为: 已结案\n\n\n确实要执行此操作吗？";
    QTest::newRow("nothing left, closed: refused")
        << "0" << "已结案" << true << ""
        << "工艺单号:2612300001\n\n此结案标记不能更改!\n原因:数量已全部出库,如果确认要改结案标记,请先删除相应的出库单!";
    // The quantity is shown with one decimal and rounds up on the half: 12.25 appears as 12.3.
    QTest::newRow("some left, closed: reopen")
        << "12.25" << "已结案" << false << "未"
        << "准备将以下记录的结案状态从 '已结案' 变更为 '未':\n工艺单号: 2612300001\n未出库数: 12.3\n目前状态: 已结案\n\n"
           "要变更为: 未\n\n确实要执行此操作吗？";
    QTest::newRow("some left, open: close")
        << "30" << "未" << false << "已结案"
        << "准备将以下记录的结案状态从 '未' 变更为 '已结案:'\n工艺单号: 2612300001\n未出库数: 30.0\n目前状态: 未\n\n"
           "要变更为: 已结案\n\n确实要执行此操作吗？";
    // An empty state counts as 未, both in the question and in the choice of the new state.
    QTest::newRow("some left, no state: close")
        << "30" << "" << false << "已结案"
        << "准备将以下记录的结案状态从 '未' 变更为 '已结案:'\n工艺单号: 2612300001\n未出库数: 30.0\n目前状态: 未\n\n"
           "要变更为: 已结案\n\n确实要执行此操作吗？";
}

void TestOutboundLogic::closingCases()
{
    QFETCH(QString, kysl);
    QFETCH(QString, ja);
    QFETCH(bool, refused);
    QFETCH(QString, newState);
    QFETCH(QString, text);
    ClosingChange c;
    // The number goes in with a space on each side and the expected texts have none, so
    // closingChange has to trim it.
    const Outcome allowed = closingChange(QStringLiteral(" 2612300001 "), dec(kysl), ja, &c);
    QCOMPARE(!allowed.ok, refused);
    QCOMPARE(c.newState, newState);
    QCOMPARE(refused ? allowed.text : c.question, text);
}

void TestOutboundLogic::buttons_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("enabled"); // make, closing, delete, print, tick column
    QTest::newRow("by sheet, open") << int(QueryMode::BySheet) << int(ClosingFilter::Open) << "生成出库单" << "11001";
    // Making a sheet and ticking rows are offered for the Open filter alone; with Closed or All
    // just the closing button stays enabled.
    QTest::newRow("by sheet, closed") << int(QueryMode::BySheet) << int(ClosingFilter::Closed) << "生成出库单" << "01000";
    QTest::newRow("by sheet, all") << int(QueryMode::BySheet) << int(ClosingFilter::All) << "生成出库单" << "01000";
    // The first button now changes an existing sheet, hence its other caption. Closing goes off
    // and the tick column is hidden.
    QTest::newRow("by outbound sheet") << int(QueryMode::ByOutbound) << int(ClosingFilter::Open) << "修改出库单" << "10110";
}

void TestOutboundLogic::buttons()
{
    QFETCH(int, mode);
    QFETCH(int, filter);
    QFETCH(QString, caption);
    QFETCH(QString, enabled);
    OutboundQuery q;
    q.mode = QueryMode(mode);
    q.filter = ClosingFilter(filter);
    const ListButtons b = buttonsAfter(q);
    QCOMPARE(b.makeCaption, caption);
    const QString got = QString::number(b.makeEnabled) + QString::number(b.closingEnabled)
                        + QString::number(b.deleteEnabled) + QString::number(b.printEnabled)
                        + QString::number(b.tickShown);
    QCOMPARE(got, enabled);
}

void TestOutboundLogic::grouped_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << "1234567.25" << 1 << "1,234,567.3";
    QTest::newRow("small") << "12.5" << 2 << "12.50";
    QTest::newRow("three digits") << "999" << 1 << "999.0";
    QTest::newRow("negative") << "-1234.5" << 1 << "-1,234.5";
    QTest::newRow("zero") << "0" << 2 << "0.00";
}

void TestOutboundLogic::grouped()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(groupedText(dec(value), decimals), text);
}

void TestOutboundLogic::quantityInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("value");
    QTest::newRow("whole") << "120" << true << "120";
    // Upper edge of the range: six digits before the point and one after. 1000000 has a seventh
    // digit and 1.25 a second decimal; both are refused, not cut or rounded.
    QTest::newRow("one decimal") << "999999.9" << true << "999999.9";
    // Text in the grouped form that groupedText produces is accepted as well.
    QTest::newRow("separators") << "1,200.5" << true << "1200.5";
    QTest::newRow("point only at the end") << "12." << true << "12";
    QTest::newRow("leading point") << ".5" << true << "0.5";
    QTest::newRow("two decimals") << "1.25" << false << "";
    QTest::newRow("seven digits") << "1000000" << false << "";
    QTest::newRow("negative") << "-5" << false << "";
    QTest::newRow("letters") << "12kg" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestOutboundLogic::quantityInput()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, value);
    Decimal d;
    QCOMPARE(OutboundSheet::parseQuantity(typed, &d), ok);
    if (ok)
        QCOMPARE(d.toString(), value);
}

void TestOutboundLogic::closingRulePerRow()
{
    OutboundSheet s = OutboundSheet::forNew({line("100", "100", "已结案"), line("50", "50", "已结案")},
                                            QDate(2026, 12, 30));
    // Each row ships what is left and starts locked.
    QVERIFY(s.locked(0));
    QVERIFY(s.locked(1));
    QVERIFY(!s.setClosing(0, QStringLiteral("未")));

    // Less than is left: the sheet stays open and only that row unlocks.
    s.setQuantity(0, dec("40"));
    QCOMPARE(s.line(0).ja, QStringLiteral("未"));
    QVERIFY(!s.locked(0));
    QVERIFY(s.locked(1));
    QVERIFY(s.setClosing(0, QStringLiteral("已结案")));
    QCOMPARE(s.line(0).ja, QStringLiteral("已结案"));
    // Row 0 is unlocked here, so this refusal comes from the unknown state text; the next one
    // comes from the lock on row 1.
    QVERIFY(!s.setClosing(0, QStringLiteral("maybe")));
    QVERIFY(!s.setClosing(1, QStringLiteral("未")));
    QCOMPARE(s.line(1).ja, QStringLiteral("已结案"));

    // Reaching it again closes and locks.
    s.setQuantity(0, dec("120"));
    // 120 is above the 100 left, and shipping more also counts as reaching it.
    QCOMPARE(s.line(0).ja, QStringLiteral("已结案"));
    QVERIFY(s.locked(0));
    QCOMPARE(s.numberText(), QStringLiteral("新单"));
}

void TestOutboundLogic::checks_data()
{
    QTest::addColumn<QString>("cpmc");
    QTest::addColumn<QString>("chsl");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("fine") << "全棉" << "10" << "";
    QTest::newRow("blank product") << "  " << "10" << "产品名称不能空!";
    QTest::newRow("nothing shipped") << "全棉" << "0" << "出库数量不能为 0 ";
    // Both rules are broken here; the product message has to win, since check() returns a single
    // text.
    QTest::newRow("product first") << "" << "0" << "产品名称不能空!";
}

void TestOutboundLogic::checks()
{
    QFETCH(QString, cpmc);
    QFETCH(QString, chsl);
    QFETCH(QString, refusal);
    // The faulty row goes second, behind a good one, so check() has to look past the first row to
    // find it.
    EditorLine bad = line("10", chsl, "已结案");
    bad.cpmc = cpmc;
    const OutboundSheet s = OutboundSheet::forNew({line("10", "10", "已结案"), bad}, QDate(2026, 12, 30));
    QCOMPARE(s.check(), refusal);
}

QTEST_GUILESS_MAIN(TestOutboundLogic)
#include "tst_outboundlogic.moc"
