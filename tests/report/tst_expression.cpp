// Decimals, number formats and the expressions of the layouts.
#include "report/expression.h"
#include "report/reportdata.h"

#include <QTest>

using namespace rv::report;
using rv::Decimal;

// Runs as a Qt Test class: each slot ending in _data fills a table, and the slot of the same name
// runs once per row, fetching its columns by name. aggregates() and templates() have no table and
// run once. evaluate() and templates() read the rows built by sampleData(), so a change there
// shifts expected results in both.
class TstExpression : public QObject {
    Q_OBJECT
private slots:
    void decimals_data();
    void decimals();
    void formats_data();
    void formats();
    void evaluate_data();
    void evaluate();
    void aggregates();
    void compileErrors_data();
    void compileErrors();
    void templates();
};

void TstExpression::decimals_data()
{
    // QFETCH looks a column up by name and type, so names and types here must match the fetches in
    // decimals().
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");    // the whole text is a number
    QTest::addColumn<QString>("lenient");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("plain") << "12.34" << true << "12.34" << 1 << "12.3";
    // As a binary double 1.005 lies slightly below the half and would round to 1.00; 1.01 shows
    // that the digits are kept in decimal.
    QTest::newRow("half up") << "1.005" << true << "1.005" << 2 << "1.01";
    // A half rounds away from zero on both sides, so -2.5 gives -3 and not -2.
    QTest::newRow("half away below zero") << "-2.5" << true << "-2.5" << 0 << "-3";
    // The seventh decimal is rounded off in the text form: 0.1234565 becomes 0.123457.
    QTest::newRow("seven decimals") << "0.1234565" << true << "0.123457" << 6 << "0.123457";
    QTest::newRow("blanks") << "  300 " << true << "300" << 2 << "300.00";
    // The strict parse refuses trailing letters, while the lenient one keeps the number in front
    // of them.
    QTest::newRow("leading number") << "12kg" << false << "12" << 0 << "12";
    QTest::newRow("no number") << "abc" << false << "0" << 1 << "0.0";
    // -0.04 rounds to zero at one place, and a zero result carries no sign.
    QTest::newRow("minus zero") << "-0.04" << true << "-0.04" << 1 << "0.0";
}

void TstExpression::decimals()
{
    QFETCH(QString, text);
    QFETCH(bool, whole);
    QFETCH(QString, lenient);
    QFETCH(int, places);
    QFETCH(QString, fixed);
    // With nullptr only the yes or no is asked for; the parsed number itself is checked through
    // lenient() below.
    QCOMPARE(Decimal::tryParse(text, nullptr), whole);
    const Decimal d = Decimal::lenient(text);
    QCOMPARE(Value::number(d).toText(), lenient);
    QCOMPARE(d.toFixed(places), fixed);
    // 0.205 x 300 x 10 is 615 exactly.
    Decimal q;
    QVERIFY(Decimal::tryParse(u"0.205", &q));
    QCOMPARE((q * Decimal(300) * Decimal(10)).toString(), QStringLiteral("615"));
}

void TstExpression::formats_data()
{
    // A QVariant column lets one table mix doubles, integers, text, dates and null, the kinds of
    // value that reach formatValue().
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << QVariant(1234567.891) << "#,##0.00" << "1,234,567.89";
    // Text that reads as a number is formatted as one: 12460.5 gets its comma and a padded second
    // decimal.
    QTest::newRow("text amount") << QVariant("12460.5") << "#,##0.00" << "12,460.50";
    // "#" drops a trailing zero where "0" would keep it, so 2.50 prints as 2.5.
    QTest::newRow("optional decimals") << QVariant("2.50") << "0.##" << "2.5";
    QTest::newRow("whole") << QVariant("291.6") << "0" << "292";
    // A mask wider than the number adds neither leading commas nor zeros.
    QTest::newRow("mask") << QVariant("380.6") << "###,###,###.##" << "380.6";
    QTest::newRow("prefix suffix") << QVariant(3) << "¥0.00元" << "¥3.00元";
    QTest::newRow("negative") << QVariant(-1234.5) << "#,##0.0" << "-1,234.5";
    // Text that is no number passes through a number format unchanged instead of turning into
    // 0.00.
    QTest::newRow("not a number") << QVariant("未") << "0.00" << "未";
    QTest::newRow("date") << QVariant(QDateTime(QDate(2024, 5, 18), QTime(8, 42))) << "yyyy-MM-dd HH:mm"
                          << "2024-05-18 08:42";
    // A timestamp held as text is recognised too; single M and d print without a leading zero, so
    // month 05 becomes 5.
    QTest::newRow("date text") << QVariant("2024-05-18 08:42:15") << "yyyy年M月d日" << "2024年5月18日";
    // Null prints as nothing, which keeps it distinct from a real zero.
    QTest::newRow("null") << QVariant() << "0.00" << "";
}

