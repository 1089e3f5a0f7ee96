/*
 * Builds the triangles puzzle's edge graph from a fixed node table and the scene's tiles and
 * lights, deals each tile a random start turn on opening, and turns the clicked tile a third at a
 * time. A click starts the turn's motion and moves the tile's state on at once. Update ends the
 * turn once the subtree's motions have stopped, and only then are the lights checked again. Each
 * check walks every node and shows or hides each light by comparing the colour at its edge with
 * the colour shown back across that edge; the puzzle is solved when every edge matches.
 */
#include "minigames/cMiniGameTriangles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "source/core/Random.h"
#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameCamera.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameTriangles";
// Lights whose centres lie closer than this in y stand on one level.
constexpr float kSameLevel = 10;

// A tile (light null) or a border light (tile -1), and the three nodes across its edges.
struct cNodeEntry {
  int32_t tile;
  const char* light;
  std::array<size_t, 3> neighbours;
};

// Rows from the apex down; in an upright tile the edges run left, right, bottom, in an upside-down
// one top, right, left. Every link is mutual.
constexpr cNodeEntry kNodeTable[cMiniGameTriangles::kNodes] = {
    {0, nullptr, {1, 2, 3}},         {-1, "light_green_0", {0, 0, 0}},    {-1, "light_white_1", {0, 0, 0}},
    {2, nullptr, {0, 5, 4}},         {1, nullptr, {6, 3, 8}},             {3, nullptr, {3, 7, 9}},
    {-1, "light_red_0", {4, 4, 4}},  {-1, "light_yellow_4", {5, 5, 5}},   {5, nullptr, {4, 10, 11}},
    {7, nullptr, {5, 12, 10}},       {6, nullptr, {8, 9, 16}},            {4, nullptr, {13, 8, 15}},
    {8, nullptr, {9, 14, 17}},       {-1, "light_yellow_0", {11, 11, 11}}, {-1, "light_red_4", {12, 12, 12}},
    {10, nullptr, {11, 19, 18}},     {12, nullptr, {10, 20, 19}},         {14, nullptr, {12, 21, 20}},
    {9, nullptr, {22, 15, 24}},      {11, nullptr, {15, 16, 25}},         {13, nullptr, {16, 17, 26}},
    {15, nullptr, {17, 23, 27}},     {-1, "light_white_0", {18, 18, 18}}, {-1, "light_green_15", {21, 21, 21}},
    {-1, "light_yellow_13", {18, 18, 18}}, {-1, "light_green_16", {19, 19, 19}}, {-1, "light_white_13", {20, 20, 20}},
    {-1, "light_red_13", {21, 21, 21}}};

// The motion that turns a tile on from the given state: "rotation0" takes state 0 to 1, and so on.
std::string TurnMotion(int32_t fromState) { return "rotation" + std::to_string(fromState); }

D3DXVECTOR3 CentreOf(cGameObject* object) {
  // Bounds are updated before the box is read, so the centre follows the transforms just
  // refreshed.
  object->UpdateWorldBounds();
  return GetBoxCenter(object->GetWorldBox());
}

// Highest first; two on one level left before right, else of the two lower ones the right first.
void PutInEdgeOrder(std::array<cGameObject*, 3>& lights) {
  std::array<std::pair<D3DXVECTOR3, cGameObject*>, 3> placed;
  for (size_t index = 0; index < lights.size(); ++index) placed[index] = {CentreOf(lights[index]), lights[index]};
  // A stable sort, so lights at equal height keep their child order before the level checks run.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first.y > b.first.y; });
  // If the top two stand on one level, the tile is upright: its left and right edge lights stand
  // above the bottom one. Otherwise the single highest light is an upside-down tile's top edge,
  // and the right of the two lower lights comes next. Example: centres at y 50, 20, 20 with x 0,
  // -10, 10 differ by 30 at the top, so the else branch puts x 10 before x -10, giving top, right,
  // left.
  if (std::fabs(placed[0].first.y - placed[1].first.y) < kSameLevel) {
    if (placed[1].first.x < placed[0].first.x) std::swap(placed[0], placed[1]);
  } else if (placed[2].first.x > placed[1].first.x) {
    std::swap(placed[1], placed[2]);
  }
  for (size_t index = 0; index < lights.size(); ++index) lights[index] = placed[index].second;
}

}  // namespace

