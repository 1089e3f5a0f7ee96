#pragma once
// The `anim_button` kind: a button whose mesh animations and transform motions show its state
// ("disabled", "pushed", "mouse_over", "normal") instead of texture quadrants. It tests the
// pointer against its local box, reports no entering or leaving, and clicks only when the
// pointer is over it at the release.

#include <string>

#include "source/impl/cGameButton.h"

class cGameAnimButton : public cGameButton {
 public:
  cGameAnimButton(const std::string& name, cGameObject* parent) : cGameButton(name, parent, eStyle::kAnimated) {}

  // Plays the state's name on both animation channels, unless it is already their current one.
  void RefreshState() override;
  const char* TypeName() const override { return "anim_button"; }

  // The animation name of the button's state.
  const char* StateName() const;
};
