// Saving outbound sheets in one transaction, on each engine: numbers, rows,
// closing states, the rows an edit keeps, and the rollback at each failure.
#include "outbound/outbound.h"
#include "outbound/outboundlist.h"
#include "outbound/outboundsheet.h"
#include "outboundtest.h"

#include <QTest>

using namespace rv;
using namespace rv::outbound;
using namespace outboundtest;

namespace {

Decimal dec(const char *t)
{
    Decimal d;
    if (!Decimal::tryParse(QString::fromLatin1(t), &d))
        qFatal("bad decimal %s", t);
    return d;
}

// Makes lines the way the list does: run the default query, tick the rows named in gydhs and
// untick the others, then collect them. A failed query gives an empty list, which the callers
// notice through their lineCount check.
QList<EditorLine> tickedLines(const QStringList &gydhs)
{
    OutboundList l;
    OutboundQuery q;
    if (!l.run(q))
        return {};
    for (int r = 0; r < l.rowCount(); ++r)
        l.setTicked(r, gydhs.contains(l.row(r).text(QStringLiteral("gydh"))));
    QList<EditorLine> lines;
    l.newSheetLines(&lines);
    return lines;
}

QList<EditorLine> listedLines(const QString &chdh)
{
    OutboundList l;
    OutboundQuery q;
    q.mode = QueryMode::ByOutbound;
    // Leaves the outbound date out of the query, so sheets dated 9 March or 1 May 2026 are listed
    // whatever day the test runs.
    q.byOutboundDate = false;
    l.run(q);
    return l.sheetLines(chdh);
}

QString counter(rv::test::CompanyFixture &d)
{
    return sheettest::text(d.db(), QStringLiteral("SELECT chdbh FROM dnbhb"));
}

// The day the saves are made on, which their numbers carry.
QDate saveDay()
{
    // A fixed day instead of the current one, so the expected numbers are the same on every run.
    return QDate(2026, 4, 17);
}

QString saveDay8()
{
    return saveDay().toString(QStringLiteral("yyyyMMdd"));
}

// The rows of an outbound sheet as "gydid:chsl" in gydid order.
QStringList rowsOf(rv::test::CompanyFixture &d, const QString &chdh)
{
    QList<QVariantMap> rows;
    sql::rows(d.db(), QStringLiteral("SELECT gydid, chsl FROM chmxb WHERE chdh = :chdh ORDER BY gydid"),
              {{QStringLiteral("chdh"), chdh}}, &rows);
    QStringList out;
    // Passing the stored value through quantityOf gives one text form, such as 70 or 10.5,
    // whichever engine returned it.
    for (const QVariantMap &r : rows)
        out << r.value(QStringLiteral("gydid")).toString() + u':' + quantityOf(r.value(QStringLiteral("chsl"))).toString();
    return out;
}

} // namespace

class TestOutboundSave : public QObject {
    Q_OBJECT
private slots:
    void newSheet_data() { test::addEngineColumn(); }
    void newSheet();
    void changeKeepsRowsOfDeletedSheets_data() { test::addEngineColumn(); }
    void changeKeepsRowsOfDeletedSheets();
    void rollbackAtEachFailure_data();
    void rollbackAtEachFailure();
    void printData_data() { test::addEngineColumn(); }
    void printData();
    void nullStateStoredAsText_data() { test::addEngineColumn(); }
    void nullStateStoredAsText();
};

