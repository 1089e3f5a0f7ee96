/*
 * Gives engine code file access with backslash paths, turning each into a system path before the
 * POSIX or std::filesystem call. Calls that change files first call the observer set through
 * SetFileChangeObserver. Moves flush the source, rename, then flush the target's folder. Listings
 * match a wildcard without regard to case, sort in a Windows-like order, and can be cut short by
 * an error injected through SetFolderListingFault.
 */
#include "platform/files/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

std::atomic<cFileChangeObserver> sFileChangeObserver{nullptr};
std::atomic<int> sFolderListingFault{0};
std::atomic<size_t> sEntriesBeforeListingFault{0};

void AboutToChangeFiles() {
  if (const cFileChangeObserver observer = sFileChangeObserver.load()) observer();
}

// Makes the folder's entries (a rename) durable; where the folder cannot be opened the change
// stays where the system keeps it.
void SyncFolderOf(const std::string& systemPath) {
  const size_t slash = systemPath.rfind('/');
  // The folder part: "a/b.txt" gives "a", "/b.txt" gives "/", and "b.txt" gives ".".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : systemPath.substr(0, slash);
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  AboutToChangeFiles();
  fsync(descriptor);
  close(descriptor);
}

std::string ReplaceSeparator(std::string_view path, char from, char to) {
  std::string result(path);
  std::replace(result.begin(), result.end(), from, to);
  return result;
}

int CreationFlags(int creation) {
  switch (creation) {
    case FileOpen::kCreateAlways: return O_CREAT | O_TRUNC;
    case FileOpen::kCreateNew: return O_CREAT | O_EXCL;
    case FileOpen::kOpenAlways: return O_CREAT;
    // kOpenExisting and unknown codes add no O_CREAT, so a missing file fails with ENOENT.
    default: return 0;
  }
}

int AccessFlags(int access) {
  const bool read = (access & FileOpen::kAccessRead) != 0;
  const bool write = (access & FileOpen::kAccessWrite) != 0;
  if (read && write) return O_RDWR;
  // Neither bit, or kAccessExecute alone, opens read-only.
  return write ? O_WRONLY : O_RDONLY;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Names that differ only in case keep a fixed order between them.
bool LessAsWindowsLists(const cFolderEntry& a, const cFolderEntry& b) {
  const auto upperLess = [](char x, char y) {
    return static_cast<unsigned char>(UpperAscii(x)) < static_cast<unsigned char>(UpperAscii(y));
  };
  if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), upperLess))
    return true;
  if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(), upperLess))
    return false;
  // Only names equal up to case fall back to byte order, so "A" sorts before "a", keeping a strict
  // weak order for std::sort.
  return a.name < b.name;
}

// readdir, but once a test's listing fault is due the listing ends there with the fault's error.
const dirent* ReadFolderEntry(DIR* directory, size_t entriesRead) {
  const int fault = sFolderListingFault.load();
  // With entriesBefore 2, the first two reads succeed and the third ends the listing with the
  // fault's errno.
  if (fault != 0 && entriesRead >= sEntriesBeforeListingFault.load()) {
    errno = fault;
    return nullptr;
  }
  return readdir(directory);
}

bool IsFolder(const std::string& folder, const dirent& entry) {
  if (entry.d_type == DT_DIR) return true;
  // DT_UNKNOWN and symlinks need a stat, which follows the link, so a link to a folder counts as a
  // folder.
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
  struct stat info {};
  const std::string path = folder + "/" + entry.d_name;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* user = getpwuid(getuid());
  return user != nullptr ? user->pw_dir : "/tmp";
}

cPathKind KindOfSystemPath(const std::string& path) {
  struct stat info {};
  // stat follows links; folders, devices and any other non-regular target count as kOther.
  if (stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode) ? cPathKind::kFile : cPathKind::kOther;
  // A link that leads nowhere still holds the name.
  if (errno == ENOENT && lstat(path.c_str(), &info) != 0 && errno == ENOENT) return cPathKind::kNothing;
  // Errors other than a missing name, such as EACCES, give kOther so the name is not taken as
  // free.
  return cPathKind::kOther;
}

