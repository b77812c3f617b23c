#pragma once
// Opening and closing the company connection.
#include "db/connparams.h"

#include <functional>

namespace rv {

struct Session;

// Closes every company connection of the session, then connects with the given
// connection string; sets session.handle and session.handlestring and returns
// the handle (0 or less on failure). No prompt is ever shown.
int connectWith(Session &s, const QString &handlestring, QString *error = nullptr);
// Closes the company connection.
void closeCompany(Session &s);

// Tests the company connection with the dialect's cheapest statement and, when
// it is broken, reconnects silently with the saved connection string. status
// receives the progress texts ("" clears). 1 when usable, -1 when no new
// connection could be made.
int connectionTest(Session &s, const std::function<void(const QString &)> &status);

// Opens a connection of its own (for tools and tests) under the given Qt name.
bool openConnection(const ConnParams &p, const QString &connectionName, QString *error);

// Whether the connection string opens: a connection of its own, made in the
// calling thread under a name of its own and closed again. Any thread may
// call it.
bool probeConnection(const QString &handlestring, QString *error = nullptr);

} // namespace rv
