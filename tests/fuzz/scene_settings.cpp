// Fuzz harness: the settings forms read from the objects and properties of their scenes. The
// input's first byte picks the form (a minigame that reads its board from properties, a comic,
// or the travel map); the rest is its scene, an XML element whose children are the scene's
// objects. The form is built, opened and updated for a few frames with no graphics device.

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "source/core/cXmlDocument.h"
#include "source/impl/cSceneResource.h"
#include "source/windows/cGameWindow.h"
#include "sources/cComicsForm.h"
#include "sources/cMapForm.h"
#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameForm.h"

namespace {

// Minigames whose boards come from their scene's properties.
constexpr const char* kMiniGames[] = {"connectors", "faces", "code_enter1", "code_enter2", "bag"};
constexpr size_t kMiniGameCount = std::size(kMiniGames);
constexpr const char* kComic = "comic_fuzz";

std::string SceneNameFor(uint8_t choice) {
  const size_t pick = choice % (kMiniGameCount + 2);
  if (pick < kMiniGameCount) return kMiniGames[pick];
  return pick == kMiniGameCount ? kComic : cMapForm::kSceneName;
}

std::unique_ptr<cGameWindow> BuildForm(const std::string& scene) {
  if (scene == kComic) return std::make_unique<cComicsForm>(scene, nullptr);
  if (scene == cMapForm::kSceneName) return std::make_unique<cMapForm>();
  return std::unique_ptr<cGameWindow>(CreateMiniGame(scene, nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string name = SceneNameFor(data[0]);
  cXmlDocument document;
  if (!document.Parse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1))) return 0;
  cSceneResource scene(name, cResourceDescriptor());
  scene.LoadFromXml(document.Root());
  scene.Register();
  {
    std::unique_ptr<cGameWindow> form = BuildForm(name);
    if (form != nullptr) {
      form->Open();
      for (int frame = 0; frame < 3; ++frame) form->Update(0.1f);
    }
  }
  scene.Unregister();
  return 0;
}
