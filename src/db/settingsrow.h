#pragma once
// The database's single settings row.
#include <QVariantMap>

namespace rv {

struct Session;

// Reads every column of the settings row and the server's current time as
// p_today into session.dnbhb. false (and dnbhb left as it was) when the row
// cannot be read or is missing.
bool readDnbhb(Session &s, QString *error);

} // namespace rv
