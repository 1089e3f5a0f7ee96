#pragma once
// One 16-bit index buffer in the managed pool with a used count and a capacity that grows with
// slack, and a one-slot cache of the buffer bound to the device.

#include <cstdint>
#include <memory>

#include "source/directx/cDeviceObject.h"

class cIndexBuffer;

class cDirectXIndexBuffer : public cDeviceObject {
 public:
  cDirectXIndexBuffer() = default;
  ~cDirectXIndexBuffer() override;

  // A new, uninitialised buffer of the given capacity (none for 0); the count is kept.
  void Reserve(uint32_t capacity);
  // Grows by a tenth plus two when the capacity is too small; growth drops the contents.
  void SetCount(uint32_t count);
  // Indices start .. start + count - 1 (count 0: to the end), clipped to the count; null when
  // that range is empty or the lock fails.
  uint16_t* Lock(uint32_t start, uint32_t count);
  void Unlock();
  // Replaces the contents; the buffer is re-created with exactly count indices when its
  // capacity differs.
  void SetData(const uint16_t* indices, uint32_t count);
  // SetIndices unless this buffer is the bound one.
  void Bind() const;

  uint32_t GetCount() const { return mCount; }
  uint32_t GetCapacity() const { return mCapacity; }
  const std::shared_ptr<cIndexBuffer>& GetBuffer() const { return mBuffer; }

  // The next Bind of any buffer reaches the device.
  static void ForgetBound();

 private:
  std::shared_ptr<cIndexBuffer> mBuffer;
  uint32_t mCount = 0;
  uint32_t mCapacity = 0;
};
