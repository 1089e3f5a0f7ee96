#pragma once
// The engine's abstract byte stream: every file, memory and archive read or write goes through one.
// Positions and sizes are 32-bit byte counts; an offset is signed.

#include <cstdint>
#include <vector>

class cStream {
 public:
  static constexpr int kBegin = 0;
  static constexpr int kCurrent = 1;
  static constexpr int kEnd = 2;
  // The count that CopyFrom reads as "the whole source, from its start".
  static constexpr uint32_t kWholeStream = 0xFFFFFFFFu;
  static constexpr uint32_t kCopyChunk = 1u << 20;

  virtual bool Eof() { return false; }
  virtual uint32_t Size() = 0;
  // The whole content from the start (shorter when the stream delivers fewer bytes than its size).
  virtual std::vector<uint8_t> ReadAll();
  virtual ~cStream() = default;
  virtual bool SetSize(uint32_t size) = 0;
  virtual uint32_t Read(void* buffer, uint32_t count) = 0;
  virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
  // Origin kBegin, kCurrent or kEnd; returns the new position.
  virtual uint32_t Seek(int32_t offset, int origin) = 0;
  // Reads up to count bytes of the source from its position and writes them here.
  virtual void CopyFrom(cStream& source, uint32_t count);

  // The bytes between the position and the end.
  uint32_t Remaining();

 protected:
  // How many bytes a CopyFrom of count moves; for kWholeStream the source is rewound first.
  static uint32_t CopyCount(cStream& source, uint32_t count);
  // The seek rule of streams held in memory: the end is measured from the last byte (kEnd with
  // offset 0 gives size - 1), and the result is clamped to 0 ... size.
  static uint32_t ClampedSeek(uint32_t position, uint32_t size, int32_t offset, int origin);
};
