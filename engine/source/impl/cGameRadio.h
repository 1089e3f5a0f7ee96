#pragma once
// A radio button (keyword "radio"): a check box that is exclusive among its siblings. Checking
// it unchecks every sibling radio through their property "radio"; a checked radio ignores
// clicks, so only checking another one unchecks it. "checked" and "radio" reach the same state.

#include <string>

#include "source/impl/cGameCheckbox.h"

class cGameRadio : public cGameCheckbox {
 public:
  cGameRadio(const std::string& name, cGameObject* parent);
  ~cGameRadio() override;

  const char* TypeName() const override { return "radio"; }
  // Checking sets "radio" to "false" on every other child of the parent (each sibling radio
  // unchecks and fires its own "on_click"), then re-skins and fires "on_click".
  void SetChecked(bool checked) override;

 protected:
  bool TakesPress() const override { return !IsChecked(); }
  void OnReleased() override;

 private:
  void UncheckSiblings();
};
