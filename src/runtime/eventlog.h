#pragma once
// The operator event log and the exit.
#include <QString>
#include <functional>

namespace rv {

struct Session;

// The text, and an empty text for a null one: a value the program writes as
// empty text is stored as '' on every engine, never as NULL.
inline QString textOrEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Writes one row into MGLOG while an operator is logged in and the settings
// row's switch b1 is 1. Never shows anything and never fails its caller.
void yhlog(const QString &windowText, const QString &eventText);

// The orderly exit: the exit event, the client's absence (only with an operator
// logged in), every connection closed, then the program ends. Runs at most once.
void myquit();
// SIGTERM, SIGHUP and SIGINT (a desktop log-off, a service stop, Ctrl+C)
// run myquit from the event loop. Installed once.
void installOrderlyEnd();
// What ends the program at the last step of myquit (tests record it instead).
void setEndProgram(std::function<void()> end);
// For tests: lets myquit run again.
void resetQuitForTest();
bool quitHasRun();

} // namespace rv
