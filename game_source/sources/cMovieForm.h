#pragma once
// A cut scene: the scene of the form's name plays "movie" on both channels and the form closes
// when the longest of them has run through, or earlier on a click or Escape once clickDelay has
// passed (never while "notclicked" is true). Entering disappear fires "on_finish" with the form.
// A scene without "movie" stays open until something closes it, and ignores clicks.

#include <string>

#include "sources/cPopupForm.h"

class cMovieForm : public cPopupForm {
 public:
  static constexpr int kSort = 40;
  static constexpr float kDepth = -1200;
  static constexpr float kClickDelay = 2.0f;

  cMovieForm(const std::string& name, cGameObject* parent);

  void OnLoaded() override;
  bool HandleInput() override;
  void Update(float dt) override;
  void EnterState(int32_t state) override;
  void Open() override;
  void Close() override;

  bool HasNoMovie() const { return mNoMovie; }
  bool IsNotClicked() const { return mNotClicked; }
  float GetTimeLeft() const { return mTimer; }

 private:
  cObjectDelegateRef* mOnFinish;
  bool mNoMovie = false;
  bool mNotClicked = false;
  float mTimer = 0;
  float mClickDelay = 0;
};
