#include "source/windows/cProfile.h"

#include "source/core/StringUtils.h"
#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/windows/ProfileFiles.h"

namespace {

const char* const kSourceFile = "source\\windows\\cProfile";
const char* const kExtension = ".profile";

}  // namespace

cProfile::~cProfile() {
  if (sCurrent == this) sCurrent = nullptr;
}

void cProfile::Activate() { Load(); }

void cProfile::Deactivate() { Save(); }

bool cProfile::Write(cStream&) { return true; }

bool cProfile::Read(cStream&) { return true; }

void cProfile::OnEvent(cGameObject*) {}

void cProfile::Load() {
  const std::string path = GetFilePath();
  cMemoryStream bytes;
  if (!ReadWholeFile(path, bytes)) return;
  if (Read(bytes)) return;
  const std::string copyPath = KeepDamagedCopy(path);
  LogAt(cLog::kError, kSourceFile, 0,
        "The profile of player %s in %s is damaged: the player starts afresh, a copy is kept as %s",
        ToUtf8(mName).c_str(), path.c_str(), copyPath.c_str());
}

void cProfile::MakeCurrent() {
  if (sCurrent == this) return;
  if (sCurrent != nullptr) sCurrent->Deactivate();
  sCurrent = this;
  Activate();
}

bool cProfile::Save() {
  const std::string path = GetFilePath();
  if (path.empty()) return false;
  cMemoryStream bytes;
  if (!Write(bytes)) {
    LogAt(cLog::kError, kSourceFile, 0,
          "Could not save the profile of player %s: its data does not fit a file", ToUtf8(mName).c_str());
    return false;
  }
  return ReplaceFileWithBytes(path, bytes);
}

std::string cProfile::GetFilePath() const { return FilePathOf(mName); }

std::string cProfile::EncodeName(std::u16string_view name) {
  std::string encoded;
  for (char byte : ToUtf8(name)) encoded += std::to_string(static_cast<int>(static_cast<signed char>(byte)));
  return encoded;
}

std::string cProfile::FilePathOf(std::u16string_view name) {
  const std::string folder = GetProfileFolder();
  return folder.empty() ? folder : folder + "\\" + EncodeName(name) + kExtension;
}

bool cProfile::IsStorableName(std::u16string_view name) {
  return !name.empty() &&
         EncodeName(name).size() + std::char_traits<char>::length(kExtension) <= kMaxFileNameBytes;
}