cMiniGameTriangles::cMiniGameTriangles(cGameObject* parent) : cMiniGameForm("triangles", parent) {
  CollectNumberedChildren(mTiles, "triangle_", 0);
  // Extra tiles are dropped so mTiles never exceeds kTiles; a shortfall is only logged, and the
  // table's missing tiles then leave their nodes invalid.
  if (mTiles.size() > size_t(kTiles)) mTiles.resize(size_t(kTiles));
  if (mTiles.size() < size_t(kTiles)) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "triangles has %i tiles of %i", int(mTiles.size()), kTiles);
  }
  // Home matrices are taken before any motion plays, and Open restores them before each deal.
  for (cGameObject* tile : mTiles) mHomes.push_back(tile->GetLocalMatrix());
  mStates.assign(mTiles.size(), 0);
  BuildNodes();
  // Tiles and lights lie in one plane: the draw layers and the depth order decide.
  if (cGameCamera* camera = GetMiniGameCamera()) {
    camera->GetCamera().SetDepthValue(false);
    camera->GetCamera().SetApplyDepth(true);
  }
  BindSound("rotate", "stone_take");
}

int32_t cMiniGameTriangles::ColourOf(const std::string& name) {
  if (name.find("red") != std::string::npos) return kRed;
  if (name.find("green") != std::string::npos) return kGreen;
  if (name.find("white") != std::string::npos) return kWhite;
  return kYellow;
}

// The draw modulo 10, made odd by rounding up, modulo 3 gives the thirds the tile turns: 1 for
// two draws in five, 0 for two, 2 for one; the tile then stands that many thirds plus one on.
int32_t cMiniGameTriangles::StartState(int draw) {
  const int a = draw % 10;
  // Example: draw 14 gives a = 4, raised to 5, and 5 % 3 = 2 turns, so state 0; draw 7 gives 7 % 3
  // = 1 turn, so state 2.
  const int turns = (a % 2 != 0 ? a : a + 1) % 3;
  return (turns + 1) % 3;
}

void cMiniGameTriangles::BuildNodes() {
  // Transforms are refreshed first because TakeTileLights orders each tile's lights by their
  // world-box centres.
  RefreshTransforms(this);
  for (size_t node = 0; node < kNodes; ++node) {
    const cNodeEntry& entry = kNodeTable[node];
    if (entry.light == nullptr) {
      SetTileNode(node, entry.tile, entry.neighbours);
    } else {
      // Only the first neighbour is passed; the table repeats it in all three slots.
      SetBorderNode(node, entry.light, entry.neighbours[0]);
    }
  }
}

void cMiniGameTriangles::SetTileNode(size_t index, int32_t tile, const std::array<size_t, 3>& neighbours) {
  cNode& node = mNodes[index];
  node.tileIndex = tile;
  node.neighbours = neighbours;
  // A table tile beyond those found leaves the node invalid with a null tile, so every edge
  // towards it fails.
  if (size_t(tile) >= mTiles.size()) return;
  node.tile = mTiles[size_t(tile)];
  node.valid = TakeTileLights(node);
}

// The tile's first three children named with "light", in edge order.
bool cMiniGameTriangles::TakeTileLights(cNode& node) {
  size_t found = 0;
  for (cGameObject* child : node.tile->GetChildren()) {
    if (child->GetName().find("light") == std::string::npos) continue;
    // Every child named with "light" is counted, but only the first three are stored; any beyond
    // three are ignored.
    if (found < node.lights.size()) node.lights[found] = child;
    ++found;
  }
  // With fewer than three, some slots stay null, so the node is marked invalid and CheckNode never
  // touches its lights.
  if (found < node.lights.size()) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "triangles: the tile %s has %i lights of 3; it is left out",
          node.tile->GetName().c_str(), int(found));
    return false;
  }
  PutInEdgeOrder(node.lights);
  for (size_t edge = 0; edge < node.lights.size(); ++edge) node.colours[edge] = ColourOf(node.lights[edge]->GetName());
  return true;
}

void cMiniGameTriangles::SetBorderNode(size_t index, const char* light, size_t tileNode) {
  cNode& node = mNodes[index];
  node.neighbours.fill(tileNode);
  cGameObject* object = FindChild(light);
  if (object == nullptr) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "triangles has no border light %s", light);
    return;
  }
  // Filling all three slots means a border light reads the same whichever slot is asked for.
  node.lights.fill(object);
  node.colours.fill(ColourOf(light));
  node.valid = true;
}

std::vector<cGameObject*> cMiniGameTriangles::GetTileLights(size_t tile) const {
  for (const cNode& node : mNodes) {
    // A linear search over the nodes; a tile whose node is invalid, or that the table never names,
    // gives an empty list.
    if (node.tileIndex == int32_t(tile) && node.valid) return std::vector<cGameObject*>(node.lights.begin(), node.lights.end());
  }
  return {};
}

void cMiniGameTriangles::Open() {
  cMiniGameForm::Open();
  for (size_t tile = 0; tile < mTiles.size(); ++tile) {
    mStates[tile] = 0;
    mTiles[tile]->SetLocalMatrix(mHomes[tile]);
  }
  ObjectAnimation().CaptureBase(true);
  // A turn cut off by closing is forgotten, so HandleInput is not blocked after reopening.
  mTurning = nullptr;
  mTurnPending = false;
  DealStart();
  // Checked once so the lights show the dealt layout at once; a deal that already matches
  // everywhere solves the puzzle straight away.
  CheckSolved();
}

