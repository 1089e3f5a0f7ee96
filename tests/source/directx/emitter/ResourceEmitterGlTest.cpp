/*
 * Checks that making the graphics device registers the emitter kind, so its extension maps to that
 * kind and Create returns an emitter.
 */
#include <gtest/gtest.h>

#include "source/directx/emitter/cResourceEmitter.h"
#include "source/resource/cResourceManager.h"
#include "support/GraphicsGlTestSupport.h"

namespace {

using ResourceEmitterGlTest = cGraphicsGlTest;

}  // namespace

TEST_F(ResourceEmitterGlTest, GraphicsDeviceRegistersTheEmitterKind) {
  MakeGraphics();
  EXPECT_EQ(GetResourceManager()->KindOfExtension("emitter"), "emitter");
  EXPECT_STREQ(GetResourceManager()->Create("emitter", "sparks", cResourceDescriptor())->KindName(),
               "emitter");
}
