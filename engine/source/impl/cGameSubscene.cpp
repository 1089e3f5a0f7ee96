#include "source/impl/cGameSubscene.h"

#include <algorithm>
#include <vector>

#include "source/core/cAccessorProperty.h"
#include "source/core/cLog.h"
#include "source/impl/cSceneResource.h"
#include "source/resource/MissingResources.h"
#include "source/resource/cResourceManager.h"

namespace {

constexpr const char* kSourceFile = "source\\impl\\cGameSubscene";

// The scenes being instantiated on this thread, outermost first. Loader threads build trees of
// their own, so each thread keeps its own chain.
thread_local std::vector<std::string> tScenesInProgress;

class cSceneInProgress {
 public:
  explicit cSceneInProgress(const std::string& name) { tScenesInProgress.push_back(name); }
  ~cSceneInProgress() { tScenesInProgress.pop_back(); }
  cSceneInProgress(const cSceneInProgress&) = delete;
  cSceneInProgress& operator=(const cSceneInProgress&) = delete;
};

bool IsInProgress(const std::string& name) {
  return std::find(tScenesInProgress.begin(), tScenesInProgress.end(), name) != tScenesInProgress.end();
}

}  // namespace

cGameSubscene::cGameSubscene(const std::string& name, cGameObject* parent) : cGameGeometry(name, parent) {
  Properties().Install("scene", MakeAccessorProperty<cGameSubscene, std::string>(this, &cGameSubscene::SetSceneProperty, nullptr));
}

cGameSubscene::~cGameSubscene() = default;

// The reference keeps the scene loaded while its children are made; nothing keeps it after.
void cGameSubscene::SetScene(const std::string& name) {
  cSceneResourceRef scene;
  AssignSceneByName(name, scene);
  if (!scene) {
    ReportMissingResource(kSourceFile, "Scene", cSceneResource::kKind, name, "subscene " + GetName());
    return;
  }
  if (IsInProgress(name)) {
    LogAt(cLog::kError, kSourceFile, 0, "Scene %s includes itself in %s; not instantiated again\n", name.c_str(),
          GetName().c_str());
    return;
  }
  const cSceneFileNode root = scene->GetRoot();
  if (!root) return;
  const cSceneInProgress inProgress(name);
  LoadChildrenFromNode(root, kSourceFile, 32, 33);
}
