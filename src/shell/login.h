#pragma once
// The operator login: the operator's row by code, the password check, the
// count of failed tries, the event log and the client's presence.
#include "core/outcome.h"

#include <QString>

namespace rv {
struct Session;
}

namespace rv::shell {

class Login {
public:
    enum class Result {
        Refused,  // code or password empty: nothing done, no try counted
        Error,    // the operator's row could not be fetched; no try counted
        Failed,   // a failed try; tries remain
        Ended,    // the third failed try: the program is to end
        LoggedIn, // session().yhxxb holds the operator's row
    };
    static constexpr int kTries = 3;

    explicit Login(Session &s);

    // One press of the login button, with the texts as typed: what the window
    // shows (the third failed try tells two things), how it ended beside it.
    // ok when logged in; a failed try puts the focus on "code".
    Outcome login(const QString &code, const QString &password, Result *result);
    // Failed tries so far.
    int dlcs() const { return m_dlcs; }

private:
    Outcome failed(const QString &code, Result *result);
    Session &m_s;
    int m_dlcs = 0;
};

} // namespace rv::shell
