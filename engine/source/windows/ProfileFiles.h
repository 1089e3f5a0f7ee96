#pragma once
// The files of the player profiles: where they live, how one is replaced without ever losing the
// old version, and how a damaged one is kept for the player to recover.

#include <string>

class cMemoryStream;

// The folder of the profiles, the configuration's engine_directory. Empty (logged) when the
// configuration names none, so that nothing is written outside the per-user folder.
std::string GetProfileFolder();

// Reads a whole file. False, and silent, when there is no file (or no path); false when it cannot
// be opened (the file layer logs that).
bool ReadWholeFile(const std::string& path, cMemoryStream& bytes);

// Writes the bytes to "temp_file" in the target's folder and renames that over the target once
// every byte is on disk. On any failure the target stays as it was, the temporary file is
// removed, an error is logged and the result is false.
bool ReplaceFileWithBytes(const std::string& path, cMemoryStream& bytes);

// Added to a damaged file's path for the copy kept of it.
inline constexpr const char* kDamagedCopySuffix = ".bad";

// Copies a damaged file to its path + ".bad" (replacing an older copy) and returns that path.
std::string KeepDamagedCopy(const std::string& path);
