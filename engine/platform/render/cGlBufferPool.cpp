/*
 * Hands out aligned stretches of a few large shared GL buffers and takes them back. Take first
 * calls Follow with the current context, then tries each shared buffer's free map in turn through
 * TakeFrom, and makes a new buffer of kSharedBytes when none has room. Give puts a stretch back
 * into its buffer's map and joins it with any free neighbour on either side. Both run under one
 * mutex and share mContext: a context change clears every shared buffer, and a place stamped with
 * another context is dropped on return.
 */
#include "platform/render/cGlBufferPool.h"

#include <iterator>

#include "platform/render/GlApi.h"
#include "platform/render/GlResources.h"

// Never destroyed: buffers held by services that go at the process's exit still give their places back.
cGlBufferPool& cGlBufferPool::Get() {
  // Made on the first call; the static local's initialisation runs once even when several threads
  // call at the same moment.
  static cGlBufferPool* const pool = new cGlBufferPool;
  return *pool;
}

void cGlBufferPool::Follow(uint32_t context) {
  if (context == mContext) return;
  // The old context took its buffers with it.
  mShared.clear();
  mContext = context;
}

// First fit: the first free stretch that holds the size from an aligned start.
bool cGlBufferPool::TakeFrom(cShared& shared, uint32_t size, uint32_t alignment, uint32_t& offset) {
  for (auto stretch = shared.free.begin(); stretch != shared.free.end(); ++stretch) {
    const auto [start, length] = *stretch;
    // Rounds the start up to the alignment: a stretch starting at 10 with alignment 4 gives 12.
    const uint32_t aligned = (start + alignment - 1) / alignment * alignment;
    // The padding test comes first so the second subtraction cannot wrap. Example: start 10,
    // length 8, size 6: padding 2, 6 left, so it fits at 12 to 17.
    if (aligned - start > length || length - (aligned - start) < size) continue;
    const uint32_t end = start + length;
    // Erased before the pieces go back: the leading piece has the same start as this stretch, so
    // emplace would find the key taken and keep the old length.
    shared.free.erase(stretch);
    if (aligned > start) shared.free.emplace(start, aligned - start);
    // Continuing the example: end is 18, the piece (10, 2) is kept before, and 12 + 6 reaches 18,
    // so nothing is left after.
    if (aligned + size < end) shared.free.emplace(aligned + size, end - aligned - size);
    offset = aligned;
    return true;
  }
  return false;
}

cGlBufferPlace cGlBufferPool::Take(uint32_t size, uint32_t alignment) {
  if (size == 0 || size > kMostBytes) return {};
  // An alignment of 0 counts as 1, so TakeFrom never divides by zero.
  alignment = alignment != 0 ? alignment : 1;
  std::lock_guard lock(mLock);
  // Done before the search so no place is handed out in a buffer that went with an earlier
  // context.
  Follow(CurrentGlContext());
  uint32_t offset = 0;
  for (cShared& shared : mShared) {
    if (TakeFrom(shared, size, alignment, offset)) return {shared.name, offset, size, mContext};
  }
  cShared& made = mShared.emplace_back();
  glGenBuffers(1, &made.name);
  glBindBuffer(GL_COPY_WRITE_BUFFER, made.name);
  // Bound on the copy-write target, which the other binding shadows here do not track.
  glBufferData(GL_COPY_WRITE_BUFFER, kSharedBytes, nullptr, GL_STATIC_DRAW);
  made.free.emplace(0, kSharedBytes);
  // The result is not checked: a fresh buffer is free from offset 0, which meets any alignment,
  // and size is at most kMostBytes, below kSharedBytes.
  TakeFrom(made, size, alignment, offset);
  return {made.name, offset, size, mContext};
}

void cGlBufferPool::Give(const cGlBufferPlace& place) {
  if (place.buffer == 0) return;
  std::lock_guard lock(mLock);
  // A place of another context lost its buffer with that context, so there is nothing to give back
  // into.
  if (place.context != mContext) return;
  for (cShared& shared : mShared) {
    if (shared.name != place.buffer) continue;
    auto [stretch, added] = shared.free.emplace(place.offset, place.size);
    // A stretch already starting at this offset means the place was given back twice; the map is
    // left as it is.
    if (!added) return;
    const auto next = std::next(stretch);
    // Joins the following stretch first. Example: free (20, 10), given (12, 8): 12 + 8 is 20, so
    // (12, 18) remains.
    if (next != shared.free.end() && stretch->first + stretch->second == next->first) {
      stretch->second += next->second;
      shared.free.erase(next);
    }
    // Then the preceding one, so a place given back between two free stretches ends as one
    // stretch.
    if (stretch != shared.free.begin()) {
      const auto previous = std::prev(stretch);
      if (previous->first + previous->second == stretch->first) {
        previous->second += stretch->second;
        shared.free.erase(stretch);
      }
    }
    return;
  }
}
