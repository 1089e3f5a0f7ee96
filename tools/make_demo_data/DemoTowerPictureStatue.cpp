/*
 * Builds the meshes, tracks and scene text of the minigames tower, picture and statue from one set
 * of tables, so each object's spot in a scene and the track keys that move it come from the same
 * numbers. For each game, an Add…Meshes function fills a cDemoGScene with pictures and tracks and
 * saves it. A …Scene function returns a scene_resource element whose motions name key ranges of
 * those tracks. Keys numbers the track keys 0, 1, 2 … in the order they are pushed, and Motion's
 * first and last must follow that order. AddTowerPictureStatue writes the three meshes, then joins
 * the three scenes into one resource file.
 */
#include "DemoTowerPictureStatue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DemoMiniGameScene.h"
#include "cDemoCanvas.h"
#include "cDemoGScene.h"

namespace {

// The centre of the design screen, round which the tower board, the ring and the picture places
// are laid out.
constexpr float kCentreX = 512, kCentreY = 384;
constexpr double kPi = 3.14159265358979323846;

// ---- Scene text -------------------------------------------------------------------------------
std::string Number(double value) {
  char text[32];
  // %g prints at most six significant digits, so a float such as 0.3f prints as "0.3" rather than
  // its full double expansion, and 512 prints as "512".
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Writes the nine entries of an identity 3x3 matrix, then the translation; e.g. (512, 384, 10)
// gives "1 0 0 0 1 0 0 0 1 512 384 10".
std::string Local(float x, float y, float z) {
  return "1 0 0 0 1 0 0 0 1 " + Number(x) + " " + Number(y) + " " + Number(z);
}

// first and last are key numbers of the object's track as Keys lays them out; "start" and "reset"
// use 0 to 0, the track's first key.
std::string Motion(const std::string& name, float first, float last, float length) {
  return "      <add_motion name=\"" + name + "\" first=\"" + Number(first) + "\" last=\"" + Number(last) +
         "\" length=\"" + Number(length) + "\"/>\n";
}

// The motion attribute is written only when a track is named. Without motions the element closes
// itself; with them, the motions become children and a closing tag is added.
std::string Geometry(const std::string& name, const std::string& model, float x, float y, float z,
                     const std::string& track = "", const std::string& motions = "") {
  const std::string opening = "    <geometry name=\"" + name + "\" model=\"" + model + "\"" +
                              (track.empty() ? "" : " motion=\"" + track + "\"") + " local=\"" +
                              Local(x, y, z) + "\"";
  return motions.empty() ? opening + "/>\n" : opening + ">\n" + motions + "    </geometry>\n";
}

// The border (close, skip, description) and the timeline of the shared motions.
std::string SceneStart(const std::string& name) {
  // Opens a scene_resource and adds the shared border and timeline; each caller appends its
  // objects and closes the element with "  </resource>".
  return "  <resource name=\"" + name +
         "\" type=\"scene_resource\">\n" + kMiniGameSceneHead;
}

// Key i gets time i and translations[i]. When degrees is given, it needs one angle per
// translation, and each angle becomes a quaternion about z from its half angle; e.g. -90 gives
// half -pi/4 and (0, 0, -0.7071, 0.7071). With no degrees, the track gets no rotations at all.
cGSceneTrackKeys Keys(const std::vector<D3DXVECTOR3>& translations, const std::vector<double>& degrees = {}) {
  cGSceneTrackKeys keys;
  for (size_t index = 0; index < translations.size(); ++index) {
    keys.times.push_back(float(index));
    keys.translations.push_back(translations[index]);
    if (degrees.empty()) continue;
    const double half = degrees[index] * kPi / 360;
    keys.rotations.push_back({0, 0, float(std::sin(half)), float(std::cos(half))});
  }
  return keys;
}

// ---- tower ------------------------------------------------------------------------------------
// The dummies by number: where each stands, and where each of its motions rolls a ball to (the
// dummy standing there), in the order up, down, left, right; -1 where it has no such motion.
// Dummies 0 to 7 mark the inner positions, 8 to 11 the ring's slots.
struct cTowerDummy {
  float x, y;
  // Target dummy indexes in the order of kDirections; one dummy can be the target of several
  // others.
  int to[4];
};
// E.g. dummy 0 at (372, 384) rolls up to 3, down to 2, left to slot 8 and right to 4.
constexpr cTowerDummy kTowerDummies[12] = {
    {372, 384, {3, 2, 8, 4}},    {652, 384, {3, 2, 5, 10}},   {512, 244, {6, 11, 0, 1}},
    {512, 524, {9, 7, 0, 1}},    {452, 384, {7, 6, 0, -1}},   {572, 384, {7, 6, -1, 1}},
    {512, 324, {-1, 2, 4, 5}},   {512, 444, {3, -1, 4, 5}},   {302, 384, {-1, -1, -1, 0}},
    {512, 594, {-1, 3, -1, -1}}, {722, 384, {-1, -1, 1, -1}}, {512, 174, {2, -1, -1, -1}},
};
// Motion names by direction index; TowerScene writes only those whose target is not -1.
const char* const kDirections[4] = {"up", "down", "left", "right"};
// The balls in the game's list order and the dummy each starts on.
struct cTowerBall {
  const char* name;
  const char* label;
  uint32_t colour, ink;
  // Index into kTowerDummies of the spot where the ball's geometry is placed.
  int dummy;
};
constexpr cTowerBall kTowerBalls[8] = {
    {"ball_white_1", "W1", 0xFFF0F0F0u, 0xFF202020u, 3},
    {"ball_white_2", "W2", 0xFFF0F0F0u, 0xFF202020u, 2},
    {"ball_red_1", "R1", 0xFFD03030u, 0xFFFFFFFFu, 1},
    {"ball_red_2", "R2", 0xFFD03030u, 0xFFFFFFFFu, 7},
    {"ball_green_1", "G1", 0xFF30A040u, 0xFFFFFFFFu, 4},
    {"ball_green_2", "G2", 0xFF30A040u, 0xFFFFFFFFu, 5},
    {"ball_yellow_1", "Y1", 0xFFE0C020u, 0xFF202020u, 0},
    {"ball_yellow_2", "Y2", 0xFFE0C020u, 0xFF202020u, 6},
};
// The balls' depth of -400 lies well before the dummies (0), the ring (5) and the board (10).
constexpr float kBallSide = 44, kBallDepth = -400;
// kSlotRadius lies midway across the ring's band (186 to 234). At 210 from the centre, the slot
// holes at 0, 90, 180 and 270 degrees fall on dummies 10, 9, 8 and 11; e.g. angle 0 gives (722,
// 384).
constexpr float kBoardRadius = 178, kRingInner = 186, kRingOuter = 234, kSlotRadius = 210;
constexpr float kRollLength = 0.3f, kTurnLength = 0.5f, kResetLength = 0.1f;

// The slots are the dummies beyond the board (8 to 11); the board shows the others and the links.
cFixturePicture TowerBoardPicture() {
  // A side of 360 holds the disc of radius 178 with two pixels to spare each way.
  const uint32_t side = uint32_t(2 * kBoardRadius + 4);
  cDemoCanvas board(side, side, kCentreX, kCentreY);
  board.Disc(kCentreX, kCentreY, kBoardRadius, 0xFF506070u);
  for (int dummy = 0; dummy < 8; ++dummy) {
    for (int to : kTowerDummies[dummy].to) {
      // Links to the slots (8 to 11) are left out, since those positions sit on the ring. A link
      // listed from both ends is drawn twice over the same pixels.
      if (to < 0 || to >= 8) continue;
      board.Line(kTowerDummies[dummy].x, kTowerDummies[dummy].y, kTowerDummies[to].x, kTowerDummies[to].y, 8,
                 0xFF30404Cu);
    }
  }
  // The holes are drawn after every link, so the lines end beneath them.
  for (int dummy = 0; dummy < 8; ++dummy)
    board.Disc(kTowerDummies[dummy].x, kTowerDummies[dummy].y, 25, 0xFF202830u);
  return board.Picture();
}

// A band round the board with a dark hole at each of the four slots.
cFixturePicture TowerRingPicture() {
  const uint32_t side = uint32_t(2 * kRingOuter + 4);
  cDemoCanvas ring(side, side, kCentreX, kCentreY);
  ring.Band(kCentreX, kCentreY, kRingInner, kRingOuter, 0xFF8A6A3Au);
  for (int slot = 0; slot < 4; ++slot) {
    const double angle = slot * kPi / 2;
    ring.Disc(kCentreX + float(kSlotRadius * std::cos(angle)),
              kCentreY + float(kSlotRadius * std::sin(angle)), 25, 0xFF3A2A1Au);
  }
  return ring.Picture();
}

cFixturePicture BallPicture(const cTowerBall& ball) {
  // The canvas is given the same point the disc and the label are drawn round; radius 21 leaves a
  // free pixel at the edge of the 44-pixel side.
  cDemoCanvas picture{uint32_t(kBallSide), uint32_t(kBallSide), 0, 0};
  picture.Disc(0, 0, kBallSide / 2 - 1, ball.colour);
  picture.Letters(0, 0, ball.label, 2, ball.ink, 0.5f);
  return picture.Picture();
}

// Dummy n: key 2d is its own spot and key 2d + 1 the spot its motion in direction d rolls to.
cGSceneTrackKeys TowerDummyKeys(const cTowerDummy& dummy) {
  std::vector<D3DXVECTOR3> spots;
  for (int to : dummy.to) {
    // Without a link, the target is the dummy itself, so that pair of keys stays put and every
    // dummy keeps the same eight-key layout; e.g. dummy 0's "left" (d = 2) runs keys 4 to 5, from
    // (372, 384) to slot 8 at (302, 384).
    const cTowerDummy& target = to >= 0 ? kTowerDummies[to] : dummy;
    spots.push_back({dummy.x, dummy.y, 0});
    spots.push_back({target.x, target.y, 0});
  }
  return Keys(spots);
}

// Key k turns the ring k quarters clockwise about its centre.
cGSceneTrackKeys TowerRingKeys() {
  // Five keys at the centre and depth 5 of the ring's geometry; key k holds -90k degrees, so
  // "ringN" spans keys N to N + 1.
  std::vector<D3DXVECTOR3> spots(5, D3DXVECTOR3{kCentreX, kCentreY, 5});
  return Keys(spots, {0, -90, -180, -270, -360});
}

void AddTowerMeshes(cDemoTree& tree) {
  cDemoGScene meshes(tree, "tower");
  meshes.CentredCell(tree, "board", TowerBoardPicture(), "tower_board");
  meshes.CentredCell(tree, "ring", TowerRingPicture(), "tower_ring");
  for (const cTowerBall& ball : kTowerBalls)
    meshes.CentredCell(tree, ball.name, BallPicture(ball), std::string("tower_") + ball.name);
  // Each of the twelve dummies gets a track, slots included, because TowerScene gives each one an
  // object bound to it.
  for (int dummy = 0; dummy < 12; ++dummy)
    meshes.Track("dummy_" + std::to_string(dummy), TowerDummyKeys(kTowerDummies[dummy]));
  meshes.Track("ring", TowerRingKeys());
  meshes.Save();
}

std::string TowerScene() {
  std::string xml = SceneStart("tower");
  xml += Geometry("board", "tower.board", kCentreX, kCentreY, 10);
  std::string turns;
  for (int step = 0; step < 4; ++step)
    turns += Motion("ring" + std::to_string(step), float(step), float(step + 1), kTurnLength);
  turns += Motion("start", 0, 0, kResetLength) + Motion("reset", 0, 0, kResetLength);
  xml += Geometry("ring", "tower.ring", kCentreX, kCentreY, 5, "tower.ring", turns);
  for (int number = 0; number < 12; ++number) {
    const cTowerDummy& dummy = kTowerDummies[number];
    const std::string name = "dummy_" + std::to_string(number);
    // Start and reset hold key 0, the dummy's own spot.
    std::string motions = Motion("start", 0, 0, kResetLength) + Motion("reset", 0, 0, kResetLength);
    for (int direction = 0; direction < 4; ++direction) {
      // Only linked directions get a motion, spanning keys 2d to 2d + 1 as TowerDummyKeys laid
      // them out.
      if (dummy.to[direction] >= 0)
        motions +=
            Motion(kDirections[direction], float(2 * direction), float(2 * direction + 1), kRollLength);
    }
    // Dummies are written as objects placed at their own spot, the spot their track's key 0 holds.
    xml += "    <object name=\"" + name + "\" motion=\"tower." + name + "\" local=\"" +
           Local(dummy.x, dummy.y, 0) + "\">\n" + motions + "    </object>\n";
  }
  for (const cTowerBall& ball : kTowerBalls) {
    const cTowerDummy& home = kTowerDummies[ball.dummy];
    // Balls get no motion here; each only starts on its home dummy's spot.
    xml += Geometry(ball.name, std::string("tower.") + ball.name, home.x, home.y, kBallDepth);
  }
  return xml + "  </resource>\n";
}

// ---- picture ----------------------------------------------------------------------------------
constexpr int kPictureRings = 3, kPicturePlaces = 4;
constexpr float kPictureRadius[kPictureRings] = {70, 140, 210};
constexpr float kPieceSide = 64, kFlyLength = 0.5f, kPlaceStartLength = 0.1f;
// Where the scene lays piece n of ring k: on place kScramble[k - 1][n - 1]. Piece 4 of ring 2
// lies on its own place already.
constexpr int kScramble[kPictureRings][kPicturePlaces] = {{3, 1, 4, 2}, {2, 3, 1, 4}, {4, 3, 2, 1}};

// Evenly round the ring, anticlockwise, ring k from (k - 1) x 30 degrees, so that the rings'
// pieces do not line up.
D3DXVECTOR3 PicturePlace(int ring, int place) {
  // E.g. ring 2, place 1: angle pi/6 and radius 140 give x 512 + 121 = 633 and y 384 + 70 = 454.
  const double angle = 2 * kPi * (place - 1) / kPicturePlaces + (ring - 1) * kPi / 6;
  const double radius = kPictureRadius[ring - 1];
  // Rounding to whole pixels makes the scene's spots and the track keys, both computed here, print
  // as the same integers.
  return {kCentreX + float(std::lround(radius * std::cos(angle))),
          kCentreY + float(std::lround(radius * std::sin(angle))), 0};
}

std::string PieceName(int ring, int piece) {
  return "ring_" + std::to_string(ring) + "_" + std::to_string(piece);
}
std::string PlaceName(int ring, int place) {
  return "dummy_" + std::to_string(ring) + "_" + std::to_string(place);
}

// Per place a track whose key 2(M - 1) is its own spot and key 2(M - 1) + 1 the spot of place M.
void AddPictureMeshes(cDemoTree& tree) {
  cDemoGScene picture(tree, "picture");
  picture.Label("background", 520, 520, "", " ");
  picture.Label("place", kPieceSide, kPieceSide);
  for (int ring = 1; ring <= kPictureRings; ++ring) {
    for (int place = 1; place <= kPicturePlaces; ++place) {
      // The loop's place number serves as the piece number, so piece n is captioned with its own
      // ring and place, e.g. "2 4".
      picture.Caption(PieceName(ring, place), kPieceSide, kPieceSide, std::to_string(ring) + " " + std::to_string(place));
      std::vector<D3DXVECTOR3> spots;
      // Each target adds a pair of keys, the place's own spot and then the target's spot, giving
      // eight keys; the pair for the place's own number stays still.
      for (int target = 1; target <= kPicturePlaces; ++target) {
        spots.push_back(PicturePlace(ring, place));
        spots.push_back(PicturePlace(ring, target));
      }
      picture.Track(PlaceName(ring, place), Keys(spots));
    }
  }
  picture.Save();
}

std::string PictureScene() {
  std::string xml = SceneStart("picture");
  xml += Geometry("background", "picture.background", kCentreX, kCentreY, 10);
  for (int ring = 1; ring <= kPictureRings; ++ring) {
    for (int place = 1; place <= kPicturePlaces; ++place) {
      std::string motions = Motion("start", 0, 0, kPlaceStartLength);
      for (int target = 1; target <= kPicturePlaces; ++target) {
        // fly_to_M spans keys 2(M - 1) to 2M - 1; e.g. fly_to_3 spans keys 4 to 5.
        motions += Motion("fly_to_" + std::to_string(target), float(2 * (target - 1)),
                          float(2 * (target - 1) + 1), kFlyLength);
      }
      const D3DXVECTOR3 spot = PicturePlace(ring, place);
      xml += Geometry(PlaceName(ring, place), "picture.place", spot.x, spot.y, 0,
                      "picture." + PlaceName(ring, place), motions);
    }
    for (int piece = 1; piece <= kPicturePlaces; ++piece) {
      // Each piece lies on the place chosen by kScramble, at depth -5 against the places' 0; e.g.
      // ring 1's piece 1 lies on place 3.
      const D3DXVECTOR3 spot = PicturePlace(ring, kScramble[ring - 1][piece - 1]);
      xml += Geometry(PieceName(ring, piece), "picture." + PieceName(ring, piece), spot.x, spot.y, -5);
    }
  }
  return xml + "  </resource>\n";
}

// ---- statue -----------------------------------------------------------------------------------
// The parts, placed on the body; key 0 is the rest pose, keys 1 and 2 the poses "hit1" and "hit2"
// (turned by the angles about the part's centre).
struct cStatuePart {
  const char* name;
  float x, y, width, height;
  // Angles in degrees for keys 1 and 2.
  double hit1, hit2;
  // When false, the scene writes no _hit2 motion, although the track still has key 2.
  bool hasHit2;
};
constexpr float kBodyX = 512, kBodyY = 300, kPoseLength = 0.3f;
// x and y are offsets inside the body's element, because StatueScene writes the parts as children
// of body.
constexpr cStatuePart kStatueParts[] = {
    {"1_pero", -80, 250, 28, 60, 20, 40, true},   {"2_pero", -40, 270, 28, 60, 20, 40, true},
    {"3_pero", 0, 280, 28, 60, 20, 40, true},     {"4_pero", 40, 270, 28, 60, -20, -40, true},
    {"5_pero", 80, 250, 28, 60, -20, -40, true},  {"head", 0, 160, 80, 80, 10, 20, true},
    {"l_arm", -110, 40, 60, 140, -25, -50, true}, {"r_arm", 110, 40, 60, 140, 25, 50, true},
    {"shield", 0, -40, 70, 70, 15, 15, false},
};
// The doors behind the statue part sideways.
struct cStatueDoor {
  const char* name;
  float x, openX;
};
// Each door slides 110 pixels outward: door_l from 452 to 342 and door_r from 572 to 682.
constexpr cStatueDoor kStatueDoors[] = {{"door_l", 452, 342}, {"door_r", 572, 682}};
constexpr float kDoorY = 330, kDoorLength = 0.5f;

void AddStatueMeshes(cDemoTree& tree) {
  cDemoGScene statue(tree, "statue");
  statue.Label("body", 140, 240);
  statue.Label("treasure", 200, 200);
  for (const cStatuePart& part : kStatueParts) {
    statue.Label(part.name, part.width, part.height);
    const D3DXVECTOR3 spot{part.x, part.y, -5};
    // Every key repeats the part's own spot, since a track holds the whole pose; only the turn
    // changes from key to key.
    statue.Track(part.name, Keys({spot, spot, spot}, {0, part.hit1, part.hit2}));
  }
  for (const cStatueDoor& door : kStatueDoors) {
    statue.Label(door.name, 120, 380);
    // Key 0 is the closed spot and key 1 the open one, both at the scene's depth of 20, so opening
    // changes only x.
    statue.Track(door.name, Keys({{door.x, kDoorY, 20}, {door.openX, kDoorY, 20}}));
  }
  statue.Save();
}

std::string StatueScene() {
  std::string xml = SceneStart("statue");
  // The treasure sits at the doors' height, at depth 30 behind the doors at 20.
  xml += Geometry("treasure", "statue.treasure", kBodyX, kDoorY, 30);
  for (const cStatueDoor& door : kStatueDoors) {
    xml += Geometry(door.name, std::string("statue.") + door.name, door.x, kDoorY, 20,
                    std::string("statue.") + door.name,
                    Motion("start", 0, 0, kPoseLength) + Motion("open_doors", 0, 1, kDoorLength));
  }
  // body is opened by hand rather than through Geometry, because its children are parts and not
  // motions; it is closed before the resource.
  xml += "    <geometry name=\"body\" model=\"statue.body\" local=\"" + Local(kBodyX, kBodyY, 0) + "\">\n";
  for (const cStatuePart& part : kStatueParts) {
    const std::string name = part.name;
    // hit1 spans keys 0 to 1 and hit2 keys 1 to 2, so hit2 starts from the pose that hit1 ends in.
    std::string motions = Motion("start", 0, 0, kPoseLength) + Motion(name + "_hit1", 0, 1, kPoseLength);
    if (part.hasHit2) motions += Motion(name + "_hit2", 1, 2, kPoseLength);
    xml += Geometry(name, "statue." + name, part.x, part.y, -5, "statue." + name, motions);
  }
  return xml + "    </geometry>\n  </resource>\n";
}

}  // namespace

// The three meshes are saved first; the scenes then go into one resources element in a single
// file.
void AddTowerPictureStatue(cDemoTree& tree) {
  AddTowerMeshes(tree);
  AddPictureMeshes(tree);
  AddStatueMeshes(tree);
  const std::string scenes =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!-- Written by the demo generator: the scenes of tower, picture and statue. -->\n"
      "<resources>\n" +
      TowerScene() + PictureScene() + StatueScene() + "</resources>\n";
  tree.Add("data/scenes/tower_picture_statue.resource", scenes);
}
