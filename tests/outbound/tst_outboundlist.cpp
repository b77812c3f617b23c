// The outbound list's queries, ticks, closing states and deletion, on each engine.
#include "outbound/outboundlist.h"
#include "outboundtest.h"

#include <QTest>

using namespace rv;
using namespace rv::outbound;
using namespace outboundtest;

namespace {

// Sets no date range and no customer; a test adds those to the returned query.
OutboundQuery bySheet(ClosingFilter f = ClosingFilter::Open)
{
    OutboundQuery q;
    q.mode = QueryMode::BySheet;
    q.filter = f;
    return q;
}

// Switches the outbound date range off, so rows of any date come back until a test turns it on and
// sets both ends.
OutboundQuery byOutbound()
{
    OutboundQuery q;
    q.mode = QueryMode::ByOutbound;
    q.byOutboundDate = false;
    return q;
}

// Returns one field in the list's own row order, so a direct comparison checks the order too.
// Tests that do not care about order wrap it in sorted.
QStringList column(const OutboundList &l, const QString &field)
{
    QStringList out;
    for (const ListRow &r : l.rows())
        out << r.text(field);
    return out;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// Gives the first row with this sheet number, or -1. By outbound, one sheet can fill several rows,
// and this finds only the first.
int rowOf(const OutboundList &l, const QString &gydh)
{
    for (int i = 0; i < l.rowCount(); ++i)
        if (l.row(i).text(QStringLiteral("gydh")) == gydh)
            return i;
    return -1;
}

} // namespace

// Qt Test calls the _data slot before the test of the same name and runs the test once for each
// data row. A new test needs its own _data slot to get the engine column as well.
class TestOutboundList : public QObject {
    Q_OBJECT
private slots:
    void stillToShip_data() { test::addEngineColumn(); }
    void stillToShip();
    void closingFilters_data() { test::addEngineColumn(); }
    void closingFilters();
    void dateRanges_data() { test::addEngineColumn(); }
    void dateRanges();
    void customerTextIsLiteral_data() { test::addEngineColumn(); }
    void customerTextIsLiteral();
    void outboundRows_data() { test::addEngineColumn(); }
    void outboundRows();
    void tickedRows_data() { test::addEngineColumn(); }
    void tickedRows();
    void deletionReopensSheets_data() { test::addEngineColumn(); }
    void deletionReopensSheets();
};

// What is still to ship is the sheet's weight less the sum of its outbound rows, and it does not
// go below zero. A1 has 40 + 70 = 110 shipped of 100 and shows 0, not -10.
void TestOutboundList::stillToShip()
{
    RV_COMPANY(d);
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    const qint64 a = addSheet(d, QStringLiteral("A1"), k, QStringLiteral("100"), QStringLiteral("未"));
    addSheet(d, QStringLiteral("B1"), k, QStringLiteral("100"), QStringLiteral("未"));
    const qint64 c = addSheet(d, QStringLiteral("C1"), k, QStringLiteral("100.3kg"), QStringLiteral("未"));
    ship(d, QStringLiteral("CK1"), a, QStringLiteral("40"));
    ship(d, QStringLiteral("CK2"), a, QStringLiteral("70"));
    // In binary floating point 0.1 + 0.2 gives 0.30000000000000004. The expected "0.3" and 100.3 -
    // 0.3 = 100 hold only if the sums are decimal or rounded.
    ship(d, QStringLiteral("CK1"), c, QStringLiteral("0.1"));
    ship(d, QStringLiteral("CK2"), c, QStringLiteral("0.2"));

    OutboundList l;
    QVERIFY(l.run(bySheet()));
    QCOMPARE(l.countText(), QStringLiteral("共找到 3条记录!"));
    // gydh, shipped, still to ship
    const QList<std::tuple<QString, QString, QString>> cases = {
        {QStringLiteral("A1"), QStringLiteral("110"), QStringLiteral("0")},
        {QStringLiteral("B1"), QString(), QStringLiteral("100")},
        {QStringLiteral("C1"), QStringLiteral("0.3"), QStringLiteral("100")},
    };
    // B1 has no outbound row, so its shipped text is empty and not "0", while its whole weight is
    // still to ship.
    for (const auto &[gydh, shipped, left] : cases) {
        const int r = rowOf(l, gydh);
        QVERIFY2(r >= 0, qPrintable(gydh));
        QCOMPARE(l.row(r).text(QStringLiteral("ychsl")), shipped);
        QCOMPARE(l.row(r).kysl.toString(), left);
    }
    // The shown cell has two decimals although kysl itself prints as "100". Column 5 shows only
    // the number out of "100.3kg".
    QCOMPARE(l.data(l.index(rowOf(l, QStringLiteral("C1")), 6)).toString(), QStringLiteral("100.00"));
    QCOMPARE(l.data(l.index(rowOf(l, QStringLiteral("C1")), 5)).toString(), QStringLiteral("100.3"));
}

// A NULL ja counts as neither open nor closed, so that sheet appears only under All.
void TestOutboundList::closingFilters()
{
    RV_COMPANY(d);
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    addSheet(d, QStringLiteral("OPEN"), k, QStringLiteral("10"), QStringLiteral("未"));
    addSheet(d, QStringLiteral("SHUT"), k, QStringLiteral("10"), QStringLiteral("已结案"));
    addSheet(d, QStringLiteral("NULL"), k, QStringLiteral("10"), QVariant());
    // DOSE differs from OPEN only in its number and djlb, so its absence from all three results
    // comes from the kind and not from the closing state.
    addSheet(d, QStringLiteral("DOSE"), k, QStringLiteral("10"), QStringLiteral("未"), QDateTime::currentDateTime(), 1);
    const QList<std::pair<ClosingFilter, QStringList>> cases = {
        {ClosingFilter::Open, {QStringLiteral("OPEN")}},
        {ClosingFilter::Closed, {QStringLiteral("SHUT")}},
        {ClosingFilter::All, {QStringLiteral("NULL"), QStringLiteral("OPEN"), QStringLiteral("SHUT")}},
    };
    OutboundList l;
    // One list object serves all the filters, so each run must replace the rows of the one before.
    for (const auto &[filter, expected] : cases) {
        QVERIFY(l.run(bySheet(filter)));
        QCOMPARE(sorted(column(l, QStringLiteral("gydh"))), expected);
    }
}

// A range covers whole days with both ends included. The sheets lie at 08:30 and 23:59:59 today,
// one second before today, and tomorrow morning.
void TestOutboundList::dateRanges()
{
    RV_COMPANY(d);
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    // Read once, so the rows, the ranges and the expected texts share one date even if the test
    // runs past midnight.
    const QDate today = QDate::currentDate();
    const qint64 s = addSheet(d, QStringLiteral("TODAY"), k, QStringLiteral("10"), QStringLiteral("未"),
                              QDateTime(today, QTime(8, 30)));
    addSheet(d, QStringLiteral("LATE"), k, QStringLiteral("10"), QStringLiteral("未"), QDateTime(today, QTime(23, 59, 59)));
    addSheet(d, QStringLiteral("EVE"), k, QStringLiteral("10"), QStringLiteral("未"),
             QDateTime(today.addDays(-1), QTime(23, 59, 59)));
    addSheet(d, QStringLiteral("NEXT"), k, QStringLiteral("10"), QStringLiteral("未"),
             QDateTime(today.addDays(1), QTime(10, 0)));
    // All three outbound rows hang on the same sheet, so only chrq can decide which of them a
    // range takes.
    ship(d, QStringLiteral("CK-TODAY"), s, QStringLiteral("1"), today);
    ship(d, QStringLiteral("CK-NEXT"), s, QStringLiteral("1"), today.addDays(1));
    ship(d, QStringLiteral("CK-EVE"), s, QStringLiteral("1"), today.addDays(-1));

    OutboundList l;
    OutboundQuery q = bySheet();
    q.bySheetDate = true;
    // Both ends on the same day must give that full day: TODAY and LATE are in, EVE and NEXT are
    // out.
    q.sheetFrom = q.sheetTo = today;
    QVERIFY(l.run(q));
    QCOMPARE(sorted(column(l, QStringLiteral("gydh"))), (QStringList{QStringLiteral("LATE"), QStringLiteral("TODAY")}));
    // The sheet's date keeps its time of day, while chrq below shows the date alone.
    QCOMPARE(l.row(rowOf(l, QStringLiteral("TODAY"))).text(QStringLiteral("gydrq")), dateText(today) + QStringLiteral(" 08:30:00"));

    q = byOutbound();
    q.byOutboundDate = true;
    q.outboundFrom = q.outboundTo = today;
    QVERIFY(l.run(q));
    QCOMPARE(column(l, QStringLiteral("chdh")), QStringList{QStringLiteral("CK-TODAY")});
    QCOMPARE(column(l, QStringLiteral("chrq")), QStringList{dateText(today)});
    // Moving only the start back a day adds CK-EVE and still leaves CK-NEXT out.
    q.outboundFrom = today.addDays(-1);
    QVERIFY(l.run(q));
    QCOMPARE(column(l, QStringLiteral("chdh")), (QStringList{QStringLiteral("CK-EVE"), QStringLiteral("CK-TODAY")}));
}

// The customer text matches anywhere in the name, with outer spaces trimmed and % and _ taken as
// plain characters. Taken as patterns, "100%棉" would also find 100棉布, and "棉_1" would also find
// 纯棉X1.
void TestOutboundList::customerTextIsLiteral()
{
    RV_COMPANY(d);
    const QStringList names = {QStringLiteral("100%棉"), QStringLiteral("100棉布"), QStringLiteral("纯棉_1"),
                               QStringLiteral("纯棉X1")};
    // Each name gets its own customer and one open sheet, so it can appear in a result just once.
    for (int i = 0; i < names.size(); ++i)
        addSheet(d, QStringLiteral("S%1").arg(i), addCustomer(d, QStringLiteral("K%1").arg(i), names.at(i)),
                 QStringLiteral("10"), QStringLiteral("未"));
    // The last case has no text at all, which means no customer filter and so all four names.
    const QList<std::pair<QString, QStringList>> cases = {
        {QStringLiteral("100%棉"), {QStringLiteral("100%棉")}},
        {QStringLiteral("  棉_1 "), {QStringLiteral("纯棉_1")}},
        {QStringLiteral("棉"), names},
        {QString(), names},
    };
    OutboundList l;
    for (const auto &[text, expected] : cases) {
        OutboundQuery q = bySheet();
        q.customer = text;
        QVERIFY(l.run(q));
        QCOMPARE(sorted(column(l, QStringLiteral("khmc"))), sorted(expected));
    }
}

// By outbound, the list has one row for each outbound row whose process sheet exists, ordered by
// date and then by number.
void TestOutboundList::outboundRows()
{
    RV_COMPANY(d);
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    // A1 is closed, yet its outbound row is expected in the result below.
    const qint64 a = addSheet(d, QStringLiteral("A1"), k, QStringLiteral("100"), QStringLiteral("已结案"));
    const qint64 b = addSheet(d, QStringLiteral("B1"), k, QStringLiteral("100"), QStringLiteral("未"));
    const QDate today = QDate::currentDate();
    ship(d, QStringLiteral("CK2"), a, QStringLiteral("100"), today);
    ship(d, QStringLiteral("CK1"), b, QStringLiteral("12.5"), today);
    ship(d, QStringLiteral("CK0"), b, QStringLiteral("1"), today.addDays(1));
    ship(d, QStringLiteral("CK1"), 9999, QStringLiteral("5"), today); // its process sheet is gone

    OutboundList l;
    QVERIFY(l.run(byOutbound()));
    // CK0 has the lowest number but tomorrow's date, so it comes last. The two rows of today
    // follow by number although CK2 was inserted first.
    QCOMPARE(column(l, QStringLiteral("chdh")), (QStringList{QStringLiteral("CK1"), QStringLiteral("CK2"), QStringLiteral("CK0")}));
    QCOMPARE(column(l, QStringLiteral("gydh")), (QStringList{QStringLiteral("B1"), QStringLiteral("A1"), QStringLiteral("B1")}));
    QCOMPARE(column(l, QStringLiteral("ja")), (QStringList{QStringLiteral("未"), QStringLiteral("已结案"), QStringLiteral("未")}));
    QCOMPARE(l.row(0).chsl.toString(), QStringLiteral("12.5"));
    // Column 5 depends on the mode: here it is the outbound quantity, by sheet it is the sheet's
    // weight.
    QCOMPARE(l.headerData(5, Qt::Horizontal).toString(), QStringLiteral("出库数量"));

    // The number is trimmed before the lookup. Two stored rows carry CK1, but the one pointing at
    // sheet 9999 gives no line.
    const QList<EditorLine> lines = l.sheetLines(QStringLiteral(" CK1 "));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().gydid, b);
    QCOMPARE(lines.first().chrq, today);
    QCOMPARE(lines.first().chdh, QStringLiteral("CK1"));

