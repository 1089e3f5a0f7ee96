#pragma once
// Small byte fixtures for tests of binary formats: streams from bytes and back, little-endian
// fields, random and zlib-packed bytes made by the library itself.

#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>

#include "source/core/cMemoryStream.h"

inline cMemoryStream MemoryStreamOf(const std::string& bytes) {
  cMemoryStream stream;
  stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return stream;
}

inline std::string BytesOf(cMemoryStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.Data()), stream.Size());
}

inline std::string LittleEndian(uint32_t value) {
  return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
          static_cast<char>(value >> 24)};
}

// A narrow string as WriteString writes it.
inline std::string StringBytes(const std::string& text) {
  return LittleEndian(static_cast<uint32_t>(text.size())) + text;
}

inline uint32_t ReadLittleEndian(const std::string& bytes, size_t at) {
  const auto byte = [&](size_t i) { return uint32_t{static_cast<uint8_t>(bytes.at(at + i))}; };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// The same bytes for the same count on every run.
inline std::string RandomBytes(size_t count) {
  std::mt19937 generator(7);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

// A zlib stream of the bytes at the default level.
inline std::string ZlibStream(const std::string& bytes) {
  uLongf length = compressBound(bytes.size());
  std::string packed(length, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(bytes.data()),
           bytes.size());
  packed.resize(length);
  return packed;
}

// The "Zlib" archiver's blob of the bytes: their size, then their zlib stream.
inline std::string ZlibBlob(const std::string& bytes) {
  return LittleEndian(static_cast<uint32_t>(bytes.size())) + ZlibStream(bytes);
}
