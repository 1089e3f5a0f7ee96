/*
 * Loads an emitter effect. ReadContents reads the description count, each description, then the
 * texture name, the effect name and a loop byte, and stops at the first fault with a message. Read
 * logs that message with the source and clears everything. After a good read, modifiers whose keys
 * their mode cannot use are kept but reported as warnings.
 */
#include "source/directx/emitter/cEmitterData.h"

#include "source/core/StreamFunctions.h"
#include "source/core/cLog.h"

namespace {

constexpr const char* kSourceFile = "source\\directx\\emitter\\cEmitterData";
// The two modifier counts.
constexpr uint32_t kSmallestDescription = 8;

}  // namespace

bool cEmitterData::Read(cStream& stream, const std::string& source) {
  std::string failure;
  if (!ReadContents(stream, failure)) {
    Clear();
    LogAt(cLog::kError, kSourceFile, 0, "Damaged emitter %s: %s", source.c_str(), failure.c_str());
    return false;
  }
  ReportIdleModifiers(source);
  return true;
}

void cEmitterData::Clear() {
  mDescriptions.clear();
  mTexture = nullptr;
  mName.clear();
  mLoop = false;
}

bool cEmitterData::ReadContents(cStream& stream, std::string& failure) {
  Clear();
  uint32_t count = 0;
  // The count is checked against the stream by its smallest size per description, 8 bytes.
  if (!ReadCount(stream, kSmallestDescription, "emitter description", count)) {
    failure = "the description count does not fit";
    return false;
  }
  mDescriptions.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    auto description = std::make_unique<cEmitterDesc>();
    if (!description->Read(stream, failure)) {
      // The description's index is prefixed, as in "description 2: ...".
      failure = "description " + std::to_string(i) + ": " + failure;
      return false;
    }
    mDescriptions.push_back(std::move(description));
  }
  std::string texture;
  uint8_t loop = 0;
  // The reads short-circuit, so the first missing piece ends the read.
  if (!ReadString(stream, texture) || !ReadString(stream, mName) || stream.Read(&loop, 1) != 1) {
    failure = "the texture name, the name or the loop flag is cut short";
    return false;
  }
  mTexture.Assign(texture);
  mLoop = loop != 0;
  return true;
}

void cEmitterData::ReportIdleModifiers(const std::string& source) const {
  for (size_t i = 0; i < mDescriptions.size(); ++i) {
    // Both the emitter-level and the per-particle list of each description are checked.
    for (const auto* list : {&mDescriptions[i]->EmitterModifiers(), &mDescriptions[i]->ParticleModifiers()}) {
      for (const auto& modifier : *list) {
        if (modifier->HasUsableKeys()) continue;
        LogAt(cLog::kWarning, kSourceFile, 0,
              "Emitter %s: description %zu has a modifier of parameter %u in mode %u with %u keys its mode "
              "cannot "
              "use; it does nothing",
              source.c_str(), i, +modifier->Param(), +modifier->Mode(), modifier->KeyCount());
      }
    }
  }
}
