/*
 * Hands the command line to runProgram, whose result becomes the exit code.
 */
#include "app/cli.h"

int main(int argc, char **argv)
{
    return rv::runProgram(argc, argv);
}
