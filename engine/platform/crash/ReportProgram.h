#pragma once
// Starts the outside crash-report program and does not wait for it.

// The command line is an engine path relative to the working folder ("bin\\mb.dll").
// A program that cannot be started is ignored.
void StartReportProgram(const char* commandLine);
