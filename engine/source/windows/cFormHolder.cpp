/*
 * Gives the holder two ways to a form. Build calls the factory on the calling thread and passes
 * its result straight to SetForm. Show has the builder maker create a thread, whose hand-over
 * later reaches SetForm through the build delegate. SetForm ends any builder, clears the building
 * flag and binds the form's "on_delete" to OnClosed, which empties the holder again.
 */
#include "source/windows/cFormHolder.h"

#include "source/windows/cGameWindow.h"

namespace {

const char* const kOnDelete = "on_delete";

std::unique_ptr<cFormBuilderThread> MakePlainBuilder(cFormFactory factory, cFormBuildRequest request) {
  return std::make_unique<cFormBuilderThread>(factory, std::move(request));
}

}  // namespace

cFormHolder::cFormHolder(cFormFactory factory, const std::string& name, cGameObject* parent,
                         cBuilderMaker makeBuilder)
    : mOnFormDeleted(MakeDelegate(this, &cFormHolder::OnClosed)),
      mParent(parent),
      mName(name),
      mFactory(factory),
      mMakeBuilder(makeBuilder != nullptr ? makeBuilder : &MakePlainBuilder) {}

cFormHolder::~cFormHolder() {
  EndBuilder();
  if (mForm == nullptr) return;
  // The handler is unbound first so that the form's later deletion cannot call OnClosed on a
  // holder that no longer exists.
  mForm->SetEventHandler(kOnDelete, {});
  mForm->MarkForDelete();
}

void cFormHolder::Build() {
  if (mForm != nullptr || mBuilding) return;
  mBuilding = true;
  SetForm(mFactory != nullptr ? mFactory(mName, mParent) : nullptr);
}

void cFormHolder::Show() {
  if (mForm != nullptr) {
    mForm->Open();
    return;
  }
  if (mBuilding) return;
  mBuilding = true;
  cFormBuildRequest request{mName, mParent, MakeDelegate(this, &cFormHolder::SetForm), true};
  mBuilder = mMakeBuilder(mFactory, std::move(request));
  mBuilder->Start();
}

void cFormHolder::SetForm(cGameObject* form) {
  EndBuilder();
  mBuilding = false;
  // A null or non-window result leaves the holder empty and not building, so a later Build or Show
  // tries again.
  mForm = dynamic_cast<cGameWindow*>(form);
  if (mForm != nullptr) mForm->SetEventHandler(kOnDelete, mOnFormDeleted);
}

void cFormHolder::OnClosed(cGameObject*) { mForm = nullptr; }

// Stopped before it is deleted, so a derived builder's destructor never runs beside its thread.
void cFormHolder::EndBuilder() {
  if (mBuilder == nullptr) return;
  mBuilder->Stop();
  mBuilder.reset();
}
