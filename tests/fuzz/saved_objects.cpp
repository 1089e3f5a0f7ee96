// Fuzz harness: a location's saved object records, read from the input and applied to a small
// object tree as a location applies them to its objects. What the tree then saves must read back
// the same.

#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "source/impl/cGameObject.h"
#include "sources/SavedObjectState.h"

namespace {

// A room of the names the seeds use: a door with a knob, a chest with a lid and a lock.
void FurnishRoom(cGameObject& room) {
  auto* door = new cGameObject("door", &room);
  new cGameObject("knob", door);
  auto* chest = new cGameObject("chest", &room);
  new cGameObject("lid", chest);
  new cGameObject("lock", chest);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto input = StreamOfInput(data, size);
  ObjectRecord record;
  if (!record.Read(*input)) return 0;
  cGameObject room("", nullptr);
  FurnishRoom(room);
  MatchesSavedObjects(record, room.GetChildren());
  for (cGameObject* object : room.GetChildren()) ApplySavedObjectState(record, *object);

  ObjectRecord saved;
  SaveObjectState(saved, room);
  cMemoryStream written;
  if (!saved.Write(written)) std::abort();
  written.Seek(0, cStream::kBegin);
  ObjectRecord again;
  if (!again.Read(written) || !(again == saved)) std::abort();
  return 0;
}
