#pragma once
// A UiServices that records what was asked and answers from a script.
#include "core/uiservices.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QStringList>
#include <functional>

namespace rv::test {

class TestUi final : public UiServices {
public:
    struct Message {
        QString text, title;
        MsgIcon icon;
    };
    TestUi() { setUi(this); }
    ~TestUi() override { setUi(nullptr); }

    void message(const QString &text, const QString &title, MsgIcon icon) override
    {
        messages.append({text, title, icon});
        if (onMessage)
            onMessage(messages.last());
    }
    bool question(const QString &text, const QString &title, bool) override
    {
        questions.append({text, title, MsgIcon::Question});
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    // Answered from choices, else from answers (Yes or No).
    Answer questionWithCancel(const QString &text, const QString &title) override
    {
        if (choices.isEmpty())
            return question(text, title, true) ? Answer::Yes : Answer::No;
        questions.append({text, title, MsgIcon::Question});
        return choices.takeFirst();
    }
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

    QStringList messageTexts() const
    {
        QStringList out;
        for (const auto &m : messages)
            out << m.text;
        return out;
    }
    void clear()
    {
        messages.clear();
        questions.clear();
        statusTexts.clear();
        places.clear();
    }

    QList<Message> messages, questions;
    QStringList statusTexts;
    QList<StatusPlace> places;
    QList<bool> answers;
    QList<Answer> choices;
    QStringList saveNames, opened;
    QList<bool> busyAtStatus; // whether the busy cursor showed with each status text
    bool openSucceeds = true; // whether a program opens what openWithAssociated gets
    QString printer;
    std::function<void(const Message &)> onMessage;
};

} // namespace rv::test