// Covers three ways a row can end in one save: shipped in full, shipped in part, and shipped in
// part but closed by hand.
void TestOutboundSave::newSheet()
{
    RV_COMPANY(d);
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    const qint64 a = addSheet(d, QStringLiteral("A1"), k, QStringLiteral("100"), QStringLiteral("未"));
    const qint64 b = addSheet(d, QStringLiteral("B1"), k, QStringLiteral("50"), QStringLiteral("未"));
    const qint64 c = addSheet(d, QStringLiteral("C1"), k, QStringLiteral("50"), QStringLiteral("未"));
    ship(d, QStringLiteral("CK-OLD"), a, QStringLiteral("30"));
    sheettest::run(d.db(), QStringLiteral("UPDATE dnbhb SET chdbh = '41'"));

    // The sheet is dated 9 March but saved on 17 April, which tells the two dates apart: the
    // number carries the save day, the rows carry the sheet date.
    OutboundSheet s = OutboundSheet::forNew(tickedLines({QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1")}),
                                            QDate(2026, 3, 9));
    QCOMPARE(s.lineCount(), 3);
    // A1 ships what is left (70) and closes; B1 ships part and stays open;
    // C1 ships part and the operator closes it; C1's product is renamed.
    for (int r = 0; r < s.lineCount(); ++r) {
        if (s.line(r).gydh == QLatin1String("B1"))
            s.setQuantity(r, dec("20"));
        if (s.line(r).gydh == QLatin1String("C1")) {
            // The quantity has to come first. A row that ships all that is left is locked and
            // setClosing would refuse it; 10.5 of 50 unlocks it.
            s.setQuantity(r, dec("10.5"));
            QVERIFY(s.setClosing(r, QStringLiteral("已结案")));
            s.setProduct(r, QStringLiteral("  涤棉罗纹 黑 "));
        }
    }
    QString detail;
    QVERIFY2(s.save(d.db(), d.dialect(), saveDay(), &detail).ok, qPrintable(detail));
    // The next count is 41 + 1 = 42, and the number has a single 0 in front of it. This is not
    // padding to a width: the rollback test goes from 6 to 7 and expects 07.
    const QString number = QStringLiteral("CK") + saveDay8() + QStringLiteral("042");
    QCOMPARE(s.number(), number);
    QCOMPARE(counter(d), QStringLiteral("42"));
    QCOMPARE(rowsOf(d, number), (QStringList{QStringLiteral("%1:70").arg(a), QStringLiteral("%1:20").arg(b),
                                              QStringLiteral("%1:10.5").arg(c)}));
    QCOMPARE(ja(d, a), QStringLiteral("已结案"));
    QCOMPARE(ja(d, b), QStringLiteral("未"));
    QCOMPARE(ja(d, c), QStringLiteral("已结案"));
    // The new name is trimmed at both ends, keeps its inner space, and goes into the shipped row
    // only; the sheet in gydxxb keeps its own product name.
    QCOMPARE(sheettest::text(d.db(), QStringLiteral("SELECT cpmc FROM chmxb WHERE gydid = :id"), {{QStringLiteral("id"), c}}),
             QStringLiteral("涤棉罗纹 黑"));
    QCOMPARE(sheettest::text(d.db(), QStringLiteral("SELECT cpmc FROM gydxxb WHERE gydid = :id"), {{QStringLiteral("id"), c}}),
             QStringLiteral("全棉汗布 C1"));
    QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM chmxb WHERE chdh = :n AND mdate IS NOT NULL AND yhid = 0"),
                   {{QStringLiteral("n"), number}}),
             3);
    const QList<EditorLine> listed = listedLines(number);
    QCOMPARE(listed.size(), 3);
    QCOMPARE(listed.first().chrq, QDate(2026, 3, 9));
}

// An edit replaces the rows of its outbound sheet, but a row whose sheet no longer exists in
// gydxxb is not listed and so is not in s. Saving must leave that row in chmxb, or the record of
// what was shipped would be lost.
void TestOutboundSave::changeKeepsRowsOfDeletedSheets()
{
    RV_COMPANY(d);
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    const qint64 a = addSheet(d, QStringLiteral("A1"), k, QStringLiteral("100"), QStringLiteral("未"));
    const qint64 b = addSheet(d, QStringLiteral("B1"), k, QStringLiteral("50"), QStringLiteral("已结案"));
    const qint64 gone = addSheet(d, QStringLiteral("GONE"), k, QStringLiteral("5"), QStringLiteral("已结案"));
    ship(d, QStringLiteral("CK8"), a, QStringLiteral("10"));
    ship(d, QStringLiteral("CK9"), a, QStringLiteral("30"));
    ship(d, QStringLiteral("CK9"), b, QStringLiteral("50"));
    ship(d, QStringLiteral("CK9"), gone, QStringLiteral("5"));
    sheettest::run(d.db(), QStringLiteral("DELETE FROM gydxxb WHERE gydid = :id"), {{QStringLiteral("id"), gone}});
    sheettest::run(d.db(), QStringLiteral("UPDATE dnbhb SET chdbh = '7'"));

    OutboundSheet s;
    QVERIFY(OutboundSheet::forChange(listedLines(QStringLiteral("CK9")), &s).ok);
    QCOMPARE(s.lineCount(), 2);
    QCOMPARE(s.numberText(), QStringLiteral("CK9"));
    // What remained before this outbound sheet: A1 100 - 40 + 30, B1 50 - 50 + 50.
    QCOMPARE(s.line(0).kysl.toString(), QStringLiteral("90"));
    QCOMPARE(s.line(1).kysl.toString(), QStringLiteral("50"));
    QVERIFY(!s.locked(0));
    QVERIFY(s.locked(1));
    // Turns both states around: 90 of 90 closes A1, and 45 of 50 reopens B1 although it was stored
    // as closed.
    s.setQuantity(0, dec("90"));
    s.setQuantity(1, dec("45"));
    s.setDate(QDate(2026, 5, 1));
    QVERIFY(s.save(d.db(), d.dialect(), saveDay()).ok);
    QCOMPARE(s.number(), QStringLiteral("CK9"));
    // An edit keeps its number, so the counter must not move.
    QCOMPARE(counter(d), QStringLiteral("7"));
    QCOMPARE(rowsOf(d, QStringLiteral("CK9")),
             (QStringList{QStringLiteral("%1:90").arg(a), QStringLiteral("%1:45").arg(b), QStringLiteral("%1:5").arg(gone)}));
    QCOMPARE(rowsOf(d, QStringLiteral("CK8")), QStringList{QStringLiteral("%1:10").arg(a)});
    QCOMPARE(ja(d, a), QStringLiteral("已结案"));
    QCOMPARE(ja(d, b), QStringLiteral("未"));
    QCOMPARE(listedLines(QStringLiteral("CK9")).first().chrq, QDate(2026, 5, 1));
}

