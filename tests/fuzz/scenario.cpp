// Fuzz harness: a location's scenario document (the input up to its first zero byte) read into
// state trees, each tree restored from the bytes after the zero byte as a saved location would be,
// saved again, and stepped. What a restored tree saves must restore into it again.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "source/core/cXmlDocument.h"
#include "sources/cLocationForm.h"
#include "sources/scenario/cStateDeclaration.h"

namespace {

// Without a scene: commands that name objects find none and log it. Each input gets a location
// of its own, since commands leave things on it (kept item models, random sounds) that would pile
// up over a long run.
std::unique_ptr<cLocationForm> location;

cLocationForm* Location() { return location.get(); }

void RestoreSaveAndStep(cStateDeclaration& state, std::string_view saved) {
  cLocationForm* location = Location();
  location->SetCurrentCommand(nullptr);
  cMemoryStream input;
  input.Write(saved.data(), static_cast<uint32_t>(saved.size()));
  input.Seek(0, cStream::kBegin);
  if (state.Restore(input)) {
    cMemoryStream written;
    state.Save(written);
    written.Seek(0, cStream::kBegin);
    if (!state.Restore(written)) std::abort();
  }
  cScenarioCommand* command = location->GetCurrentCommand() != nullptr ? location->GetCurrentCommand() : &state;
  for (int pass = 0; pass < 3 && command != nullptr; ++pass) command = RunScenario(command);
  ResetStarted(&state);
  location->SetCurrentCommand(nullptr);
  location->CompleteFades();
  location->ClearBusy();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  location = std::make_unique<cLocationForm>(nullptr, "fuzz");
  const size_t split = std::min(input.find('\0'), input.size());
  cXmlDocument document;
  document.Parse(input.substr(0, split));
  const std::string_view saved = split < input.size() ? input.substr(split + 1) : std::string_view();
  std::vector<std::unique_ptr<cStateDeclaration>> states;
  for (const cXmlNode* element = document.Root().FirstChild(); element != nullptr; element = element->Next()) {
    states.push_back(std::make_unique<cStateDeclaration>(*element, Location()));
  }
  for (const auto& state : states) RestoreSaveAndStep(*state, saved);
  states.clear();
  location.reset();
  return 0;
}
