#pragma once
// The 100-digit scrambled form of short texts (passwords, connection names).
// A keyless, reversible scrambling that existing databases and other
// workstations read: its form must not change.
#include <QString>

namespace rv {

// direction true: scramble (empty when refused); false: restore (empty when
// the text is not a 100-character scrambled form or is refused).
QString encrypt(const QString &text, bool direction);

// Whether a password can be kept in scrambled form and restored unchanged:
// 3 to 44 printable ASCII characters after trimming, none of them "_" or "'",
// and no surrounding blanks (they would be lost).
bool canScramble(const QString &text);

} // namespace rv
