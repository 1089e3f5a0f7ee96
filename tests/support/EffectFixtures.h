#pragma once
// The hand-written effect files of tests/data/effects, by name, and an include handler that
// serves them by file name as the engine's handler serves `fx` resources.

#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/cEffectInclude.h"

// The bytes of tests/data/effects/<name>.fx; empty when there is no such file. The path is
// appended to in place: gcc 12 at -O2 takes the move out of a chain of string temporaries for an
// out-of-bounds copy (-Warray-bounds).
inline std::string EffectFixture(const std::string& name) {
  std::string path = ENGINE_TEST_DATA;
  path.append("/effects/").append(name).append(".fx");
  std::ifstream file(path, std::ios::binary);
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