// Where the file system cannot rename without replacing, the name is looked at just before the
// rename; the single-instance lock keeps other starts of the program away meanwhile.
bool RenameOntoFreeName(const std::string& source, const std::string& target) {
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  // An existing target (EEXIST) fails here; only errors saying the flag is unsupported fall back
  // to checking the name and a plain rename.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  return KindOfSystemPath(target) == cPathKind::kNothing && rename(source.c_str(), target.c_str()) == 0;
}

// The source's data is flushed before the rename so the target name never refers to contents not
// yet on disk; syncing the folder afterwards keeps the new name itself.
bool MoveSyncedFile(const std::string& source, const std::string& target, bool replace) {
  const std::string systemSource = ToSystemPath(source);
  const int descriptor = open(systemSource.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  AboutToChangeFiles();
  const bool synced = fsync(descriptor) == 0;
  close(descriptor);
  if (!synced) return false;
  const std::string systemTarget = ToSystemPath(target);
  AboutToChangeFiles();
  const bool moved = replace ? rename(systemSource.c_str(), systemTarget.c_str()) == 0
                             : RenameOntoFreeName(systemSource, systemTarget);
  if (!moved) return false;
  SyncFolderOf(systemTarget);
  return true;
}

}  // namespace

std::string ToSystemPath(std::string_view enginePath) { return ReplaceSeparator(enginePath, '\\', '/'); }
std::string ToEnginePath(std::string_view systemPath) { return ReplaceSeparator(systemPath, '/', '\\'); }

int OpenSystemFile(const std::string& path, int creation, int access, int& error) {
  // Only opens that can create, truncate or write notify the observer; kOpenExisting with read
  // access does not.
  if (CreationFlags(creation) != 0 || (access & FileOpen::kAccessWrite) != 0) AboutToChangeFiles();
  const int descriptor =
      open(ToSystemPath(path).c_str(), CreationFlags(creation) | AccessFlags(access) | O_CLOEXEC, 0666);
  error = descriptor < 0 ? errno : 0;
  return descriptor;
}

void CloseSystemFile(int descriptor) { close(descriptor); }

uint32_t ReadSystemFile(int descriptor, void* buffer, uint32_t count) {
  uint32_t done = 0;
  while (done < count) {
    // read may return fewer bytes than asked, so this loops; EINTR retries, while end of file (0)
    // or another error stops with the bytes done so far.
    const ssize_t read = ::read(descriptor, static_cast<char*>(buffer) + done, count - done);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) break;
    done += static_cast<uint32_t>(read);
  }
  return done;
}

uint32_t WriteSystemFile(int descriptor, const void* buffer, uint32_t count) {
  AboutToChangeFiles();
  uint32_t done = 0;
  while (done < count) {
    const ssize_t written = ::write(descriptor, static_cast<const char*>(buffer) + done, count - done);
    if (written < 0 && errno == EINTR) continue;
    // Stops on a write error or a zero-byte write, returning how much reached the file.
    if (written <= 0) break;
    done += static_cast<uint32_t>(written);
  }
  return done;
}

uint32_t SeekSystemFile(int descriptor, int32_t offset, int origin) {
  // Origin 0 counts from the start, 1 from the current position, anything else from the end.
  const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  off_t position = lseek(descriptor, offset, whence);
  // A failed seek, such as one before the start, leaves the position unchanged and returns it; 0
  // when even that fails. Positions are cut to 32 bits.
  if (position < 0) position = lseek(descriptor, 0, SEEK_CUR);
  return position < 0 ? 0 : static_cast<uint32_t>(position);
}

bool TruncateSystemFile(int descriptor, uint32_t size) {
  AboutToChangeFiles();
  // The seek comes first and leaves the position at the new end: truncating to 100 puts the
  // position at 100.
  return lseek(descriptor, size, SEEK_SET) >= 0 && ftruncate(descriptor, size) == 0;
}

