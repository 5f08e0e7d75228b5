#pragma once
// The program's start: registers every window and runs the program until its main window
// closes; returns the exit code. The program's main is this call alone, and bench_startup runs
// the same function in its child.

int RunProgramMain(int argc, char** argv);

// Registers every window, editor and list of the program with the factories (what the program
// does first; tests that walk all windows do the same).
void RegisterProgramWindows();