    // The kept query runs again with its own values.
    ship(d, QStringLiteral("CK3"), a, QStringLiteral("1"), today);
    QVERIFY(l.refresh());
    // The three earlier rows and CK3 make four; the row without a process sheet stays out.
    QCOMPARE(l.rowCount(), 4);
}

// newSheetLines turns the ticked rows into lines for a new outbound sheet. It refuses when nothing
// is ticked or when the ticked rows have different customer names.
void TestOutboundList::tickedRows()
{
    RV_COMPANY(d);
    const qint64 k1 = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    // K1 and K2 are separate customers with the same name. Ticking A1 and B1 together is accepted
    // because names are compared, not khid.
    const qint64 k2 = addCustomer(d, QStringLiteral("K2"), QStringLiteral("宏达针织"));
    const qint64 k3 = addCustomer(d, QStringLiteral("K3"), QStringLiteral("华丰纺织"));
    const qint64 a = addSheet(d, QStringLiteral("A1"), k1, QStringLiteral("100"), QStringLiteral("未"));
    addSheet(d, QStringLiteral("B1"), k2, QStringLiteral("80"), QStringLiteral("未"));
    addSheet(d, QStringLiteral("C1"), k3, QStringLiteral("60"), QStringLiteral("未"));
    ship(d, QStringLiteral("CK1"), a, QStringLiteral("30"));

    OutboundList l;
    QVERIFY(l.run(bySheet()));
    const QList<std::pair<QStringList, QString>> cases = {
        {{}, QStringLiteral("请先选择好要打印出库单的记录!")},
        {{QStringLiteral("A1"), QStringLiteral("C1")}, QStringLiteral("一次只能选择相同的客户名称,请检查!")},
        {{QStringLiteral("A1"), QStringLiteral("B1")}, QString()}, // two customers of one name
    };
    for (const auto &[ticked, refusal] : cases) {
        // Sets the tick of every row either way, so nothing ticked in the case before carries
        // over.
        for (int r = 0; r < l.rowCount(); ++r)
            l.setTicked(r, ticked.contains(l.row(r).text(QStringLiteral("gydh"))));
        QList<EditorLine> lines;
        const Outcome taken = l.newSheetLines(&lines);
        QCOMPARE(taken.text, refusal);
        QCOMPARE(taken.ok, refusal.isEmpty());
        // A refusal must leave the caller's list empty, not partly filled.
        QCOMPARE(lines.size(), refusal.isEmpty() ? ticked.size() : 0);
        for (const EditorLine &e : lines) {
            // Each line proposes to ship all that is left, A1 100 - 30 = 70 and B1 80, and so it
            // is already marked closed.
            QCOMPARE(e.chsl, e.kysl);
            QCOMPARE(e.ja, QStringLiteral("已结案"));
            QCOMPARE(e.kysl.toString(), e.gydh == QLatin1String("A1") ? QStringLiteral("70") : QStringLiteral("80"));
        }
    }
    // A refresh drops the ticks.
    QVERIFY(l.refresh());
    // The last case left A1 and B1 ticked, which was accepted. A refusal now shows that the
    // refresh cleared them.
    QList<EditorLine> lines;
    QVERIFY(!l.newSheetLines(&lines).ok);
    QVERIFY(lines.isEmpty());
}