uint32_t SystemFileSize(int descriptor) {
  struct stat info {};
  return fstat(descriptor, &info) == 0 ? static_cast<uint32_t>(info.st_size) : 0;
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // A trailing ".*" also matches where the name has no extension left ("*.*" matches "Readme").
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      MatchesWildcard(name, pattern.substr(0, pattern.size() - 2)))
    return true;
  // One backtrack point: after a mismatch past '*', the star takes one more name character and the
  // rest is retried. "*.txt" against "a.b.txt" fails twice, then matches from the second dot.
  size_t n = 0, p = 0;
  size_t starPattern = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starPattern = p++;
      starName = n;
    } else if (starPattern != std::string_view::npos) {
      p = starPattern + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool ListFolderEntries(const std::string& pattern, std::vector<cFolderEntry>& entries) {
  const std::string path = ToSystemPath(pattern);
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  // "saves\*.sav" splits into folder "saves" and name pattern "*.sav".
  const std::string namePattern = slash == std::string::npos ? path : path.substr(slash + 1);

  entries.clear();
  DIR* directory = opendir(folder.c_str());
  // A missing folder is a complete, empty listing; any other open failure gives false.
  if (directory == nullptr) return errno == ENOENT;
  // readdir tells its end from an error only through errno.
  errno = 0;
  size_t entriesRead = 0;
  while (const dirent* entry = ReadFolderEntry(directory, entriesRead++)) {
    if (MatchesWildcard(entry->d_name, namePattern)) entries.push_back({entry->d_name, IsFolder(folder, *entry)});
    // MatchesWildcard and IsFolder's stat may set errno, so it is cleared before the next readdir.
    errno = 0;
  }
  const bool whole = errno == 0;
  closedir(directory);
  std::sort(entries.begin(), entries.end(), LessAsWindowsLists);
  // False after a read error or injected fault; the entries read before it are kept, sorted.
  return whole;
}

std::string GetWorkingFolder() {
  std::error_code error;
  return ToEnginePath(std::filesystem::current_path(error).string());
}

bool SetWorkingFolder(const std::string& path) { return chdir(ToSystemPath(path).c_str()) == 0; }

bool FolderExists(const std::string& path) {
  struct stat info {};
  return stat(ToSystemPath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(ToSystemPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

cPathKind KindOfPath(const std::string& path) { return KindOfSystemPath(ToSystemPath(path)); }

bool MakeFolder(const std::string& path) {
  AboutToChangeFiles();
  return mkdir(ToSystemPath(path).c_str(), 0777) == 0;
}

bool RemoveFile(const std::string& path) {
  AboutToChangeFiles();
  return unlink(ToSystemPath(path).c_str()) == 0;
}

bool CopyFileOver(const std::string& source, const std::string& target) {
  AboutToChangeFiles();
  std::error_code error;
  return std::filesystem::copy_file(ToSystemPath(source), ToSystemPath(target),
                                    std::filesystem::copy_options::overwrite_existing, error);
}

bool MoveFileOver(const std::string& source, const std::string& target) {
  return MoveSyncedFile(source, target, true);
}

bool MoveFileToFreeName(const std::string& source, const std::string& target) {
  return MoveSyncedFile(source, target, false);
}

std::string GetUserDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // XDG folders given as relative paths are ignored.
  const std::string folder =
      (dataHome != nullptr && dataHome[0] == '/') ? std::string(dataHome) : HomeFolder() + "/.local/share";
  std::error_code error;
  // Creation errors are ignored; the folder is returned whether or not it exists.
  std::filesystem::create_directories(folder, error);
  return ToEnginePath(folder);
}

void SetFileChangeObserver(cFileChangeObserver observer) { sFileChangeObserver.store(observer); }

void SetFolderListingFault(int systemError, size_t entriesBefore) {
  // The count is stored before the error so a listing that sees the new error also sees its count.
  sEntriesBeforeListingFault.store(entriesBefore);
  sFolderListingFault.store(systemError);
}
