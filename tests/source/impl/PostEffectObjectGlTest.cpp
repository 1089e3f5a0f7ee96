/*
 * Runs post-effect and motion-blur objects on a 64 x 48 device that has shaders and the passes'
 * effects registered. The fixture builds its own scene after the shader check so the factory has
 * these kinds, and TearDown deletes every root child except the default camera before the base
 * tear-down. The tests check that a chain runs its passes in order, each into its own target, and
 * blends by the object's alpha. They also check that a low alpha or an unrunnable chain captures
 * nothing and logs once, that targets follow a device reset, and that motion-blur velocity counts
 * only moves made by the object's animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/GSceneWriter.h"
#include "source/directx/posteffect/cGaussBlurPass.h"
#include "source/impl/cGameMotionBlur.h"
#include "source/impl/cGamePostEffect.h"
#include "source/impl/cGameScene.h"
#include "support/DebugCapture.h"
#include "support/HeldScene.h"
#include "support/PostEffectGlTestSupport.h"

namespace {

// These are signed ints, so kHeight / 4 is integer division: 48 / 4 gives the 12 rows of the
// quarter-size target the vertical blur reads.
constexpr int32_t kWidth = 64, kHeight = 48;

// "moves.line": x from 0 to 100 in one second.
std::string LineScene() {
  // The scene has one track, "line", with keys at 0 s and 1 s translating from (0, 0, 0) to (100,
  // 0, 0). Held as "moves", it is addressed as "moves.line".
  cGSceneWriter writer;
  GSceneTrack track;
  track.name = writer.Name("line");
  track.keyTimes = writer.Append(writer.content.keyTimes, {0.0f, 1.0f});
  track.translations = writer.Append(writer.content.values3, {{0, 0, 0}, {100, 0, 0}});
  writer.content.tracks.push_back(track);
  return writer.Write();
}

// A 64 x 48 device with shaders and the passes' effects, and a scene of the test's own made
// after the shader check, so it has the post-effect kinds.
class PostEffectObjectGlTest : public cPostEffectGlTest {
 protected:
  void SetUp() override {
    cPostEffectGlTest::SetUp();
    CreatePostEffectDevice(kWidth, kHeight, kWidth, kHeight);
    RegisterEffects();
    scene = new cGameScene(services);
    ASSERT_EQ(GetGameScene(), scene);
  }

  // The objects the test left in the tree let go of their effects first.
  void TearDown() override {
    // The children are copied out first, so no delete runs while the child list is being walked.
    // The default camera is kept because the scene itself uses it.
    std::vector<cGameObject*> made;
    for (cGameObject* child : scene->GetRoot()->GetChildren()) {
      if (child != scene->GetDefaultCamera()) made.push_back(child);
    }
    for (cGameObject* object : made) delete object;
    cPostEffectGlTest::TearDown();
  }

  // An object of the kind made by the scene's factory under the root.
  template <class Kind>
  Kind* Make(const char* keyword, float alpha = 1) {
    // The keyword serves as both kind and object name. The dynamic_cast gives null if the factory
    // made another kind.
    auto* object = dynamic_cast<Kind*>(scene->GetFactory().CreateObject(keyword, keyword, scene->GetRoot()));
    EXPECT_NE(object, nullptr);
    if (object != nullptr) {
      // The alpha goes into the colour, which sets the capture gate and the blend factors.
      // RefreshTransforms gives the object a world matrix before its first frame.
      object->SetColor(1, 1, 1, alpha);
      RefreshTransforms(object);
    }
    return object;
  }

  void RenderFrame() {
    graphics->BeginFrame();
    scene->Render();
    graphics->EndFrame();
  }

  cGameScene* scene = nullptr;
};

TEST_F(PostEffectObjectGlTest, ThePostEffectRunsItsChainInOrderAndBlendsByItsAlpha) {
  struct cCase {
    float alpha;
    float factor1, factor2;
  };
  // Factor 1 is the alpha and factor 2 is one minus it. So 0.5 gives 0.5 and 0.5, and 1 gives 1
  // and 0.
  for (const cCase& c : {cCase{0.5f, 0.5f, 0.5f}, cCase{1, 1, 0}}) {
    SCOPED_TRACE(c.alpha);
    cGamePostEffect* effect = Make<cGamePostEffect>("posteffect", c.alpha);
    ASSERT_NE(effect, nullptr);
    effect->SetString("effect", "pe_hblur, pe_vblur");
    cPostEffectModel& model = effect->GetPostEffectModel();
    ASSERT_EQ(model.GetPassCount(), 2u);
    RenderFrame();
    EXPECT_EQ(FrameDrawCallCount, 3) << "two blurs and the blend";
    EXPECT_EQ(graphics->GetRenderTargetTop(), -1) << "the capture was popped";
    // The horizontal blur read the captured screen, the vertical one the first blur's target.
    const auto* first = dynamic_cast<cGaussBlurPass*>(model.GetPass(0));
    const auto* second = dynamic_cast<cGaussBlurPass*>(model.GetPass(1));
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_TRUE(first->IsHorizontal());
    EXPECT_FALSE(second->IsHorizontal());
    // The horizontal blur steps one texel of the 64-wide captured screen, 1/64. The vertical blur
    // steps one texel of the first pass's quarter-size target, 1/12.
    EXPECT_FLOAT_EQ(first->GetSamples().offsets[3].x, 1.0f / kWidth);
    EXPECT_FLOAT_EQ(second->GetSamples().offsets[3].y, 1.0f / (kHeight / 4));
    // The blender mixes in render target 0, which is the screen captured before the chain ran.
    EXPECT_EQ(model.GetBlender().GetSecondTexture(), graphics->GetRenderTarget(0));
    EXPECT_EQ(ParameterFloats("textureblender", "g_BlendFactor1"), std::vector<float>{c.factor1});
    EXPECT_EQ(ParameterFloats("textureblender", "g_BlendFactor2"), std::vector<float>{c.factor2});
    // Deleting the effect inside the loop means the next case renders with only its own post
    // effect in the tree.
    delete effect;
  }
}

TEST_F(PostEffectObjectGlTest, OnlyAPostEffectAboveTheAlphaGateCaptures) {
  struct cCase {
    float alpha;
    bool captures;
  };
  // The alpha gate is checked as the object is collected: 0.5 captures, while 0.0001 and 0 do not.
  // A capture pushes a render target, so the top becomes 0, and adds one draw-list entry.
  for (const cCase& c : {cCase{0.5f, true}, cCase{0.0001f, false}, cCase{0, false}}) {
    SCOPED_TRACE(c.alpha);
    cGamePostEffect* effect = Make<cGamePostEffect>("posteffect", c.alpha);
    effect->SetString("effect", "pe_hblur");
    graphics->BeginFrame();
    cDrawList list;
    cCamera* camera = nullptr;
    effect->CollectForDrawing(list, camera);
    EXPECT_EQ(graphics->GetRenderTargetTop(), c.captures ? 0 : -1);
    EXPECT_EQ(list.size(), c.captures ? 1u : 0u);
    graphics->EndFrame();
    delete effect;
  }
}

TEST_F(PostEffectObjectGlTest, TheEffectPropertyRebuildsTheChainWithATargetPerPass) {
  struct cCase {
    const char* chain;
    std::vector<int> horizontal;  // per pass: 1 horizontal blur, 0 vertical, -1 another pass
  };
  // An unknown name is dropped, yet the names after it are kept, unlike an empty entry, which ends
  // the chain. Every pass that is made gets its own target.
  const cCase cases[] = {
      {"bogus, pe_hblur", {1}},
      {"pe_hblur,,pe_vblur", {1}},
      {"pe_downfilter4, pe_vblur, pe_motionblur", {-1, 0, -1}},
      {"", {}},
  };
  cGamePostEffect* effect = Make<cGamePostEffect>("posteffect");
  cPostEffectModel& model = effect->GetPostEffectModel();
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.chain);
    // The same object is reused, so each SetString must rebuild the chain from scratch. The empty
    // string leaves no passes.
    effect->SetString("effect", c.chain);
    std::vector<int> horizontal;
    for (size_t i = 0; i < model.GetPassCount(); ++i) {
      const auto* blur = dynamic_cast<cGaussBlurPass*>(model.GetPass(i));
      horizontal.push_back(blur != nullptr ? int(blur->IsHorizontal()) : -1);
      EXPECT_NE(model.GetTarget(i), nullptr);
    }
    EXPECT_EQ(horizontal, c.horizontal);
  }
}

// Targets made before a switch to a larger screen are made again at the sizes the passes now ask
// for: a quarter of the screen and the whole of it.
TEST_F(PostEffectObjectGlTest, TheChainsTargetsFollowTheScreenAfterAModeSwitch) {
  cGamePostEffect* effect = Make<cGamePostEffect>("posteffect");
  effect->SetString("effect", "pe_hblur, pe_motionblur");
  cPostEffectModel& model = effect->GetPostEffectModel();
  ASSERT_EQ(model.GetPassCount(), 2u);
  // Scale 2 resets the device to 128 x 96. The blur target then goes from 16 x 12 to 32 x 24, and
  // the motion-blur target matches the screen.
  for (int32_t scale : {1, 2}) {
    SCOPED_TRACE(scale);
    cVideoMode mode;
    mode.width = kWidth * scale, mode.height = kHeight * scale;
    ASSERT_TRUE(graphics->ResetDevice(mode));
    // The sizes are read after a rendered frame, which is where the chain remakes its targets for
    // the new screen.
    RenderFrame();
    EXPECT_EQ(model.GetTarget(0)->GetLevelDesc().Width, uint32_t(kWidth * scale / 4));
    EXPECT_EQ(model.GetTarget(0)->GetLevelDesc().Height, uint32_t(kHeight * scale / 4));
    EXPECT_EQ(model.GetTarget(1)->GetLevelDesc().Width, uint32_t(kWidth * scale));
    EXPECT_EQ(model.GetTarget(1)->GetLevelDesc().Height, uint32_t(kHeight * scale));
  }
  delete effect;
}

// A chain that cannot run captures nothing, so what is drawn stays on screen; a composite with
// nothing captured leaves the stack alone. Either is logged once.
TEST_F(PostEffectObjectGlTest, AChainThatCannotRunNeitherCapturesNorComposites) {
  struct cCase {
    const char* name;
    const char* missingEffect;
    const char* chain;
    bool collected;      // the object asks for a capture first
    const char* reason;  // empty: nothing logged
  };
  const cCase cases[] = {
      {"no blender effect", "textureblender", "pe_hblur", true, "effect of its chain is missing"},
      {"no blur effect", "gaussblur", "pe_hblur", true, "effect of its chain is missing"},
      {"empty chain", "", "", true, ""},
      {"nothing captured", "", "pe_hblur", false, "nothing was captured"},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh registration that lacks the case's missing effect, if it names
    // one.
    UnregisterEffects();
    RegisterEffects(c.missingEffect);
    {
      // The object has no parent, so it sits outside the scene tree. It is destroyed at the end of
      // this block, before the next case.
      cGamePostEffect effect("post", nullptr);
      RefreshTransforms(&effect);
      effect.SetString("effect", c.chain);
      cPostEffectModel& model = effect.GetPostEffectModel();
      // The log spans both frames, so a count of 1 means the second frame repeats no message.
      cDebugCapture log;
      for (int frame = 0; frame < 2; ++frame) {
        graphics->BeginFrame();
        if (c.collected) {
          // A failed BeginCapture pushes nothing, so the render-target stack stays empty and the
          // screen keeps what was drawn.
          EXPECT_FALSE(model.BeginCapture());
        }
        EXPECT_EQ(graphics->GetRenderTargetTop(), -1);
        effect.Draw();
        EXPECT_EQ(FrameDrawCallCount, 0);
        graphics->EndFrame();
      }
      const bool logged = *c.reason != '\0';
      EXPECT_EQ(Occurrences(log.Text(), "draws nothing"), logged ? 1u : 0u) << log.Text();
      if (logged) {
        EXPECT_EQ(Occurrences(log.Text(), c.reason), 1u) << log.Text();
      }
    }
  }
}

// A motionblur object inside an enclosing capture blurs what that capture holds.
TEST_F(PostEffectObjectGlTest, AMovingMotionBlurCompositesTheEnclosingCapture) {
  cGameMotionBlur blur("blur", nullptr);
  cPostEffectModel& model = blur.GetPostEffectModel();
  ASSERT_EQ(model.GetPassCount(), 1u);
  graphics->BeginFrame();
  // The pushed target stands in for an enclosing capture. The blur's Draw blurs and blends its
  // contents and pops it, which brings the top back to -1.
  graphics->PushRenderTarget();
  // Enabling it by hand matters because otherwise only an update that follows an animated move
  // enables the model.
  model.SetEnabled(true);
  blur.Draw();
  EXPECT_EQ(FrameDrawCallCount, 2) << "the blur and the blend";
  EXPECT_EQ(graphics->GetRenderTargetTop(), -1);
  graphics->EndFrame();
}

// The object samples its world position every 0.03 s; x moves 100 units a second.
TEST_F(PostEffectObjectGlTest, MotionBlurVelocityCountsOnlyMovesOnceTheAnimationPlayed) {
  const cHeldScene held("moves", LineScene());
  struct cCase {
    const char* name;
    bool animated;
    float raw, smoothed;
    bool enabled;
  };
  const cCase cases[] = {
      {"moved by its animation", true, -100, -50, true},
      {"moved by hand", false, 0, 0, false},
  };
  // The step lies just above the sample interval, so each update crosses one sampling point
  // despite float rounding.
  constexpr float kStep = cGameMotionBlur::kSampleInterval + 1e-7f;
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cGameMotionBlur* blur = Make<cGameMotionBlur>("motionblur");
    if (c.animated) {
      blur->ObjectAnimation().SetTrack("moves.line");
      blur->ObjectAnimation().GetPlayer()->AddMotion("go", {0, 1, 1, false});
      blur->ObjectAnimation().PlayMotion("go");
    }
    // In the hand-moved case x advances 100 units a second, just as the animation does, yet the
    // velocity stays 0 because only moves made by the animation count.
    for (int frame = 0; frame < 2; ++frame) {
      if (!c.animated) {
        D3DXMATRIX local;
        D3DXMatrixTranslation(&local, 100 * kStep * float(frame + 1), 0, 0);
        blur->SetLocalMatrix(local);
      }
      scene->Update(kStep);
    }
    EXPECT_NEAR(blur->GetRawVelocity().x, c.raw, 0.01f);
    EXPECT_NEAR(blur->GetSmoothedVelocity().x, c.smoothed, 0.01f);
    EXPECT_EQ(blur->GetRawVelocity().y, 0);
    EXPECT_EQ(blur->GetSmoothedVelocity().z, 0);
    cDrawList list;
    cCamera* camera = nullptr;
    blur->CollectForDrawing(list, camera);
    const std::vector<float> velocity = ParameterFloats("pe_motionblur", "g_velocity");
    ASSERT_EQ(velocity.size(), 4u);
    // The shader gets the smoothed x velocity scaled by 0.00002, so -50 becomes -0.001, with y and
    // z at 0 and w at 1.
    EXPECT_NEAR(velocity[0], c.smoothed * 0.00002f, 1e-6f);
    EXPECT_EQ(velocity[1], 0);
    EXPECT_EQ(velocity[2], 0);
    EXPECT_EQ(velocity[3], 1);
    // Collecting for drawing does not enable the model. Only the following update does, and only
    // after an animated move.
    EXPECT_FALSE(blur->GetPostEffectModel().IsEnabled()) << "enabled only by the update after a move";
    scene->Update(kStep);
    EXPECT_EQ(blur->GetPostEffectModel().IsEnabled(), c.enabled);
    delete blur;
  }
}

}  // namespace
