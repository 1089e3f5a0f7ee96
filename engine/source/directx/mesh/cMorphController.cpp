/*
 * Plays morph animation into the owner's private vertex copy. The constructor records, for each
 * channel of the mesh's morph set, the kind of values it holds and its byte offset within a
 * vertex. Play finds the motion and its keys and applies the loop and length overrides. SetTime
 * and Update choose the two keys around the current time and a blend between them, and mark the
 * pose dirty. BeforeDraw then writes the blend of both keys' values into the private copy once per
 * change.
 */
#include "source/directx/mesh/cMorphController.h"

#include <algorithm>

#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/mesh/ControllerVertices.h"
#include "source/directx/mesh/MeshVertices.h"
#include "source/directx/mesh/MorphBlend.h"
#include "source/directx/mesh/cMeshInstance.h"

namespace {

// The vertex component a morph channel writes, as a format bit, and how.
uint32_t ComponentOf(uint32_t channel) {
  switch (channel) {
    case kGScenePositionChannel: return D3DFVF_XYZ;
    case kGSceneNormalChannel: return D3DFVF_NORMAL;
    case kGSceneColourChannel: return D3DFVF_DIFFUSE;
    // Texture coordinate channels map to the texture-count bit that includes them: the first gives
    // D3DFVF_TEX1 and the next gives D3DFVF_TEX1 * 2, which equals D3DFVF_TEX2.
    default: return D3DFVF_TEX1 * (channel - kGSceneFirstTexCoordChannel + 1);
  }
}

const GSceneMorphSet* MorphSetOf(const cSceneRecord<GSceneMesh>& mesh) {
  if (!mesh) return nullptr;
  const std::vector<GSceneMorphSet>& sets = mesh.owner->Content().morphSets;
  // An animation index past the scene's morph sets means the mesh has none.
  return mesh->animationIndex < sets.size() ? &sets[mesh->animationIndex] : nullptr;
}

template <class Value>
std::span<const float> ValuesOf(const std::vector<Value>& values, GSceneRange range) {
  // An empty, reversed or out-of-bounds range gives an empty span, so nothing is written from it.
  if (range.first >= range.end || range.end > values.size()) return {};
  // Each record is viewed as plain floats: with 12-byte values, a range of 10 gives 30 floats.
  return {reinterpret_cast<const float*>(values.data() + range.first), range.Count() * (sizeof(Value) / sizeof(float))};
}

}  // namespace

cMorphController::cMorphController(cMeshInstance& owner) : cMeshController(owner) {
  const cSceneRecord<GSceneMesh>& mesh = owner.GetMesh();
  const GSceneMorphSet* set = MorphSetOf(mesh);
  // Without a morph set there are no channels, and BeforeDraw returns before writing anything.
  if (set == nullptr) return;
  const cDirectXVertexBuffer* shared = GetMeshVertexBuffer(mesh);
  for (uint32_t i = set->channels.first; i < set->channels.end; ++i) {
    const uint32_t component = mesh.owner->Content().morphChannels[i].component;
    // Channels up to the normal channel hold three floats and the colour channel is kept but never
    // written; every later channel is taken as a two-float texture coordinate.
    const eKind kind = component <= kGSceneNormalChannel  ? eKind::kVector3
                       : component == kGSceneColourChannel ? eKind::kColour
                                                           : eKind::kVector2;
    // Offsets are read from the shared buffer's layout and later applied to the private copy's
    // bytes.
    mChannels.push_back({kind, shared->GetComponentOffset(ComponentOf(component))});
  }
}

std::span<const float> cMorphController::KeyTimes() const {
  const cSceneRecord<GSceneMesh>& mesh = mOwner->GetMesh();
  if (!mesh) return {};
  // The mesh's slice of the scene's key times; the motion keys index into this slice.
  return std::span<const float>(mesh.owner->Content().keyTimes).subspan(mesh->keyTimes.first, mesh->keyTimes.Count());
}

void cMorphController::Play(int32_t, const cMotionPlayRequest& request) {
  // IsLooping still reads the current motion here, so the test uses the loop flag already set for
  // it.
  if (request.name == mCurrentName && IsLooping() && mPlaying) return;
  // An unknown name changes nothing: not the current name, the motion or the playing state.
  if (!FindMotion(request.name)) return;
  mCurrentName = request.name;
  // FindMotion has copied the found motion, so IsLooping now reads its own flag, which an override
  // by name replaces.
  SetLoop(OverrideOr(mLoopsByName, request.name, IsLooping()));
  // When no key falls within the motion this is empty, and SetTime and Update then do nothing.
  mKeys = FindMotionKeys(KeyTimes(), mCurrentMotion.first, mCurrentMotion.last);
  mPlaying = true;
  mCurrentLength = OverrideOr(mLengthsByName, request.name, mCurrentMotion.length);
  // Also stored in the motion copy, so GetCurrentMotion reports the overridden length.
  mCurrentMotion.length = mCurrentLength;
  // Sets keys and blend and marks the pose dirty, so the first draw shows the start of the motion
  // without any Update.
  SetTime(0);
}

void cMorphController::SetTime(float seconds) {
  if (!mKeys) return;
  // Times up to the length are kept as given; later times go through WrapPastEnd with the loop
  // flag.
  mTime = seconds > mCurrentLength ? WrapPastEnd(seconds, mCurrentLength, IsLooping()) : seconds;
  // Both keys start from the motion's first key before AdvanceKeys seeks to the new key time.
  mKeyA = mKeyB = mKeys->first;
  // Example: with key times 10 to 20, a fraction of 0.25 from MotionFraction gives key time 12.5.
  const float keyTime = mCurrentMotion.first +
                        MotionFraction(mTime, mCurrentLength) * (mCurrentMotion.last - mCurrentMotion.first);
  AdvanceKeys(KeyTimes(), mKeys->last, keyTime, mKeyA, mKeyB);
  // Playing is forced on for Update(0), so even a stopped controller recomputes its blend and
  // marks the pose dirty; the saved flag is then restored.
  const bool playing = mPlaying;
  mPlaying = true;
  Update(0);
  mPlaying = playing;
}

