#include "source/windows/cProfile.h"

#include <algorithm>
#include <vector>

#include "source/core/StringUtils.h"
#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/windows/ProfileFiles.h"

namespace {

const char* const kSourceFile = "source\\windows\\cProfile";

// The UTF-8 continuation bytes a lead byte announces; -1 for a byte that cannot start a character
// of a typed name (a control character, a continuation byte, an invalid lead).
int ContinuationsAfter(int byte) {
  const unsigned value = static_cast<unsigned char>(static_cast<signed char>(byte));
  if (value >= 0x20 && value < 0x7F) return 0;
  if (value >= 0xC2 && value <= 0xDF) return 1;
  if (value >= 0xE0 && value <= 0xEF) return 2;
  if (value >= 0xF0 && value <= 0xF4) return 3;
  return -1;
}

bool IsContinuation(int byte) { return byte >= -128 && byte <= -65; }

// C1 controls and the line and paragraph separators break a log line or a shown name as the C0
// controls do (which no encoded name decodes to).
bool HasWideControl(std::u16string_view name) {
  return std::any_of(name.begin(), name.end(), [](char16_t unit) {
    return (unit >= 0x80 && unit <= 0x9F) || unit == 0x2028 || unit == 0x2029;
  });
}

// The longest name a profile's files take beside the file itself: its copy set aside while it is
// deleted, or a damaged file's copy.
constexpr size_t kLongestExtraSuffix =
    std::max(std::string_view(cProfile::kDeletedSuffix).size(), std::string_view(kDamagedCopySuffix).size());

// Hands `take` each signed byte value written from `at` in its shortest form ("0", "7", "-48",
// "127"; never "07" or "-0"), shortest first, with the position after it, until `take` is done.
template <typename Take>
bool ForEachByteAt(std::string_view encoded, size_t at, Take take) {
  const bool negative = encoded[at] == '-';
  const size_t digits = at + (negative ? 1 : 0);
  int value = 0;
  for (size_t end = digits; end < encoded.size() && end < digits + 3; ++end) {
    const char digit = encoded[end];
    if (digit < '0' || digit > '9' || (end > digits && value == 0)) break;
    value = value * 10 + (digit - '0');
    const int byte = negative ? -value : value;
    if (byte < -128 || byte > 127 || (negative && value == 0)) break;
    if (take(byte, end + 1)) return true;
  }
  return false;
}

// Splits the digits from `at` into signed byte values that form whole UTF-8 characters, trying
// the shorter numbers first; `owed` continuation bytes are still due to the last character.
// (position, owed) pairs known to lead nowhere are marked in `dead`, so the search stays linear.
bool SplitEncodedName(std::string_view encoded, size_t at, int owed, std::string& bytes,
                      std::vector<bool>& dead) {
  if (at == encoded.size()) return owed == 0;
  if (dead[at * 4 + owed]) return false;
  const bool split = ForEachByteAt(encoded, at, [&](int byte, size_t next) {
    const int nextOwed = owed > 0 ? (IsContinuation(byte) ? owed - 1 : -1) : ContinuationsAfter(byte);
    if (nextOwed < 0) return false;
    bytes += static_cast<char>(byte);
    if (SplitEncodedName(encoded, next, nextOwed, bytes, dead)) return true;
    bytes.pop_back();
    return false;
  });
  if (!split) dead[at * 4 + owed] = true;
  return split;
}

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

bool cProfile::DecodeName(std::string_view encoded, std::u16string& name) {
  std::string bytes;
  std::vector<bool> dead((encoded.size() + 1) * 4, false);
  if (encoded.empty() || !SplitEncodedName(encoded, 0, 0, bytes, dead)) return false;
  name = ToWide(bytes);
  return !HasWideControl(name) && EncodeName(name) == encoded;
}

bool cProfile::IsEncodedName(std::string_view encoded) {
  // Whether the first i characters split into whole byte values.
  std::vector<bool> split(encoded.size() + 1, false);
  split[0] = true;
  for (size_t at = 0; at < encoded.size(); ++at) {
    if (!split[at]) continue;
    ForEachByteAt(encoded, at, [&](int, size_t next) {
      split[next] = true;
      return false;
    });
  }
  return !encoded.empty() && split.back();
}

std::string cProfile::FilePathOf(std::u16string_view name) { return FilePathOfEncoded(EncodeName(name)); }

std::string cProfile::FilePathOfEncoded(std::string_view encoded) {
  const std::string folder = GetProfileFolder();
  return folder.empty() ? folder : folder + "\\" + std::string(encoded) + kExtension;
}

bool cProfile::FileNameFits(std::u16string_view name) {
  return EncodeName(name).size() + std::string_view(kExtension).size() <= kMaxFileNameBytes;
}

eNameRefusal cProfile::RefusalOfName(std::u16string_view name) {
  if (name.empty()) return eNameRefusal::kEmpty;
  const std::string encoded = EncodeName(name);
  std::u16string decoded;
  if (!DecodeName(encoded, decoded) || decoded != name) return eNameRefusal::kUnusableCharacters;
  if (encoded.size() + std::string_view(kExtension).size() + kLongestExtraSuffix > kMaxFileNameBytes)
    return eNameRefusal::kTooLong;
  return eNameRefusal::kNone;
}
