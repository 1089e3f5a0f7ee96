/*
 * Moves the particle effect in a straight line from start to end, and places and fades the picture
 * at the effect's own position.
 */
#include "sources/cFlyingItem.h"

#include "source/core/MathUtils.h"
#include "source/impl/cGameObject.h"

cFlyingItem::cFlyingItem(const D3DXVECTOR3& start, const D3DXVECTOR3& end, cGameObject* target,
                         std::unique_ptr<cParticleSystem> effect)
    : mStart(start), mEnd(end), mTarget(target), mEffect(std::move(effect)) {}

// The picture takes the effect's place of the previous step, so it trails the effect by a frame.
void cFlyingItem::Update(float dt) {
  mElapsed += dt;
  // At 0.2 s of 0.8, t is 0.25: the effect sits a quarter of the way along and the picture's alpha
  // is 0.5.
  const float t = Clamp(mElapsed / mDuration, 0.0f, 1.0f);
  const D3DXVECTOR3 position = Vec3Add(mStart, Vec3Scale(Vec3Subtract(mEnd, mStart), t));
  if (mTarget != nullptr) {
    const D3DXVECTOR3 effectAt = mEffect->GetPosition();
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, effectAt.x, effectAt.y, kPictureDepth);
    mTarget->SetWorldMatrix(world);
    mTarget->SetColor(1, 1, 1, Clamp(2 * t, 0.0f, 1.0f));
  }
  // Only the translation row is replaced, so the effect keeps its rotation and scale.
  D3DXMATRIX transform = mEffect->GetTransform();
  transform._41 = position.x;
  transform._42 = position.y;
  transform._43 = position.z;
  mEffect->SetTransform(transform);
  mEffect->Update(dt);
}
