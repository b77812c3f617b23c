#pragma once
// The operator login: the operator's row by code, the password check, the
// count of failed tries, the event log and the client's presence.
#include <QString>

namespace rv {

struct Session;

class LoginLogic {
public:
    enum class Result {
        Refused,  // code or password empty: nothing done, no try counted
        Error,    // the operator's row could not be fetched; no try counted
        Failed,   // a failed try; tries remain
        Ended,    // the third failed try: the program is to end
        LoggedIn, // session().yhxxb holds the operator's row
    };
    static constexpr int kTries = 3;

    explicit LoginLogic(Session &s);

    // One press of the login button, with the texts as typed. Shows the
    // messages of the outcome.
    Result login(const QString &code, const QString &password);
    // Failed tries so far.
    int dlcs() const { return m_dlcs; }

private:
    void failed(const QString &code);
    Session &m_s;
    int m_dlcs = 0;
};

} // namespace rv
