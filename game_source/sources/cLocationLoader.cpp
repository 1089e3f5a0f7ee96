#include "sources/cLocationLoader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "source/core/cLog.h"
#include "source/impl/cCursorManager.h"
#include "source/impl/cGameScene.h"
#include "source/windows/SharedDialogs.h"
#include "sources/cGameApp.h"
#include "sources/cGameScreen.h"
#include "sources/cLocationForm.h"

namespace {

const char* const kSourceFile = "sources\\cLocationLoader";

// The loaders alive now; changed and read on the main thread only.
std::vector<std::unique_ptr<cLocationLoader>>& LiveLoaders() {
  static std::vector<std::unique_ptr<cLocationLoader>> loaders;
  return loaders;
}

uint64_t gNextTicket = 1;

void SetCursor(const char* name) {
  if (cCursorManager::IsAlive()) GetCursorManager()->SetCursor(name);
}

// Where a top-level location joins the scene: the page-turn window's "rt/target"; without it the
// default camera, so the location is still shown and deleted with the scene.
cGameObject* LocationParent(cGameScene& scene) {
  cGameWindow* pageTurn = GetPageTurnWindow();
  cGameObject* target = pageTurn != nullptr ? pageTurn->FindChildByPath(cLocationForm::kPageTurnTargetPath) : nullptr;
  if (target != nullptr) return target;
  LogAt(cLog::kError, kSourceFile, __LINE__, "No page-turn window: the location goes under the camera");
  return scene.GetDefaultCamera();
}

}  // namespace

// The delegate the thread posts last: it carries the ticket, never the loader.
class cLocationLoader::cRelease : public cDelegate<cGameObject*> {
 public:
  explicit cRelease(uint64_t ticket) : mTicket(ticket) {}

  const void* Target() const override { return this; }
  cFunctionId Function() const override { return {}; }
  void Invoke(cGameObject*) override { cLocationLoader::Release(mTicket); }

 private:
  uint64_t mTicket;
};

cLocationLoader* cLocationLoader::Start(const std::string& name, bool preloadMap) {
  LiveLoaders().push_back(std::unique_ptr<cLocationLoader>(new cLocationLoader(name, preloadMap)));
  cLocationLoader* loader = LiveLoaders().back().get();
  loader->Resume();
  return loader;
}

// The parent is looked up here, on the main thread, which alone changes the tree in the scene.
cLocationLoader::cLocationLoader(const std::string& name, bool preloadMap) : mName(name), mTicket(gNextTicket++) {
  if (cGameScene::IsAlive()) mParent = LocationParent(*GetGameScene());
  locationLoading = true;
  if (preloadMap) {
    if (gameApp != nullptr) gameApp->PreloadMap();
    mapExpectsLocation = true;
  }
  SetCursor(kBusyCursor);
}

cLocationLoader::~cLocationLoader() { Stop(); }

void cLocationLoader::DeleteAll() {
  // Moved out first: a destructor must not find itself in a list being cleared.
  std::vector<std::unique_ptr<cLocationLoader>> loaders = std::move(LiveLoaders());
  LiveLoaders().clear();
  loaders.clear();
}

size_t cLocationLoader::LiveCount() { return LiveLoaders().size(); }

bool cLocationLoader::Step() {
  auto* form = new cLocationForm(nullptr, mName, cLocationForm::kFinishOnAttach);
  form->SetOpenSound(kOpenSound);
  if (cGameScene::IsAlive()) {
    GetGameScene()->AddObject(form, mParent, MakeDelegate(&cLocationLoader::OnAttached));
  } else {
    delete form;
    locationLoading = false;
  }
  return false;
}

// A scene that is going away drops the release unrun; DeleteAll then deletes the loader.
void cLocationLoader::OnExit() {
  if (cGameScene::IsAlive()) GetGameScene()->AddObject(nullptr, nullptr, cObjectDelegateRef(new cRelease(mTicket)));
}

// locationLoading falls only here, on the main thread: had the thread cleared it after its post,
// an update between the two could see neither the flag nor the new location and start the same
// change again.
void cLocationLoader::OnAttached(cGameObject* form) {
  if (auto* location = dynamic_cast<cLocationForm*>(form)) location->FinishTopLevelBuild();
  locationLoading = false;
  CloseSharedDialogs();
  SetCursor(kNormalCursor);
}

void cLocationLoader::Release(uint64_t ticket) {
  std::vector<std::unique_ptr<cLocationLoader>>& loaders = LiveLoaders();
  auto found = std::find_if(loaders.begin(), loaders.end(),
                            [ticket](const std::unique_ptr<cLocationLoader>& loader) { return loader->mTicket == ticket; });
  if (found == loaders.end()) return;
  std::unique_ptr<cLocationLoader> loader = std::move(*found);
  loaders.erase(found);
}
