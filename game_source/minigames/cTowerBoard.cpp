/*
 * Holds the tower board's start table and the moves made on it. Reset copies the table,
 * FreeDirection picks where a ball may roll, Roll swaps ball and colour between two positions, and
 * TurnRing moves the gate's slot on by one. The ring step and the open flags follow one rule:
 * after Reset and after each turn, the slot at kRingSlots[step] is the only one of the four ring
 * slots that is open. InnerLayout reads the colours of the eight inner positions so they can be
 * compared with a target.
 */
#include "minigames/cTowerBoard.h"

#include <utility>

namespace {

constexpr int32_t kNo = cTowerBoard::kNone;

struct cStart {
  int32_t dummy;
  int32_t ball;
  std::array<int32_t, cTowerBoard::kDirections> links;  // up, down, left, right
  bool open;
};

// Position by position; the balls by their list index (white 1 = 0 ... yellow 2 = 7). A link is
// named by the motion the source position's dummy plays, so the table is not symmetric.
constexpr cStart kStart[cTowerBoard::kPositions] = {
    {9, kNo, {kNo, 1, kNo, kNo}, true},    // P0, ring slot 0
    {3, 0, {0, 4, 2, 3}, true},            // P1
    {0, 6, {1, 7, 5, 6}, true},            // P2
    {1, 2, {1, 7, 10, 11}, true},          // P3
    {7, 3, {1, kNo, 6, 10}, true},         // P4
    {8, kNo, {kNo, kNo, kNo, 2}, false},   // P5, ring slot 3
    {4, 4, {4, 9, 2, kNo}, true},          // P6
    {2, 1, {9, 8, 2, 3}, true},            // P7
    {11, kNo, {7, kNo, kNo, kNo}, false},  // P8, ring slot 2
    {6, 7, {kNo, 7, 6, 10}, true},         // P9
    {5, 5, {4, 9, kNo, 3}, true},          // P10
    {10, kNo, {kNo, kNo, 3, kNo}, false},  // P11, ring slot 1
};

}  // namespace

void cTowerBoard::Reset(std::bitset<kBalls> present) {
  for (int32_t index = 0; index < kPositions; ++index) {
    const cStart& start = kStart[index];
    cPosition& position = mPositions[size_t(index)];
    // Example: with ball 0 missing, P1 gets ball kNone and colour kEmpty, so it becomes a second
    // empty open position besides P0.
    const bool hasBall = start.ball != kNo && present.test(size_t(start.ball));
    position.dummy = start.dummy;
    position.ball = hasBall ? start.ball : kNo;
    position.colour = hasBall ? ColourOfBall(start.ball) : kEmpty;
    position.links = start.links;
    position.open = start.open;
  }
  // Step 0 agrees with the table, where P0 is the only open ring slot.
  mRingStep = 0;
}

const char* cTowerBoard::DirectionName(int32_t direction) {
  static const char* const kNames[kDirections] = {"up", "down", "left", "right"};
  return direction >= 0 && direction < kDirections ? kNames[direction] : "";
}

int32_t cTowerBoard::PositionOfBall(int32_t ball) const {
  for (int32_t index = 0; index < kPositions; ++index) {
    // The kNo check keeps a query for kNone from matching an empty position.
    if (ball != kNo && mPositions[size_t(index)].ball == ball) return index;
  }
  return kNo;
}

int32_t cTowerBoard::FreeDirection(int32_t position) const {
  for (int32_t direction = 0; direction < kDirections; ++direction) {
    const int32_t next = mPositions[size_t(position)].links[size_t(direction)];
    if (next == kNo) continue;
    const cPosition& neighbour = mPositions[size_t(next)];
    // Example: at the start P1 links up to P0, which is empty and open, so up is returned.
    if (neighbour.colour == kEmpty && neighbour.open) return direction;
  }
  return kNo;
}

void cTowerBoard::Roll(int32_t from, int32_t to) {
  cPosition& a = mPositions[size_t(from)];
  cPosition& b = mPositions[size_t(to)];
  // A swap, so it only moves a ball when to is empty; Roll itself does not check this.
  std::swap(a.ball, b.ball);
  std::swap(a.colour, b.colour);
}

cTowerBoard::cTurn cTowerBoard::TurnRing() {
  // Example: at step 0 the turn goes from P0 to P11 and the step becomes 1, so the gate's slot is
  // then P11, which now holds P0's ball, colour and open flag.
  const cTurn turn{kRingSlots[size_t(mRingStep)], kRingSlots[size_t((mRingStep + 1) % 4)]};
  mRingStep = (mRingStep + 1) % 4;
  Roll(turn.from, turn.to);
  std::swap(mPositions[size_t(turn.from)].open, mPositions[size_t(turn.to)].open);
  return turn;
}

cTowerBoard::cLayout cTowerBoard::InnerLayout() const {
  cLayout layout{};
  for (size_t index = 0; index < kInner.size(); ++index)
    layout[index] = mPositions[size_t(kInner[index])].colour;
  return layout;
}
