// Fuzz harness: the skull minigame's document "skull_config" parsed and read into the
// reflectors' deflection records, which then turn four beams over a fixed board of placed
// reflectors and stops; there is never more than one record per byte of the document, and no
// beam is longer than its cap.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "minigames/SkullBeams.h"
#include "source/core/cXmlDocument.h"

namespace {

constexpr size_t kCap = 10;

cAABB FlatSquare(float x, float y, float half) {
  cAABB box;
  box.SetFromPoints({x - half, y - half, 0}, {x + half, y + half, 0});
  return box;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cXmlDocument document;
  document.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> names = {"tube_1", "tube_2", "tube_3", "tube_4"};
  cSkullDeflections deflections;
  ReadSkullConfig(document.Root(), names, deflections);
  size_t records = 0;
  for (const auto& list : deflections) records += list.size();
  if (deflections.size() != names.size() || records > size) std::abort();

  const float places[][2] = {{300, 200}, {600, 200}, {600, 500}, {300, 500}};
  std::vector<cBeamReflector> reflectors;
  for (size_t reflector = 0; reflector < names.size(); ++reflector) {
    const float x = places[reflector][0], y = places[reflector][1];
    reflectors.push_back({FlatSquare(x, y, 18), {x, y, -500}, true, &deflections[reflector]});
  }
  const std::vector<cBeamStop> stops = {{FlatSquare(800, 350, 20), {800, 350, 0}, 0},
                                        {FlatSquare(450, 650, 20), {450, 650, 0}, 1}};
  for (const char* direction : {"up", "down", "left", "right"}) {
    const cBeamTrace trace = TraceBeam({{100, 200, 0}, BeamDirection(direction)}, 0, reflectors, stops, kCap);
    if (trace.points.size() > 2 * kCap || trace.points.size() % 2 != 0) std::abort();
    if (BuildBeamVertices(trace.points).size() != trace.points.size() * 3) std::abort();
  }
  return 0;
}
