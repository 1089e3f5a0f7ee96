#pragma once
// The player profiles: which exist, which one is current, and their list on disk
// ("profiles.data" in the profile folder). Every change is saved at once. Profiles are objects of
// a class the program chooses (its factory); the manager owns them and destroys them at exit
// without saving. Main thread only.
//
// "profiles.data", 32-bit values little-endian: the magic "PRFL", the version, the hook's data
// when a hook is installed, the count of names, each name (UTF-16 unit count, then the units) in
// code-unit order, then the current name in the same form (empty when none is current).
//
// A list that cannot be read is logged and copied aside to "profiles.data.bad"; the players are
// then found from their files, none current. A list of another version removes every profile and
// its file. The order of the changes to the list and the files lets a load after a cut at any
// point find every player with their newest saved progress, and a deleted player never again.
// A start that cannot list the folder takes the list as it is and changes nothing on disk.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "source/core/cSingleton.h"
#include "source/windows/cProfile.h"

class cGameObject;
class cMemoryStream;
class cProfileDataHook;

class cProfileManager : public cSingletonService<cProfileManager> {
 public:
  using cFactory = std::function<std::unique_ptr<cProfile>()>;
  // "PRFL" read as a little-endian 32-bit value.
  static constexpr uint32_t kMagic = 0x4C465250;
  static constexpr const char* kDeletedSuffix = cProfile::kDeletedSuffix;

  // A manager on a list other than the process's (a test's) is what GetProfileManager gives while
  // it lives.
  explicit cProfileManager(cSingletonList& list = cSingletonList::Process());
  ~cProfileManager() override;

  // Stores the factory, the hook (or none) and the version this program keeps, then loads the
  // list and makes its current profile current (which loads that profile's file).
  void Init(cFactory factory, cProfileDataHook* hook, uint32_t expectedVersion);
  void Load();
  // False (logged, the old list kept) when the list could not be written.
  bool Save();

  // The names in order; true when there is at least one.
  bool GetNames(std::vector<std::u16string>& names) const;
  bool Exists(const std::u16string& name) const;
  // Empty when no profile is current.
  std::u16string GetCurrentName() const;

  // The operations of the profile menu. Each is false for a refused name: Create for an empty,
  // taken or over-long one (some file of which could never be written) or one with control
  // characters, the others for a name no profile has; Create also when the new player's file or
  // the list cannot be written (the file it wrote is removed again), Rename when the list cannot
  // be saved or its file cannot be moved. GetRefusal tells why Create or Rename refused.
  //
  // Create does not make the new profile current; a file left by an earlier profile of that name
  // is taken over, never replaced nor removed. Create and Rename remove a file that a delete of
  // the name set aside and could not remove, and refuse the name when that fails.
  bool Create(const std::u16string& name);
  // Saves the previous current profile, then loads this one.
  bool Select(const std::u16string& name);
  // The profile's file moves with it; a current profile stays current. Refused when a file holds
  // the new name's place.
  bool Rename(const std::u16string& oldName, const std::u16string& newName);
  // A current profile stops being current without being saved; its file is deleted. False
  // (logged) when the file could not be set aside or the list could not be saved, the profile then
  // kept as it was, or when the file could not be removed, the profile then deleted and the next
  // start removing the file: Exists tells the two apart.
  bool Delete(const std::u16string& name);
  // Why the last Create or Rename was refused; kNone after one that went through.
  eNameRefusal GetRefusal() const { return mRefusal; }
  // Hands a profile menu row to the profile of that name.
  void SendEvent(const std::u16string& name, cGameObject* object);

  bool IsCheatOn() const { return mCheat; }
  void SetCheat(bool on) { mCheat = on; }

  // Empty when no profile folder is configured.
  static std::string GetListPath();

 private:
  struct cStoredList {
    std::vector<std::u16string> names;
    std::u16string current;
  };

  // The profile folder's files by kind, each by its encoded name (the file name without suffix).
  struct cFolderFiles {
    std::vector<std::string> profiles;
    std::vector<std::string> deleted;
  };

  bool ReadList(cMemoryStream& bytes, cStoredList& list);
  void RebuildList(const std::string& path, bool listFile);
  void TakeList(cStoredList list, bool rebuilt);
  // False when the folder could not be listed whole.
  static bool ListProfileFolder(cFolderFiles& files);
  // Ends the deletes a cut stopped: kept where the list still names the player, else finished;
  // a file set aside beside a listed player's own file is an earlier player's, and goes.
  void EndCutDeletes(const cStoredList& list, const cFolderFiles& files);
  // False (logged) when a file set aside under the name by an earlier delete cannot be removed.
  static bool ClearAsideOf(const std::u16string& name);
  bool Reconcile(cStoredList& list, bool rebuilt, const cFolderFiles& files,
                 std::vector<std::u16string>& withoutFile);
  // Takes back a Create whose list could not be saved: the entry, the hook's note (it hears a
  // delete) and the player's file unless it was taken over.
  void ForgetUnsavedPlayer(const std::u16string& name, bool takenOver);
  // Gives a profile another name (the hook hears it).
  void MoveEntry(const std::u16string& from, const std::u16string& to);
  void RemoveEveryProfile(uint32_t foundVersion);
  bool WriteList(cMemoryStream& bytes);
  // True when another profile's file would have this name's file name.
  bool FileNameTaken(const std::u16string& name, const cProfile* except) const;
  // What keeps the name from the profile (none for a new one), its files on disk aside.
  eNameRefusal RefusalOfNewName(const std::u16string& name, const cProfile* renamed) const;
  // Notes the reason and gives false.
  bool Refuse(eNameRefusal reason);

  bool mCheat = false;
  eNameRefusal mRefusal = eNameRefusal::kNone;
  cFactory mFactory;
  std::map<std::u16string, std::unique_ptr<cProfile>> mProfiles;
  cProfileDataHook* mHook = nullptr;
  uint32_t mExpectedVersion = 0;
};

inline cProfileManager* GetProfileManager() { return cProfileManager::Instance(); }
