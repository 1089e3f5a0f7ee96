#include "source/windows/cFormBuilderThread.h"

#include <algorithm>
#include <vector>

#include "source/impl/cGameScene.h"
#include "source/windows/cGameWindow.h"

namespace {

// The builders alive now; changed and read on the main thread only.
std::vector<cFormBuilderThread*>& LiveBuilders() {
  static std::vector<cFormBuilderThread*> builders;
  return builders;
}

uint64_t gNextTicket = 1;

}  // namespace

class cFormBuilderThread::cHandOver : public cDelegate<cGameObject*> {
 public:
  cHandOver(uint64_t ticket, cGameWindow* form) : mTicket(ticket), mForm(form) {}

  const void* Target() const override { return this; }
  cFunctionId Function() const override { return {}; }
  void Invoke(cGameObject*) override { cFormBuilderThread::HandOver(mTicket, mForm); }

 private:
  uint64_t mTicket;
  cGameWindow* mForm;
};

cFormBuilderThread::cFormBuilderThread(cFormFactory factory, cFormBuildRequest request)
    : mFactory(factory), mRequest(std::move(request)), mTicket(gNextTicket++) {
  LiveBuilders().push_back(this);
}

cFormBuilderThread::~cFormBuilderThread() {
  Stop();
  std::erase(LiveBuilders(), this);
}

// The form's own post is queued before the hand-over, so the scene attaches it first. Once the
// scene is going away nothing is posted: it deletes what the factory handed it.
bool cFormBuilderThread::Step() {
  cGameWindow* form = mFactory != nullptr ? mFactory(mRequest.name, mRequest.parent) : nullptr;
  if (cGameScene::IsAlive()) GetGameScene()->AddObject(nullptr, nullptr, cObjectDelegateRef(new cHandOver(mTicket, form)));
  mPosted = true;
  return false;
}

// The build delegate may delete the builder, so nothing of it is used after the call.
void cFormBuilderThread::HandOver(uint64_t ticket, cGameWindow* form) {
  const std::vector<cFormBuilderThread*>& builders = LiveBuilders();
  const auto found = std::find_if(builders.begin(), builders.end(),
                                  [ticket](const cFormBuilderThread* builder) { return builder->mTicket == ticket; });
  if (found == builders.end()) {
    if (form != nullptr) form->MarkForDelete();
    return;
  }
  cFormBuilderThread* builder = *found;
  builder->mHandedOver = true;
  const bool open = builder->mRequest.openAfterBuild;
  const cObjectDelegateRef deliver = builder->mRequest.buildDelegate;
  if (deliver) deliver->Invoke(form);
  if (open && form != nullptr) form->Open();
}
