#pragma once
// The travel map: a modal window drawn as a diary page (scene "diary") with one button per
// location page ("1", "2", ...; shown once the player has completed that page), a mark on the
// selected one ("location0", "location1", ...: mark N + 1 belongs to button N, mark 0 shows when
// no button is selected), the selected location's description ("diary_text") and "close".
//
// Each Open chooses its mode from mapExpectsLocation. Expecting a location (play starts, or the
// scenario moves the player on): it holds 1.5 s, plays "main" and "loading" while the loader
// builds, then "complete" with "close" enabled; "close" opens the new location and the map's
// page-turn window turns the page away. Viewing (the panel's map button): "close" works at once
// and closing brings the location's music back. Setting the property "complete" to a page
// number marks that page completed; the map turns to it ("hide", then "show").
//
// Built once (off the main thread during loading) and kept by the game application's map holder;
// travelMap points at it while it lives. Everything but the constructor runs on the main thread.

#include <string>
#include <vector>

#include "source/sound/cResourceSound.h"
#include "sources/cPopupForm.h"

class cMapForm : public cPopupForm {
 public:
  static constexpr const char* kObjectName = "map";
  static constexpr const char* kSceneName = "diary";
  static constexpr const char* kMusic = "track07map";
  static constexpr const char* kDescriptionPrefix = "diary\\location";
  static constexpr float kAppearDelay = 1.5f;
  static constexpr float kDepth = -1600;
  static constexpr int kSort = 50;

  enum PageState { kPageIdle = 0, kPageCompleted = 1, kPageShowing = 2 };

  cMapForm();
  ~cMapForm() override;

  // The map holder's factory: a map, posted under the parent when there is one.
  static cGameWindow* Create(const std::string& name, cGameObject* parent);

  void OnLoaded() override;
  // Never blocks the children: the map is enabled only while it works.
  bool HandleInput() override;
  void Update(float dt) override;
  bool AppearStep(float dt) override;
  bool DisappearStep(float dt) override;
  void SetStateValue(int32_t state) override;
  void Open() override;
  void Close() override;

  // The setter of "complete": page N (from 1) is completed, once; 0 is ignored.
  void OnPageComplete(int page);
  // Marks the button selected (disabled, its mark shown) and shows its description; null selects
  // none.
  void SelectLocation(cGameObject* button);
  // The close button: ignored while a location loads or while it is still fading in; opens the
  // expected location, then closes.
  void OnCloseClick(cGameObject* sender);

  const std::vector<cGameObject*>& GetLocationButtons() const { return mLocationButtons; }
  const std::vector<cGameObject*>& GetLocationMarks() const { return mLocationMarks; }
  cGameObject* GetSelected() const { return mSelected; }
  cGameObject* GetDiaryText() const { return mDiaryText; }
  int GetPageState() const { return mPageState; }
  bool IsCompleteShown() const { return mCompleteShown; }
  bool IsExpectingLocation() const { return mExpectsLocation; }
  float GetAppearDelay() const { return mAppearDelay; }

 private:
  void SetCompleteProperty(const int* page);
  void ShowMarkOf(cGameObject* button, bool shown);
  // The button of the last completed page (the last button for a page beyond them); null when no
  // page is completed.
  cGameObject* LastCompletedButton() const;
  // The button of the last completed page only when that page has a button.
  cGameObject* LastCompletedButtonWithin() const;
  void ShowCompletedButtons();
  cGameObject* CloseButton() const;

  float mAppearDelay = kAppearDelay;
  cGameWindow* mMapEffect = nullptr;
  std::vector<cGameObject*> mLocationButtons;
  std::vector<cGameObject*> mLocationMarks;
  cGameObject* mDiaryText = nullptr;
  cGameObject* mSelected = nullptr;
  int mPageState = kPageIdle;
  bool mCompleteShown = false;
  cSoundResourceRef mMapMusic;
  bool mExpectsLocation = true;
};

// The index of the pointer in the list; -1 when it is not there.
template <class T>
int IndexOfPointer(const std::vector<T*>& list, const T* pointer) {
  for (size_t index = 0; index < list.size(); ++index) {
    if (list[index] == pointer) return int(index);
  }
  return -1;
}
