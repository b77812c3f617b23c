#pragma once
// A UiServices that records what was asked and answers from a script.
//
// Strict: a message or a question the test did not expect fails the test
// function where it is met, and an expectation left unmet fails it when the
// TestUi goes (or at verifyMet()). A test says what it expects before the
// step that shows it:
//
//     ui.expectMessage(QStringLiteral("请输入名称!"));
//     ui.expectQuestion(QStringLiteral("确定要删除吗?"), true);
//
// Messages are met in the order they were expected, and so are questions;
// the recorded lists (messages, questions, statusTexts) stay for checks of
// title, icon and order. Status texts, save names, the printer choice and
// openWithAssociated need no expectation.
#include "core/uiservices.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QStringList>
#include <functional>
#include <source_location>

namespace rv::test {

class TestUi final : public UiServices {
public:
    struct Message {
        QString text, title;
        MsgIcon icon;
    };
    enum class Mode { Strict, Lenient };

    // Strict; Lenient only records.
    TestUi();
    explicit TestUi(Mode mode);
    ~TestUi() override;

    // The next message shows exactly this text (any title and icon).
    TestUi &expectMessage(const QString &text, std::source_location at = std::source_location::current());
    // The next message's text contains part (for texts that carry a driver's error).
    TestUi &expectMessageContaining(const QString &part,
                                    std::source_location at = std::source_location::current());
    // The next Yes/No question shows this text and is answered so.
    TestUi &expectQuestion(const QString &text, bool answer,
                           std::source_location at = std::source_location::current());
    // The next Yes/No/Cancel question shows this text and is answered so.
    TestUi &expectChoice(const QString &text, Answer answer,
                         std::source_location at = std::source_location::current());

    // Fails the test (through QTest) for each expectation not met yet and
    // forgets them; true when all were met.
    bool verifyMet();
    // The texts of expectations not met yet.
    QStringList pending() const;

    void message(const QString &text, const QString &title, MsgIcon icon) override;
    bool question(const QString &text, const QString &title, bool) override;
    Answer questionWithCancel(const QString &text, const QString &title) override;
    void statusText(const QString &text, StatusPlace place) override
    {
        statusTexts.append(text);
        places.append(place);
        const QCursor *c = QGuiApplication::overrideCursor();
        busyAtStatus.append(c && c->shape() == Qt::WaitCursor);
    }
    QString saveFileName(const QString &, const QString &, const QString &) override
    {
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }
    bool openWithAssociated(const QString &pathOrUrl) override
    {
        opened.append(pathOrUrl);
        return openSucceeds;
    }
    QString choosePrinter(const QStringList &, const QString &) override { return printer; }

    QStringList messageTexts() const;
    // Forgets what was recorded (not the expectations).
    void clear();

    bool strict = true;
    QList<Message> messages, questions;
    QStringList statusTexts;
    QList<StatusPlace> places;
    // Scripted answers without texts: each counts as one expected question of any text.
    QList<bool> answers;
    QList<Answer> choices;
    QStringList saveNames, opened;
    QList<bool> busyAtStatus; // whether the busy cursor showed with each status text
    bool openSucceeds = true; // whether a program opens what openWithAssociated gets
    QString printer;
    std::function<void(const Message &)> onMessage;

private:
    enum class Kind { Message, Question, Choice };
    struct Expected {
        Kind kind = Kind::Message;
        QString text;
        bool containing = false;
        bool answer = false;
        Answer choice = Answer::No;
        std::source_location at;
    };
    enum class Meeting { Met, Mismatch, None };
    // Takes the first pending expectation of the kind's order; fails the
    // test (when strict) when its text does not match.
    Meeting meet(Kind kind, const QString &text, Expected *met);
    QList<Expected> m_expected;
    UiServices *m_previous = nullptr;
};

} // namespace rv::test
