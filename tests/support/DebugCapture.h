#pragma once
// Captures the debugger output for the lifetime of the object.

#include <string>

#include "platform/system/DebugOutput.h"

class cDebugCapture {
 public:
  cDebugCapture() {
    SetDebugOutputSink([this](std::string_view text) { mText += text; });
  }
  ~cDebugCapture() { SetDebugOutputSink({}); }
  const std::string& Text() const { return mText; }
  void Clear() { mText.clear(); }

 private:
  std::string mText;
};
