#pragma once
// The `light` kind: a highlight drawn over the object it belongs to (its parent) while the pointer
// is over that object. Of the lights whose parents are under the pointer the nearest one (the
// smallest world z) is the highlighted light of the frame, hoveredLight; a light that loses the
// highlight fades out over kFadeTime. The property `light` makes a light the highlighted one
// whatever its value (the help arrows highlight the lights under their anchor so). No light is
// drawn while the hidden-object page is open.

#include <string>

#include "source/impl/cGameObject.h"
#include "source/impl/cMeshModel.h"

class cLight : public cGameObject {
 public:
  static constexpr const char* kKeyword = "light";
  static constexpr float kFadeTime = 0.1f;

  cLight(const std::string& name, cGameObject* parent);
  // A light that goes while highlighted leaves no highlight behind.
  ~cLight() override;

  // Registers itself as the highlight when its parent's collision is under the pointer: the first
  // light of the frame, or one nearer than the light registered before it. Never gates.
  bool HandleInput() override;
  const char* TypeName() const override { return kKeyword; }
  // The model in the alpha DrawAlpha gives; nothing while the hidden-object page is open.
  void Draw() override;
  void Update(float dt) override;

  bool IsHighlighted() const;
  // 1 while highlighted, then falling to 0 over kFadeTime; 0 once faded (nothing is drawn).
  float DrawAlpha() const;
  float GetFadeTimer() const { return mFadeTimer; }

 private:
  void SetLightProperty(const bool* value);
  void GetLightProperty(bool* value) { *value = mLightFlag; }
  bool IsParentUnderPointer() const;

  cMeshModel mMeshModel{false};
  float mFadeTimer = -1;
  bool mLightFlag = false;
};

// The light highlighted in this frame; null when none is. The top-level location clears it at the
// start of each input pass unless a help arrow shows. Main thread.
extern cLight* hoveredLight;

// Adds the kind "light" to the scene's object-kind registry.
void RegisterLightKind();
