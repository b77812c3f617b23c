/*
 * Stands in for the program's dialogs during a test: it records each one and answers from what the
 * test set up. The expect calls queue entries in m_expected, and the dialog calls go through meet,
 * which compares the text with the first entry of the same order, messages in one and questions in
 * the other. A question without an entry falls back on the scripted answers and then on No. A
 * failure does not stop the caller, so the dialog still returns an answer.
 */
#include "testui.h"

#include <QTest>

namespace rv::test {

namespace {

// Reports a failure where the test function runs; outside a test run (a
// benchmark, a tool) as a warning.
void fail(const QString &what, const char *file = "testui.cpp", int line = 0)
{
    if (QTest::runningTest())
        QTest::qFail(qPrintable(what), file, line);
    else
        qWarning("%s", qPrintable(what));
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

TestUi::TestUi()
    : TestUi(Mode::Strict)
{
}

TestUi::TestUi(Mode mode)
    : strict(mode == Mode::Strict)
    , m_previous(&ui())
{
    // m_previous was taken from ui() before this call. Nested objects have to go in the reverse
    // order of their making, or the wrong one is put back.
    setUi(this);
}

TestUi::~TestUi()
{
    setUi(m_previous);
    // A test that already failed may well have stopped before its expectations.
    if (!(QTest::runningTest() && QTest::currentTestFailed()))
        verifyMet();
}

TestUi &TestUi::expectMessage(const QString &text, std::source_location at)
{
    m_expected.append({Kind::Message, text, false, false, Answer::No, at});
    return *this;
}

TestUi &TestUi::expectMessageContaining(const QString &part, std::source_location at)
{
    m_expected.append({Kind::Message, part, true, false, Answer::No, at});
    return *this;
}

TestUi &TestUi::expectQuestion(const QString &text, bool answer, std::source_location at)
{
    m_expected.append({Kind::Question, text, false, answer, answer ? Answer::Yes : Answer::No, at});
    return *this;
}

TestUi &TestUi::expectChoice(const QString &text, Answer answer, std::source_location at)
{
    // Both answer fields are filled because a plain Yes/No question can meet this entry too;
    // Cancel then counts as No.
    m_expected.append({Kind::Choice, text, false, answer == Answer::Yes, answer, at});
    return *this;
}

bool TestUi::verifyMet()
{
    // Emptied before reporting, so that the destructor does not report the same entries again
    // after a call by the test.
    const QList<Expected> left = std::exchange(m_expected, {});
    for (const Expected &e : left) {
        const char *what = e.kind == Kind::Message ? "message" : "question";
        fail(QStringLiteral("expected %1 not shown: %2").arg(QLatin1String(what), quoted(e.text)), e.at.file_name(),
             int(e.at.line()));
    }
    return left.isEmpty();
}

QStringList TestUi::pending() const
{
    QStringList out;
    for (const Expected &e : m_expected)
        out << e.text;
    return out;
}

TestUi::Meeting TestUi::meet(Kind kind, const QString &text, Expected *met)
{
    // Yes/No and Yes/No/Cancel questions share one order.
    const auto sameOrder = [kind](Kind k) { return (k == Kind::Message) == (kind == Kind::Message); };
    // Looks past entries of the other order but decides on the first of its own: with message A
    // and question Q pending, Q is met while A still waits.
    for (qsizetype i = 0; i < m_expected.size(); ++i) {
        const Expected &e = m_expected[i];
        if (!sameOrder(e.kind))
            continue;
        if (e.containing ? text.contains(e.text) : text == e.text) {
            *met = m_expected.takeAt(i);
            return Meeting::Met;
        }
        // Lenient leaves the entry waiting, and the caller goes on as if nothing was expected.
        if (!strict)
            return Meeting::None;
        fail(QStringLiteral("%1 shown: %2, but expected next: %3")
                 .arg(kind == Kind::Message ? QStringLiteral("message") : QStringLiteral("question"), quoted(text),
                      quoted(e.text)),
             e.at.file_name(), int(e.at.line()));
        // Taken out after the failure, or the same entry would fail once more as not shown.
        m_expected.removeAt(i);
        return Meeting::Mismatch;
    }
    return Meeting::None;
}

void TestUi::message(const QString &text, const QString &title, MsgIcon icon)
{
    messages.append({text, title, icon});
    Expected met;
    // A mismatch has already failed in meet, so only a message with no entry is reported here.
    if (meet(Kind::Message, text, &met) == Meeting::None && strict)
        fail(QStringLiteral("unexpected message: %1 (title %2)").arg(quoted(text), quoted(title)));
    if (onMessage)
        onMessage(messages.last());
}

bool TestUi::question(const QString &text, const QString &title, bool)
{
    questions.append({text, title, MsgIcon::Question});
    Expected met;
    switch (meet(Kind::Question, text, &met)) {
    case Meeting::Met:
        return met.answer;
    case Meeting::Mismatch:
        return false;
    case Meeting::None:
        break;
    }
    // In strict mode this is reached only when no question is pending, so expected texts come
    // before scripted answers.
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (strict)
        fail(QStringLiteral("unexpected question: %1 (title %2)").arg(quoted(text), quoted(title)));
    return false;
}

Answer TestUi::questionWithCancel(const QString &text, const QString &title)
{
    questions.append({text, title, MsgIcon::Question});
    Expected met;
    switch (meet(Kind::Choice, text, &met)) {
    case Meeting::Met:
        return met.choice;
    case Meeting::Mismatch:
        return Answer::No;
    case Meeting::None:
        break;
    }
    if (!choices.isEmpty())
        return choices.takeFirst();
    // Serves when choices has run out; a bool cannot express Cancel.
    if (!answers.isEmpty())
        return answers.takeFirst() ? Answer::Yes : Answer::No;
    if (strict)
        fail(QStringLiteral("unexpected question: %1 (title %2)").arg(quoted(text), quoted(title)));
    return Answer::No;
}

QStringList TestUi::messageTexts() const
{
    QStringList out;
    for (const auto &m : messages)
        out << m.text;
    return out;
}

void TestUi::clear()
{
    messages.clear();
    questions.clear();
    statusTexts.clear();
    places.clear();
}

} // namespace rv::test
