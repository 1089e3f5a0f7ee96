// Packed archives: packing a folder tree with the engine's archive writer and reading every entry
// back through the resource descriptors, beside zlib's own compress2 and uncompress of the same
// bytes in memory. Times are the median of several runs; throughput counts unpacked bytes.

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "source/Archiver/cArchiver.h"
#include "source/core/cMemoryStream.h"
#include "source/resource/cResourceSource.h"

namespace {

// Each timing is the median of this many runs: with seven, the fourth fastest.
constexpr int kRepetitions = 7;
constexpr int kFilesOfEachKind = 150;
constexpr int kFilesPerFolder = 25;
// Bytes added per zlib stream to the streams' reported total, on top of the packed bytes
// themselves.
constexpr size_t kSizeField = 4;

// Words drawn with a skewed distribution, in lines: compresses about as well as script and
// layout text does.
std::string TextLike(std::mt19937& random, size_t size) {
  // A draw of k picks word k mod 21, so the first words are the commonest: k = 0 comes with
  // probability 0.15 and gives "object", and k = 23 gives "hidden".
  static const char* const kWords[] = {"object", "scene",  "hidden", "<item", "name=\"",   "x=\"", "y=\"",
                                       "/>",     "lamp",   "door",   "key",   "inventory", "hint", "level",
                                       "\n",     "sprite", "0.5\"",  "128\"", "visible",   "true", "false"};
  constexpr size_t kWordCount = sizeof kWords / sizeof kWords[0];
  std::geometric_distribution<size_t> pick(0.15);
  std::string text;
  // The longest word with its space adds ten bytes, so the last append stays within the reserve
  // before resize trims the text to exactly size.
  text.reserve(size + 16);
  while (text.size() < size) {
    text += kWords[pick(random) % kWordCount];
    text += ' ';
  }
  text.resize(size);
  return text;
}

// A noisy 16-bit random walk, like sampled sound: packs only a little.
std::string BinaryLike(std::mt19937& random, size_t size) {
  std::normal_distribution<double> step(0.0, 300.0);
  std::string bytes(size, '\0');
  double level = 0;
  // Each sample is written low byte first; with an odd size the last byte stays zero.
  for (size_t i = 0; i + 1 < size; i += 2) {
    level = std::clamp(level + step(random), -32000.0, 32000.0);
    const auto sample = static_cast<uint16_t>(static_cast<int16_t>(level));
    bytes[i] = static_cast<char>(sample);
    bytes[i + 1] = static_cast<char>(sample >> 8);
  }
  return bytes;
}

// Writes the tree below "data" in the current folder and returns every file's bytes.
std::vector<std::string> WriteDataTree() {
  // A fixed seed makes the same tree, sizes and bytes on every run.
  std::mt19937 random(11);
  std::uniform_int_distribution<size_t> textSize(4 << 10, 300 << 10);
  std::uniform_int_distribution<size_t> binarySize(4 << 10, 200 << 10);
  std::vector<std::string> contents;
  // Even i are text and odd i binary, so there are 150 of each; i / 25 spreads the 300 files over
  // folder0 to folder11, and contents[i] holds file i's bytes.
  for (int i = 0; i < 2 * kFilesOfEachKind; ++i) {
    const bool text = i % 2 == 0;
    const std::string folder = "data/folder" + std::to_string(i / kFilesPerFolder);
    std::filesystem::create_directories(folder);
    contents.push_back(text ? TextLike(random, textSize(random)) : BinaryLike(random, binarySize(random)));
    std::ofstream(folder + "/file" + std::to_string(i) + (text ? ".txt" : ".bin"), std::ios::binary)
        << contents.back();
  }
  return contents;
}

uint64_t TotalSize(const std::vector<std::string>& blobs) {
  uint64_t total = 0;
  for (const std::string& blob : blobs) total += blob.size();
  return total;
}

double MedianMilliseconds(const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < kRepetitions; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  // After sorting, index size / 2 is the middle time: index 3 of the seven.
  return times[times.size() / 2];
}

void Report(const char* what, double engineMs, double referenceMs, uint64_t bytes) {
  // Megabytes are 2^20 bytes and rates are MB per second: 50 MB in 250 ms reports 200 MB/s. An
  // engine/zlib ratio above 1 means the engine took longer.
  const double megabytes = static_cast<double>(bytes) / (1 << 20);
  std::printf("%-8s engine %9.1f ms %8.1f MB/s | zlib %9.1f ms %8.1f MB/s | engine/zlib %.2f\n", what,
              engineMs, megabytes / engineMs * 1000, referenceMs, megabytes / referenceMs * 1000,
              engineMs / referenceMs);
}

std::string PackFolder() {
  // Reads the "data" folder relative to the current folder, which main has set to the temporary
  // one.
  cResourceSource source("data");
  cMemoryStream archive;
  source.WriteArchive(archive, cArchiver::kDefaultMethod);
  return std::string(reinterpret_cast<const char*>(archive.Data()), archive.Size());
}

std::vector<std::string> ZlibStreams(const std::vector<std::string>& contents) {
  std::vector<std::string> streams;
  for (const std::string& bytes : contents) {
    // compressBound gives the worst-case packed size; compress2 writes the real length back into
    // length, and resize trims the string to it.
    uLongf length = compressBound(bytes.size());
    std::string packed(length, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(bytes.data()),
              bytes.size(), Z_DEFAULT_COMPRESSION);
    packed.resize(length);
    streams.push_back(std::move(packed));
  }
  return streams;
}

// Every entry's bytes restored through its descriptor; counts the entries that fail.
int ReadEveryEntry(cResourceSource& archive, uint64_t& restoredBytes) {
  int failures = 0;
  restoredBytes = 0;
  for (const auto& resource : archive.Resources()) {
    cMemoryStream data;
    // A failed read still adds whatever bytes it produced, so restoredBytes alone would not reveal
    // a failure.
    if (!resource->Descriptor().GetData(data)) ++failures;
    restoredBytes += data.Size();
  }
  return failures;
}

void UncompressEvery(const std::vector<std::string>& streams, std::vector<uint8_t>& room) {
  for (const std::string& stream : streams) {
    // uncompress overwrites length with the bytes it produced, so it is reset to the room's full
    // size for each stream.
    uLongf length = room.size();
    uncompress(room.data(), &length, reinterpret_cast<const Bytef*>(stream.data()), stream.size());
  }
}

int RunBench() {
  const std::vector<std::string> contents = WriteDataTree();
  const uint64_t total = TotalSize(contents);
  std::string archiveBytes;
  // The data tree must exist before packing. Each run replaces archiveBytes, so the last run's
  // archive is kept.
  const double packMs = MedianMilliseconds([&] { archiveBytes = PackFolder(); });
  std::vector<std::string> streams;
  const double compressMs = MedianMilliseconds([&] { streams = ZlibStreams(contents); });
  // The archive is written to disk only after the timing, so file output is not part of the pack
  // time.
  std::ofstream("packed.dat", std::ios::binary) << archiveBytes;

  cResourceSource archive("packed.dat");
  uint64_t restored = 0;
  int failures = 0;
  // failures adds up over all seven runs, while restored holds only the last run's count; the
  // check below needs both.
  const double readMs = MedianMilliseconds([&] { failures += ReadEveryEntry(archive, restored); });
  // room is as large as the biggest file, so any stream unpacks into it.
  std::vector<uint8_t> room(std::max_element(contents.begin(), contents.end(), [](auto& a, auto& b) {
                              return a.size() < b.size();
                            })->size());
  const double uncompressMs = MedianMilliseconds([&] { UncompressEvery(streams, room); });

  std::printf(
      "%zu files, %.1f MB; archive %.1f MB, zlib streams %.1f MB; median of %d runs\n", contents.size(),
      static_cast<double>(total) / (1 << 20), static_cast<double>(archiveBytes.size()) / (1 << 20),
      static_cast<double>(TotalSize(streams) + kSizeField * streams.size()) / (1 << 20), kRepetitions);
  Report("pack", packMs, compressMs, total);
  Report("read", readMs, uncompressMs, total);
  // The archive must list one entry per file and give back exactly the written bytes with no
  // failed read; otherwise the bench returns 1.
  if (archive.Resources().size() != contents.size() || restored != total || failures != 0) {
    std::printf("FAILED: %zu entries, %d failed reads, %llu of %llu bytes restored\n",
                archive.Resources().size(), failures, static_cast<unsigned long long>(restored),
                static_cast<unsigned long long>(total));
    return 1;
  }
  return 0;
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench_archive_XXXXXX").string();
  // mkdtemp replaces the XXXXXX in pattern, in place, with the folder it made; 1 is returned when
  // it fails.
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path previous = std::filesystem::current_path();
  // Working inside the temporary folder puts "data" and "packed.dat" there; the previous folder is
  // restored before the tree is removed.
  std::filesystem::current_path(pattern);
  const int result = RunBench();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(pattern);
  return result;
}
