/*
 * Holds the state that the render layer's GL objects share. gLock serialises owner changes, the
 * deletion queue and each delete-or-queue decision, while the owner id and the context number are
 * atomics so that per-draw readers skip the lock. DeleteGlObject deletes at once on the owner
 * thread and queues elsewhere, and the owner drains the queue with DeleteQueuedGlObjects. Dropping
 * the owner clears the queue, since those names died with their context.
 */
#include "platform/render/GlResources.h"

#include <array>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/render/GlApi.h"

namespace {

std::mutex gLock;
// The owner thread's id; a default id (no thread's) while there is none. Read without the lock,
// since every draw asks.
std::atomic<std::thread::id> gOwner;
// This counter only grows, so each owner gets a distinct nonzero number and 0 is left to mean no
// context.
uint32_t gContextsMade = 0;
std::atomic<uint32_t> gCurrentContext{0};
std::vector<std::pair<eGlObject, uint32_t>> gQueued;
std::atomic<int> gDefaultPoolCount{0};
std::array<std::atomic<uint32_t>, kGlBindingKinds> gBindingChanges{};

// Deleting a texture, buffer or framebuffer bumps its binding count so that the state cache
// forgets that binding, because GL may hand the same name to a new object.
void DeleteNow(eGlObject kind, GLuint name) {
  switch (kind) {
    case eGlObject::Texture:
      glDeleteTextures(1, &name);
      NoteGlBindingChange(eGlBinding::Texture);
      break;
    case eGlObject::Buffer:
      glDeleteBuffers(1, &name);
      NoteGlBindingChange(eGlBinding::Buffer);
      break;
    case eGlObject::Framebuffer:
      glDeleteFramebuffers(1, &name);
      NoteGlBindingChange(eGlBinding::Framebuffer);
      break;
    case eGlObject::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    // A program still in use lives on until it is replaced, so the bound name stays true.
    case eGlObject::Program: glDeleteProgram(name); break;
  }
}

}  // namespace

void SetGlOwnerThread(bool owner) {
  std::lock_guard lock(gLock);
  gOwner.store(owner ? std::this_thread::get_id() : std::thread::id(), std::memory_order_release);
  // For example, the first owner gets 1, release sets 0, and the next owner gets 2. From then on,
  // names tagged with context 1 are dropped by DeleteGlObject.
  gCurrentContext = owner ? ++gContextsMade : 0;
  if (!owner) gQueued.clear();
}

uint32_t CurrentGlContext() { return gCurrentContext.load(std::memory_order_acquire); }

bool IsGlOwnerThread() { return gOwner.load(std::memory_order_acquire) == std::this_thread::get_id(); }

void DeleteGlObject(eGlObject kind, uint32_t name, uint32_t context) {
  if (name == 0) return;
  std::lock_guard lock(gLock);
  // These checks run under the lock so that the owner cannot change between this test and the
  // delete or the queueing.
  if (gOwner.load() == std::thread::id() || context != gCurrentContext) return;
  if (IsGlOwnerThread()) {
    DeleteNow(kind, name);
  } else {
    gQueued.emplace_back(kind, name);
  }
}

void DeleteQueuedGlObjects() {
  std::vector<std::pair<eGlObject, uint32_t>> queued;
  {
    std::lock_guard lock(gLock);
    if (!IsGlOwnerThread()) return;
    // The queue is swapped out under the lock and deleted outside it, so other threads can keep
    // queueing while GL calls run.
    queued.swap(gQueued);
  }
  for (auto [kind, name] : queued) DeleteNow(kind, name);
}

// The counts order no other memory, only being compared with an earlier reading, so relaxed
// operations suffice.
void NoteGlBindingChange(eGlBinding kind) { gBindingChanges[size_t(kind)].fetch_add(1, std::memory_order_relaxed); }

uint32_t GlBindingChanges(eGlBinding kind) { return gBindingChanges[size_t(kind)].load(std::memory_order_relaxed); }

void AddDefaultPoolResource(int change) { gDefaultPoolCount += change; }

int DefaultPoolResourceCount() { return gDefaultPoolCount; }
