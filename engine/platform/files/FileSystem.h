#pragma once
// The system file and folder calls under the engine's file layer. Paths are engine paths
// (UTF-8, "\" between folders); every function maps them to the system's form itself.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileOpenModes.h"

// "\" becomes "/" on the way to the system, and back on the way to the engine.
std::string ToSystemPath(std::string_view enginePath);
std::string ToEnginePath(std::string_view systemPath);

// Creation is one of the FileOpen creation codes, access a set of its access bits.
// Returns the descriptor, or -1 with the system's error code in error.
int OpenSystemFile(const std::string& path, int creation, int access, int& error);
void CloseSystemFile(int descriptor);
// The bytes transferred; 0 on failure. Interrupted calls are retried.
uint32_t ReadSystemFile(int descriptor, void* buffer, uint32_t count);
uint32_t WriteSystemFile(int descriptor, const void* buffer, uint32_t count);
// Origin 0 begin, 1 current, anything else end. Returns the new position; a seek that fails
// leaves the position where it was and returns it.
uint32_t SeekSystemFile(int descriptor, int32_t offset, int origin);
bool TruncateSystemFile(int descriptor, uint32_t size);
uint32_t SystemFileSize(int descriptor);

struct cFolderEntry {
  std::string name;
  bool folder = false;
};
// The entries of the pattern's folder whose names match the pattern's last component, sorted as
// the Windows finder lists them. False when the folder could not be read whole (the system would
// not open it or failed while reading it): the entries are then what was read. A missing folder
// holds nothing and is read whole.
bool ListFolderEntries(const std::string& pattern, std::vector<cFolderEntry>& entries);
// Windows wildcard matching of one name: "*" any run, "?" one character, ASCII case-insensitive;
// "*.*" matches every name.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

std::string GetWorkingFolder();
bool SetWorkingFolder(const std::string& path);
// True when the path names a folder exactly as written (the system compares names case by case).
bool FolderExists(const std::string& path);
// True when the path names a file (not a folder) exactly as written: no wildcards, the system's
// case.
bool FileExists(const std::string& path);
// What the exact path holds. kNothing only when the system says no entry has that name; kOther
// for a folder or any other kind of entry, and also when the system could not tell.
enum class cPathKind { kNothing, kFile, kOther };
cPathKind KindOfPath(const std::string& path);
bool MakeFolder(const std::string& path);
bool RemoveFile(const std::string& path);
// Copies a file over the target (an existing target is replaced).
bool CopyFileOver(const std::string& source, const std::string& target);
// Gives the source file the target's name in one step (an existing target is replaced), once the
// source's bytes have reached the disk, and then syncs the folder so that the new name survives a
// power cut: a crash leaves either the old or the new target whole.
bool MoveFileOver(const std::string& source, const std::string& target);
// The same, but only onto a name that nothing holds: false, with both names as they were, when
// an entry already has the target's name.
bool MoveFileToFreeName(const std::string& source, const std::string& target);
// The per-user data folder, created when missing.
std::string GetUserDataFolder();

// Called before each change the calls above make on disk (a file created, truncated, written,
// copied, removed or renamed, a folder made or synced), so that a test can stop the process
// between any two of them. None by default.
using cFileChangeObserver = void (*)();
void SetFileChangeObserver(cFileChangeObserver observer);

// For tests: every listing of a folder that opens fails as reading the folder would with this
// error code, after the system has given it the first entriesBefore entries (".", ".." and the
// names in the system's order); 0, the default, lets listings run.
void SetFolderListingFault(int systemError, size_t entriesBefore = 0);
