#pragma once
// The engine's folder and file functions over UTF-8 paths: the current folder and its stack,
// creating folders with their parents, deleting and moving files, the per-user data folder.
// The current folder and the folder stack are process-wide and unlocked: start-up code and the
// folder scans of the resource sources use them.

#include <string>

#include "platform/files/FileSystem.h"

// The current folder. The text lives in one process-wide string that the next call overwrites.
const std::string& GetCurrentFolder();
bool SetCurrentFolder(const std::string& path);
// Pushes the current folder, then makes the path current. PopDirectory returns to the pushed one.
// False, with nothing pushed, when the folder cannot be entered.
bool PushDirectory(const std::string& path);
void PopDirectory();
// Creates the folder and any missing parents; failures are silent.
void CreateDirectories(const std::string& path);
// True when the path names a file (not a folder), taken literally: a name with wildcard
// characters names only itself.
bool FileExistsUtf8(const std::string& path);
// What the path holds: a file, nothing (the system says no entry has that name), or something
// else, which is also the answer when the system could not tell.
cPathKind PathKindUtf8(const std::string& path);
// False when the file could not be deleted (a missing file changes nothing).
bool DeleteFileUtf8(const std::string& path);
// Copies the source over the target; the source stays.
bool CopyFileUtf8(const std::string& source, const std::string& target);
// Copies the source over the target, then deletes the source. When the copy fails (a missing
// source among the reasons) nothing is deleted.
bool MoveFileByCopy(const std::string& source, const std::string& target);
// Renames the source over the target in one step once its bytes are on disk; false when that
// fails, and then the target is as it was.
bool ReplaceFileUtf8(const std::string& source, const std::string& target);
// As ReplaceFileUtf8, but only onto a name that nothing holds: false, with both as they were,
// when something has the target's name.
bool MoveFileToFreePathUtf8(const std::string& source, const std::string& target);
// The user's per-user application-data folder, created when missing.
std::string GetAppDataFolder();
