#pragma once
// A player profile: a name, and a file of its own in the profile folder whose contents the
// derived class writes and reads (the game's progress record). At most one profile is current;
// making another current saves the previous one first and then loads the new one.
//
// The file is named after the name's UTF-8 bytes, each printed as a signed decimal number
// ("Bob", bytes 66 111 98, -> "6611198.profile"), so no typed character ever reaches the file system.

#include <cstddef>
#include <string>
#include <string_view>

#include "source/windows/eNameRefusal.h"

class cStream;
class cGameObject;

class cProfile {
 public:
  // The longest file name the file systems the game runs on accept.
  static constexpr size_t kMaxFileNameBytes = 255;
  static constexpr const char* kExtension = ".profile";
  // Added to a profile file's name while its player is being deleted.
  static constexpr const char* kDeletedSuffix = ".deleted";

  cProfile() = default;
  // A profile destroyed while current leaves no profile current; nothing is saved.
  virtual ~cProfile();
  cProfile(const cProfile&) = delete;
  cProfile& operator=(const cProfile&) = delete;

  // Loads the profile's file.
  virtual void Activate();
  // Saves the profile's file.
  virtual void Deactivate();
  // The contents of the file; false when a write failed.
  virtual bool Write(cStream& stream);
  // Reads the file when there is one. A file the profile cannot read is logged, naming the player,
  // and a copy is kept beside it ("<file>.bad") before any later save can replace it.
  virtual void Load();
  // Reads what Write wrote. False on damaged data, with the profile's data at its defaults.
  virtual bool Read(cStream& stream);
  // A row of the profile menu that shows this profile; unused by default.
  virtual void OnEvent(cGameObject* object);

  // Nothing when already current; otherwise the current profile is deactivated, this one becomes
  // current and is activated.
  void MakeCurrent();
  // Replaces the file through a temporary one; false (logged, old file kept) when that fails.
  bool Save();
  // Empty when no profile folder is configured.
  std::string GetFilePath() const;

  const std::u16string& GetName() const { return mName; }
  void SetName(const std::u16string& name) { mName = name; }

  // The current profile, or null.
  static cProfile* GetCurrent() { return sCurrent; }
  // The name's file name without its extension: digits and minus signs only.
  static std::string EncodeName(std::u16string_view name);
  // The name a file name (without its extension) was encoded from. Printable names read back
  // unambiguously; false when the file name is no encoded name without control characters (C0,
  // C1, and the line and paragraph separators).
  static bool DecodeName(std::string_view encoded, std::u16string& name);
  // True when the file name (without its extension) is some name's encoding, readable or not:
  // signed byte values, each written in its shortest form.
  static bool IsEncodedName(std::string_view encoded);
  static std::string FilePathOf(std::u16string_view name);
  static std::string FilePathOfEncoded(std::string_view encoded);
  // False when the name's file name would be too long to create.
  static bool FileNameFits(std::u16string_view name);
  // kNone for a name a new profile may take: not empty, its file name reading back as this very
  // name (so no control characters), and every file name made from it (its file, the file set
  // aside while it is deleted, a damaged file's copy) short enough to create.
  static eNameRefusal RefusalOfName(std::u16string_view name);

 private:
  std::u16string mName;
  static inline cProfile* sCurrent = nullptr;
};
