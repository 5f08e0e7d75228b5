#pragma once
// The program's start: registers every window and runs the program until its main window
// closes; returns the exit code. The program's main is this call alone, and bench_startup runs
// the same function in its child.

int RunProgramMain(int argc, char** argv);
// Registers every window, list and form of the program, as its start does.
void RegisterProgramParts();
