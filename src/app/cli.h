#pragma once
namespace rv {
int runProgram(int argc, char **argv);
} // namespace rv
