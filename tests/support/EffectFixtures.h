#pragma once
// The hand-written effect files of tests/data/effects, by name, and an include handler that
// serves them by file name as the engine's handler serves `fx` resources.

#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/cEffectInclude.h"

// The bytes of tests/data/effects/<name>.fx; empty when there is no such file.
inline std::string EffectFixture(const std::string& name) {
  std::ifstream file(std::string(ENGINE_TEST_DATA) + "/effects/" + name + ".fx", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

inline constexpr const char* kEffectFixtureNames[] = {
    "common", "default", "default_color", "default_color_attr", "textured_color_attr", "lit_two", "lit_all",
    "first_empty", "two_passes", "gaussblur", "downsample4", "pe_motionblur", "textureblender", "skinned", "broken"};

// Includes by the name part of the file name, as the engine does.
class cFixtureInclude : public cEffectInclude {
 public:
  bool Open(std::string_view name, std::string& text) override {
    name = name.substr(name.find_last_of("\\/") + 1);
    text = EffectFixture(std::string(name.substr(0, name.find('.'))));
    return !text.empty();
  }
};
