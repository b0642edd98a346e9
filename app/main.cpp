/*
 * Passes the arguments on and returns RunCommandLine's result as exit code.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return hallpass::app::RunCommandLine(argc, argv); }
