/*
 * Pins the exact texts that the date, number and column-width helpers produce, mostly as tables of
 * input and expected output. Stored dates go through two text functions and one reader that have
 * to agree with each other. Numbers go through cl, which pads for display, and through Decimal,
 * whose lenient reading takes what it can while tryParse reports failure. The width checks count a
 * Chinese character as two columns. Expected strings are compared blank by blank, so their spacing
 * matters.
 */
#include "core/dates.h"
#include "core/dbtext.h"
#include "core/decimal.h"
#include "core/numtext.h"

#include <QTest>
#include <limits>

using rv::Decimal;

class TstNumbers : public QObject {
    Q_OBJECT
private slots:
    // Dates as the engines return them: text (SQLite), QDateTime or QDate;
    // the texts shown and the date-time read agree on every shape.
    void storedDates_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("dateTime");
        const QString d = QStringLiteral("2026-12-31");
        const QString dt = QStringLiteral("2026-12-31 08:05:09");
        QTest::newRow("text") << QVariant(dt) << d << dt;
        // The leading blank, the fraction and the offset leave no trace: the clock time stays
        // 08:05:09 as written, whatever zone the test runs in.
        QTest::newRow("T and fraction") << QVariant(QStringLiteral(" 2026-12-31T08:05:09.250+08:00")) << d << dt;
        // Missing seconds read as 00, and in the next row a missing time reads as midnight.
        QTest::newRow("minutes") << QVariant(QStringLiteral("2026-12-31 08:05")) << d << QStringLiteral("2026-12-31 08:05:00");
        QTest::newRow("date only") << QVariant(d) << d << QStringLiteral("2026-12-31 00:00:00");
        QTest::newRow("QDateTime") << QVariant(QDateTime(QDate(2026, 12, 31), QTime(8, 5, 9))) << d << dt;
        QTest::newRow("QDate") << QVariant(QDate(2026, 12, 31)) << d << QStringLiteral("2026-12-31 00:00:00");
        QTest::newRow("latest") << QVariant(QStringLiteral("9999-12-31 23:59:59")) << QStringLiteral("9999-12-31")
                                << QStringLiteral("9999-12-31 23:59:59");
        // A bad time spoils the whole value: "2026-12-31 08:05:6x" has a good day, yet its date
        // text is expected empty as well. Hour 24 and a date without dashes are refused too.
        for (const char *bad : {"", "2026-02-30", "2026-12-31 24:00:00", "2026-12-31 08:05:6x", "20261231", "abc"})
            QTest::addRow("no date: '%s'", bad) << QVariant(QString::fromLatin1(bad)) << QString() << QString();
        QTest::newRow("null") << QVariant() << QString() << QString();
    }
    void storedDates()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, date);
        QFETCH(QString, dateTime);
        QCOMPARE(rv::storedDateText(value), date);
        QCOMPARE(rv::storedDateTimeText(value), dateTime);
        const QDateTime read = rv::readDateTime(value);
        // The reader has to accept the same values as the text function, and what it read has to
        // print as the same text again.
        QCOMPARE(read.isValid(), !dateTime.isEmpty());
        if (read.isValid())
            QCOMPARE(rv::dateTimeText(read), dateTime);
    }

    void cl_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // A zero is 20 columns wide, 19 blanks and the digit, while the other short numbers below
        // are padded to 9. Null and text without a number give this same form.
        const QString zero = QString(19, QLatin1Char(' ')) + QLatin1Char('0');
        QTest::newRow("number 0") << QVariant(0) << zero;
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << zero;
        QTest::newRow("no number") << QVariant(QStringLiteral("abc")) << zero;
        QTest::newRow("null") << QVariant() << zero;
        QTest::newRow("2.5") << QVariant(2.5) << QStringLiteral("      2.5");
        QTest::newRow("10") << QVariant(10) << QStringLiteral("       10");
        QTest::newRow("-0.5") << QVariant(-0.5) << QStringLiteral("     -0.5");
        QTest::newRow("seven decimals") << QVariant(QStringLiteral("1.2345678")) << QStringLiteral(" 1.234568");
        QTest::newRow("trailing zeros") << QVariant(QStringLiteral("3.100000")) << QStringLiteral("      3.1");
        QTest::newRow("half up at 6") << QVariant(QStringLiteral("0.0000005")) << QStringLiteral(" 0.000001");
        // Halves move away from zero: 0.0000005 becomes 0.000001 and its negative -0.000001, which
        // fills the 9 columns exactly.
        QTest::newRow("half away neg") << QVariant(QStringLiteral("-0.0000005")) << QStringLiteral("-0.000001");
        // The value itself is not zero, so it keeps the 9-column form after rounding, unlike the
        // 20 columns of a true zero.
        QTest::newRow("rounds to 0") << QVariant(QStringLiteral("0.0000004")) << QStringLiteral("        0");
        QTest::newRow("neg rounds to 0, no -0") << QVariant(QStringLiteral("-0.0000004")) << QStringLiteral("        0");
        QTest::newRow("leading number") << QVariant(QStringLiteral(" 12.50kg")) << QStringLiteral("     12.5");
        // These 15 characters exceed the 9 columns; the padding is a least width and cuts nothing
        // off.
        QTest::newRow("long stays whole") << QVariant(QStringLiteral("123456789012.25")) << QStringLiteral("123456789012.25");
        // A binary double cannot hold 1.0000005 exactly, so rounding has to work on the decimal
        // digits for the 5 in the seventh place to count as a half.
        QTest::newRow("binary trap") << QVariant(QStringLiteral("1.0000005")) << QStringLiteral(" 1.000001");
        // Small and large doubles have to come out in plain digits; a general number format would
        // write 5e-05 and 1e+20.
        QTest::newRow("small double") << QVariant(0.00005) << QStringLiteral("  0.00005");
        QTest::newRow("large double") << QVariant(1e20) << QStringLiteral("100000000000000000000");
    }
    void cl()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(rv::cl(value), expected);
    }

    // Decimal::lenient reads the number a text starts with, after leading blanks, and stops at the
    // first character that does not fit. Text with no number in front gives 0 with no sign of
    // failure, so a caller who must tell "0" from "kg" needs tryParse.
    void lenient_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "12.5" << "12.5";
        QTest::newRow("blanks") << "  7 " << "7";
        QTest::newRow("suffix") << "3.25公斤" << "3.25";
        QTest::newRow("sign") << "-4.5" << "-4.5";
        QTest::newRow("plus") << "+2" << "2";
        QTest::newRow("dot first") << ".5" << "0.5";
        QTest::newRow("trailing dot") << "12." << "12";
        QTest::newRow("none") << "kg" << "0";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("sign only") << "-" << "0";
        QTest::newRow("inner blank stops") << "1 2" << "1";
    }
    void lenient()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Decimal::lenient(text).toString(), expected);
    }

    void strict_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("whole");
        QTest::newRow("blanks") << " -3.50 " << true << "-3.5" << -3;
        // U+3000 is the wide blank of Chinese input; it and the line break are trimmed like plain
        // blanks.
        QTest::newRow("any white space") << "\n12\u3000" << true << "12" << 12;
        QTest::newRow("toward zero") << "-2.99" << true << "-2.99" << -2;
        QTest::newRow("below one") << ".5" << true << "0.5" << 0;
        // Two rules for toInt meet in this table: it cuts toward zero, so -2.99 gives -2, and it
        // stops at the limits of int instead of wrapping. The Decimal itself keeps its full value.
        QTest::newRow("held to int") << "99999999999" << true << "99999999999" << 2147483647;
        QTest::newRow("held to int neg") << "-99999999999.5" << true << "-99999999999.5" << std::numeric_limits<int>::min();
        QTest::newRow("suffix") << "3kg" << false << "0" << 0;
        QTest::newRow("two dots") << "1.2.3" << false << "0" << 0;
        QTest::newRow("empty") << "  " << false << "0" << 0;
    }
    void strict()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, expected);
        QFETCH(int, whole);
        Decimal d;
        QCOMPARE(Decimal::tryParse(QStringView(text), &d), valid);
        // A null target is allowed when just the answer is wanted. Both calls have to agree, one
        // given a QStringView and the other a QString.
        QCOMPARE(Decimal::tryParse(text, nullptr), valid);
        // The refused rows expect 0 here, so a failed parse must leave d as zero and not as the
        // part read so far, such as 3 for "3kg".
        QCOMPARE(d.toString(), expected);
        QCOMPARE(d.toInt(), whole);
    }

    void exactArithmetic()
    {
        // 0.205 x 300 x 10 is 615 exactly, and 1.005 rounds to 1.01.
        const Decimal q = Decimal::lenient(QStringLiteral("0.205")) * Decimal(300) * Decimal(10);
        QCOMPARE(q.toString(), QStringLiteral("615"));
        QCOMPARE(Decimal::lenient(QStringLiteral("1.005")).toFixed(2), QStringLiteral("1.01"));
        QCOMPARE(Decimal::lenient(QStringLiteral("-1.005")).toFixed(2), QStringLiteral("-1.01"));
        QCOMPARE(Decimal::lenient(QStringLiteral("2.5")).toFixed(0), QStringLiteral("3"));
        QCOMPARE((Decimal(1) / Decimal(3)).toFixed(4), QStringLiteral("0.3333"));
        // Dividing by zero gives 0 and raises nothing, so a caller has to test the divisor if that
        // case matters.
        QCOMPARE((Decimal(1) / Decimal(0)).toString(), QStringLiteral("0"));
        // The double nearest 0.1 is slightly larger than 0.1; fromDouble has to yield the short
        // decimal and not those extra digits.
        QCOMPARE(Decimal::fromDouble(0.1).toString(), QStringLiteral("0.1"));
        Decimal strict;
        QVERIFY(Decimal::tryParse(QStringLiteral(" -3.50 "), &strict));
        QCOMPARE(strict.toFixed(1), QStringLiteral("-3.5"));
        QVERIFY(!Decimal::tryParse(QStringLiteral("3kg"), nullptr));
    }

    void doubleByteWidths()
    {
        // Two letters take one column each and two Chinese characters two each: 2 + 4 = 6.
        QCOMPARE(rv::dbWidth(QStringLiteral("ab染色")), 6);
        // A Chinese character straddling the last column is left out.
        QCOMPARE(rv::dbLeft(QStringLiteral("abc染色"), 4), QStringLiteral("abc"));
        QCOMPARE(rv::dbLeft(QStringLiteral("abc染色"), 5), QStringLiteral("abc染"));
        // The character already fills 2 of the 4 columns, so two blanks are added; padding by
        // character count would add three.
        QCOMPARE(rv::dbPadRight(QStringLiteral("染"), 4), QStringLiteral("染  "));
    }
};

QTEST_GUILESS_MAIN(TstNumbers)
#include "tst_numbers.moc"
