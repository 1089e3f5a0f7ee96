#pragma once
// Extra data a program keeps in the profile list beside the names, and what it learns when a
// profile is created, renamed or deleted. The game installs none.

#include <string>

class cProfile;
class cStream;

class cProfileDataHook {
 public:
  virtual ~cProfileDataHook() = default;

  // False when a write failed.
  virtual bool WriteData(cStream& stream) = 0;
  // False on damaged data; the list is then treated as damaged as a whole.
  virtual bool ReadData(cStream& stream) = 0;
  virtual void OnCreated(cProfile* profile) = 0;
  virtual void OnRenamed(cProfile* profile, const std::u16string& oldName) = 0;
  virtual void OnDeleted(cProfile* profile) = 0;
};
