#pragma once
// What the program hands to the desktop's "open with the associated program".
#include <QString>
#include <QUrl>

namespace rv {

// The address to open for a link or path, or an empty QUrl when it must not
// be opened: only http(s) addresses and existing documents that are not
// programs (no execute bit, no executable or script type, after following
// links). Anyone who can write a database row can set such a link.
QUrl openableTarget(const QString &pathOrUrl);

} // namespace rv
