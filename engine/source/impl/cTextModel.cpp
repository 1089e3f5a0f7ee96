#include "source/impl/cTextModel.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "source/core/MathUtils.h"
#include "source/core/cAccessorProperty.h"
#include "source/core/cPropertyMap.h"
#include "source/core/cVariableProperty.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/font/cTextLayout.h"
#include "source/directx/mesh/cQuadBatch.h"
#include "source/impl/cGameObject.h"
#include "source/resource/cTextManager.h"

namespace {

// The box a text is laid out in until a mesh gives one: the design screen, or an empty box at
// the origin while there is no device. Not the viewport: its place and size in back-buffer pixels
// follow the window and the pillarbox, and a text is laid out and drawn in world units.
cAABB DesignScreenBox() {
  if (GetDevice() == nullptr) {
    cAABB none;
    none.min = none.max = D3DXVECTOR3{};
    return none;
  }
  return GetGraphics()->GetDesignBox();
}

D3DXMATRIX TranslationTo(const D3DXVECTOR3& point) {
  D3DXMATRIX translation;
  D3DXMatrixTranslation(&translation, point.x, point.y, point.z);
  return translation;
}

// A box side truncated to whole units; a mesh's bounds come from a file, so a side beyond the
// integer range is held at its end.
int32_t TruncatedSide(float side) {
  if (std::isnan(side)) return 0;
  if (side <= float(INT32_MIN)) return INT32_MIN;
  if (side >= float(INT32_MAX)) return INT32_MAX;
  return int32_t(side);
}

int32_t HorizontalAlignment(char letter) {
  if (letter == 'c') return cTextLayout::kAlignCentre;
  if (letter == 'r') return cTextLayout::kAlignRight;
  return 0;
}

int32_t VerticalAlignment(char letter) {
  if (letter == 'c') return cTextLayout::kAlignVerticalCentre;
  if (letter == 't') return cTextLayout::kAlignTop;
  return 0;
}

}  // namespace

cTextModel::cTextModel() : mBox(DesignScreenBox()), mBoxMatrix(TranslationTo(mBox.min)) {}

cTextModel::~cTextModel() = default;

bool cTextModel::IsPlaying() {
  return mAnimated && mAppearing && uint32_t(mAppearCount) < mBlock.GetVertexCount();
}

void cTextModel::Attach(cGameObject* owner) {
  cGraphicsModel::Attach(owner);
  owner->Collision().SetShape(&mPickShape);
  cPropertyMap& properties = owner->Properties();
  properties.Install("appear_text", cPropertyRef(new cBoolProperty(&mAppearing)));
  properties.Install("anim_text", cPropertyRef(new cBoolProperty(&mAnimated)));
  properties.Install("anim_restart", MakeAccessorProperty<cTextModel, bool>(this, &cTextModel::SetRestartProperty, nullptr));
  properties.Install("short_text", MakeAccessorProperty<cTextModel, bool>(this, &cTextModel::SetShortTextProperty, nullptr));
}

const std::string& cTextModel::GetCurrentName() {
  static const std::string kNone;
  return kNone;
}

void cTextModel::RegisterLayoutProperties(cPropertyMap& properties) {
  properties.Install("alignment", MakeAccessorProperty<cTextModel, std::string>(this, &cTextModel::SetAlignmentProperty, nullptr));
  properties.Install("text_id", MakeAccessorProperty<cTextModel, std::string>(this, &cTextModel::SetTextIdProperty, nullptr));
  properties.Install("font_id", MakeAccessorProperty<cTextModel, int>(this, &cTextModel::SetFontIdProperty, nullptr));
}

void cTextModel::RegisterKindProperties(cPropertyMap& properties) {
  RegisterLayoutProperties(properties);
  properties.Install("text", MakeAccessorProperty<cTextModel, std::u16string>(this, &cTextModel::SetTextProperty, nullptr));
}

void cTextModel::SetAlignment(const std::string& letters) {
  const char horizontal = letters.empty() ? '\0' : letters[0];
  const char vertical = letters.size() < 2 ? '\0' : letters[1];
  mAlignment = HorizontalAlignment(horizontal) + VerticalAlignment(vertical);
  MarkDirtyWhenFontGiven();
}

void cTextModel::SetTextId(const std::string& key) {
  mText = GetTextManager()->Get(key);
  MarkDirtyWhenFontGiven();
}

// An empty text has nothing to lay out yet; the text that follows marks the block.
void cTextModel::SetFontId(int32_t id) {
  mBlock.SetFont(CreateTextRenderer()->GetFont(id));
  mFontId = id;
  if (!mText.empty() && id >= 0) mDirty = true;
}

