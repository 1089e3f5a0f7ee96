#pragma once
// The engine's configuration: text values by key, loaded from and saved to one small XML file
// per user. Values stay text until a subsystem binds a key to a live variable; only bound keys
// are saved, in the order they were first bound.
//
// The file is <app data>\Gorvey's games\<short_name>\<short_name>.xml, root "config" holding one
// "config" element with an "item" (id, value) per saved key.

#include <string>
#include <vector>

#include "source/core/cPropertyMap.h"
#include "source/core/cSingleton.h"

class cConfig : public cSingletonService<cConfig> {
 public:
  // Sets the defaults as text; none of them is saved. A configuration on a list other than the
  // process's (a test's) is what GetConfig gives while it lives.
  explicit cConfig(cSingletonList& list = cSingletonList::Process());
  ~cConfig() override;

  // Makes the configuration folder, sets log_directory and engine_directory to it, and reads the
  // file when there is one. Needs short_name.
  void Load();
  // Writes the bound keys through a temporary file renamed over the old one. A run that bound
  // nothing leaves the stored file as it is. False when the file could not be written.
  bool Save();

  // Lists the key for saving (once), then installs the holder, which takes over the key's text.
  void BindKey(const std::string& key, cPropertyRef holder);

  void Set(const std::string& key, const std::string& text) { mProperties.Set(key, text); }
  // The key's text; empty when the key has no value.
  std::string Get(const std::string& key) const;
  cPropertyMap& Properties() { return mProperties; }

  std::string GetLogDirectory() const { return Get("log_directory"); }
  const std::string& Folder() const { return mFolder; }
  const std::string& Path() const { return mPath; }

 private:
  cPropertyMap mProperties;
  std::vector<std::string> mPersistedKeys;
  std::string mFolder;
  std::string mPath;
};

inline cConfig* GetConfig() { return cConfig::Instance(); }
