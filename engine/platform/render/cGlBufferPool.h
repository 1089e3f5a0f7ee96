#pragma once
// Shared GL buffers that hold the bytes of many small buffers side by side. Draws from buffers
// kept here bind one GL buffer and reach their own bytes by offsets within the draw, so the
// driver sees no vertex or index binding change from one draw to the next; binding another
// buffer per draw costs a software driver about as much as the draw itself.
// Each shared buffer belongs to the context it was made in; when that context has gone its places
// are forgotten and new ones are made in the next.

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

// A place in one of the pool's GL buffers; an empty place has buffer 0.
struct cGlBufferPlace {
  uint32_t buffer = 0;
  uint32_t offset = 0;
  uint32_t size = 0;
  uint32_t context = 0;
};

class cGlBufferPool {
 public:
  // The size of each shared buffer, and the largest buffer the pool takes.
  static constexpr uint32_t kSharedBytes = 1u << 20;
  static constexpr uint32_t kMostBytes = 64u << 10;

  static cGlBufferPool& Get();

  // A place of size bytes starting at a multiple of alignment, in the current context; empty
  // when the size is 0 or over kMostBytes. GL thread only: it may make a shared buffer.
  cGlBufferPlace Take(uint32_t size, uint32_t alignment);
  // Gives the place back; a place of another context than the current one is dropped. Any thread.
  void Give(const cGlBufferPlace& place);

 private:
  struct cShared {
    uint32_t name = 0;
    // Free stretches by start: neighbours are joined as they come back.
    std::map<uint32_t, uint32_t> free;
  };

  // Forgets the shared buffers of a context that has gone.
  void Follow(uint32_t context);
  static bool TakeFrom(cShared& shared, uint32_t size, uint32_t alignment, uint32_t& offset);

  std::mutex mLock;
  uint32_t mContext = 0;
  std::vector<cShared> mShared;
};
