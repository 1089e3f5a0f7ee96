// Fuzz harness: a binary scene read with every check, each node's strings, ranges, matrix and
// colour visited from the root down, and the scene written and read back.

#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "source/impl/SceneFileIo.h"

namespace {

size_t Visit(const cSceneFileNode& node) {
  size_t touched = node.Name().size() + node.Kind().size() + node.Model().size() + node.Track().size();
  touched += node.Matrix()._44 > 0 ? 1 : 0;
  touched += node.Color().a > 0 ? 1 : 0;
  for (const SceneFileAnimationPair& pair : node.AnimationPairs()) touched += node.Scene().String(pair.name).size();
  for (const SceneFileAttributePair& pair : node.AttributePairs()) touched += node.Scene().String(pair.value).size();
  for (const SceneFileMotion& motion : node.Motions()) touched += node.Scene().String(motion.name).size();
  for (int32_t i = 0; i < node.ChildCount(); ++i) touched += Visit(node.Child(i));
  return touched;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<cMemoryStream> input = StreamOfInput(data, size);
  std::string failure;
  std::unique_ptr<cSceneFileData> scene = ReadSceneData(*input, true, failure);
  if (scene == nullptr) return 0;
  if (cSceneFileNode root = scene->Root()) Visit(root);
  cMemoryStream written;
  WriteSceneData(*scene, written);
  written.Seek(0, cStream::kBegin);
  ReadSceneData(written, true, failure);
  return 0;
}
