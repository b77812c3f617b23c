// The scripted UI services fail a test on what it did not expect: each case
// runs as a test function of its own in a child process, whose verdict and
// report are checked.
#include "support/testui.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

using namespace rv;
using rv::test::TestUi;

// The cases, run one at a time by the child process.
class Inner : public QObject {
    Q_OBJECT
private slots:
    // Nothing here asserts. The failure has to come from the scripted UI itself, which the
    // matching row of the parent test checks.
    void unexpectedMessage()
    {
        TestUi ui;
        rv::ui().message(QStringLiteral("not announced"));
    }
    void unexpectedQuestion()
    {
        TestUi ui;
        // The unannounced question is answered with false, so this check holds and the case still
        // fails, through the report of the scripted UI.
        QVERIFY(!rv::ui().question(QStringLiteral("delete it?")));
    }
    void otherText()
    {
        TestUi ui;
        ui.expectMessage(QStringLiteral("first"));
        rv::ui().message(QStringLiteral("second"));
    }
    void unmet()
    {
        TestUi ui;
        // No verifyMet() call follows, so the unmet expectation can only be reported as ui goes
        // out of scope.
        ui.expectMessage(QStringLiteral("never shown"));
    }
    void unmetAtVerify()
    {
        TestUi ui;
        ui.expectQuestion(QStringLiteral("never asked"), true);
        QVERIFY(ui.verifyMet());
    }
    void metInOrder()
    {
        TestUi ui;
        // The four expectations are used up in the order they are chained, so the calls below must
        // keep that order. The last one matches on a part of the text: "driver" is found in
        // "failed: driver error".
        ui.expectMessage(QStringLiteral("one"))
            .expectQuestion(QStringLiteral("two"), true)
            .expectChoice(QStringLiteral("three"), Answer::Cancel)
            .expectMessageContaining(QStringLiteral("driver"));
        rv::ui().message(QStringLiteral("one"));
        QVERIFY(rv::ui().question(QStringLiteral("two")));
        QCOMPARE(rv::ui().questionWithCancel(QStringLiteral("three")), Answer::Cancel);
        rv::ui().message(QStringLiteral("failed: driver error"), QStringLiteral("t"), MsgIcon::Stop);
        // Questions are not listed among the message texts: four calls were made, two texts
        // remain.
        QCOMPARE(ui.messageTexts(), (QStringList{"one", "failed: driver error"}));
        QCOMPARE(ui.messages.last().icon, MsgIcon::Stop);
        QVERIFY(ui.verifyMet());
    }
    void scriptedAnswers()
    {
        TestUi ui;
        // Scripted replies stand in for expectations. Yes/no questions draw from answers and
        // three-way ones from choices, so the order between the two kinds does not matter: the
        // choice is asked for first below.
        ui.answers = {true};
        ui.choices = {Answer::Cancel};
        QCOMPARE(rv::ui().questionWithCancel(QStringLiteral("any")), Answer::Cancel);
        QVERIFY(rv::ui().question(QStringLiteral("any other")));
        rv::ui().statusText(QStringLiteral("no expectation needed"), StatusPlace::Centre);
    }
    void lenient()
    {
        TestUi ui(TestUi::Mode::Lenient);
        rv::ui().message(QStringLiteral("recorded only"));
        QCOMPARE(ui.messageTexts(), QStringList{QStringLiteral("recorded only")});
    }
};

class TstTestUi : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("report");
        // The first column must be the exact name of a slot in Inner, because it is passed to the
        // child as the test function to run.
        QTest::newRow("unexpected message") << "unexpectedMessage" << false
                                            << "unexpected message: \"not announced\"";
        QTest::newRow("unexpected question") << "unexpectedQuestion" << false
                                             << "unexpected question: \"delete it?\"";
        QTest::newRow("other text") << "otherText" << false
                                    << "message shown: \"second\", but expected next: \"first\"";
        QTest::newRow("unmet at the end") << "unmet" << false << "expected message not shown: \"never shown\"";
        QTest::newRow("unmet at verifyMet") << "unmetAtVerify" << false
                                            << "expected question not shown: \"never asked\"";
        QTest::newRow("met in order") << "metInOrder" << true << "";
        QTest::newRow("scripted answers") << "scriptedAnswers" << true << "";
        QTest::newRow("lenient") << "lenient" << true << "";
    }
    void verdicts()
    {
        QFETCH(QString, function);
        QFETCH(bool, passes);
        QFETCH(QString, report);
        QProcess child;
        // The child is this same executable. With the two arguments its argc is 3, which leads
        // main() to Inner instead of back to this test.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("inner"), function});
        QVERIFY(child.waitForFinished(30000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // This comes before the exit code check, because the exit code means nothing after a
        // crash.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(out));
        // QTest::qExec returns the number of failures, so 0 is a pass. For "unexpected message" a
        // code of 1 gives false, equal to the expected false.
        QCOMPARE(child.exitCode() == 0, passes);
        // A failing exit code alone could have another cause, so the text of the report must match
        // too.
        QVERIFY2(out.contains(report), qPrintable(out));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "inner") {
        Inner inner;
        // qExec takes the first entry as the program name and the second as the function to run,
        // which limits the child to one case.
        return QTest::qExec(&inner, QStringList{QString::fromLocal8Bit(argv[0]), QString::fromLocal8Bit(argv[2])});
    }
    TstTestUi outer;
    return QTest::qExec(&outer, argc, argv);
}

#include "tst_testui.moc"
