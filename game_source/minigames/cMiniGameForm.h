#pragma once
// The window every puzzle minigame derives from. It has its own orthographic camera, the scene
// named after the minigame, a frame "border" (a close button, a skip button usable once the
// "fill" charge has run, a description text), named sounds, and a result the scenario reads once
// the window is hidden: "win" when solved or skipped, empty when the player closed it.
//
// The shared rules: outside clicks are ignored for closeGuard seconds after opening and close the
// window after that; once solved the window waits winDelay (and for the special effect) before
// it closes with "win"; F3 solves in cheat mode; playing "victory" opens the special effect.
//
// The constructor runs on the location loader's thread, off-scene: it touches no sound, cursor,
// dialogue or panel. Everything else runs on the main thread.

#include <map>
#include <string>

#include "source/core/cAABB.h"
#include "source/sound/cResourceSound.h"
#include "source/windows/cGameWindow.h"

class cGameCamera;

// Whether the pointer's ray, taken into the object's space, hits the object's collision shape.
bool IsUnderPointer(cGameObject* object);

class cMiniGameForm : public cGameWindow {
 public:
  static constexpr float kCloseGuard = 0.4f;
  static constexpr int kBorderSort = 10;
  static constexpr float kBorderDepth = -1000;
  static constexpr float kCameraZ = -1800;
  static constexpr float kScreenWidth = 1024;
  static constexpr float kScreenHeight = 768;
  static constexpr float kCameraNear = 1;
  static constexpr float kCameraFar = 2000;

  // name is the registry's: the object's name, its scene's and its description's key.
  cMiniGameForm(const std::string& name, cGameObject* parent);
  ~cMiniGameForm() override;

  void Open() override;
  void Close() override;
  void Update(float dt) override;
  // The border last and through the camera in force at entry, whatever the scene's camera is.
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override;

  // Plays the sound bound to the key and gives its length in seconds; 0 for an unbound key.
  // "victory" first makes the result "win" and opens the special effect.
  float PlaySound(const std::string& key, bool loop = false);
  void StopSound(const std::string& key, float fadeOut);
  bool IsSoundPlaying(const std::string& key) const;
  // The skip button's handler.
  void OnSkip(cGameObject* sender);

  const std::string& GetResult() const { return mResult; }
  bool IsSolved() const { return mSolved; }
  bool IsSkipReady() const { return mSkipReady; }
  float GetWinDelay() const { return mWinDelay; }
  bool HasBorder() const { return mHasBorder; }
  const cAABB& GetBorderBox() const { return mBorderBox; }
  cGameObject* GetBorder() const { return mBorder; }
  cGameCamera* GetMiniGameCamera() const { return mCamera; }

 protected:
  // Binds a key to a sound resource; constructors do, the loader thread may.
  void BindSound(const std::string& key, const std::string& soundName);
  void Solve(float winDelay);
  // A motion or a model animation plays in the visible subtree.
  bool IsSubtreePlaying() const;
  // When the direct child exists: its world box with z from 0 to 1 into box (when given), and the
  // minigame's camera scissors to it. Whether the child exists.
  bool ClipToChild(const std::string& name, cAABB* box = nullptr);
  void SetHasBorder(bool hasBorder) { mHasBorder = hasBorder; }
  // The area inside which a click does not close the window; z always 0 to 1.
  void SetBorderBox(const cAABB& box);
  bool IsSolvedFlag() const { return mSolved; }

 private:
  friend void NeedCode(cMiniGameForm* minigame, const std::string& dialog);

  void MakeCamera();
  void TakeBorder();
  void PlayStart();
  void ResetSkipCharge();
  void GiveInputBackAfterDialogue();
  void ChargeSkip(float dt);
  void SolveOnCheatKey();
  void CloseOnOutsideClick();
  bool IsOutsideClickIgnored();
  bool IsBorderButtonPicked() const;
  void CloseWhenWon(float dt);
  void SetSkipEnabled(bool enabled);

  float mSkipTime = 0;
  float mSkipLength = 0;
  bool mSkipReady = false;
  cGameCamera* mCamera = nullptr;
  std::string mResult;
  bool mSolved = false;
  bool mHasBorder = false;
  float mWinDelay = 0;
  cAABB mBorderBox;
  cGameObject* mBorder = nullptr;
  cGameObject* mCloseButton = nullptr;
  cGameObject* mSkipButton = nullptr;
  float mCloseGuard = 0;
  bool mClosed = false;
  mutable std::map<std::string, cSoundResourceRef> mSounds;
};

// Plays "need_code" of the dialogue through the dialogue manager and takes the minigame's input
// and modality away until the dialogue has ended.
void NeedCode(cMiniGameForm* minigame, const std::string& dialog);

// The window "special_effect" shared by all minigames, from "minigame_effect"; posted under the
// scene's root. Called once while the game screen builds (load step 4).
void CreateMiniGameEffect();
// The special-effect window; null before CreateMiniGameEffect and after it is deleted.
cGameWindow* GetMiniGameEffect();
