#pragma once
// The process entry's work before the game starts: the command line, the working folder, the
// language of the localised data, the executable's folder, and the desktop composition switch.

#include <string>
#include <vector>

#include "sources/win32/cStartupInfo.h"

using tGameEntry = int (*)(cStartupInfo* startupInfo);

// The entry's steps after the composition switch: fills the start-up record, settles the
// working folder and the language, then runs the game entry and returns its result.
int RunProcessEntry(void* instance, const char* commandLine, int32_t showCommand, tGameEntry gameEntry);

// Appends the words of a command line to out. Blanks, tabs, CR and LF separate words; a word
// that starts with a double quote runs to the next one, the quotes dropped; empty words are
// dropped.
void SplitCommandLine(std::vector<std::string>& out, const char* text);
// The command line that SplitCommandLine turns back into these arguments (the program name not
// among them): an argument holding a separator is quoted.
std::string JoinCommandLine(int count, const char* const* arguments);

// The number after the first "-frames": how many frames a run lasts (0 and unreadable numbers:
// no limit). Programs hand it to the application's frame limit.
long ReadFrameLimit(const char* commandLine);

// The word after the first "-lang" becomes the language name; without one it is empty.
void ReadLanguageName(const char* commandLine);
const std::string& GetLanguageName();
// "localization." + the language name when an entry of that name lies in the current folder,
// else "localization".
std::string GetLocalizationFolder();

// The running executable's folder, without a trailing backslash.
std::string GetExecutableFolder();
// Makes the executable's folder current when the current folder holds neither "data" nor
// "resources.dat", so a start from elsewhere finds the data beside the executable.
void SettleWorkingFolder();

// The folder between the per-user application-data folder and the product's folder.
const std::string& GetCompanyFolderName();

// Desktop composition goes off when two or more monitors are attached.
void SwitchOffCompositionOnMultipleMonitors(int monitorCount, void (*enableComposition)(bool enable));
