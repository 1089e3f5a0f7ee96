#include "source/windows/cProfileManager.h"

#include <algorithm>
#include <string_view>

#include "source/core/StreamFunctions.h"
#include "source/core/StringUtils.h"
#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/windows/ProfileFiles.h"
#include "source/windows/cProfileDataHook.h"
#include "sources/win32/FileFunctions.h"
#include "sources/win32/cFileFinder.h"

namespace {

const char* const kSourceFile = "source\\windows\\cProfileManager";

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string DeletedPathOf(std::string_view encoded) {
  return cProfile::FilePathOfEncoded(encoded) + cProfileManager::kDeletedSuffix;
}

}  // namespace

cProfileManager::cProfileManager(cSingletonList& list) : cSingletonService<cProfileManager>(list) {
  if (&list != &cSingletonList::Process()) StandIn(this);
}

cProfileManager::~cProfileManager() {
  mProfiles.clear();
  StandDown(this);
}

void cProfileManager::Init(cFactory factory, cProfileDataHook* hook, uint32_t expectedVersion) {
  mFactory = std::move(factory);
  mHook = hook;
  mExpectedVersion = expectedVersion;
  Load();
}

std::string cProfileManager::GetListPath() {
  const std::string folder = GetProfileFolder();
  return folder.empty() ? folder : folder + "\\profiles.data";
}

// The list is parsed whole before anything changes. A damaged list is kept aside and the players
// are found again from their files; a list that disagrees with the files present is mended
// toward keeping every player's progress (see Reconcile). A first start has no file and says
// nothing.
void cProfileManager::Load() {
  const std::string path = GetListPath();
  if (path.empty()) return;
  cMemoryStream bytes;
  cStoredList list;
  if (ReadWholeFile(path, bytes)) {
    uint32_t magic = 0, version = 0;
    const bool listFile = ReadUInt32(bytes, magic) && magic == kMagic;
    // A file cut off inside the version is damaged, never a list of another version.
    const bool versioned = listFile && ReadUInt32(bytes, version);
    if (versioned && version != mExpectedVersion) {
      RemoveEveryProfile(version);
      return;
    }
    if (!versioned || !ReadList(bytes, list)) {
      RebuildList(path, listFile);
      return;
    }
  }
  TakeList(list, false);
}

void cProfileManager::RebuildList(const std::string& path, bool listFile) {
  const std::string copyPath = KeepDamagedCopy(path);
  LogAt(cLog::kError, kSourceFile, 0,
        "%s is %s: the players are taken from their profile files, none is current; a copy is kept as %s",
        path.c_str(), listFile ? "damaged" : "not a profile list", copyPath.c_str());
  TakeList(cStoredList(), true);
}

