#pragma once
// The program-wide connection from the local connection table, and the logic
// of the connection dialog.
#include "core/outcome.h"
#include "db/connparams.h"

#include <QVariantMap>
#include <functional>

namespace rv {

struct Session;
class LocalStore;

// Opens the program-wide connection from sysconf and returns the new handle
// (0 or less on failure). An empty stored server becomes the computer name,
// written plain into sysconf.
int connect_1(Session &s, LocalStore &local, QString *error = nullptr);

// Whether the connection stored in sysconf opens, tried on a thread of its
// own while this one goes on with its events (input too unless
// excludeInput): a server that takes the connection and never answers keeps
// the program painting and its timers running until the driver gives up.
bool storedConnectionOpens(LocalStore &local, bool excludeInput, QString *error = nullptr);

// The values of the connection dialog's four boxes.
struct ConnBoxes {
    QString server, database, user, password;
};

class Connection {
public:
    Connection(Session &s, LocalStore &local);

    // Receives the progress text while a button connects ("" clears it).
    // The connection is tried on a thread of its own first, so that the
    // dialog goes on answering while a server keeps it waiting.
    std::function<void(const QString &)> status;

    // The boxes as stored in sysconf, unchanged (scrambled values too).
    ConnBoxes stored() const;
    // The plain values of the boxes: trimmed, each box of exactly 100
    // characters unscrambled on its own.
    static ConnParams plain(const ConnBoxes &boxes, DbKind kind);

    // "测试连接": stores nothing. ok when it connected.
    Outcome test(const ConnBoxes &boxes);
    // "确定": tests, then stores freshly scrambled values. ok when stored
    // (the dialog then closes).
    Outcome accept(const ConnBoxes &boxes);

private:
    // Connects with the boxes; ok, with no message, when it connected.
    Outcome connect(const ConnBoxes &boxes, ConnParams *plainOut);
    Session &m_s;
    LocalStore &m_local;
};

} // namespace rv
