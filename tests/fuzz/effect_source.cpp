// Fuzz harness: the effect container, read with includes that resolve to a fixed file, to a
// block, and to the input itself (so includes nest until the depth limit stops them).

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/render/cEffectInclude.h"
#include "platform/render/cEffectSource.h"

namespace {

class cFuzzInclude : public cEffectInclude {
 public:
  explicit cFuzzInclude(std::string_view input) : mInput(input) {}
  bool Open(std::string_view name, std::string& text) override {
    if (name == "self") {
      text = mInput;
    } else if (name.ends_with("common.fxo")) {
      text = "vec4 ToClip(vec4 p, mat4 m) { return m * p; }\n";
    } else if (name == "blocks") {
      text = "@fragment F\nout vec4 o;\nvoid main() { o = vec4(1.0); }\n@end\n";
    } else {
      return false;
    }
    return true;
  }

 private:
  std::string_view mInput;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  cFuzzInclude include(input);
  cEffectSource source;
  std::string messages;
  source.Parse(input, &include, messages);
  for (const cEffectSource::cTechnique& technique : source.Techniques()) {
    for (const cEffectSource::cPass& pass : technique.passes) {
      if (pass.vertex >= source.Blocks().size() || pass.fragment >= source.Blocks().size()) __builtin_trap();
    }
  }
  return 0;
}
