/*
 * Checks that encrypt turns a text into 100 digits when called with true and back when called with
 * false, and that it answers refused input with an empty string. QtTest runs a slot once per row
 * of the slot with the same name plus _data. The checks rest on one layout: five digits, 45 pairs
 * for the body, two digits of seconds and three more digits. canScramble is held against the same
 * limits.
 */
#include "core/encrypt.h"

#include <QRegularExpression>
#include <QTest>

using rv::encrypt;

class TstEncrypt : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("restored");
        QTest::newRow("three letters") << "abc" << "abc";
        QTest::newRow("blanks inside") << "my pass word" << "my pass word";
        QTest::newRow("surrounding blanks dropped") << "  secret  " << "secret";
        const QString p44 = QStringLiteral("A1 b2~C3!d4@E5#f6$G7%h8^I9&j0*K1(l2)M3+n4=O5");
        // 44 characters are the most that fit, as 44 pairs and the end mark fill the 45 pairs of
        // the body. The size check keeps an edit of the text from moving this row off that limit.
        QCOMPARE(p44.size(), 44);
        QTest::newRow("44 printable") << p44 << p44;
        QTest::newRow("server with port") << "10.0.0.5,1433" << "10.0.0.5,1433";
    }
    void roundTrip()
    {
        QFETCH(QString, plain);
        QFETCH(QString, restored);
        const QString s = encrypt(plain, true);
        QCOMPARE(s.size(), 100);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{100}$")).match(s).hasMatch());
        QCOMPARE(encrypt(s, false), restored);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("direction");
        QTest::newRow("two chars") << "ab" << true;
        // The least length of three counts after the outer blanks are dropped, so these six
        // characters are refused too.
        QTest::newRow("two chars in blanks") << "  ab  " << true;
        QTest::newRow("underscore") << "ab_cd" << true;
        QTest::newRow("quote") << "o'neil" << true;
        QTest::newRow("restore empty") << "" << false;
        QTest::newRow("restore 99") << QString(99, QLatin1Char('1')) << false;
        QTest::newRow("restore 101") << QString(101, QLatin1Char('1')) << false;
        // This text has the right length of 100, so it is the quote that gets it refused.
        QTest::newRow("restore quote") << (QString(99, QLatin1Char('1')) + QLatin1Char('\'')) << false;
    }
    void refused()
    {
        QFETCH(QString, text);
        QFETCH(bool, direction);
        // QString compares null and empty as equal, so either one passes here.
        QCOMPARE(encrypt(text, direction), QString());
    }

    void twoScramblesDiffer()
    {
        const QString a = encrypt(QStringLiteral("admin"), true);
        const QString b = encrypt(QStringLiteral("admin"), true);
        // The pairs for "admin" and its end mark are the same in both, so the difference has to
        // lie in digits that restoring skips.
        QVERIFY(a != b);
        QCOMPARE(encrypt(a, false), QStringLiteral("admin"));
        QCOMPARE(encrypt(b, false), QStringLiteral("admin"));
    }

    void longAndForeignTextsDoNotSurvive()
    {
        const QString p45 = QString(45, QLatin1Char('x'));
        // The third argument fixes the seconds at 12. Left to the clock, the check would fail in
        // second 33, when all 45 characters come back.
        QVERIFY(encrypt(encrypt(p45, true, 12), false) != p45);
        const QString cjk = QStringLiteral("密码abc");
        const QString s = encrypt(cjk, true);
        // encrypt does not refuse these characters: the result has the usual size, and the loss
        // shows when it is restored.
        QCOMPARE(s.size(), 100);
        QVERIFY(encrypt(s, false) != cjk);
    }

    // The two digits after the body are the seconds of the scrambling; "33"
    // there reads as the end mark, so a text of 45 characters comes back
    // whole only in second 33.
    void secondsAfterBody_data()
    {
        QTest::addColumn<int>("seconds");
        for (int s = 0; s < 60; ++s)
            QTest::addRow("%02d", s) << s;
    }
    void secondsAfterBody()
    {
        QFETCH(int, seconds);
        const QString p44 = QStringLiteral("A1 b2~C3!d4@E5#f6$G7%h8^I9&j0*K1(l2)M3+n4=O5");
        const QString s44 = encrypt(p44, true, seconds);
        QCOMPARE(s44.size(), 100);
        // The seconds start at 95, after 5 digits and 45 pairs, and second 7 has to be written
        // "07" to keep the length.
        QCOMPARE(s44.mid(95, 2), QString::number(seconds).rightJustified(2, QLatin1Char('0')));
        QCOMPARE(encrypt(s44, false), p44);
        const QString p45 = QString(45, QLatin1Char('x'));
        const QString restored = encrypt(encrypt(p45, true, seconds), false);
        QVERIFY(restored.startsWith(p45));
        QCOMPARE(restored == p45, seconds == 33);
    }

    void knownForm()
    {
        // The form other workstations read: five digits, then two digits per
        // character as 128 minus its code, "_" (33) ending the text.
        const QString stored = QStringLiteral("12345") + QStringLiteral("313029") + QStringLiteral("33")
            + QString(82, QLatin1Char('7')) + QStringLiteral("00000");
        QCOMPARE(stored.size(), 100);
        // 31, 30 and 29 give the codes 97, 98 and 99, and the 33 after them stops the reading
        // before the sevens.
        QCOMPARE(encrypt(stored, false), QStringLiteral("abc"));
    }

    void canScramble()
    {
        QVERIFY(rv::canScramble(QStringLiteral("abc")));
        QVERIFY(!rv::canScramble(QStringLiteral("ab")));
        QVERIFY(!rv::canScramble(QString(45, QLatin1Char('a'))));
        QVERIFY(!rv::canScramble(QStringLiteral("a_bc")));
        QVERIFY(!rv::canScramble(QStringLiteral("密码abc")));
        // encrypt itself would drop the blank and accept this text, but it would come back as
        // "abc", not as it was given.
        QVERIFY(!rv::canScramble(QStringLiteral(" abc")));
    }
};

QTEST_GUILESS_MAIN(TstEncrypt)
#include "tst_encrypt.moc"
