/*
 * Checks loaded scene data in an order the later checks rely on: string offsets, then each node's
 * ranges and indices, then the tree built from the children ranges. Each check returns the first
 * broken rule's text with its record number.
 */
#include "source/impl/SceneFileChecks.h"

#include <algorithm>
#include <cstdio>

namespace {

// Texts longer than 95 characters are cut short by snprintf.
std::string Failure(const char* rule, size_t index) {
  char text[96];
  std::snprintf(text, sizeof text, "%s (record %zu)", rule, index);
  return text;
}

bool RangeInside(SceneFileRange range, size_t size) {
  // An empty range passes when first equals end, even at the array's end: {3, 3} fits an array of
  // 3.
  return range.first >= 0 && range.first <= range.end && static_cast<size_t>(range.end) <= size;
}

bool IndexInside(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

std::string CheckStringOffsets(const cSceneFileData& scene) {
  if (scene.stringOffsets.empty()) return {};
  // Every string ends in a zero byte, so characters that end in one terminate every offset.
  if (scene.characters.empty() || scene.characters.back() != '\0') return "characters not terminated";
  for (size_t i = 0; i < scene.stringOffsets.size(); ++i) {
    if (scene.stringOffsets[i] >= scene.characters.size()) return Failure("string offset outside the characters", i);
  }
  return {};
}

std::string CheckNodeIndices(const cSceneFileData& scene, size_t i) {
  const SceneFileNode& node = scene.nodes[i];
  if (!RangeInside(node.children, scene.nodes.size())) return Failure("children outside the nodes", i);
  // Only a non-empty range must start after its own node, so the tree walk only ever moves
  // forward.
  if (node.children.first < node.children.end && static_cast<size_t>(node.children.first) <= i) {
    return Failure("children before their parent", i);
  }
  if (!RangeInside(node.animationPairs, scene.animationPairs.size())) return Failure("animation pairs outside", i);
  if (!RangeInside(node.attributePairs, scene.attributePairs.size())) return Failure("attribute pairs outside", i);
  if (!RangeInside(node.motions, scene.motions.size())) return Failure("motions outside", i);
  if (!IndexInside(node.matrix, scene.matrices.size())) return Failure("matrix outside", i);
  if (!IndexInside(node.color, scene.colors.size())) return Failure("colour outside", i);
  return {};
}

// Children come after their parent, so one pass in node order knows each parent's depth before
// its children's; a node that two ranges claim is caught when its second parent is reached.
std::string CheckTree(const cSceneFileData& scene) {
  std::vector<int> depth(scene.nodes.size(), -1);
  if (!depth.empty()) depth[0] = 0;
  for (size_t i = 0; i < scene.nodes.size(); ++i) {
    // A node that no range reached stays at -1 and counts as depth 0, so its children are at depth
    // 1.
    const int childDepth = std::max(depth[i], 0) + 1;
    const SceneFileRange children = scene.nodes[i].children;
    for (int32_t child = children.first; child < children.end; ++child) {
      // Indexing is in bounds because CheckNodeIndices ran first. Example: node 0 with children
      // {1, 3} sets nodes 1 and 2 to depth 1; if nodes 1 and 2 both claim {3, 4}, node 3 is
      // refused when node 2 is reached.
      if (depth[child] >= 0) return Failure("node with two parents", child);
      if (childDepth > kSceneMaxDepth) return Failure("nodes nested too deep", child);
      depth[child] = childDepth;
    }
  }
  return {};
}

}  // namespace

std::string CheckSceneFile(const cSceneFileData& scene, bool checkStringOffsets) {
  if (checkStringOffsets) {
    if (std::string failure = CheckStringOffsets(scene); !failure.empty()) return failure;
  }
  for (size_t i = 0; i < scene.nodes.size(); ++i) {
    if (std::string failure = CheckNodeIndices(scene, i); !failure.empty()) return failure;
  }
  return CheckTree(scene);
}
