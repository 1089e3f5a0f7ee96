#pragma once
// A start-up logo: a window built from the scene resource of its own name, placed 1000 units in
// front of its parent, that a click skips once it has been shown for kSkipDelay seconds. When it
// starts disappearing it opens the next window of the chain (another logo, or the loading screen
// last), so logos cross-fade; that window's "logo_end" property reads "false" from the logo's
// construction until the logo is done. Main thread only once posted.

#include <atomic>
#include <memory>
#include <string>

#include "source/directx/texture/cResourceITexture.h"
#include "source/windows/LogoRecord.h"
#include "source/windows/cGameWindow.h"

class cGameLogo : public cGameWindow {
 public:
  static constexpr float kSkipDelay = 0.3f;
  static constexpr float kDepth = -1000.0f;

  // Builds the children from the record's scene (none when it is missing) and posts the logo
  // under the scene's default camera; it is attached at the next update.
  cGameLogo(const LogoRecord& record, cGameWindow* next);
  ~cGameLogo() override;

  // A click skips the logo (see SkipByClick); the children take input in every state.
  bool HandleInput() override;
  // The skip timer runs down only while the logo is shown: a hidden logo is not updated.
  void Update(float dt) override;
  // Working without children closes at once; disappearing opens the next window; done marks
  // the next window's "logo_end" "true" and closes the shared dialogs.
  void EnterState(int32_t state) override;

  // Layer 0 of the first subset of the first descendant named "logo" shows the texture; an empty
  // reference is logged and changes nothing.
  void SetTexture(const cTextureResourceRef& texture);

  // The window this logo opens; null once forgotten (the chain is being torn down).
  cGameWindow* GetNext() const { return mNext; }
  void ForgetNext() { mNext = nullptr; }
  float GetSkipTimer() const { return mSkipTimer; }
  // Whether the logo is shown, kept up to date by its state changes and cleared by its
  // destructor; for readers on other threads, which may keep the flag longer than the logo lives.
  std::shared_ptr<const std::atomic<bool>> ShownFlag() const { return mShown; }

 private:
  // Closes the logo so that "disappear" starts as far through as the current animation has yet
  // to go: a logo clicked 30 % into its animation fades out from 70 %.
  void SkipByClick();
  void SetNextLogoEnd(const char* value);

  cGameWindow* mNext;
  float mSkipTimer = kSkipDelay;
  std::shared_ptr<std::atomic<bool>> mShown = std::make_shared<std::atomic<bool>>(false);
};
