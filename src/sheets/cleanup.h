#pragma once
// Deleting every sheet dated before a day, with its lines, once the
// administrator's password has been given.
#include <QSqlDatabase>
#include <QString>

namespace rv {
class Dialect;
struct Session;
} // namespace rv

namespace rv::sheets {

class Cleanup {
public:
    enum class Outcome {
        Deleted,
        FetchFailed,   // yhdl failed
        WrongPassword, // wrong or empty password, or no ADMIN row
        NotConfirmed,  // the question was not answered Yes
        BeginFailed,
        DeleteFailed, // a delete or the commit failed; rolled back
    };

    explicit Cleanup(Session &s);

    // Whether the typed password (trimmed) is ADMIN's; an empty one never is.
    // False with *fetchFailed set when yhdl failed.
    bool adminPassword(const QString &typed, bool *fetchFailed) const;

    // The whole of "删除数据": password, question, deletion, messages.
    // cutoff is "yyyy-mm-dd 00:00:00"; headers with rq before it go.
    Outcome run(const QString &typedPassword, const QString &cutoff) const;

    // Lines, then headers, of the sheets dated before cutoff, inside a
    // transaction the caller holds. Stops at the first failure.
    static bool deleteBefore(QSqlDatabase db, const Dialect &dialect, const QString &cutoff,
                             QString *error = nullptr);

private:
    Session &m_s;
};

} // namespace rv::sheets
