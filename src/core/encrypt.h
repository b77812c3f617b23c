#pragma once
// The 100-digit scrambled form of short texts (passwords, connection names).
// A keyless, reversible scrambling that existing databases and other
// workstations read: its form must not change.
#include <QString>

namespace rv {

// direction true: scramble (empty when refused); false: restore (empty when
// the text is not a 100-character scrambled form or is refused).
QString encrypt(const QString &text, bool direction);
// The same with the seconds (0-59) that a scrambled form carries after its
// body given, in place of the current time's.
QString encrypt(const QString &text, bool direction, int seconds);

// Whether a password can be kept in scrambled form and restored unchanged:
// 3 to 44 printable ASCII characters after trimming, none of them "_" or "'",
// and no surrounding blanks (they would be lost).
bool canScramble(const QString &text);

// A connection name (server, database, login) of the local connection table.
// storedName reads a stored value: a 100-digit scrambled form is restored,
// any other value is taken as it stands (surrounding blanks removed).
// storableName gives what to store for a plain value: the scrambled form when
// it restores to exactly that value, else the value itself. A value the
// scrambler cannot keep (a long path, Chinese characters) thus reads back
// unchanged, and scrambled values of earlier workstations still read.
QString storedName(const QString &stored);
QString storableName(const QString &plain);

} // namespace rv
