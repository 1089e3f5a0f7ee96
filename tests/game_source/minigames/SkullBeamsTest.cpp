/*
 * Unit tests of the beam geometry. BeamDirection turns a name into a 1000-unit vector.
 * IncomingAngle gives that vector's angle counterclockwise from up. TraceBeam follows a ray
 * through placed reflectors until it meets a stop, runs its length, or reaches a segment cap.
 * BuildBeamVertices turns the traced point pairs into quads. ReadSkullConfig fills deflection
 * records per reflector name from XML. Trace points come in pairs, one start and one end per
 * segment, and Ends reads the ends at odd indices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/SkullBeams.h"
#include "source/core/cXmlDocument.h"
#include "support/MathExpect.h"

namespace {

// Large enough that none of the traced paths here reach it.
constexpr size_t kCap = 10;
constexpr int32_t kBlue = 0, kRed = 1;

// A square in the z = 0 plane, 2 * half wide, centred on (x, y).
cAABB FlatSquare(float x, float y, float half) {
  cAABB box;
  box.SetFromPoints({x - half, y - half, 0}, {x + half, y + half, 0});
  return box;
}

// Stop boxes are 40 units wide. Colour -1 is used below for a stop that is no target.
cBeamStop Stop(float x, float y, int32_t colour) { return {FlatSquare(x, y, 20), {x, y, 0}, colour}; }

// Placed reflectors float in front of the board, as the minigame puts them.
cBeamReflector Reflector(float x, float y, const std::vector<cSkullDeflection>& records, bool placed = true) {
  // The box lies at z = 0 while the centre is at z = -500. The records are held by address, so the
  // vector must outlive every trace that uses the reflector.
  return {FlatSquare(x, y, 18), {x, y, -500}, placed, &records};
}

cRay Rightwards(float x, float y) { return {{x, y, 0}, BeamDirection("right")}; }

// Like "/": a beam going right leaves upwards, one going down leaves to the left.
const std::vector<cSkullDeflection> kSlash = {{260, 280, 270, 90}, {170, 190, 180, -90}};
// A beam going up leaves to the left.
const std::vector<cSkullDeflection> kUpToLeft = {{0, 10, 0, 90}, {350, 360, 360, 90}};

std::vector<D3DXVECTOR3> Ends(const cBeamTrace& trace) {
  std::vector<D3DXVECTOR3> ends;
  for (size_t index = 1; index < trace.points.size(); index += 2) ends.push_back(trace.points[index]);
  return ends;
}

}  // namespace

TEST(SkullBeamsTest, DirectionsAndIncomingAnglesRunCounterclockwiseFromUp) {
  const struct {
    const char* ray;
    D3DXVECTOR3 direction;
    float angle;
  } rays[] = {{"up", {0, 1000, 0}, 0},     {"down", {0, -1000, 0}, 180}, {"left", {-1000, 0, 0}, 90},
              {"right", {1000, 0, 0}, 270}, {"Up", {1000, 0, 0}, 270},   {"", {1000, 0, 0}, 270}};
  for (const auto& c : rays) {
    SCOPED_TRACE(c.ray);
    ExpectVectorNear(BeamDirection(c.ray), c.direction);
    EXPECT_NEAR(IncomingAngle(c.direction), c.angle, 1e-3f);
  }
  // Right and up at once lie between up (360) and right (270), at 315.
  EXPECT_NEAR(IncomingAngle({1, 1, 0}), 315, 1e-3f);
  EXPECT_NEAR(IncomingAngle({-1, -1, 0}), 135, 1e-3f);
  // A beam just right of up reads 360, not 0.
  EXPECT_NEAR(IncomingAngle({1e-6f, 1, 0}), 360, 1e-3f) << "up, a hair to the right";
}

TEST(SkullBeamsTest, ABeamEndsOnWhatItMeetsFirstAndCountsOnlyItsOwnTarget) {
  const struct {
    const char* what;
    std::vector<cBeamStop> stops;
    float endX;
    bool own;
  } cases[] = {
      {"nothing: 1000 units", {}, 1100, false},
      {"its own target", {Stop(500, 200, kBlue)}, 500, true},
      {"another colour's target", {Stop(500, 200, kRed)}, 500, false},
      {"a stop that is no target", {Stop(500, 200, -1)}, 500, false},
      {"behind the laser", {Stop(50, 200, kBlue)}, 1100, false},
      {"off the line", {Stop(500, 260, kBlue)}, 1100, false},
      {"beyond 1000 units", {Stop(1500, 200, kBlue)}, 1500, true},
      // Its own target is weighed first but a later stop is nearer: the beam ends there, uncounted.
      {"its own target behind another", {Stop(700, 200, kBlue), Stop(400, 200, kRed)}, 400, false},
      {"its own target in front of another", {Stop(700, 200, kRed), Stop(400, 200, kBlue)}, 400, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const cBeamTrace trace = TraceBeam(Rightwards(100, 200), kBlue, {}, c.stops, kCap);
    ASSERT_EQ(trace.points.size(), 2u);
    ExpectVectorNear(trace.points[0], {100, 200, 0});
    ExpectVectorNear(trace.points[1], {c.endX, 200, 0}, 1e-3f);
    EXPECT_EQ(trace.onOwnTarget, c.own);
    EXPECT_FALSE(trace.capped);
  }
}

TEST(SkullBeamsTest, OnlyPlacedReflectorsAheadTurnTheBeamByTheirFirstMatchingRecord) {
  const std::vector<cSkullDeflection> upsideDown = {{280, 260, 270, 90}};
  const std::vector<cSkullDeflection> none;
  // The first record (0..10) misses 270. The second (250..290) matches and sends the beam out at
  // 180 + 200 = 380, which is 20 degrees, so the third is never consulted. The end is at x = 400 -
  // 1000 sin 20 ≈ 58 and y = 200 + 1000 cos 20 ≈ 1139.69.
  const std::vector<cSkullDeflection> twoRanges = {{0, 10, 0, 0}, {250, 290, 180, 200}, {260, 280, 270, 0}};
  const struct {
    const char* what;
    std::vector<cBeamReflector> reflectors;
    std::vector<D3DXVECTOR3> ends;
  } cases[] = {
      {"a placed one turns the beam up", {Reflector(400, 200, kSlash)}, {{400, 200, 0}, {400, 1200, 0}}},
      {"at home it is passed by", {Reflector(400, 200, kSlash, false)}, {{1100, 200, 0}}},
      {"behind the laser it is passed by", {Reflector(60, 200, kSlash)}, {{1100, 200, 0}}},
      {"the nearer of two", {Reflector(600, 200, none), Reflector(400, 200, kSlash)}, {{400, 200, 0}, {400, 1200, 0}}},
      {"no record for the angle: the beam ends there", {Reflector(400, 200, none)}, {{400, 200, 0}}},
      {"a record whose max is below its min never matches", {Reflector(400, 200, upsideDown)}, {{400, 200, 0}}},
      // Out at dest + angle = 20 degrees from up, towards -x.
      {"the first matching record", {Reflector(400, 200, twoRanges)}, {{400, 200, 0}, {58.0f, 1139.69f, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const cBeamTrace trace = TraceBeam(Rightwards(100, 200), kBlue, c.reflectors, {}, kCap);
    const std::vector<D3DXVECTOR3> ends = Ends(trace);
    ASSERT_EQ(ends.size(), c.ends.size());
    for (size_t end = 0; end < ends.size(); ++end) ExpectVectorNear(ends[end], c.ends[end], 0.05f);
  }
}

// A segment ends where the beam's line passes nearest to the reflector's centre and the next one
// starts there; the reflector just left is not met again.
TEST(SkullBeamsTest, ATurnedBeamRunsOnFromWhereItMetTheReflector) {
  // The first reflector's centre is 5 units off the beam, yet the turn happens at y 200, where the
  // line passes nearest. The upward beam then meets the second reflector at (400, 500) and turns
  // left onto the red stop.
  const std::vector<cBeamReflector> reflectors = {Reflector(400, 205, kSlash), Reflector(400, 500, kUpToLeft)};
  const cBeamTrace trace = TraceBeam(Rightwards(100, 200), kRed, reflectors, {Stop(150, 500, kRed)}, kCap);
  const std::vector<D3DXVECTOR3> expected = {{100, 200, 0}, {400, 200, 0}, {400, 200, 0},
                                             {400, 500, 0}, {400, 500, 0}, {150, 500, 0}};
  ASSERT_EQ(trace.points.size(), expected.size());
  for (size_t point = 0; point < expected.size(); ++point) ExpectVectorNear(trace.points[point], expected[point], 1e-3f);
  EXPECT_TRUE(trace.onOwnTarget);
}

// Data that sends a beam back and forth between two reflectors is cut off after the cap.
TEST(SkullBeamsTest, ABeamBouncingBetweenTwoReflectorsStopsAtTheCap) {
  // Each range 0..360 matches any angle. With angle 0, the beam leaves at dest: 270 right, 90
  // left, 0 up.
  const std::vector<cSkullDeflection> right = {{0, 360, 270, 0}}, left = {{0, 360, 90, 0}}, up = {{0, 360, 0, 0}};
  const std::vector<cBeamReflector> bouncing = {Reflector(300, 200, right), Reflector(600, 200, left)};
  const std::vector<cBeamReflector> passing = {Reflector(300, 200, right), Reflector(600, 200, up)};
  for (size_t cap : {size_t(1), size_t(6)}) {
    SCOPED_TRACE(cap);
    cBeamTrace trace = TraceBeam(Rightwards(100, 200), kBlue, bouncing, {}, cap);
    EXPECT_TRUE(trace.capped);
    ASSERT_EQ(trace.points.size(), 2 * cap);
    // With cap 6 the segments run 100→300, 300→600, 600→300, 300→600, 600→300, 300→600, so the
    // sixth ends at 600. Cap 1 ends at 300.
    const float lastX = cap % 2 != 0 ? 300 : 600;  // back and forth from the first reflector
    ExpectVectorNear(trace.points.back(), {lastX, 200, 0}, 1e-3f);
    trace = TraceBeam(Rightwards(100, 200), kBlue, passing, {}, cap);
    EXPECT_EQ(trace.capped, cap < 3) << "on, across and up: three segments";
  }
}

TEST(SkullBeamsTest, StripsAreSixVerticesPerSegmentSixUnitsWide) {
  // Five points make two segments; the fifth has no partner. The first segment runs right at y
  // 220, the second up at x 600, each offset ±3 for a 6-unit width.
  const std::vector<D3DXVECTOR3> points = {{240, 220, 0}, {784, 220, 0}, {600, 220, 0}, {600, 540, 0}, {1, 1, 0}};
  const std::vector<cBeamVertex> vertices = BuildBeamVertices(points);
  ASSERT_EQ(vertices.size(), 12u) << "a point without a partner makes nothing";
  const cBeamVertex expected[] = {
      {240, 223, 0, 0, 0}, {784, 223, 0, 1, 0}, {784, 217, 0, 1, 1},  // right: the strip's left side is above
      {784, 217, 0, 1, 1}, {240, 217, 0, 0, 1}, {240, 223, 0, 0, 0},
      {597, 220, 0, 0, 0}, {597, 540, 0, 1, 0}, {603, 540, 0, 1, 1},  // up: it is to the left
      {603, 540, 0, 1, 1}, {603, 220, 0, 0, 1}, {597, 220, 0, 0, 0}};
  for (size_t index = 0; index < vertices.size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_NEAR(vertices[index].x, expected[index].x, 1e-3f);
    EXPECT_NEAR(vertices[index].y, expected[index].y, 1e-3f);
    EXPECT_EQ(vertices[index].z, 0);
    EXPECT_EQ(vertices[index].u, expected[index].u);
    EXPECT_EQ(vertices[index].v, expected[index].v);
  }
  // A segment of zero length must still give finite positions.
  for (const cBeamVertex& vertex : BuildBeamVertices({{5, 5, 0}, {5, 5, 0}})) {
    EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y)) << "a segment of no length";
  }
}

TEST(SkullBeamsTest, TheConfigGivesEachNamedReflectorItsRecordsInDocumentOrder) {
  cXmlDocument document;
  ASSERT_TRUE(document.Parse(R"(<skull>
      <tube_2><r min="1" max="2" dest="3" angle="4"/><any angle="-90"/></tube_2>
      <tube_9><r min="5"/></tube_9>
      <tube_1><r min="nan" max="1"/><r min="10" max="inf"/><r min="0.5" max="x"/></tube_1>
      <tube_2><r dest="7"/></tube_2>
    </skull>)"));
  cSkullDeflections deflections;
  // Lists come back in the order of the requested names, not of the document.
  ReadSkullConfig(document.Root(), {"tube_1", "tube_2", "tube_3"}, deflections);
  ASSERT_EQ(deflections.size(), 3u);
  ASSERT_EQ(deflections[0].size(), 1u) << "records with numbers that are not finite are left out";
  EXPECT_EQ(deflections[0][0].min, 0.5f);
  EXPECT_EQ(deflections[0][0].max, 0) << "not a number reads 0";
  ASSERT_EQ(deflections[1].size(), 3u) << "whatever the records' names, across both elements";
  EXPECT_EQ(deflections[1][0].min, 1);
  EXPECT_EQ(deflections[1][0].max, 2);
  EXPECT_EQ(deflections[1][0].dest, 3);
  EXPECT_EQ(deflections[1][0].angle, 4);
  EXPECT_EQ(deflections[1][1].angle, -90);
  EXPECT_EQ(deflections[1][1].min, 0) << "a missing attribute reads 0";
  EXPECT_EQ(deflections[1][2].dest, 7);
  EXPECT_TRUE(deflections[2].empty());

  // deflections is not cleared between reads, so tube_2's three records are added again, giving
  // six.
  ReadSkullConfig(document.Root(), {"tube_1", "tube_2", "tube_3"}, deflections);
  EXPECT_EQ(deflections[1].size(), 6u) << "a second read appends";
}