void cTextModel::SetText(const std::u16string& text) {
  mText = text;
  MarkDirtyWhenFontGiven();
}

void cTextModel::SetShortText(bool shortText) {
  if (shortText == mShortText) return;
  mShortText = shortText;
  MarkDirtyWhenFontGiven();
}

void cTextModel::RestartAppear() {
  mAppearCount = 0;
  mAppearTimer = kAppearStepSeconds;
  if (mAppearing) Update(0);
}

void cTextModel::SetModel(const std::string& name) {
  mMesh.SetMesh(name);
  if (!mMesh.GetMesh()) return;
  mBox = mMesh.GetBox();
  mBoxMatrix = TranslationTo(mBox.min);
}

void cTextModel::Draw() {
  if (mOwner == nullptr) return;
  if (mDirty) Layout();
  if (mBlock.GetVertexCount() == 0) return;

  SetDrawWorld();
  cDirectXGraphicsText* renderer = CreateTextRenderer();
  const RECT savedRect = renderer->layoutRect;
  renderer->layoutRect = LayoutRect();
  renderer->Draw(mBlock, mOwner->GetEffectiveColor());
  renderer->layoutRect = savedRect;
}

void cTextModel::SetDrawWorld() const {
  D3DXMATRIX world;
  D3DXMatrixMultiply(&world, &mBoxMatrix, &mOwner->GetWorldMatrix());
  GetGraphics()->SetWorld(world);
}

cDirectXTexture* cTextModel::BatchTexture() {
  if (mOwner == nullptr) return nullptr;
  if (mDirty) Layout();
  return mBlock.GetVertexCount() == 0 ? nullptr : CreateTextRenderer()->BatchTexture(mBlock);
}

bool cTextModel::JoinsTextBatch(cTextModel& first) {
  const cColor colour = mOwner->GetEffectiveColor(), firstColour = first.mOwner->GetEffectiveColor();
  return std::memcmp(&colour, &firstColour, sizeof colour) == 0 && BatchTexture() == first.BatchTexture();
}

uint32_t cTextModel::QuadCount() const { return mBlock.pages.empty() ? 0 : mBlock.pages.front().triangleCount / 2; }

bool cTextModel::DrawTexts(std::span<cTextModel* const> models, cQuadBatch& batch) {
  cDirectXGraphicsText* renderer = CreateTextRenderer();
  const RECT savedRect = renderer->layoutRect;
  batch.Clear();
  bool added = true;
  for (cTextModel* model : models) {
    model->SetDrawWorld();
    renderer->layoutRect = model->LayoutRect();
    added = added && renderer->AddToBatch(model->mBlock, batch);
  }
  renderer->layoutRect = savedRect;
  const cTextModel& first = *models.front();
  return added && cDirectXGraphicsText::DrawBatch(batch, CreateTextRenderer()->BatchTexture(first.mBlock),
                                                  first.mOwner->GetEffectiveColor());
}

RECT cTextModel::LayoutRect() const {
  return RECT{0, 0, TruncatedSide(mBox.max.x - mBox.min.x), TruncatedSide(mBox.max.y - mBox.min.y)};
}

// The owner's bounds take in the laid-out text around the box's origin. A block that laid out
// nothing has no bounds to take in: its empty box would stretch the owner's bounds over the
// whole plane, and every pick would hit the object.
void cTextModel::Layout() {
  mDirty = false;
  mBlock.flags = mAlignment;
  CreateTextRenderer()->BuildText(LayoutRect(), mBlock, mText, mShortText ? cTextLayout::kModeEllipsis : 0);

  cAABB bounds = mBox;
  const D3DXVECTOR3& extent = mBlock.bounds.max;
  if (mBlock.bounds.min.x <= extent.x) {
    cAABB text;
    text.SetFromPoints(Vec3Scale(extent, -0.5f), Vec3Scale(extent, 0.5f));
    bounds.Merge(text);
  }
  mOwner->SetLocalBox(bounds);

  if (!mAnimated) {
    mAppearCount = 0;
    mAppearTimer = kAppearStepSeconds;
  }
  if (mAppearing) Update(0);
}

void cTextModel::Update(float dt) {
  if (!mAnimated && dt != 0) return;
  if (!mAppearing || uint32_t(mAppearCount) >= mBlock.GetVertexCount()) return;
  mAppearTimer -= dt;
  if (mAppearTimer < 0) {
    mAppearTimer = kAppearStepSeconds;
    mAppearCount += kAppearStepCount;
  }
  if (uint32_t(mAppearCount) >= mBlock.GetVertexCount()) mAppearing = false;
}
