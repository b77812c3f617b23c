#pragma once
// Deleting every sheet dated before a day, with its lines, once the
// administrator's password has been given.
#include "core/outcome.h"

#include <QSqlDatabase>
#include <QString>

namespace rv {
class Dialect;
struct Session;
} // namespace rv

namespace rv::sheets {

class Cleanup {
public:
    explicit Cleanup(Session &s);

    // Whether the typed password (trimmed) is ADMIN's; an empty one never is.
    // False with *fetchFailed set when yhdl failed.
    bool adminPassword(const QString &typed, bool *fetchFailed) const;
    // The refusal when the typed password is not ADMIN's (or could not be
    // checked); empty when it is.
    Outcome checkPassword(const QString &typed) const;
    // What the window asks once the password is right.
    static QString confirmQuestion();
    // Deletes the sheets with rq before cutoff ("yyyy-mm-dd 00:00:00") in a
    // transaction of its own (ok when they went); a failure rolls back
    // before its message.
    Outcome deleteOld(const QString &cutoff) const;

    // Lines, then headers, of the sheets dated before cutoff, inside a
    // transaction the caller holds. Stops at the first failure.
    static bool deleteBefore(QSqlDatabase db, const Dialect &dialect, const QString &cutoff,
                             QString *error = nullptr);

private:
    Session &m_s;
};

} // namespace rv::sheets
