// Sheet headers and lines: insert with the database's defaults and this
// connection's own key, updates, lines by stage, dosing sheets by number,
// the newest sheets, and the presets the stages are filled from.
#include "sheets/quantities.h"
#include "sheets/sheetmodel.h"
#include "sheets/sheetworkingcopy.h"
#include "sheettest.h"

using namespace rv;
using namespace rv::sheets;
using namespace sheettest;

namespace {

// Database keys of the one formula and one customer that the headers in these tests point to. They
// are read back after the inserts, so no test relies on a particular key value.
struct Refs {
    qint64 pfid = 0, khid = 0;
};

// The customer goes in first because the formula's insert looks up khid with a subquery on khbh
// 'K1'. Call it once per company: the lookups go by 'K1' and 'A12' and expect one row each.
Refs formulaAndCustomer(QSqlDatabase db)
{
    run(db, QStringLiteral("INSERT INTO khxxb (khbh, khmc) VALUES ('K1', :m)"), {{"m", QString::fromUtf8("客户甲")}});
    run(db, QStringLiteral("INSERT INTO pfxxb (sh, khid, blcf, cpys) VALUES ('A12', "
                           "(SELECT khid FROM khxxb WHERE khbh = 'K1'), 'TC', 'RED')"));
    Refs r;
    r.khid = text(db, QStringLiteral("SELECT khid FROM khxxb WHERE khbh = 'K1'")).toLongLong();
    r.pfid = text(db, QStringLiteral("SELECT pfid FROM pfxxb WHERE sh = 'A12'")).toLongLong();
    return r;
}

// Starts from blankHeader() and overrides only what the tests look at. The zl of 30 and cyhid of 1
// differ from the 45 and 7 that update() writes later, so a stored value shows which call it came
// from.
QVariantMap header(const Refs &r, const QString &dh, const QString &kdr = QStringLiteral("LI"))
{
    QVariantMap h = blankHeader();
    h.insert(QStringLiteral("dh"), dh);
    h.insert(QStringLiteral("pfid"), r.pfid);
    h.insert(QStringLiteral("khid"), r.khid);
    h.insert(QStringLiteral("sh"), QStringLiteral("A12"));
    h.insert(QStringLiteral("kdr"), kdr);
    h.insert(QStringLiteral("zl"), QStringLiteral("30"));
    h.insert(QStringLiteral("cyhid"), 1);
    return h;
}

// Every line gets clid 1 whatever its model, so the tests tell lines apart by clbh alone.
SheetLine line(const QString &model, const QString &scyl)
{
    SheetLine l;
    l.clid = 1;
    l.clbh = model;
    l.scyl = scyl;
    return l;
}

// Saves a header and its lines in one transaction. Returns the new key only once the commit has
// succeeded, and 0 on any failure, so callers test for a result above 0. Each pair is a stage
// number and a model; lines go in as listed, each with amount 1.
qint64 save(rv::test::CompanyFixture &d, const QVariantMap &h, const QList<std::pair<int, QString>> &lines, int djlb = 0)
{
    SheetTransaction t(d.db(), d.dialect());
    if (!t.begin())
        return 0;
    QStringList cols = processInsertColumns();
    // djlb is named only for a nonzero kind. For kind 0 the column stays out of the insert and the
    // database's default fills it, which insertAndRead() reads back as 0.
    if (djlb)
        cols << QStringLiteral("djlb");
    QVariantMap row = h;
    row.insert(QStringLiteral("djlb"), djlb);
    qint64 key = 0;
    QString err;
    if (!insertHeader(d.db(), d.dialect(), row, cols, &key, &err)) {
        qWarning() << err;
        return 0;
    }
    for (const auto &[st, model] : lines)
        if (!insertLine(d.db(), key, line(model, QStringLiteral("1")), st))
            return 0;
    return t.commit() ? key : 0;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Each test that touches the database builds its own company, so the tests do not depend
// on one another's rows.
class SheetModelTest : public QObject {
    Q_OBJECT
private slots:
    void stages()
    {
        QCOMPARE(stageInfo(2).name, QString::fromUtf8("煮炼"));
        QCOMPARE(stageInfo(7).tempField, QStringLiteral("hywd"));
        QCOMPARE(stageInfo(9).presetStep, QString::fromUtf8("染色"));
        QVERIFY(stageInfo(8).tempField.isEmpty());
        QCOMPARE(stageInfo(10).gylb, 0);
        // The name is matched with its surrounding blanks ignored.
        QCOMPARE(stageOfPresetStep(QString::fromUtf8(" 还原清洗 ")), 7);
        QCOMPARE(stageOfPresetStep(QString::fromUtf8("染色")), 9);
        QCOMPARE(lastStage(0), 9);
        QCOMPARE(lastStage(2), 7);
        QCOMPARE(kindName(3), QString::fromUtf8("辅助工艺单"));
        QCOMPARE(processInsertColumns().size(), 33); // and rq from the server
    }

    // Zero is judged as a number, so "0.00" is dropped just like "0". A "*" divider has no amount
    // that counts and follows the same rule: stored only when zeros are kept, even with an empty
    // amount. A blank model is never stored, not even with amount 5 and keepZero set.
    void stored_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("scyl");
        QTest::addColumn<bool>("keepZero");
        QTest::addColumn<bool>("stored");
        QTest::newRow("amount") << "M" << "1.5" << false << true;
        QTest::newRow("zero") << "M" << "0.00" << false << false;
        QTest::newRow("zero kept") << "M" << "0" << true << true;
        QTest::newRow("divider") << "*" << "0" << false << false;
        QTest::newRow("divider kept") << "*" << "" << true << true;
        QTest::newRow("no model") << " " << "5" << true << false;
    }
    void stored()
    {
        QFETCH(QString, model);
        QFETCH(QString, scyl);
        QFETCH(bool, keepZero);
        QFETCH(bool, stored);
        QCOMPARE(lineIsStored(line(model, scyl), keepZero), stored);
    }

    void insertAndRead_data() { rv::test::addEngineColumn(); }
    void insertAndRead()
    {
        RV_COMPANY(d);
        const Refs r = formulaAndCustomer(d.db());
        // Stage 9 is inserted before stage 3 and the divider sits between two stage 1 lines. The
        // checks below therefore need lines grouped by their stage number and, within a stage,
        // kept in insertion order.
        const qint64 key = save(d, header(r, QStringLiteral("2026030101")),
                                {{1, "D1"}, {1, "*"}, {1, "D2"}, {2, "Z1"}, {9, "H1"}, {3, "Y1"}});
        QVERIFY(key > 0);
        Sheet s;
        bool found = false;
        QVERIFY(readSheet(d.db(), key, &s, &found));
        QVERIFY(found);
        QCOMPARE(s.key(), key);
        QCOMPARE(s.header.value("djlb").toInt(), 0);
        QCOMPARE(s.header.value("ja").toString(), QString::fromUtf8("未"));
        QCOMPARE(s.header.value("jlddh").toInt(), 0);
        // khmc and blcf were never set by header(); they come from the customer and formula rows
        // the sheet refers to.
        QCOMPARE(s.header.value("khmc").toString(), QString::fromUtf8("客户甲"));
        QCOMPARE(s.header.value("blcf").toString(), QStringLiteral("TC"));
        // mdate stays null until the first updateHeader(); update() checks that it is filled by
        // then.
        QVERIFY(s.header.value("mdate").isNull());
        QVERIFY(!s.header.value("rq").toString().isEmpty());
        QStringList d1;
        for (const SheetLine &l : s.stage(1))
            d1 << l.clbh;
        QCOMPARE(d1, QStringList({"D1", "*", "D2"}));
        QVERIFY(s.isTwoStep());
        QCOMPARE(s.stage(2).size(), 1);
        QCOMPARE(s.stage(3).at(0).gylb, 3);
        QCOMPARE(s.stage(9).at(0).clbh, QStringLiteral("H1"));

        // Invisible without its customer row.
        run(d.db(), QStringLiteral("DELETE FROM khxxb"));
        // A missing sheet is not an error: the read returns true and only found tells. The
        // variable still holds true from the first read, so readSheet() has to reset it.
        QVERIFY(readSheet(d.db(), key, &s, &found));
        QVERIFY(!found);
    }

    void update_data() { rv::test::addEngineColumn(); }
    void update()
    {
        RV_COMPANY(d);
        const Refs r = formulaAndCustomer(d.db());
        QVariantMap h = header(r, QStringLiteral("2026030101"));
        const qint64 key = save(d, h, {{1, "D1"}, {2, "Z1"}});
        QVERIFY(key > 0);
        // The second round meets the rows the first one left and writes the same header values
        // over themselves, which must still succeed.
        for (int round = 0; round < 2; ++round) {
            SheetTransaction t(d.db(), d.dialect());
            QVERIFY(t.begin());
            h.insert(QStringLiteral("zl"), QStringLiteral("45"));
            // The old lines have to go before the new ones are inserted, in the same transaction.
            // Without this the two lines from save() and two from each round would add up to 6,
            // not the 2 counted below.
            QVERIFY(deleteLines(d.db(), key));
            // The closing 7 is the user key that ends up in myhid, apart from the cyhid of 1 in
            // the header.
            QVERIFY(updateHeader(d.db(), d.dialect(), key, h, processUpdateColumns(), 7));
            // N2 goes in before N1, so reading by gymxid must give N2 first; an alphabetical order
            // would give N1.
            for (const QString &m : {QStringLiteral("N2"), QStringLiteral("N1")})
                QVERIFY(insertLine(d.db(), key, line(m, QStringLiteral("2")), 1));
            QVERIFY(t.commit());
        }
        QCOMPARE(text(d.db(), QStringLiteral("SELECT COUNT(*) FROM gydmxb WHERE gydid = :k"), {{"k", key}}),
                 QStringLiteral("2"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT clbh FROM gydmxb WHERE gydid = :k ORDER BY gymxid"), {{"k", key}}),
                 QStringLiteral("N2"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT zl FROM gydxxb WHERE gydid = :k"), {{"k", key}}),
                 QStringLiteral("45"));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT myhid FROM gydxxb WHERE gydid = :k"), {{"k", key}}),
                 QStringLiteral("7"));
        QVERIFY(text(d.db(), QStringLiteral("SELECT mdate FROM gydxxb WHERE gydid = :k"), {{"k", key}}) != "");

        // A header that is gone, or a column an update never changes, fails.
        QString err;
        // Only one header exists, so key + 100 matches no row. An update that touches nothing has
        // to report failure and fill in the error text.
        QVERIFY(!updateHeader(d.db(), d.dialect(), key + 100, h, processUpdateColumns(), 7, &err));
        QVERIFY(!err.isEmpty());
        QVERIFY(!updateHeader(d.db(), d.dialect(), key, h, {QStringLiteral("dh")}, 7));
        QCOMPARE(text(d.db(), QStringLiteral("SELECT dh FROM gydxxb WHERE gydid = :k"), {{"k", key}}),
                 QStringLiteral("2026030101"));
    }

    // Each connection reads back the key of its own insert.
    void ownKeys_data() { rv::test::addEngineColumn(); }
    void ownKeys()
    {
        RV_COMPANY(d);
        const Refs r = formulaAndCustomer(d.db());
        QSqlDatabase other = d.company.open(QStringLiteral("second"));
        qint64 k1 = 0, k2 = 0;
        {
            // Each block ends its transaction before the next one starts, so the two connections
            // never write at the same time.
            SheetTransaction t(d.db(), d.dialect());
            QVERIFY(t.begin());
            QVERIFY(insertHeader(d.db(), d.dialect(), header(r, "N1"), processInsertColumns(), &k1));
            QVERIFY(t.commit());
        }
        {
            SheetTransaction t(other, d.dialect());
            QVERIFY(t.begin());
            QVERIFY(insertHeader(other, d.dialect(), header(r, "N2"), processInsertColumns(), &k2));
            QVERIFY(t.commit());
        }
        // Both keys are looked up through the first connection, which can see the second sheet
        // because it is committed. Swapped or shared keys would bring back the wrong dh.
        QCOMPARE(text(d.db(), QStringLiteral("SELECT dh FROM gydxxb WHERE gydid = :k"), {{"k", k1}}), "N1");
        QCOMPARE(text(d.db(), QStringLiteral("SELECT dh FROM gydxxb WHERE gydid = :k"), {{"k", k2}}), "N2");
    }

    void dosingSheets_data() { rv::test::addEngineColumn(); }
    void dosingSheets()
    {
        RV_COMPANY(d);
        const Refs r = formulaAndCustomer(d.db());
        // Besides the two real matches these are near misses for 2026030105: the number itself, a
        // digit in front, a digit behind without a hyphen, an underscore for the hyphen, a literal
        // percent sign, and a leading zero.
        const QStringList numbers = {"2026030105", "2026030105-1", "2026030105-2", "12026030105-1", "20260301051",
                                     "2026030105_1", "20%6030105-1", "0202603010-1"};
        // Numbers with a hyphen or underscore are saved as kind 1, the rest as kind 0. So
        // 12026030105-1 and 2026030105_1 have the right kind, and only their number can keep them
        // out.
        for (const QString &n : numbers)
            QVERIFY(save(d, header(r, n), {}, n.contains(u'-') || n.contains(u'_') ? 1 : 0) > 0);
        auto listed = [&](const QString &dh) {
            QList<QVariantMap> rows;
            attachedDosingSheets(d.db(), d.dialect(), dh, &rows);
            QStringList out;
            for (const QVariantMap &row : rows)
                out << row.value("dh").toString();
            // Sorted here so the comparisons do not depend on the order the rows arrive in.
            out.sort();
            return out;
        };
        QCOMPARE(listed(QStringLiteral(" 2026030105 ")), QStringList({"2026030105-1", "2026030105-2"}));
        // The percent sign must be taken literally. As a LIKE wildcard it could stand for the 2,
        // and 20%6030105-1 would then also match 2026030105-1.
        QCOMPARE(listed(QStringLiteral("20%6030105")), QStringList({"20%6030105-1"}));
        QCOMPARE(listed(QStringLiteral("0202603010")), QStringList({"0202603010-1"}));
        // 2026030 begins several numbers, but none has the hyphen directly after it. An empty
        // number likewise lists nothing rather than everything.
        QCOMPARE(listed(QStringLiteral("2026030")), QStringList());
        QCOMPARE(listed(QString()), QStringList());
        QList<QVariantMap> rows;
        QVERIFY(attachedDosingSheets(d.db(), d.dialect(), QStringLiteral("2026030105"), &rows));
        // Ten characters is the length of a date alone, such as 2026-03-01, with no time behind
        // it. value(0) yields an empty map for an empty list, so a missing row fails the
        // comparison instead of crashing.
        QCOMPARE(rows.value(0).value("rq").toString().size(), 10);
        QCOMPARE(rows.value(0).value("khmc").toString(), QString::fromUtf8("客户甲"));
    }

    void newest_data() { rv::test::addEngineColumn(); }
    void newest()
    {
        RV_COMPANY(d);
        const Refs r = formulaAndCustomer(d.db());
        // Start values that no lookup would return. With no sheets yet, both calls must succeed
        // and overwrite them with 0 and an empty string.
        qint64 key = -1;
        QString kdr = QStringLiteral("x");
        QVERIFY(newestProcessSheet(d.db(), QStringLiteral("A12"), &key));
        QCOMPARE(key, 0);
        QVERIFY(newestIssuer(d.db(), &kdr));
        QCOMPARE(kdr, QString());
        const qint64 first = save(d, header(r, "N1", "WANG"), {});
        const qint64 second = save(d, header(r, "N2", " ZHAO "), {});
        // The last sheet saved is of kind 1. newestProcessSheet() passes over it and gives N2,
        // while newestIssuer() counts it and gives LIU, trimmed of its blanks.
        save(d, header(r, "N2-1", " LIU "), {}, 1);
        QVERIFY(newestProcessSheet(d.db(), QStringLiteral("A12"), &key));
        QCOMPARE(key, second);
        QVERIFY(first < second);
        QVERIFY(newestIssuer(d.db(), &kdr));
        QCOMPARE(kdr, QStringLiteral("LIU"));
    }

    void presets_data() { rv::test::addEngineColumn(); }
    void presets()
    {
        RV_COMPANY(d);
        QSqlDatabase db = d.db();
        run(db, QStringLiteral("INSERT INTO clxxb (cllb, bh1, bh, mc, dw) VALUES (1, '01', 'JL', :m, 'kg')"),
            {{"m", QString::fromUtf8("精炼剂")}});
        const QString clid = text(db, QStringLiteral("SELECT clid FROM clxxb WHERE bh = 'JL'"));
        const QString zl = QString::fromUtf8("煮炼");
        // A clid of 0 stands for the real material inserted above; 999 belongs to no material. B
        // is inserted before A and appears twice, and the last row's step is not one of the
        // stages.
        const struct {
            const char *gx, *lx, *sl;
            int clid;
        } rows[] = {{"煮炼", "B", "3", 0}, {"煮炼", "A", "2", 0}, {"煮炼", "B", "4", 999}, {"氧漂", "C", "1", 0},
                    {"其它", "D", "1", 0}};
        for (const auto &row : rows)
            run(db, QStringLiteral("INSERT INTO fljsbN (clid, gx, lx, sl) VALUES (:c, :g, :l, :s)"),
                {{"c", row.clid ? QString::number(row.clid) : clid},
                 {"g", QString::fromUtf8(row.gx)},
                 {"l", QString::fromLatin1(row.lx)},
                 {"s", QString::fromLatin1(row.sl)}});
        PresetLists lists;
        QVERIFY(readPresetLists(db, &lists));
        // Steps without presets get an entry too: rows exist for only two of the seven. Each list
        // holds a name once, sorted, with an empty choice at the end.
        QCOMPARE(lists.size(), 7);
        QCOMPARE(lists.value(zl), QStringList({"A", "B", ""}));
        QCOMPARE(lists.value(QString::fromUtf8("氧漂")), QStringList({"C", ""}));
        QCOMPARE(lists.value(QString::fromUtf8("染色")), QStringList({""}));
        QVERIFY(!lists.contains(QString::fromUtf8("其它")));

        StageLines lines;
        QVERIFY(presetLines(db, zl, QStringLiteral(" B "), &lines));
        QCOMPARE(lines.size(), 1); // the line of a deleted material drops out
        QCOMPARE(lines.at(0).clbh, QStringLiteral("JL"));
        QCOMPARE(lines.at(0).clmc, QString::fromUtf8("精炼剂"));
        QCOMPARE(lines.at(0).clbh1, QStringLiteral("01"));
        QCOMPARE(lines.at(0).dw, QStringLiteral("kg"));
        // The preset's sl arrives as jbyl. Of B's two rows, 3 and 4, the 4 belongs to clid 999 and
        // is gone. The zk of 1 below comes from none of the inserts here.
        QCOMPARE(lines.at(0).jbyl, QStringLiteral("3"));
        QCOMPARE(lines.at(0).zk, QStringLiteral("1"));
        QCOMPARE(lines.at(0).clid, clid.toLongLong());
        // A blank name is valid and means no lines. The list still holds B's line from the call
        // before, so it has to be cleared.
        QVERIFY(presetLines(db, zl, QStringLiteral(" "), &lines));
        QVERIFY(lines.isEmpty());
    }

    // The choices of a stage come in the preset window's order, by pinyin.
    void presetOrder_data() { rv::test::addEngineColumn(); }
    void presetOrder()
    {
        RV_COMPANY(d);
        // By pinyin the order is Li, Wang, Zhang. Both insertion order and plain code point order
        // would put 张 first, so neither can pass for the right one.
        for (const char *lx : {"张三", "李四", "王五"})
            run(d.db(), QStringLiteral("INSERT INTO fljsbN (clid, gx, lx, sl) VALUES (1, :g, :l, '1')"),
                {{"g", QString::fromUtf8("煮炼")}, {"l", QString::fromUtf8(lx)}});
        SheetWorkingCopy copy;
        QVERIFY(copy.readPresets(d.db()));
        QCOMPARE(copy.presetNames(2), QStringList({QString::fromUtf8("李四"), QString::fromUtf8("王五"),
                                                   QString::fromUtf8("张三"), QString()}));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(SheetModelTest)
#include "tst_sheetmodel.moc"
