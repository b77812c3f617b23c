#pragma once
// Every form of the program, by its name (core/forms.h), with the window
// class that opens it: the one table doform reads.
#include "fenkclass/doform.h"

#include <QList>

namespace rv {

struct ProgramForm {
    QString name;
    FormFactory open;
};

const QList<ProgramForm> &programForms();

// Registers every form of the table with doform, and the shell's start-up
// steps (login, menu); the bars are installed apart (shell::installBars).
void registerProgramForms();

} // namespace rv
