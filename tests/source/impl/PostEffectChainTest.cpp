/*
 * Checks how a post-effect chain string is split into pass names, and that the registry builds the
 * four known passes from their exact names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/directx/posteffect/cDownsample4Pass.h"
#include "source/directx/posteffect/cGaussBlurPass.h"
#include "source/directx/posteffect/cMotionBlurPass.h"
#include "source/impl/cPostEffectModel.h"
#include "source/impl/cPostEffectRegistry.h"

namespace {

TEST(PostEffectChainTest, NamesAreCommaSeparatedTrimmedAndEndAtTheFirstEmptyOne) {
  struct cCase {
    const char* text;
    std::vector<std::string> names;
  };
  // Blanks, including tab, CR and LF, are trimmed, and an unknown name such as "bogus" is kept. An
  // entry that is empty after trimming ends the list, as with ",,", a leading comma, or a lone
  // 0x01 byte. A trailing comma adds nothing.
  const cCase cases[] = {
      {"pe_hblur, pe_vblur", {"pe_hblur", "pe_vblur"}},
      {"pe_hblur,,pe_vblur", {"pe_hblur"}},
      {"", {}},
      {",pe_hblur", {}},
      {"pe_hblur,", {"pe_hblur"}},
      {" \tpe_downfilter4\r\n , bogus ", {"pe_downfilter4", "bogus"}},
      {"pe_hblur, \x01 ,pe_vblur", {"pe_hblur"}},
      // Bytes of 0x80 and above are text, not blanks.
      {"\xC2\xA0pe_hblur", {"\xC2\xA0pe_hblur"}},
  };
  for (const cCase& c : cases) {
    EXPECT_EQ(ParseEffectChain(c.text), c.names) << '"' << c.text << '"';
  }
}

TEST(PostEffectChainTest, TheRegistryMakesTheFourPassesByExactName) {
  cSingletonList services;
  const cPostEffectRegistry& registry = *new cPostEffectRegistry(services);
  struct cCase {
    const char* name;
    const char* effect;
    int blur;  // -1 no blur, 0 vertical, 1 horizontal
  };
  const cCase cases[] = {
      {"pe_downfilter4", "downsample4", -1},
      {"pe_hblur", "gaussblur", 1},
      {"pe_vblur", "gaussblur", 0},
      {"pe_motionblur", "pe_motionblur", -1},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each Create call gives a new pass. No effect resource is registered in this test, so
    // HasEffect is false for every pass.
    const std::unique_ptr<cPostEffectPass> pass = registry.Create(c.name);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetEffectName(), c.effect);
    const auto* blur = dynamic_cast<const cGaussBlurPass*>(pass.get());
    EXPECT_EQ(blur != nullptr ? int(blur->IsHorizontal()) : -1, c.blur);
    EXPECT_FALSE(pass->HasEffect()) << "no effect resource is registered";
  }
  EXPECT_NE(dynamic_cast<cDownsample4Pass*>(registry.Create("pe_downfilter4").get()), nullptr);
  EXPECT_NE(dynamic_cast<cMotionBlurPass*>(registry.Create("pe_motionblur").get()), nullptr);
  // Lookup is exact: a different case, a trailing blank, an unknown name and the empty string all
  // give null.
  for (const char* unknown : {"PE_HBLUR", "pe_hblur ", "lens_ipad", ""}) {
    EXPECT_EQ(registry.Create(unknown), nullptr) << '"' << unknown << '"';
  }
}

}  // namespace