// Crosses each engine with each failure. The message tells which stage broke: the number and the
// old rows give the text with 1, the insert and the sheet update give the plain one, and a blank
// product is refused by check() before that.
void TestOutboundSave::rollbackAtEachFailure_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    const QList<std::pair<const char *, const char *>> failures = {
        {"counter not digits", "保存数据失败1,请稍候再试!"},
        {"number in use", "保存数据失败1,请稍候再试!"},
        {"old rows not deleted", "保存数据失败1,请稍候再试!"},
        {"row not inserted", "保存数据失败!"},
        {"sheet gone", "保存数据失败!"},
        {"blank product", "产品名称不能空!"},
    };
    for (const auto &[engine, kind] : sheettest::engines())
        for (const auto &[failure, message] : failures)
            QTest::addRow("%s, %s", engine, failure) << int(kind) << QString::fromUtf8(failure) << QString::fromUtf8(message);
}

// Starts from a valid sheet, spoils a single thing after the lines are loaded, and then expects
// save() to leave counter, rows and closing states as they were.
void TestOutboundSave::rollbackAtEachFailure()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    RV_COMPANY(d);
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    const qint64 a = addSheet(d, QStringLiteral("A1"), k, QStringLiteral("100"), QStringLiteral("未"));
    const qint64 b = addSheet(d, QStringLiteral("B1"), k, QStringLiteral("50"), QStringLiteral("未"));
    ship(d, QStringLiteral("CK9"), b, QStringLiteral("20"));
    sheettest::run(d.db(), QStringLiteral("UPDATE dnbhb SET chdbh = '6'"));

    OutboundSheet s = OutboundSheet::forNew(tickedLines({QStringLiteral("A1"), QStringLiteral("B1")}), saveDay());
    QCOMPARE(s.lineCount(), 2);
    if (failure == QLatin1String("counter not digits")) {
        sheettest::run(d.db(), QStringLiteral("UPDATE dnbhb SET chdbh = 'abc'"));
    } else if (failure == QLatin1String("number in use")) {
        // The counter stands at 6, so the save will build the number ending in 07; a row with that
        // number already exists.
        ship(d, QStringLiteral("CK") + saveDay8() + QStringLiteral("07"), b, QStringLiteral("1"));
    } else if (failure == QLatin1String("old rows not deleted")) {
        // A new sheet has no old rows to delete, so this case edits CK9 instead; its delete is
        // then refused.
        QVERIFY(OutboundSheet::forChange(listedLines(QStringLiteral("CK9")), &s).ok);
        refuseDeletes(d);
    } else if (failure == QLatin1String("row not inserted")) {
        // The second row ships the same sheet: the pair (chdh, gydid) is unique.
        QList<EditorLine> lines = s.lines();
        // The first row can be inserted and the second cannot, so the rollback has a written row
        // to take back.
        lines[1] = lines[0];
        s = OutboundSheet::forNew(lines, saveDay());
    } else if (failure == QLatin1String("sheet gone")) {
        // s still holds the line for B1 while its record is gone, so the save has a closing state
        // with no sheet to store it in.
        sheettest::run(d.db(), QStringLiteral("DELETE FROM gydxxb WHERE gydid = :id"), {{QStringLiteral("id"), b}});
    } else if (failure == QLatin1String("blank product")) {
        s.setProduct(1, QStringLiteral("  "));
    }
    // Taken after the spoiling step, so the comparison below measures save() alone and not the
    // setup.
    const QString counterBefore = counter(d);
    const QStringList rowsBefore = rowsOf(d, QStringLiteral("CK9"));
    const int allBefore = count(d, QStringLiteral("SELECT COUNT(*) FROM chmxb"));
    const QString jaA = ja(d, a), jaB = ja(d, b);

    // A refusal of the checks, or a failure of the transaction.
    QCOMPARE(s.check().isEmpty(), failure != QLatin1String("blank product"));
    QString detail;
    const Outcome result = s.save(d.db(), d.dialect(), saveDay(), &detail);
    QVERIFY(!result.ok);
    QCOMPARE(result.text, message);
    QCOMPARE(counter(d), counterBefore);
    QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM chmxb")), allBefore);
    QCOMPARE(rowsOf(d, QStringLiteral("CK9")), rowsBefore);
    QCOMPARE(ja(d, a), jaA);
    QCOMPARE(ja(d, b), jaB);

    // Nothing is left open: the save can be repeated once the cause is gone.
    if (failure == QLatin1String("counter not digits")) {
        sheettest::run(d.db(), QStringLiteral("UPDATE dnbhb SET chdbh = '6'"));
        // The same s is reused, so the failed attempt must not have spoiled its lines either; 6 +
        // 1 gives the 07.
        QVERIFY(s.save(d.db(), d.dialect(), saveDay()).ok);
        QCOMPARE(s.number(), QStringLiteral("CK") + saveDay8() + QStringLiteral("07"));
    }
}

