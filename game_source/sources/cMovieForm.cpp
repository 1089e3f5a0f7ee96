/*
 * Plays a cut scene in a pop-up. Open starts "movie" and sets the timer to the longest playing
 * length. Update counts the timer and the click delay down and closes the form once mKeepOpen
 * drops. EnterState fires "on_finish" on disappearing.
 */
#include "sources/cMovieForm.h"

#include <algorithm>

#include "platform/input/KeyCodes.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"
#include "source/windows/SharedDialogs.h"

namespace {

const char* const kMovie = "movie";

}  // namespace

cMovieForm::cMovieForm(const std::string& name, cGameObject* parent) : cPopupForm(name, parent) {
  mOnFinish = &RegisterEvent("on_finish");
  LoadScene(name);
  Properties().RegisterBool("notclicked", &mNotClicked);
  mNotClicked = false;
}

void cMovieForm::OnLoaded() { SetSortRecursive(kSort); }

void cMovieForm::Open() {
  CloseSharedDialogs();
  cPopupForm::Open();
  ModelAnimation().Play(kMovie);
  ObjectAnimation().PlayMotion(kMovie);
  // When neither channel is playing "movie", clicks stay disabled and the timer never closes the
  // form.
  mNoMovie = !ModelAnimation().IsPlaying(kMovie) && !ObjectAnimation().IsMotionPlaying(kMovie);
  if (mNoMovie) mNotClicked = true;
  PlaceAtDepth(kDepth);
  mTimer = std::max(ModelAnimation().GetMaxPlayingLength(), ObjectAnimation().GetMaxCurrentLength());
  mClickDelay = kClickDelay;
}

bool cMovieForm::HandleInput() {
  // Input only clears mKeepOpen; Update does the closing, and only while the form is working.
  if (mClickDelay < 0 && !mNotClicked && (IsKeyPressed(DIK_ESCAPE) || IsLeftButtonPressed())) mKeepOpen = false;
  return false;
}

void cMovieForm::Update(float dt) {
  cPopupForm::Update(dt);
  mTimer -= dt;
  mClickDelay -= dt;
  if (mTimer < 0 && !mNoMovie) mKeepOpen = false;
  if (!mKeepOpen && GetState() == kWorking) Close();
}

void cMovieForm::Close() {
  CloseSharedDialogs();
  cPopupForm::Close();
  mKeepOpen = false;
}

void cMovieForm::EnterState(int32_t state) {
  cPopupForm::EnterState(state);
  if (state == kDisappear) Fire(*mOnFinish);
  if (state == kDisappear || state == kDone) {
    mKeepOpen = false;
    // Both disappear and done clear the modal flag, so the form stops being modal as soon as it
    // starts leaving.
    SetModalIfSceneAlive(false);
  }
}
