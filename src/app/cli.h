#pragma once
namespace rv {
int runProgram(int argc, char **argv);
// Registers the login, the menu and every window's form with doform (the
// bars are installed apart: shell::installBars).
void registerProgramForms();
} // namespace rv
