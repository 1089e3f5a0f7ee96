/*
 * Keeps configuration text in a property map, reads it from the per-user XML file, and writes only
 * the keys that subsystems have bound. Load must run after short_name is set, since it fixes the
 * folder and the path that Save later writes to. Keys that were only read from the file or set as
 * defaults are never written back.
 */
#include "source/core/cConfig.h"

#include <algorithm>

#include "source/core/cFileStream.h"
#include "source/core/cLog.h"
#include "source/core/cXmlDocument.h"
#include "sources/win32/FileFunctions.h"
#include "sources/win32/ProcessEntry.h"

namespace {

const char* const kSourceFile = "source\\core\\cConfig";

}  // namespace

cConfig::cConfig(cSingletonList& list) : cSingletonService<cConfig>(list) {
  Set("music_volume", "1.0");
  Set("sound_volume", "1.0");
  Set("application_name", "");
  Set("application_version", "");
  Set("log", "true");
  if (&list != &cSingletonList::Process()) StandIn(this);
}

cConfig::~cConfig() { StandDown(this); }

std::string cConfig::Get(const std::string& key) const {
  std::string text;
  mProperties.Get(key, text);
  return text;
}

void cConfig::Load() {
  const std::string shortName = Get("short_name");
  mFolder = GetAppDataFolder() + "\\" + GetCompanyFolderName() + "\\" + shortName;
  CreateDirectories(mFolder);
  mPath = mFolder + "\\" + shortName + ".xml";
  // Both keys are set before the file is read, so values stored in the file for these keys replace
  // them.
  Set("log_directory", mFolder);
  Set("engine_directory", mFolder);

  // A missing file (the first start) is logged by the file layer; the defaults stay.
  cFileStream file(mPath, cWin32File::kOpenExisting, cWin32File::kAccessRead, cWin32File::kShareRead);
  if (!file.IsOpen()) return;
  cXmlDocument document(file);
  const cXmlNode* items = document.Root().FindChild("config");
  if (items == nullptr) return;
  // Every child of the config element is read, whatever its name; a child missing id or value is
  // skipped.
  for (const cXmlNode* item = items->FirstChild(); item; item = item->Next()) {
    const cXmlAttribute* id = item->GetAttribute("id");
    const cXmlAttribute* value = item->GetAttribute("value");
    if (id && value) Set(std::string(id->Text()), std::string(value->Text()));
  }
}

bool cConfig::Save() {
  // Nothing bound means nothing started that owns a setting (a second instance stops before any
  // subsystem does); writing now would empty the stored file.
  if (mPersistedKeys.empty()) return true;

  cXmlDocument document("config");
  cXmlNode* items = document.Root().AddChildPath("config");
  for (const std::string& key : mPersistedKeys) {
    cXmlNode* item = items->AddChildPath("item");
    item->AddAttribute("id", key);
    item->AddAttribute("value", Get(key));
  }

  // The old file is replaced only by a completely written new one.
  const std::string temporaryPath = mPath + ".tmp";
  bool written = false;
  {
    cFileStream file(temporaryPath, cWin32File::kCreateAlways, cWin32File::kAccessRead | cWin32File::kAccessWrite,
                     cWin32File::kShareRead);
    written = file.IsOpen() && document.Save(file);
  }
  // On any failure the old file stays as it was and the temporary file is removed.
  if (written && ReplaceFileUtf8(temporaryPath, mPath)) return true;
  LogAt(cLog::kError, kSourceFile, 0, "Could not save the configuration to %s", mPath.c_str());
  DeleteFileUtf8(temporaryPath);
  return false;
}

void cConfig::BindKey(const std::string& key, cPropertyRef holder) {
  // Binding a key again keeps its first place in the save order but installs the new holder.
  if (std::find(mPersistedKeys.begin(), mPersistedKeys.end(), key) == mPersistedKeys.end()) {
    mPersistedKeys.push_back(key);
  }
  mProperties.Install(key, std::move(holder));
}