// Each tile turned to its start state at once.
void cMiniGameTriangles::DealStart() {
  for (size_t tile = 0; tile < mTiles.size(); ++tile) {
    const int32_t state = StartState(Random());
    // The motion played is the turn that ends in state: state 0 uses rotation2, state 1 rotation0,
    // and state 2 rotation1.
    const std::string motion = TurnMotion((state + 2) % 3);
    cObjectAnimation& animation = mTiles[tile]->ObjectAnimation();
    animation.PlayMotion(motion);
    // Seeking to the full length and then stopping shows the end pose without an animated turn.
    animation.SeekMotion(motion, animation.GetMaxCurrentLength());
    animation.StopAll();
    mStates[tile] = state;
  }
}

bool cMiniGameTriangles::HandleInput() {
  // Clicks are ignored while a tile turns, so a second turn cannot start before the first has
  // ended.
  if (IsSolved() || mTurning != nullptr || !IsLeftButtonPressed()) return false;
  TurnTileUnderPointer();
  return false;
}

void cMiniGameTriangles::TurnTileUnderPointer() {
  for (size_t tile = 0; tile < mTiles.size(); ++tile) {
    cGameObject* hit = mTiles[tile];
    // Only the first tile in list order that the pick ray hits is turned.
    if (!hit->Collision().HitTest(hit->GetLocalPickRay())) continue;
    mTurning = hit;
    hit->MoveInSiblings(false);
    hit->ObjectAnimation().PlayMotion(TurnMotion(mStates[tile]));
    // The lights get the higher sort so they stay drawn above their turning tile; EndTurn sets the
    // tile and its direct children back to 0.
    hit->SetSortRecursive(kTurningLightSort);
    hit->SetSort(kTurningSort);
    PlaySound("rotate");
    // The state moves on as the turn starts, so it already names the pose the motion ends in; the
    // lights are checked only in EndTurn.
    mStates[tile] = (mStates[tile] + 1) % 3;
    mTurnPending = true;
    return;
  }
}

void cMiniGameTriangles::Update(float dt) {
  cMiniGameForm::Update(dt);
  // The turn ends only when the whole subtree's motions have stopped, not just the tile's.
  if (mTurnPending && !IsSubtreePlaying()) EndTurn();
}

void cMiniGameTriangles::EndTurn() {
  if (mTurning != nullptr) {
    mTurning->SetSort(0);
    for (cGameObject* child : mTurning->GetChildren()) child->SetSort(0);
  }
  mTurning = nullptr;
  CheckSolved();
  mTurnPending = false;
}

// Every node sets its lights, so all of them are checked before the verdict.
void cMiniGameTriangles::CheckSolved() {
  bool matched = true;
  for (const cNode& node : mNodes) matched = CheckNode(node) && matched;
  if (matched) Solve(PlaySound("victory"));
}

int32_t cMiniGameTriangles::ShownTowards(const cNode& node, size_t other) const {
  if (node.tile == nullptr) return node.colours[0];
  // Finds which of node's edges faces other; if other is not among its neighbours, edge 2 is used.
  const size_t edge = node.neighbours[0] == other ? 0 : node.neighbours[1] == other ? 1 : 2;
  // A turn moves each colour one edge on, so at state s, edge e shows the colour that stood at
  // edge e - s at home. Example: state 1, edge 0 gives colours[2].
  return node.colours[(edge + 3 - size_t(StateOf(node))) % 3];
}

bool cMiniGameTriangles::CheckNode(const cNode& node) {
  if (!node.valid) return false;
  // The index is recovered from the node's address, so node must be an element of mNodes.
  const size_t self = size_t(&node - mNodes.data());
  if (node.tile == nullptr) {
    const cNode& tile = mNodes[node.neighbours[0]];
    // A border light shines when its tile, read across the edge facing this node, shows the same
    // colour.
    const bool match = tile.valid && ShownTowards(tile, self) == node.colours[0];
    node.lights[0]->SetVisible(match);
    return match;
  }
  bool matched = true;
  const size_t state = size_t(StateOf(node));
  for (size_t edge = 0; edge < 3; ++edge) {
    // The light standing at this edge after the tile's turns. Example: state 2, edge 1 uses
    // lights[2].
    const size_t light = (edge + 3 - state) % 3;
    const cNode& across = mNodes[node.neighbours[edge]];
    const bool match = across.valid && ShownTowards(across, self) == node.colours[light];
    node.lights[light]->SetVisible(match);
    // The loop never stops early, so every light of the tile is updated even after a mismatch.
    matched = matched && match;
  }
  return matched;
}