// A stopped controller only rewrites its pose after the device lost the private vertices; its
// time stays where it was stopped.
void cMorphController::Update(float dt) {
  // Restoring is attempted on every call, even when stopped and even without keys.
  const bool restored = RestoreLostPrivateVertices(*mOwner);
  if (!mPlaying && !restored) return;
  if (!mKeys) return;
  // Only a playing controller advances its time; a restore alone recomputes the pose at the
  // stopped time.
  if (mPlaying) mTime += dt;
  if (mTime > mCurrentLength) {
    // A non-looping motion stops once past its end; a looping one plays on from the wrapped time.
    mPlaying = IsLooping();
    mTime = WrapPastEnd(mTime, mCurrentLength, IsLooping());
    mKeyA = mKeyB = mKeys->first;
  }
  const float first = mCurrentMotion.first, last = mCurrentMotion.last;
  float keyTime = first + (last - first) * MotionFraction(mTime, mCurrentLength);
  // Clamped between the smaller and the larger of first and last, so a motion whose last key time
  // precedes its first is bounded as well.
  keyTime = std::max(std::min(keyTime, std::max(first, last)), std::min(first, last));
  const std::span<const float> times = KeyTimes();
  AdvanceKeys(times, mKeys->last, keyTime, mKeyA, mKeyB);
  mBlend = KeyBlend(times, mKeyA, mKeyB, keyTime);
  if (mCurrentMotion.flags & kGSceneMotionStep) mBlend = StepBlend(mBlend);
  // Only BeforeDraw clears this, so the vertices are written once per change however many Updates
  // ran.
  mDirty = true;
  mOwner->MarkChanged(cMeshInstance::kChangedPositions | cMeshInstance::kChangedNormals |
                      cMeshInstance::kChangedTexCoords);
}

void cMorphController::SetLoopByName(const std::string& name, bool loop) {
  cMeshController::SetLoopByName(name, loop);
  // The current motion's flag changes at once; other names take effect at their next Play.
  if (name == mCurrentName) SetLoop(loop);
}

void cMorphController::SetLoop(bool loop) {
  mCurrentMotion.flags = WithLoopFlag(mCurrentMotion.flags, loop);
}

void cMorphController::Resume(int32_t) {
  // Without keys Resume leaves the controller stopped.
  if (mKeys) mPlaying = true;
}

void cMorphController::Stop(int32_t) { mPlaying = false; }

void cMorphController::BeforeDraw(cDirectXShaderEffect*) {
  // The vertices are rewritten only after an Update or SetTime since the last draw.
  if (!mDirty) return;
  mDirty = false;
  const cSceneRecord<GSceneMesh>& mesh = mOwner->GetMesh();
  const GSceneMorphSet* set = MorphSetOf(mesh);
  cDirectXVertexBuffer* vertices = mOwner->GetPrivateVertices();
  // The dirty flag is already cleared, so a missing set or copy drops this pose instead of
  // retrying it at each draw.
  if (set == nullptr || vertices == nullptr) return;
  auto* bytes = static_cast<uint8_t*>(vertices->Lock(0, 0));
  if (bytes == nullptr) return;
  const uint32_t stride = vertices->GetStride();
  // Example: 60 vertices of 32 bytes give a 1920-byte span, which bounds every write.
  const std::span<uint8_t> range(bytes, size_t{vertices->GetCount()} * stride);
  const std::vector<GSceneMorphChannel>& records = mesh.owner->Content().morphChannels;
  // mChannels was built in the same order as the set's channel records, so index i pairs each
  // entry with its record.
  for (size_t i = 0; i < mChannels.size(); ++i) WriteChannel(records[set->channels.first + i], mChannels[i], range, stride);
  vertices->Unlock();
}

// The values of key A and key B, one per vertex; the blend writes no more vertices than both
// spans and the private copy hold.
void cMorphController::WriteChannel(const GSceneMorphChannel& record, const cChannel& channel,
                                    std::span<uint8_t> vertices, uint32_t stride) const {
  if (channel.kind == eKind::kColour) return;
  const cGSceneContent& content = mOwner->GetMesh().owner->Content();
  // A key past the channel's key spans writes nothing for that channel.
  if (mKeyA >= record.keySpans.Count() || mKeyB >= record.keySpans.Count()) return;
  const GSceneRange spanA = content.keySpans[record.keySpans.first + mKeyA].values;
  const GSceneRange spanB = content.keySpans[record.keySpans.first + mKeyB].values;
  if (channel.kind == eKind::kVector3) {
    BlendMorphValues(vertices, stride, channel.offset, ValuesOf(content.values3, spanA), ValuesOf(content.values3, spanB),
                     3, mBlend);
  } else {
    BlendMorphValues(vertices, stride, channel.offset, ValuesOf(content.values2, spanA), ValuesOf(content.values2, spanB),
                     2, mBlend);
  }
}

std::unique_ptr<cMeshController> cMorphController::Clone(cMeshInstance& owner) const {
  // The clone builds its channels from the new owner's mesh and carries over neither playing state
  // nor the overrides by name.
  return std::make_unique<cMorphController>(owner);
}
