#pragma once
// Passwords of the set-up commands: never from the command line, where every
// local user sees them in the process list.
#include <QString>

namespace rv {

// The value of the environment variable when it is set; else, when standard
// input is a terminal, what the user types at a prompt that does not echo
// (with confirm, typed twice and compared). False when neither gives one: no
// terminal, input ended, or the two typings differ (*error says which).
bool readSecret(const char *envVar, const QString &prompt, bool confirm, QString *out, QString *error);

} // namespace rv
