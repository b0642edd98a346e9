#pragma once
// The hallpass command line: demo, play, run, prefs, dialogues.
namespace hallpass::app {
int RunCommandLine(int argc, char** argv);
}