void TstExpression::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(formatValue(Value::fromVariant(value), format), text);
}

namespace {

// Row 0 is an ordinary line, row 1 a "." line with line = 0. scyl is text in both, so numeric use
// of it tests conversion. The print time is fixed to keep now() and today repeatable.
ReportData sampleData()
{
    ReportData d;
    d.rows = ResultSet({QStringLiteral("text"), QStringLiteral("line"), QStringLiteral("scyl"), QStringLiteral("dw")});
    d.rows.addRow({QStringLiteral("  活性红3BS   R-3BS   186.3  "), 1, QStringLiteral("186.3"), QStringLiteral("Kg")});
    d.rows.addRow({QStringLiteral("."), 0, QStringLiteral("1234.56"), QStringLiteral("G")});
    ResultSet company({QStringLiteral("gsmc"), QStringLiteral("dh")});
    company.addRow({QStringLiteral("华艺染整有限公司"), QStringLiteral("0575-84561234")});
    d.setSet(QStringLiteral("bgsxxb"), company);
    d.values.insert(QStringLiteral("l_bt"), QStringLiteral("全部日期  染料"));
    d.printTime = QDateTime(QDate(2024, 5, 20), QTime(15, 30));
    return d;
}

} // namespace

void TstExpression::evaluate_data()
{
    QTest::addColumn<QString>("expr");
    // Zero-based row of sampleData(); -1 stands for no current row, where side sets, program
    // values and constants must still work.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("result");
    QTest::newRow("field") << "dw" << 0 << "Kg";
    QTest::newRow("field any case") << "DW" << 0 << "Kg";
    QTest::newRow("side set") << "bgsxxb.gsmc" << 0 << "华艺染整有限公司";
    QTest::newRow("side set any case") << "BGSXXB.dh" << -1 << "0575-84561234";
    QTest::newRow("program value") << "l_bt" << -1 << "全部日期  染料";
    // sampleData() has no set khxxb: the expression still compiles and evaluates to empty text.
    QTest::newRow("missing set") << "khxxb.khmc" << 0 << "";
    QTest::newRow("number equals") << "line = 1" << 0 << "1";
    // Only a numeric comparison gives 1 here: 1234.56 > 200 holds, but as text "1234.56" sorts
    // before "200".
    QTest::newRow("text vs number") << "scyl > 200" << 1 << "1";
    QTest::newRow("text compare ignores trailing blanks") << "\"Kg  \" = dw" << 0 << "1";
    QTest::newRow("concatenation") << "dw + \"/\" + bgsxxb.dh" << 0 << "Kg/0575-84561234";
    QTest::newRow("arithmetic exact") << "val(scyl) / 1000" << 1 << "1.23456";
    // 2 * 3 binds first and the last minus is a sign: 1 + 6 + 1 = 8.
    QTest::newRow("precedence") << "1 + 2 * 3 - -1" << -1 << "8";
    // Dividing by zero yields empty text, neither an error nor 0.
    QTest::newRow("division by zero") << "1 / 0" << -1 << "";
    QTest::newRow("iif lazy") << "iif(trim(text) = \".\", \"\", text)" << 1 << "";
    QTest::newRow("and or not") << "not (line = 1) or dw = \"G\" and 1" << 1 << "1";
    QTest::newRow("left of trimmed") << "left(trim(text), 3)" << 0 << "活性红";
    // mid() counts from 1, so start 2 and length 3 give BCD; len() counts characters, so the two
    // ideographs give 2.
    QTest::newRow("mid right len") << "mid(\"ABCDEF\", 2, 3) + right(\"XYZ\", 1) + str(len(\"中文\"))" << -1 << "BCDZ2";
    // round() turns 2.345 into 2.35 and str() then pads to three places, giving 2.350.
    QTest::newRow("round str") << "str(round(2.345, 2), 3)" << -1 << "2.350";
    QTest::newRow("fmt") << "fmt(scyl, \"#,##0.0\")" << 1 << "1,234.6";
    QTest::newRow("date of print") << "date(now(), \"yyyy-MM-dd HH:mm\")" << -1 << "2024-05-20 15:30";
    QTest::newRow("today") << "date(today)" << -1 << "2024-05-20";
    // rownum counts from 1 while the scope's row counts from 0, so row 1 prints 2.
    QTest::newRow("rownum") << "rownum" << 1 << "2";
    QTest::newRow("isempty") << "isempty(\"  \") and not isempty(dw)" << 0 << "1";
    QTest::newRow("padl") << "padl(\"7\", 3) + \"|\"" << -1 << "  7|";
}

void TstExpression::evaluate()
{
    QFETCH(QString, expr);
    QFETCH(int, row);
    QFETCH(QString, result);
    // The scope below keeps a pointer to this object, so it has to live until evaluate() returns.
    const ReportData data = sampleData();
    QString err;
    const Expression e = Expression::compile(expr, &err);
    QVERIFY2(e.isValid(), qPrintable(err));
    EvalScope s;
    s.data = &data;
    s.row = row;
    QCOMPARE(e.evaluate(s).toText(), result);
}

