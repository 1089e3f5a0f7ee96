#pragma once
// The game's command line, read once the engine's services and the start-up resource sources
// exist: "-pack" anywhere in it turns the run into the packing mode; otherwise each "-loc NAME"
// adds the resource source "localization.NAME", in order, so later ones win.

// The text is the start-up record's (null reads as empty). False when the packing mode ran: the
// game then ends at once with exitCode, 0 when every archive was written and 1 when one was not.
// True otherwise, with exitCode 0.
bool HandleCommandLine(const char* commandLine, int& exitCode);
