/*
 * ParseEffectChain splits the effect text, and SetEffectChain turns the names into passes through
 * the registry, each with one target. BeginCapture and Composite bracket the drawing that the
 * chain processes: BeginCapture pushes a render target, the content draws into it, and Draw calls
 * Composite, which pops it, runs the passes in order and blends. CanComposite gates both, so a
 * push is made only when Composite will pop it. ReportSkipped logs a chain that cannot draw, at
 * most once per model.
 */
#include "source/impl/cPostEffectModel.h"

#include <algorithm>

#include "source/core/StringUtils.h"
#include "source/core/cAccessorProperty.h"
#include "source/core/cLog.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cPostEffectRegistry.h"

namespace {
constexpr const char* kSourceFile = "source\\impl\\cPostEffectModel";
}  // namespace

std::vector<std::string> ParseEffectChain(const std::string& text) {
  std::vector<std::string> names;
  size_t start = 0;
  // The <= lets the last segment, which has no comma after it, be read, and std::min turns npos
  // into the end. With "blur, glow", the comma at 4 gives "blur" and start 5; no comma gives "
  // glow", trimmed to "glow"; start becomes 11 and the loop ends.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    std::string name = text.substr(start, comma - start);
    TrimBlanks(name);
    if (name.empty()) break;
    names.push_back(std::move(name));
    start = comma + 1;
  }
  return names;
}

cPostEffectModel::cPostEffectModel() = default;

cPostEffectModel::~cPostEffectModel() = default;

void cPostEffectModel::Attach(cGameObject* owner) {
  cGraphicsModel::Attach(owner);
  owner->Properties().Install(
      "effect", MakeAccessorProperty<cPostEffectModel, std::string>(this, &cPostEffectModel::SetEffectProperty, nullptr));
}

void cPostEffectModel::SetEffectChain(const std::string& text) {
  // Both vectors are cleared and grown together, so target i always belongs to pass i; an unknown
  // name adds to neither.
  mTargets.clear();
  mPasses.clear();
  const cPostEffectRegistry& registry = *GetPostEffectRegistry();
  for (const std::string& name : ParseEffectChain(text)) {
    std::unique_ptr<cPostEffectPass> pass = registry.Create(name);
    if (pass == nullptr) continue;
    mTargets.push_back(pass->CreateTarget());
    mPasses.push_back(std::move(pass));
  }
}

bool cPostEffectModel::CanComposite() const {
  if (!mEnabled || mPasses.empty() || !mBlender.HasEffect()) return false;
  for (const std::unique_ptr<cPostEffectPass>& pass : mPasses) {
    if (!pass->HasEffect()) return false;
  }
  return true;
}

bool cPostEffectModel::BeginCapture() {
  if (!CanComposite()) return false;
  GetGraphics()->PushRenderTarget();
  return true;
}

void cPostEffectModel::Composite() {
  // A disabled model or an empty chain returns here without a warning, so only a chain that exists
  // but cannot run is reported.
  if (!mEnabled || mPasses.empty()) return;
  if (!CanComposite()) {
    ReportSkipped("an effect of its chain is missing");
    return;
  }
  cDirectXGraphics& graphics = *GetGraphics();
  // A negative top means the stack is empty and there is nothing to pop.
  if (graphics.GetRenderTargetTop() < 0) {
    ReportSkipped("nothing was captured for it");
    return;
  }
  cDirectXTexture* source = graphics.PopRenderTarget();
  FitTargetsToTheScreen();
  // Each pass reads the previous pass's target, while source is kept for the final blend.
  cDirectXTexture* input = source;
  for (size_t i = 0; i < mPasses.size(); ++i) {
    mPasses[i]->Process(input, mTargets[i].get());
    input = mTargets[i].get();
  }
  const float alpha = OwnerAlpha();
  // With alpha 0.75 the processed result weighs 0.75 and the unprocessed texture 0.25; alpha 1
  // shows only the processed result.
  mBlender.SetBlendFactor1(alpha);
  mBlender.SetBlendFactor2(1 - alpha);
  mBlender.SetSecondTexture(source);
  // A null target makes the blender write to whatever target is current below the popped one.
  mBlender.Process(input, nullptr);
}

// A target made before a mode switch keeps its old size through the device's reset: it is made
// again at the size its pass now asks for, which follows the back buffer.
void cPostEffectModel::FitTargetsToTheScreen() {
  for (size_t i = 0; i < mPasses.size(); ++i) {
    const cPassSize size = mPasses[i]->OutputSize();
    const D3DSURFACE_DESC& made = mTargets[i]->GetLevelDesc();
    const bool fits = made.Width == uint32_t(size.width) && made.Height == uint32_t(size.height);
    if (!fits) mTargets[i] = mPasses[i]->CreateTarget();
  }
}

// Without an owner, alpha 1 shows the full effect.
float cPostEffectModel::OwnerAlpha() const { return mOwner != nullptr ? mOwner->GetEffectiveColor().a : 1.0f; }

void cPostEffectModel::ReportSkipped(const char* reason) {
  // mReported is only ever set here, so each model warns once at most.
  if (mReported) return;
  mReported = true;
  const char* owner = mOwner != nullptr ? mOwner->GetName().c_str() : "";
  LogAt(cLog::kWarning, kSourceFile, 0, "Post effect of %s draws nothing: %s", owner, reason);
}