void TstExpression::aggregates()
{
    ReportData d;
    d.rows = ResultSet({QStringLiteral("q"), QStringLiteral("u")});
    // The blank and the "x" are there on purpose: sum, count and the conversions treat them
    // differently from numbers.
    for (const char *q : {"0.1", "0.2", "", "x", "1.005"})
        d.rows.addRow({QString::fromLatin1(q), QStringLiteral("kg")});
    // Evaluates one expression over rows first to last, both included, with the last row as the
    // current one.
    auto run = [&](const char *expr, int first, int last) {
        QString err;
        const Expression e = Expression::compile(QString::fromLatin1(expr), &err);
        EvalScope s;
        s.data = &d;
        s.row = last;
        s.aggFirst = first;
        s.aggLast = last;
        return e.evaluate(s).toText();
    };
    // The blank and "x" add nothing: 0.1 + 0.2 + 1.005 = 1.305.
    QCOMPARE(run("sum(q)", 0, 4), QStringLiteral("1.305")); // no binary rounding error
    QCOMPARE(run("sum(q)", 0, 1), QStringLiteral("0.3"));
    // Without an argument each row of the range counts, blank or not: rows 1, 2 and 3.
    QCOMPARE(run("count()", 1, 3), QStringLiteral("3"));
    // "x" does count, because only blankness matters here, not whether the value is a number.
    QCOMPARE(run("count(q)", 0, 4), QStringLiteral("4")); // blank values are not counted
    QCOMPARE(run("max(val(q))", 0, 4), QStringLiteral("1.005"));
    QCOMPARE(run("min(val(q))", 0, 1), QStringLiteral("0.1"));
    QCOMPARE(run("avg(q)", 0, 1), QStringLiteral("0.15"));
    // A first row after the last one means an empty range, and its sum is 0 rather than empty
    // text.
    QCOMPARE(run("sum(q)", 3, 2), QStringLiteral("0")); // no rows
}

void TstExpression::compileErrors_data()
{
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QString>("message");
    // Columns count from 1; the text has three characters, so the fault lies just past its end, at
    // 4.
    QTest::newRow("ends too soon") << "1 +" << "ends too soon at column 4";
    QTest::newRow("unknown function") << "foo(1)" << "unknown function foo()";
    QTest::newRow("arguments") << "iif(1, 2)" << "iif() takes 3 argument(s)";
    QTest::newRow("unterminated") << "\"abc" << "unterminated text at column 1";
    QTest::newRow("stray") << "dh dh" << "unexpected \"dh\" at column 4";
    QTest::newRow("dot") << "bgsxxb." << "field name expected after \"bgsxxb.\"";
    QTest::newRow("bracket") << "(1 + 2" << "\")\" expected";
}

void TstExpression::compileErrors()
{
    QFETCH(QString, expr);
    QFETCH(QString, message);
    QString err;
    QVERIFY(!Expression::compile(expr, &err).isValid());
    // Only a part of the message is compared, so wording around it may change without breaking the
    // table.
    QVERIFY2(err.contains(message), qPrintable(err));
}

void TstExpression::templates()
{
    const ReportData data = sampleData();
    EvalScope s;
    s.data = &data;
    s.row = 1;
    s.page = 2;
    s.pages = 5;
    QString err;
    // "[[" prints one literal bracket, and a "]" outside an expression is plain text, so "[[备注]"
    // comes out as "[备注]".
    TextTemplate t = TextTemplate::compile(QStringLiteral("第 [page] 页 共 [pages] 页 [[备注] [scyl]"), &err);
    QVERIFY(err.isEmpty());
    // [pages] is what sets this; the template further down without it must answer false.
    QVERIFY(t.usesPageCount());
    QCOMPARE(t.evaluate(s, QString()), QStringLiteral("第 2 页 共 5 页 [备注] 1234.56"));
    // The item's format applies to every value of its text.
    QCOMPARE(TextTemplate::compile(QStringLiteral("[scyl] / [page]"), &err).evaluate(s, QStringLiteral("#,##0.0")),
             QStringLiteral("1,234.6 / 2.0"));
    // A "]" inside quotes does not close the expression; the bracket ends at the second one, and
    // row 1 gives "]" + "G".
    QVERIFY(!TextTemplate::compile(QStringLiteral("[\"]\" + dw]"), &err).usesPageCount());
    QCOMPARE(TextTemplate::compile(QStringLiteral("[\"]\" + dw]"), &err).evaluate(s, QString()), QStringLiteral("]G"));
    TextTemplate::compile(QStringLiteral("单号：[dh"), &err);
    QVERIFY(err.contains(QStringLiteral("without \"]\"")));
}

QTEST_GUILESS_MAIN(TstExpression)
#include "tst_expression.moc"
