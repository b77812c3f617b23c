/*
 * Gets a password from an environment variable or a terminal prompt, and limits where it can be
 * found afterwards. readSecret tries the variable first and falls back to readHidden, which
 * reports a failure only by its return value; readSecret supplies the error text.
 */
#include "app/secrets.h"

#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace rv {

namespace {

// One line from the terminal with echo off; false at end of input.
bool readHidden(const QString &prompt, QString *out)
{
    // Echo goes off before the prompt shows, so nothing typed after it echoes.
    termios old {};
    const bool tty = tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // With ECHO off, ECHONL still shows the Enter key's newline, so later output starts on a
        // fresh line.
        quiet.c_lflag |= ECHONL;
        // TCSAFLUSH also discards input typed before this point and not yet read.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::string line;
    bool got = false;
    for (int c; (c = std::fgetc(stdin)) != EOF;) {
        // Set before the newline test, so a bare Enter returns true with an empty text.
        got = true;
        if (c == '\n')
            break;
        line += char(c);
    }
    if (tty)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    *out = QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
    return got;
}

} // namespace

bool readSecret(const char *envVar, const QString &prompt, bool confirm, QString *out, QString *error)
{
    // A variable set to nothing still counts as set; confirm plays no part on this path.
    if (qEnvironmentVariableIsSet(envVar)) {
        *out = qEnvironmentVariable(envVar);
        qunsetenv(envVar);
        return true;
    }
    if (!isatty(STDIN_FILENO)) {
        *error = QStringLiteral("%1 is not set and there is no terminal to ask on").arg(QLatin1String(envVar));
        return false;
    }
    QString first;
    if (!readHidden(prompt, &first)) {
        *error = QStringLiteral("no password typed");
        return false;
    }
    if (confirm) {
        QString second;
        if (!readHidden(QStringLiteral("Again: "), &second) || second != first) {
            *error = QStringLiteral("the two passwords differ");
            return false;
        }
    }
    *out = first;
    return true;
}

bool keepSecretsFromCores()
{
    const rlimit none {0, 0};
    // Both calls are made before the results are combined, so a refusal of the first does not skip
    // the second.
    const bool noCore = setrlimit(RLIMIT_CORE, &none) == 0;
    const bool notDumpable = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return noCore && notDumpable;
}

void dropSecretVariables()
{
    for (const char *name : {"RAVELYN_DB_PASSWORD", "RAVELYN_ADMIN_PASSWORD"})
        qunsetenv(name);
}

} // namespace rv
