// Production amounts: the rule per stage, the rounding of dye amounts by the
// workstation's mode, the weight recomputes and the in-use marks.
#include "core/numtext.h"
#include "sheets/quantities.h"

#include <QTest>

using namespace rv;
using namespace rv::sheets;

namespace {

// Builds a sheet line from Latin-1 literals in the order amount per unit, factor, stored amount,
// model. The defaults give a factor of 1 and an empty stored amount, so a case spells out only
// what it varies, and an amount found after a recompute was put there by it.
SheetLine line(const char *jbyl, const char *zk = "1", const char *scyl = "", const char *model = "M")
{
    SheetLine l;
    l.clbh = QString::fromLatin1(model);
    l.jbyl = QString::fromLatin1(jbyl);
    l.zk = QString::fromLatin1(zk);
    l.scyl = QString::fromLatin1(scyl);
    return l;
}

} // namespace

// The slots run from single values up to whole sheets: rounding, one line, the weight text, then a
// recompute over the stages. A fault in a lower rule therefore tends to show in its own table as
// well as in the sheet cases. The slots share no state.
class QuantitiesTest : public QObject {
    Q_OBJECT
private slots:
    void rounding_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("cxts");
        // The bands travel as an int and are cast back in rounding(), so the enum needs no
        // metatype of its own.
        QTest::addColumn<int>("bands");
        QTest::addColumn<QString>("kept");
        struct Case {
            const char *amount;
            int cxts;
            DyeBands bands;
            const char *kept;
        };
        const DyeBands P = DyeBands::Process, F = DyeBands::FollowUp;
        // Mode 0 keeps one decimal below 10 and whole numbers above, for both bands. The other
        // modes tried, 1, 2 and 7, keep two decimals below 50, one up to 100 and whole numbers
        // beyond; only follow-up goes on to tens above 500, so 612 stays 612 for process and
        // becomes 610 for follow-up. Halves go away from zero and trailing zeros are dropped. A
        // negative amount falls in the lowest band whatever its size: -612 is not taken to tens.
        // Empty or unreadable text gives 0.
        const Case cases[] = {
            {"3.69", 0, P, "3.7"},     {"9.96", 0, P, "10"},     {"12.5", 0, P, "13"},
            {"0.04", 0, P, "0"},       {"0.05", 0, P, "0.1"},    {"9.94", 0, F, "9.9"},
            {"10.5", 0, F, "11"},      {"612", 0, F, "612"},     {"-0.05", 0, P, "-0.1"},
            {"-0.04", 0, P, "0"},      {"36.9", 1, P, "36.9"},   {"0.0449", 1, P, "0.04"},
            {"0.045", 1, P, "0.05"},   {"50", 1, P, "50"},       {"50.04", 1, P, "50"},
            {"87.25", 1, P, "87.3"},   {"100", 1, P, "100"},     {"100.4", 1, P, "100"},
            {"100.5", 1, P, "101"},    {"612", 1, P, "612"},     {"615", 2, P, "615"},
            {"50.04", 1, F, "50"},     {"100.4", 1, F, "100"},   {"500.4", 1, F, "500"},
            {"500.5", 1, F, "500"},    {"612", 1, F, "610"},     {"615", 1, F, "620"},
            {"1004", 7, F, "1000"},    {"50", 1, F, "50"},       {"9.96", 0, F, "10"},
            {"-612", 1, F, "-612"},    {"-615.005", 1, F, "-615.01"},   {"-50.045", 1, F, "-50.05"},
            {"-9.95", 0, F, "-10"},    {"100.05", 1, F, "100"},    {"1.005", 1, P, "1.01"},  {"0", 1, P, "0"},
            {"", 1, F, "0"},           {"abc", 0, P, "0"},       {"12.50", 1, P, "12.5"},
            // Written as number text first: six decimals, then the band.
            {"0.0449999996", 1, P, "0.05"}, {"9.9499994", 0, P, "9.9"}, {"9.94999996", 0, P, "10"},
        };
        // The row name carries mode and bands because the same amount comes back under several of
        // them, as 612 does.
        for (const Case &c : cases)
            QTest::addRow("%s mode %d %s", c.amount, c.cxts, c.bands == P ? "process" : "follow-up")
                << QString::fromLatin1(c.amount) << c.cxts << int(c.bands) << QString::fromLatin1(c.kept);
    }
    void rounding()
    {
        QFETCH(QString, amount);
        QFETCH(int, cxts);
        QFETCH(int, bands);
        QFETCH(QString, kept);
        QCOMPARE(roundedDyeText(amount, cxts, DyeBands(bands)), kept);
    }

    void amounts_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("jbyl");
        QTest::addColumn<QString>("zk");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<int>("cxts");
        QTest::addColumn<QString>("scyl");
        struct Case {
            const char *name;
            int stage;
            const char *jbyl, *zk, *weight;
            int cxts;
            const char *scyl;
        };
        // Stage 1 multiplies amount, factor and weight by 10, then rounds by mode: 0.123 * 0.9 *
        // 25 * 10 = 27.675, kept as 27.68. Stages 2 to 7 leave out the 10 and write two decimals:
        // 1.25 * 0.5 * 3 = 1.875 gives 1.88. Stage 8 has the 10 and two decimals: 0.5 * 30 * 10 =
        // 150.00. Stage 9 is not computed. A number followed by letters counts up to the letters,
        // so 1.5kg gives 45.00, while x2 counts as zero.
        const Case cases[] = {
            {"dye 450 mode 0", 1, "1.5", "1", "30", 0, "450"},
            {"dye 450 mode 1", 1, "1.5", "1", "30", 1, "450"},
            {"dye exact product", 1, "0.205", "1", "300", 1, "615"},
            {"dye factor", 1, "0.123", "0.9", "25", 1, "27.68"},
            {"dye mode 0 small", 1, "0.0123", "1", "30", 0, "3.7"},
            {"dye weight 0", 1, "1.5", "1", "0", 1, "0"},
            {"dye letters", 1, "abc", "1", "30", 1, "0"},
            {"dye weight blanks", 1, "1", "1", "  30", 0, "300"},
            {"aux", 2, "2", "1", "30", 0, "60.00"},
            {"aux half cent", 5, "0.0005", "1", "10", 0, "0.01"},
            {"aux factor", 7, "1.25", "0.5", "3", 0, "1.88"},
            {"aux weight 0", 3, "2", "1", "0", 0, "0.00"},
            {"aux letters", 4, "x2", "1", "30", 0, "0.00"},
            {"aux lenient", 6, "1.5kg", "1", "30", 0, "45.00"},
            {"other", 8, "0.5", "1", "30", 0, "150.00"},
            {"other weight 0", 8, "0.5", "1", "0", 0, "0.00"},
            {"hidden untouched", 9, "5", "1", "30", 0, "7.5"},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.stage << QString::fromLatin1(c.jbyl) << QString::fromLatin1(c.zk)
                                  << QString::fromLatin1(c.weight) << c.cxts << QString::fromLatin1(c.scyl);
    }
    void amounts()
    {
        QFETCH(int, stage);
        QFETCH(QString, jbyl);
        QFETCH(QString, zk);
        QFETCH(QString, weight);
        QFETCH(int, cxts);
        QFETCH(QString, scyl);
        // The line starts with 7.5 stored, so a stage that computes must overwrite it, even with
        // zero, and stage 9 must leave it.
        SheetLine l = line("", "1", "7.5");
        l.jbyl = jbyl;
        l.zk = zk;
        computeLine(l, stage, weightOf(weight), cxts);
        QCOMPARE(l.scyl, scyl);
    }

    void weight_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rewritten");
        QTest::addColumn<bool>("accepted");
        // Rewriting and accepting are separate answers: -5 is a readable number and keeps its
        // text, yet is refused, while unreadable text becomes 0 and is refused as zero.
        QTest::newRow("plain") << "30" << "30" << true;
        QTest::newRow("blanks") << "  120 " << "120" << true;
        QTest::newRow("empty") << "" << "0" << false;
        QTest::newRow("zero") << "0" << "0" << false;
        QTest::newRow("negative") << "-5" << "-5" << false;
        QTest::newRow("sign only") << "-" << "0" << false;
        QTest::newRow("letters") << "abc" << "0" << false;
    }
    void weight()
    {
        QFETCH(QString, typed);
        QFETCH(QString, rewritten);
        QFETCH(bool, accepted);
        QCOMPARE(weightText(typed), rewritten);
        QCOMPARE(weightAccepted(typed), accepted);
    }

    void processRecompute()
    {
        Sheet s;
        // At weight 30 the second dye comes to 0.00013 * 30 * 10 = 0.039, which mode 0 rounds to
        // 0. The third has no amount at all and must still end as 0, not stay empty.
        s.stage(1) = {line("1.5"), line("0.00013"), line("", "1", "", "*")};
        s.stage(2) = {line("2")};
        s.stage(6) = {line("1", "2")};
        s.stage(8) = {line("0.5")};
        s.stage(9) = {line("3", "1", "8.25")};
        // The return value is the rewritten weight, here without its leading blank.
        QCOMPARE(recomputeProcess(s, QStringLiteral(" 30"), 0), QStringLiteral("30"));
        QCOMPARE(s.stage(1).at(0).scyl, QStringLiteral("450"));
        QCOMPARE(s.stage(1).at(1).scyl, QStringLiteral("0"));
        QCOMPARE(s.stage(1).at(2).scyl, QStringLiteral("0"));
        QCOMPARE(s.stage(2).at(0).scyl, QStringLiteral("60.00"));
        QCOMPARE(s.stage(6).at(0).scyl, QStringLiteral("60.00"));
        QCOMPARE(s.stage(8).at(0).scyl, QStringLiteral("150.00"));
        QCOMPARE(s.stage(9).at(0).scyl, QStringLiteral("8.25"));
        QVERIFY(stageInUse(s.stage(2)));
        QVERIFY(!stageInUse(s.stage(3)));

        // A zero weight still recomputes: the amounts of the first pass must fall to zero, not
        // linger.
        QCOMPARE(recomputeProcess(s, QStringLiteral("0"), 1), QStringLiteral("0"));
        QCOMPARE(s.stage(1).at(0).scyl, QStringLiteral("0"));
        QCOMPARE(s.stage(2).at(0).scyl, QStringLiteral("0.00"));
        // Stages 2 and 6 still hold lines here, so it is the amounts, not the presence of lines,
        // that decide the mark.
        for (int st = 2; st <= 7; ++st)
            QVERIFY(!stageInUse(s.stage(st)));
        QCOMPARE(s.stage(9).at(0).scyl, QStringLiteral("8.25"));
    }

    void followUpRecompute()
    {
        Sheet s;
        // The first dye has an amount per unit and is computed; the other three, with it empty or
        // zero, keep their stored amount and only have it rounded.
        s.stage(1) = {line("2.05", "1", "1"), line("", "1", "615"), line("", "1", "12.50"), line("0", "1", "3.69")};
        s.stage(3) = {line("1.25")};
        // Copied before any recompute, so the auxiliary kind is tried on untouched lines; it must
        // leave them as they are.
        Sheet aux = s;
        recomputeFollowUp(aux, int(Kind::Auxiliary), QStringLiteral("30"), 1);
        QCOMPARE(aux.stage(1).at(0).scyl, QStringLiteral("1"));
        QCOMPARE(aux.stage(3).at(0).scyl, QString());

        // The first dye gives 2.05 * 30 * 10 = 615, replacing the stored 1 before the follow-up
        // bands round it.
        recomputeFollowUp(s, int(Kind::Repair), QStringLiteral("30"), 1);
        QCOMPARE(s.stage(1).at(0).scyl, QStringLiteral("620")); // 615 to tens
        QCOMPARE(s.stage(1).at(1).scyl, QStringLiteral("620")); // typed, rounded
        QCOMPARE(s.stage(1).at(2).scyl, QStringLiteral("12.5"));
        QCOMPARE(s.stage(1).at(3).scyl, QStringLiteral("3.69"));
        QCOMPARE(s.stage(3).at(0).scyl, QStringLiteral("37.50"));
        // Works on the result of the repair pass. Mode 1 left 3.69 whole, so mode 0 still has a
        // second decimal to round away.
        recomputeFollowUp(s, int(Kind::Dosing), QStringLiteral("30"), 0);
        QCOMPARE(s.stage(1).at(3).scyl, QStringLiteral("3.7"));
    }

    void inUse_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<bool>("inUse");
        QTest::newRow("none") << QStringList() << false;
        QTest::newRow("zeros") << QStringList{"0.00", "", "x"} << false;
        QTest::newRow("one") << QStringList{"0.00", "0.01"} << true;
        // The mark follows the sum of the amounts: -2 and 2.00 cancel out, so the stage counts as
        // unused though neither line is zero.
        QTest::newRow("cancelling") << QStringList{"-2", "2.00"} << false;
    }
    void inUse()
    {
        QFETCH(QStringList, amounts);
        QFETCH(bool, inUse);
        StageLines lines;
        for (const QString &a : amounts) {
            SheetLine l;
            l.scyl = a;
            lines << l;
        }
        QCOMPARE(stageInUse(lines), inUse);
    }
};

// Nothing here needs a widget or a screen, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(QuantitiesTest)
#include "tst_quantities.moc"
