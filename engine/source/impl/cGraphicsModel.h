#pragma once
// The component that draws a scene object. A kind that draws embeds its model and points the
// object's model field at it; the object forwards drawing, updating and model loading to it.

#include <string>

class cGameObject;

class cGraphicsModel {
 public:
  virtual ~cGraphicsModel() = default;

  // True while the model plays an animation.
  virtual bool IsPlaying() = 0;
  virtual void Attach(cGameObject* owner) { mOwner = owner; }
  virtual void Draw() = 0;
  virtual void Update(float dt) = 0;
  virtual void SetModel(const std::string& name) = 0;
  // Loads what SetModel put off while the scene defers model loading.
  virtual void LoadDeferred() {}

  cGameObject* GetOwner() const { return mOwner; }

 protected:
  cGameObject* mOwner = nullptr;
};