void TestOutboundSave::printData()
{
    RV_COMPANY(d);
    sheettest::run(d.db(), QStringLiteral("UPDATE bgsxxb SET gsmc = :n"), {{QStringLiteral("n"), QStringLiteral("华艺染整")}});
    const qint64 k = addCustomer(d, QStringLiteral("K018"), QStringLiteral("宏达针织"));
    const qint64 a = addSheet(d, QStringLiteral("A1"), k, QStringLiteral("100"), QStringLiteral("已结案"));
    const qint64 b = addSheet(d, QStringLiteral("B1"), k, QStringLiteral("100"), QStringLiteral("未"));
    // B1 is shipped before A1, yet A1 has to come first in the print data, so the order does not
    // follow the inserts.
    ship(d, QStringLiteral("CK1"), b, QStringLiteral("12.5"));
    ship(d, QStringLiteral("CK1"), a, QStringLiteral("100"));
    // Another outbound sheet for A1, which must not add a third row to CK1.
    ship(d, QStringLiteral("CK2"), a, QStringLiteral("1"));

    report::ReportData data;
    QString err;
    QVERIFY2(outboundPrintData(d.db(), QStringLiteral("CK1"), &data, &err), qPrintable(err));
    QCOMPARE(data.rows.rowCount(), 2);
    QCOMPARE(data.rows.value(0, QStringLiteral("gydh")).toString(), QStringLiteral("A1"));
    QCOMPARE(data.rows.value(1, QStringLiteral("ja")).toString(), QStringLiteral("未"));
    QCOMPARE(data.rows.value(0, QStringLiteral("khbh")).toString(), QStringLiteral("K018"));
    QCOMPARE(data.rows.value(0, QStringLiteral("khdz")).toString(), QStringLiteral("柯桥区66号"));
    QCOMPARE(data.rows.value(0, QStringLiteral("khdh")).toString(), QStringLiteral("0575-1234"));
    QCOMPARE(data.rows.value(0, QStringLiteral("xh")).toInt(), 0);
    // The set is checked for null first; QVERIFY leaves the test on failure, so the next line
    // never dereferences a null pointer.
    QVERIFY(data.set(QStringLiteral("bgsxxb_chd")));
    QCOMPARE(data.set(QStringLiteral("bgsxxb_chd"))->value(0, QStringLiteral("gsmc")).toString(), QStringLiteral("华艺染整"));
}

void TestOutboundSave::nullStateStoredAsText()
{
    // A sheet whose state is NULL, its outbound sheet saved again untouched:
    // the empty state cell is stored as empty text, never as NULL.
    RV_COMPANY(d);
    const qint64 k = addCustomer(d, QStringLiteral("K1"), QStringLiteral("宏达针织"));
    const qint64 a = addSheet(d, QStringLiteral("A1"), k, QStringLiteral("100"), QVariant());
    ship(d, QStringLiteral("CK5"), a, QStringLiteral("40"));
    // NULL reads back as the word null in angle brackets, which keeps it apart from the empty text
    // expected after the save; QCOMPARE treats a null and an empty QString as equal.
    QCOMPARE(ja(d, a), QStringLiteral("<null>"));
    OutboundSheet s;
    QVERIFY(OutboundSheet::forChange(listedLines(QStringLiteral("CK5")), &s).ok);
    QCOMPARE(s.lineCount(), 1);
    // No setQuantity runs before the save, so the closing rule is not applied. Otherwise 40 of 100
    // would have set the state to 未.
    QVERIFY(s.save(d.db(), d.dialect(), saveDay()).ok);
    QCOMPARE(ja(d, a), QString());
    // Counts the row only when all four columns are filled, so a NULL in one of them gives 0.
    QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM chmxb WHERE chdh = 'CK5' AND cpmc IS NOT NULL AND chrq IS NOT NULL "
                                     "AND yhid IS NOT NULL AND mdate IS NOT NULL")),
             1);
}

QTEST_MAIN(TestOutboundSave)
#include "tst_outboundsave.moc"