// Deleting an outbound sheet removes its rows and reopens each process sheet they belonged to,
// whatever had closed it. Sheets it did not ship stay as they are.
void TestOutboundList::deletionReopensSheets()
{
    RV_COMPANY(d);
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    const qint64 full = addSheet(d, QStringLiteral("FULL"), k, QStringLiteral("100"), QStringLiteral("已结案"));
    const qint64 hand = addSheet(d, QStringLiteral("HAND"), k, QStringLiteral("100"), QStringLiteral("已结案"));
    const qint64 other = addSheet(d, QStringLiteral("OTHER"), k, QStringLiteral("100"), QStringLiteral("已结案"));
    ship(d, QStringLiteral("CK1"), full, QStringLiteral("10"));
    ship(d, QStringLiteral("CK2"), full, QStringLiteral("90")); // another outbound sheet ships it in full
    ship(d, QStringLiteral("CK1"), hand, QStringLiteral("5"));  // closed by hand
    ship(d, QStringLiteral("CK2"), other, QStringLiteral("100"));

    const Outcome deleted = OutboundList::deleteOutbound(QStringLiteral(" CK1 "));
    QVERIFY2(deleted.ok, qPrintable(deleted.text));
    // FULL had 10 + 90 = 100 shipped and now has 90. HAND reopens as well, although its 5 of 100
    // never reached the full weight.
    QCOMPARE(ja(d, full), QStringLiteral("未"));
    QCOMPARE(ja(d, hand), QStringLiteral("未"));
    QCOMPARE(ja(d, other), QStringLiteral("已结案"));
    QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM chmxb WHERE chdh = 'CK1'")), 0);
    // The CK2 rows of FULL and OTHER both remain, so the deletion went by outbound number and not
    // by process sheet.
    QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM chmxb WHERE chdh = 'CK2'")), 2);

    // A deletion that fails leaves the sheets closed and the rows in place.
    refuseDeletes(d);
    // From here the trigger rejects the DELETE, so the call must report failure with its own
    // message.
    QCOMPARE(OutboundList::deleteOutbound(QStringLiteral("CK2")).text, QStringLiteral("删除单失败,请稍候再试!"));
    // OTHER is the sheet to check: it was still closed before the call, so a reopening that
    // outlived the failed deletion would show. FULL was already open.
    QCOMPARE(ja(d, other), QStringLiteral("已结案"));
    QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM chmxb WHERE chdh = 'CK2'")), 2);

    // The closing state by hand, by sheet number.
    QVERIFY(OutboundList::setClosing(QStringLiteral(" HAND "), QStringLiteral("已结案")));
    // The deletion of CK1 had reopened HAND, so the closed state can only come from setClosing,
    // which also trims the number.
    QCOMPARE(ja(d, hand), QStringLiteral("已结案"));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestOutboundList)
#include "tst_outboundlist.moc"
