#pragma once
// A holder that owns its text: what the property map creates for a name nobody has bound yet.

#include "source/core/cProperty.h"

class cStringProperty : public cProperty {
 public:
  cStringProperty() = default;
  explicit cStringProperty(std::string text) : mText(std::move(text)) {}

  void SetValue(const void*, int) override {}
  void SetString(const std::string& text) override { mText = text; }
  void GetValue(void*, int) const override {}
  void GetString(std::string& out) const override { out = mText; }

 private:
  std::string mText;
};
