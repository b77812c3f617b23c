#pragma once
// Passwords of the set-up commands: never from the command line, where every
// local user sees them in the process list.
#include <QString>

namespace rv {

// The value of the environment variable when it is set, which is then
// removed from the environment (no program started later inherits it); else,
// when standard input is a terminal, what the user types at a prompt that
// does not echo (with confirm, typed twice and compared). False when neither
// gives one: no terminal, input ended, or the two typings differ (*error says
// which).
bool readSecret(const char *envVar, const QString &prompt, bool confirm, QString *out, QString *error);

// Start-up, before any password is read: the process writes no core file and
// cannot be read by other processes of its user (no core limit, not dumpable).
// False when the system refuses either.
bool keepSecretsFromCores();

// Removes RAVELYN_DB_PASSWORD and RAVELYN_ADMIN_PASSWORD from the environment
// of a program that takes no password from there, so that the programs it
// starts do not inherit them.
void dropSecretVariables();

} // namespace rv