bool cProfileManager::ReadList(cMemoryStream& bytes, cStoredList& list) {
  if (mHook != nullptr && !mHook->ReadData(bytes)) return false;
  uint32_t count = 0;
  // Every name takes at least its 4-byte length.
  if (!ReadCount(bytes, 4, "profile name", count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    std::u16string name;
    if (!ReadWideString(bytes, name)) return false;
    list.names.push_back(std::move(name));
  }
  return ReadWideString(bytes, list.current);
}

// A later entry of the same name replaces an earlier one. The list is saved again when it had to
// be mended. A player's file is judged at its own path; the folder's listing only finds the files
// no listed player owns, and a listing that fails leaves everything on disk as it is.
void cProfileManager::TakeList(cStoredList list, bool rebuilt) {
  if (!mFactory) {
    LogAt(cLog::kError, kSourceFile, 0,
          "The profiles cannot be loaded before the manager is given a profile factory");
    return;
  }
  cFolderFiles files;
  const bool listed = ListProfileFolder(files);
  std::vector<std::u16string> withoutFile;
  bool mended = false;
  if (listed) {
    EndCutDeletes(list, files);
    mended = Reconcile(list, rebuilt, files, withoutFile) || rebuilt;
  } else {
    LogAt(cLog::kError, kSourceFile, 0,
          "The profile folder %s cannot be listed: the players are taken as the list names them and nothing "
          "is mended at this start",
          GetProfileFolder().c_str());
  }
  std::map<std::u16string, std::unique_ptr<cProfile>> profiles;
  for (const std::u16string& name : list.names) {
    std::unique_ptr<cProfile> profile = mFactory();
    if (profile == nullptr) continue;
    profile->SetName(name);
    profiles[name] = std::move(profile);
  }
  mProfiles.swap(profiles);
  profiles.clear();
  // A player without a file gets one with the factory's data, so the line is not repeated at
  // every start.
  for (const std::u16string& name : withoutFile) {
    const auto profile = mProfiles.find(name);
    if (profile != mProfiles.end()) profile->second->Save();
  }
  const auto current = mProfiles.find(list.current);
  if (!list.current.empty() && current != mProfiles.end()) current->second->MakeCurrent();
  if (mended) Save();
}

bool cProfileManager::ListProfileFolder(cFolderFiles& files) {
  const cFileFinder finder(GetProfileFolder() + "\\*", false);
  const std::string_view profileSuffix = cProfile::kExtension;
  const std::string deletedSuffix = std::string(profileSuffix) + kDeletedSuffix;
  for (const cPathInfo& file : finder.Files()) {
    const std::string_view fileName = file.path;
    if (EndsWith(fileName, profileSuffix))
      files.profiles.emplace_back(fileName.substr(0, fileName.size() - profileSuffix.size()));
    else if (EndsWith(fileName, deletedSuffix))
      files.deleted.emplace_back(fileName.substr(0, fileName.size() - deletedSuffix.size()));
  }
  return finder.IsComplete();
}

// Delete sets the file aside before it saves the list without the player: while the list still
// names the player the delete did not happen and the file goes back; once it does not, the file
// set aside is removed. The file goes aside in one rename, so a listed player who also has a file
// was not being deleted: what lies aside is older than that file.
void cProfileManager::EndCutDeletes(const cStoredList& list, const cFolderFiles& files) {
  for (const std::string& encoded : files.deleted) {
    const auto player = std::find_if(list.names.begin(), list.names.end(), [&](const std::u16string& name) {
      return cProfile::EncodeName(name) == encoded;
    });
    // Nothing of ours has a file name that is no encoded name.
    if (player == list.names.end() && !cProfile::IsEncodedName(encoded)) continue;
    const std::string aside = DeletedPathOf(encoded), path = cProfile::FilePathOfEncoded(encoded);
    // Either the delete went through, or the player listed with a file of their own is a later
    // player of that name.
    if (player == list.names.end() || PathKindUtf8(path) == cPathKind::kFile) {
      if (DeleteFileUtf8(aside))
        LogAt(cLog::kError, kSourceFile, 0, "%s belongs to a deleted player: it is removed", aside.c_str());
      else
        LogAt(cLog::kError, kSourceFile, 0, "Could not remove %s, the file of a deleted player",
              aside.c_str());
    } else if (MoveFileToFreePathUtf8(aside, path)) {
      LogAt(cLog::kError, kSourceFile, 0,
            "The deletion of player %s was cut short before the list was saved: the player is kept with %s",
            ToUtf8(*player).c_str(), path.c_str());
    } else {
      LogAt(cLog::kError, kSourceFile, 0,
            "The deletion of player %s was cut short and %s could not be moved back to %s: both are left as "
            "they are",
            ToUtf8(*player).c_str(), aside.c_str(), path.c_str());
    }
  }
}

// Rename, Delete and Create change the list and the files in an order that leaves, after a cut at
// any point, either nothing but players and their files, or one of these: a file no player of the
// list owns (a cut-short Create: the player is kept with that progress), a file set aside (a
// cut-short Delete, see EndCutDeletes), or one listed player without a file together with one
// such file (a cut-short Rename: the file is the player's). True when the list changed.
bool cProfileManager::Reconcile(cStoredList& list, bool rebuilt, const cFolderFiles& files,
                                std::vector<std::u16string>& withoutFile) {
  std::vector<std::string> unlistedFiles = files.profiles;
  for (const std::u16string& name : list.names) {
    std::erase(unlistedFiles, cProfile::EncodeName(name));
    const std::string path = cProfile::FilePathOf(name);
    switch (PathKindUtf8(path)) {
      case cPathKind::kFile:
        break;
      case cPathKind::kNothing:
        // A name too long for a file is kept as it is.
        if (cProfile::FileNameFits(name) &&
            std::find(withoutFile.begin(), withoutFile.end(), name) == withoutFile.end())
          withoutFile.push_back(name);
        break;
      case cPathKind::kOther:
        LogAt(cLog::kError, kSourceFile, 0,
              "The profile file %s of player %s is no file that can be read: it is left as it is",
              path.c_str(), ToUtf8(name).c_str());
        break;
    }
  }
  std::map<std::u16string, std::string> unlisted;
  for (const std::string& encoded : unlistedFiles) {
    std::u16string name;
    if (cProfile::DecodeName(encoded, name)) {
      unlisted.emplace(name, cProfile::FilePathOf(name));
    } else {
      LogAt(cLog::kError, kSourceFile, 0, "The file %s is named like no player: it is left as it is",
            cProfile::FilePathOfEncoded(encoded).c_str());
    }
  }
  if (withoutFile.size() == 1 && unlisted.size() == 1) {
    const std::string path = cProfile::FilePathOf(withoutFile.front());
    const std::string& found = unlisted.begin()->second;
    if (MoveFileToFreePathUtf8(found, path)) {
      LogAt(cLog::kError, kSourceFile, 0,
            "Player %s has no profile file and %s belongs to no player: a cut-short rename, the file is moved to %s",
            ToUtf8(withoutFile.front()).c_str(), found.c_str(), path.c_str());
      withoutFile.clear();
      return false;
    }
  }
  for (const auto& [name, path] : unlisted) {
    if (!rebuilt)
      LogAt(cLog::kError, kSourceFile, 0, "%s belongs to no player of the list: player %s is added with it",
            path.c_str(), ToUtf8(name).c_str());
    list.names.push_back(name);
  }
  for (const std::u16string& name : withoutFile) {
    LogAt(cLog::kError, kSourceFile, 0, "Player %s has no profile file: the player starts afresh",
          ToUtf8(name).c_str());
  }
  return !unlisted.empty();
}

// Only files named as a player's file is go, the list last: a start after a cut on the way finds
// the list of the other version again and goes on.
void cProfileManager::RemoveEveryProfile(uint32_t foundVersion) {
  mProfiles.clear();
  cFolderFiles files;
  if (!ListProfileFolder(files)) {
    LogAt(cLog::kError, kSourceFile, 0,
          "The profiles were kept by version %u, this program keeps version %u, and the profile folder %s "
          "cannot be listed: they are left as they are",
          foundVersion, mExpectedVersion, GetProfileFolder().c_str());
    return;
  }
  LogAt(cLog::kWarning, kSourceFile, 0,
        "The profiles were kept by version %u, this program keeps version %u: they are removed", foundVersion,
        mExpectedVersion);
  for (const std::string& encoded : files.profiles) {
    if (cProfile::IsEncodedName(encoded)) DeleteFileUtf8(cProfile::FilePathOfEncoded(encoded));
  }
  for (const std::string& encoded : files.deleted) {
    if (cProfile::IsEncodedName(encoded)) DeleteFileUtf8(DeletedPathOf(encoded));
  }
  DeleteFileUtf8(GetListPath());
}

bool cProfileManager::WriteList(cMemoryStream& bytes) {
  bool written = WriteUInt32(kMagic, bytes) && WriteUInt32(mExpectedVersion, bytes) &&
                 (mHook == nullptr || mHook->WriteData(bytes)) &&
                 WriteUInt32(static_cast<uint32_t>(mProfiles.size()), bytes);
  for (const auto& [name, profile] : mProfiles) written = written && WriteWideString(bytes, name);
  // A current profile on its way out is no longer listed.
  const std::u16string current = GetCurrentName();
  return written && WriteWideString(bytes, Exists(current) ? current : std::u16string());
}

bool cProfileManager::Save() {
  const std::string path = GetListPath();
  if (path.empty()) return false;
  cMemoryStream bytes;
  if (!WriteList(bytes)) {
    LogAt(cLog::kError, kSourceFile, 0, "Could not save the profiles: the list does not fit a file");
    return false;
  }
  return ReplaceFileWithBytes(path, bytes);
}

bool cProfileManager::GetNames(std::vector<std::u16string>& names) const {
  names.clear();
  for (const auto& [name, profile] : mProfiles) names.push_back(name);
  return !names.empty();
}

bool cProfileManager::Exists(const std::u16string& name) const { return mProfiles.contains(name); }

std::u16string cProfileManager::GetCurrentName() const {
  const cProfile* current = cProfile::GetCurrent();
  return current != nullptr ? current->GetName() : std::u16string();
}

bool cProfileManager::FileNameTaken(const std::u16string& name, const cProfile* except) const {
  const std::string encoded = cProfile::EncodeName(name);
  for (const auto& [otherName, profile] : mProfiles) {
    if (profile.get() != except && cProfile::EncodeName(otherName) == encoded) return true;
  }
  return false;
}

eNameRefusal cProfileManager::RefusalOfNewName(const std::u16string& name, const cProfile* renamed) const {
  const eNameRefusal refusal = cProfile::RefusalOfName(name);
  if (refusal != eNameRefusal::kNone) return refusal;
  return Exists(name) || FileNameTaken(name, renamed) ? eNameRefusal::kTaken : eNameRefusal::kNone;
}

bool cProfileManager::Refuse(eNameRefusal reason) {
  mRefusal = reason;
  return false;
}

// A delete whose last step failed leaves its file aside under a name no player has. A player who
// takes that name must not inherit it: a start would take it for a delete of theirs cut short and
// bring the old progress back. A file aside that cannot be removed keeps the name free.
bool cProfileManager::ClearAsideOf(const std::u16string& name) {
  const std::string aside = DeletedPathOf(cProfile::EncodeName(name));
  const cPathKind kind = PathKindUtf8(aside);
  if (kind == cPathKind::kNothing || (kind == cPathKind::kFile && DeleteFileUtf8(aside))) return true;
  LogAt(cLog::kError, kSourceFile, 0, "Could not remove %s of a deleted player: the name %s cannot be taken",
        aside.c_str(), ToUtf8(name).c_str());
  return false;
}

// The new player's file is written before the list names the player, so that a start after a cut
// between the two finds the file and keeps the player. A file already there is an earlier
// player's progress: the new player takes it over rather than losing it. A player whose file or
// list entry cannot be written is not created: what this Create wrote goes again, and the hook
// hears the player deleted.
bool cProfileManager::Create(const std::u16string& name) {
  mRefusal = eNameRefusal::kNone;
  if (!mFactory) return Refuse(eNameRefusal::kUnavailable);
  if (const eNameRefusal refusal = RefusalOfNewName(name, nullptr); refusal != eNameRefusal::kNone)
    return Refuse(refusal);
  if (!ClearAsideOf(name)) return Refuse(eNameRefusal::kFileInTheWay);
  std::unique_ptr<cProfile> profile = mFactory();
  if (profile == nullptr) return Refuse(eNameRefusal::kUnavailable);
  profile->SetName(name);
  const std::string path = profile->GetFilePath();
  const bool takenOver = FileExistsUtf8(path);
  if (takenOver) {
    LogAt(cLog::kWarning, kSourceFile, 0, "Player %s takes over the progress kept in %s",
          ToUtf8(name).c_str(), path.c_str());
  } else if (!profile->Save()) {
    LogAt(cLog::kError, kSourceFile, 0, "Could not create player %s: the profile file cannot be written",
          ToUtf8(name).c_str());
    return Refuse(eNameRefusal::kFileError);
  }
  cProfile* created = profile.get();
  mProfiles.emplace(name, std::move(profile));
  if (mHook != nullptr) mHook->OnCreated(created);
  if (!Save()) {
    ForgetUnsavedPlayer(name, takenOver);
    return Refuse(eNameRefusal::kFileError);
  }
  LogAt(cLog::kInfo, kSourceFile, 0, "Player \"%s\" created", ToUtf8(name).c_str());
  return true;
}

// The list on disk never named the player. A file this Create wrote is removed, so that no start
// finds a player who was refused; a cut before that leaves a cut-short Create, which a start
// keeps.
void cProfileManager::ForgetUnsavedPlayer(const std::u16string& name, bool takenOver) {
  const auto found = mProfiles.find(name);
  if (mHook != nullptr) mHook->OnDeleted(found->second.get());
  const std::string path = found->second->GetFilePath();
  mProfiles.erase(found);
  if (takenOver) {
    LogAt(cLog::kError, kSourceFile, 0, "Could not create player %s: the list cannot be saved; %s is kept",
          ToUtf8(name).c_str(), path.c_str());
  } else if (DeleteFileUtf8(path)) {
    LogAt(cLog::kError, kSourceFile, 0, "Could not create player %s: the list cannot be saved; %s is removed",
          ToUtf8(name).c_str(), path.c_str());
  } else {
    LogAt(cLog::kError, kSourceFile, 0,
          "Could not create player %s: the list cannot be saved, and %s cannot be removed: the next start "
          "adds the player with it",
          ToUtf8(name).c_str(), path.c_str());
  }
}

bool cProfileManager::Select(const std::u16string& name) {
  const auto found = mProfiles.find(name);
  if (found == mProfiles.end()) return false;
  found->second->MakeCurrent();
  Save();
  return true;
}

void cProfileManager::MoveEntry(const std::u16string& from, const std::u16string& to) {
  auto entry = mProfiles.extract(from);
  entry.key() = to;
  entry.mapped()->SetName(to);
  if (mHook != nullptr) mHook->OnRenamed(entry.mapped().get(), from);
  mProfiles.insert(std::move(entry));
}

// The list names the new player before the file moves (in one step): a start after a cut between
// the two finds the one listed player without a file and the one file without a player, and joins
// them. When the list cannot be saved, or the file cannot move, the profile keeps its old name.
bool cProfileManager::Rename(const std::u16string& oldName, const std::u16string& newName) {
  mRefusal = eNameRefusal::kNone;
  const auto found = mProfiles.find(oldName);
  if (found == mProfiles.end()) return Refuse(eNameRefusal::kUnavailable);
  if (const eNameRefusal refusal = RefusalOfNewName(newName, found->second.get());
      refusal != eNameRefusal::kNone)
    return Refuse(refusal);
  const std::string oldPath = found->second->GetFilePath(), newPath = cProfile::FilePathOf(newName);
  if (FileExistsUtf8(newPath)) {
    LogAt(cLog::kError, kSourceFile, 0, "Could not rename player %s: %s holds progress of no player and is kept",
          ToUtf8(oldName).c_str(), newPath.c_str());
    return Refuse(eNameRefusal::kFileInTheWay);
  }
  if (!ClearAsideOf(newName)) return Refuse(eNameRefusal::kFileInTheWay);
  MoveEntry(oldName, newName);
  if (!Save()) {
    MoveEntry(newName, oldName);
    return Refuse(eNameRefusal::kFileError);
  }
  if (FileExistsUtf8(oldPath) && !MoveFileToFreePathUtf8(oldPath, newPath)) {
    LogAt(cLog::kError, kSourceFile, 0, "Could not move the profile %s to %s: the profile keeps its name",
          oldPath.c_str(), newPath.c_str());
    MoveEntry(newName, oldName);
    Save();
    return Refuse(eNameRefusal::kFileError);
  }
  return true;
}

// The file is first set aside under a name of its own, then the list without the player is saved,
// then the file set aside is removed: a start after a cut before the list's save puts the file
// back (the player is not deleted), one after it removes the file (the player stays deleted).
bool cProfileManager::Delete(const std::u16string& name) {
  const auto found = mProfiles.find(name);
  if (found == mProfiles.end()) return false;
  if (mHook != nullptr) mHook->OnDeleted(found->second.get());
  const std::string path = found->second->GetFilePath(), aside = path + kDeletedSuffix;
  const bool hasFile = PathKindUtf8(path) == cPathKind::kFile;
  if (hasFile && !ReplaceFileUtf8(path, aside)) {
    LogAt(cLog::kError, kSourceFile, 0, "Could not delete player %s: %s cannot be moved aside",
          ToUtf8(name).c_str(), path.c_str());
    return false;
  }
  // The profile stays alive (and current, if it was) until the list without it is saved.
  auto entry = mProfiles.extract(found);
  if (!Save()) {
    mProfiles.insert(std::move(entry));
    if (hasFile && !MoveFileToFreePathUtf8(aside, path))
      LogAt(cLog::kError, kSourceFile, 0, "Could not move %s back to %s: the next start does", aside.c_str(),
            path.c_str());
    LogAt(cLog::kError, kSourceFile, 0, "Could not delete player %s: the list cannot be saved",
          ToUtf8(name).c_str());
    return false;
  }
  // Destroying the profile ends its being current, without saving it.
  entry = {};
  if (hasFile && !DeleteFileUtf8(aside)) {
    LogAt(cLog::kError, kSourceFile, 0, "Could not remove %s of deleted player %s: the next start removes it",
          aside.c_str(), ToUtf8(name).c_str());
    return false;
  }
  return true;
}

void cProfileManager::SendEvent(const std::u16string& name, cGameObject* object) {
  const auto found = mProfiles.find(name);
  if (found != mProfiles.end()) found->second->OnEvent(object);
}
