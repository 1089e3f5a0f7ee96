#include "source/windows/cProfileManager.h"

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

// The list is parsed whole before anything changes: a damaged file leaves the profiles as they
// were, and is kept aside so that the next save (which rewrites it) loses nothing. A first start
// has no file and says nothing.
void cProfileManager::Load() {
  const std::string path = GetListPath();
  cMemoryStream bytes;
  if (!ReadWholeFile(path, bytes)) return;

  uint32_t magic = 0, version = 0;
  const bool listFile = ReadUInt32(bytes, magic) && magic == kMagic;
  // A file cut off inside the version is damaged, never a list of another version.
  const bool versioned = listFile && ReadUInt32(bytes, version);
  if (versioned && version != mExpectedVersion) {
    RemoveEveryProfile(version);
    return;
  }
  cStoredList list;
  if (versioned && ReadList(bytes, list)) {
    TakeList(list);
    return;
  }
  const std::string copyPath = KeepDamagedCopy(path);
  LogAt(cLog::kError, kSourceFile, 0, "%s is %s: the profiles stay as they were, a copy is kept as %s",
        path.c_str(), listFile ? "damaged" : "not a profile list", copyPath.c_str());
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

// A later entry of the same name replaces an earlier one.
void cProfileManager::TakeList(const cStoredList& list) {
  if (!mFactory) {
    LogAt(cLog::kError, kSourceFile, 0,
          "The profiles cannot be loaded before the manager is given a profile factory");
    return;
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
  const auto current = mProfiles.find(list.current);
  if (!list.current.empty() && current != mProfiles.end()) current->second->MakeCurrent();
}

void cProfileManager::RemoveEveryProfile(uint32_t foundVersion) {
  LogAt(cLog::kWarning, kSourceFile, 0,
        "The profiles were kept by version %u, this program keeps version %u: they are removed", foundVersion,
        mExpectedVersion);
  mProfiles.clear();
  const std::string folder = GetProfileFolder();
  DeleteFileUtf8(GetListPath());
  const cFileFinder finder(folder + "\\*.profile", false);
  for (const cPathInfo& file : finder.Files()) DeleteFileUtf8(folder + "\\" + file.path);
}

bool cProfileManager::WriteList(cMemoryStream& bytes) {
  bool written = WriteUInt32(kMagic, bytes) && WriteUInt32(mExpectedVersion, bytes) &&
                 (mHook == nullptr || mHook->WriteData(bytes)) &&
                 WriteUInt32(static_cast<uint32_t>(mProfiles.size()), bytes);
  for (const auto& [name, profile] : mProfiles) written = written && WriteWideString(bytes, name);
  return written && WriteWideString(bytes, GetCurrentName());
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

bool cProfileManager::Create(const std::u16string& name) {
  if (!mFactory || !cProfile::IsStorableName(name) || Exists(name) || FileNameTaken(name, nullptr))
    return false;
  std::unique_ptr<cProfile> profile = mFactory();
  if (profile == nullptr) return false;
  profile->SetName(name);
  cProfile* created = profile.get();
  mProfiles.emplace(name, std::move(profile));
  // A file an earlier profile of this name left behind must not become the new player's data.
  const std::string stalePath = created->GetFilePath();
  if (FileExistsUtf8(stalePath)) DeleteFileUtf8(stalePath);
  if (mHook != nullptr) mHook->OnCreated(created);
  Save();
  LogAt(cLog::kInfo, kSourceFile, 0, "Player \"%s\" created", ToUtf8(name).c_str());
  return true;
}

bool cProfileManager::Select(const std::u16string& name) {
  const auto found = mProfiles.find(name);
  if (found == mProfiles.end()) return false;
  found->second->MakeCurrent();
  Save();
  return true;
}

// The file is renamed in one step; when that fails the profile keeps its old name and file.
bool cProfileManager::Rename(const std::u16string& oldName, const std::u16string& newName) {
  const auto found = mProfiles.find(oldName);
  if (found == mProfiles.end() || !cProfile::IsStorableName(newName) || Exists(newName) ||
      FileNameTaken(newName, found->second.get()))
    return false;
  cProfile& profile = *found->second;
  const std::string oldPath = profile.GetFilePath(), newPath = cProfile::FilePathOf(newName);
  if (FileExistsUtf8(oldPath)) {
    if (!ReplaceFileUtf8(oldPath, newPath)) {
      LogAt(cLog::kError, kSourceFile, 0, "Could not move the profile %s to %s: the profile keeps its name",
            oldPath.c_str(), newPath.c_str());
      return false;
    }
  } else if (FileExistsUtf8(newPath)) {
    DeleteFileUtf8(newPath);
  }
  auto entry = mProfiles.extract(found);
  entry.key() = newName;
  profile.SetName(newName);
  mProfiles.insert(std::move(entry));
  if (mHook != nullptr) mHook->OnRenamed(&profile, oldName);
  Save();
  return true;
}

bool cProfileManager::Delete(const std::u16string& name) {
  const auto found = mProfiles.find(name);
  if (found == mProfiles.end()) return false;
  if (mHook != nullptr) mHook->OnDeleted(found->second.get());
  const std::string path = found->second->GetFilePath();
  // Destroying the profile ends its being current, without saving it.
  mProfiles.erase(found);
  if (FileExistsUtf8(path)) DeleteFileUtf8(path);
  Save();
  return true;
}

void cProfileManager::SendEvent(const std::u16string& name, cGameObject* object) {
  const auto found = mProfiles.find(name);
  if (found != mProfiles.end()) found->second->OnEvent(object);
}
