#pragma once
// The model-animation channel of a scene object: drives the animations the models of the whole
// subtree carry (mesh motions, texture frames), so that one call on a window animates all of
// its parts. It keeps no state: every operation goes to the owner's model and to the children's
// channels. Queries that ask whether something plays look into visible children only.

#include <string>

class cGameObject;
class cGraphicsModel;

class cModelAnimation {
 public:
  explicit cModelAnimation(cGameObject* owner) : mOwner(owner) {}

  cModelAnimation(const cModelAnimation&) = delete;
  cModelAnimation& operator=(const cModelAnimation&) = delete;

  // On the owner and every descendant, visible or not.
  void Play(const std::string& name);
  void SetLoop(const std::string& name, bool loop);
  void StopAll();
  // Stops the models whose current animation has the name.
  void Stop(const std::string& name);
  // Fraction 0 .. 1 of every model's current animation, or of those whose current animation
  // has the name.
  void SetPositionAll(float fraction);
  void SetPosition(const std::string& name, float fraction);
  // Seconds into the named animation, as a fraction of GetLength (name).
  void SetTime(const std::string& name, float seconds);

  // In the owner's model or, through visible children, a descendant's.
  bool IsPlaying(const std::string& name) const;
  bool IsAnyPlaying() const;
  // Plays the named animation and its model reports it looping.
  bool IsPlayingLooped(const std::string& name) const;
  bool IsPlayingFlagged(const std::string& name) const { return IsPlayingLooped(name); }

  // Largest values over the whole subtree; 0 where nothing answers.
  float GetLength(const std::string& name) const;
  float GetMaxPlayingLength() const;
  float GetMaxPlayingTime() const;

  // The owner's model's current animation; empty without a model.
  const std::string& GetCurrentName() const;

 private:
  template <class Visit>
  void ForEachModel(const Visit& visit) const;
  template <class Test>
  bool AnyVisibleModel(const Test& test) const;
  template <class Value>
  float MaxOverModels(const Value& value) const;

  cGameObject* mOwner;
};
