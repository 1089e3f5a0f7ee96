/*
 * Turns the button's flags into an animation name and plays it only when it changes, so a running
 * animation is not restarted.
 */
#include "source/impl/cGameAnimButton.h"

const char* cGameAnimButton::StateName() const {
  // Disabled outranks pressed, and pressed outranks over.
  if (!IsEnabled()) return "disabled";
  if (IsPressed()) return "pushed";
  if (IsOver()) return "mouse_over";
  return "normal";
}

void cGameAnimButton::RefreshState() {
  const std::string name = StateName();
  if (ModelAnimation().GetCurrentName() != name) ModelAnimation().Play(name);
  if (ObjectAnimation().GetCurrentName() != name) ObjectAnimation().PlayMotion(name);
}
