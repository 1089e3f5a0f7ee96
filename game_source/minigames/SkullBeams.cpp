/*
 * Reads the skull minigame's deflection records and traces beams. TraceBeam calls Step until it
 * returns false or the cap is hit. Each Step pushes one segment and ends it at the nearest placed
 * reflector or stop, then either stops the beam or turns the ray at the reflector. The reflector
 * just left is carried between steps, and the next step ignores it.
 */
#include "minigames/SkullBeams.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "source/core/MathUtils.h"
#include "source/core/cXmlNode.h"

namespace {

// Rays carry their length in the direction: a segment that meets nothing ends at origin +
// direction, 1000 units on.
constexpr float kBeamLength = 1000;
// Farther than anything a beam can meet.
constexpr float kNoCandidate = 100000;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// A number a float holds; false for one that is not finite or too large.
bool ReadNumber(const cXmlNode& element, const char* name, float& value) {
  const double number = std::atof(GetXmlAttribute(element, name, "0").c_str());
  // Infinity, NaN and values beyond float range are refused before narrowing; atof reads
  // unparsable text as 0.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return false;
  value = static_cast<float>(number);
  return true;
}

void ReadRecords(const cXmlNode& element, std::vector<cSkullDeflection>& records) {
  for (const cXmlNode* child = element.FirstChild(); child != nullptr; child = child->Next()) {
    cSkullDeflection record;
    if (ReadNumber(*child, "min", record.min) && ReadNumber(*child, "max", record.max) &&
        ReadNumber(*child, "dest", record.dest) && ReadNumber(*child, "angle", record.angle)) {
      records.push_back(record);
    }
  }
}

D3DXVECTOR3 Unit(D3DXVECTOR3 v) {
  Vec3Normalize(v);
  return v;
}

D3DXVECTOR3 FlatCentre(const cAABB& box) {
  D3DXVECTOR3 centre = GetBoxCenter(box);
  centre.z = 0;
  return centre;
}

// Counterclockwise about z.
D3DXVECTOR3 Turned(const D3DXVECTOR3& v, float degrees) {
  const double s = degrees * kRadiansPerDegree;
  const double c = std::cos(s), n = std::sin(s);
  return {float(v.x * c - v.y * n), float(v.x * n + v.y * c), v.z};
}

const cSkullDeflection* Matching(const std::vector<cSkullDeflection>* records, float incoming) {
  if (records == nullptr) return nullptr;
  for (const cSkullDeflection& record : *records) {
    // The first record in order whose inclusive range holds the angle wins; a reflector with no
    // records never deflects.
    if (record.min <= record.max && record.min <= incoming && incoming <= record.max) return &record;
  }
  return nullptr;
}

// What a segment of a beam meets first: a placed reflector, a stop, or nothing.
struct cCandidate {
  const cBeamReflector* reflector = nullptr;
  const cBeamStop* stop = nullptr;
  float distance = kNoCandidate;
};

// Placed reflectors whose box the segment meets and that lie ahead, but for the one the beam
// leaves; measured to their boxes' centres.
void FindReflector(const cRay& ray, const std::vector<cBeamReflector>& reflectors, const cBeamReflector* last,
                   cCandidate& candidate) {
  const D3DXVECTOR3 along = Unit(ray.direction);
  for (const cBeamReflector& reflector : reflectors) {
    // Skipping last stops the next segment, which starts on the foot in front of that reflector,
    // from meeting it again at once.
    if (&reflector == last || !reflector.placed || !reflector.box.HitsSegment(ray)) continue;
    const float distance = Vec3Length(Vec3Subtract(GetBoxCenter(reflector.box), ray.origin));
    // Ahead is judged from the reflector's translation, not its box centre: within 90 degrees of
    // the ray.
    const bool ahead = Vec3Dot(along, Unit(Vec3Subtract(reflector.position, ray.origin))) >= 0;
    if (distance < candidate.distance && ahead) candidate = {&reflector, nullptr, distance};
  }
}

// Stops anywhere ahead along the ray's line.
void FindStop(const cRay& ray, const std::vector<cBeamStop>& stops, cCandidate& candidate) {
  for (const cBeamStop& stop : stops) {
    float t = 0;
    if (!stop.box.RayHit(ray, t) || t < 0) continue;
    const float distance = Vec3Length(Vec3Subtract(FlatCentre(stop.box), ray.origin));
    // The distance FindReflector left is the one to beat, so a stop wins only when strictly
    // nearer; a tie keeps the reflector.
    if (distance < candidate.distance) candidate = {nullptr, &stop, distance};
  }
}

// The point of the beam's line nearest to the position.
D3DXVECTOR3 Foot(const cRay& ray, const D3DXVECTOR3& position) {
  const D3DXVECTOR3 along = Unit(ray.direction);
  // E.g. origin (0, 0), direction up, position (5, 40): the foot is (0, 40).
  return Vec3Add(ray.origin, Vec3Scale(along, Vec3Dot(Vec3Subtract(position, ray.origin), along)));
}

// Turns the ray at the reflector; false when none of its records takes the incoming angle.
bool Deflect(const cBeamReflector& reflector, const D3DXVECTOR3& from, cRay& ray) {
  const float incoming = IncomingAngle(ray.direction);
  const cSkullDeflection* record = Matching(reflector.deflections, incoming);
  if (record == nullptr) return false;
  // This turn brings the outgoing angle to dest + angle: incoming 180 (down), dest 180, angle 90
  // give turn 90, and down turned 90 counterclockwise points to +x, angle 270.
  const float turn = record->angle - (incoming - record->dest);
  ray.origin = from;
  ray.direction = Vec3Scale(Turned(Unit(ray.direction), turn), kBeamLength);
  return true;
}

// Adds one straight segment; true when a reflector sends the beam on, along the new ray.
bool Step(cRay& ray, int32_t colour, const std::vector<cBeamReflector>& reflectors,
          const std::vector<cBeamStop>& stops, const cBeamReflector*& last, cBeamTrace& trace) {
  // The start goes in first and each branch below adds the end, keeping points in start/end pairs.
  trace.points.push_back(ray.origin);
  cCandidate candidate;
  FindReflector(ray, reflectors, last, candidate);
  FindStop(ray, stops, candidate);
  if (candidate.reflector == nullptr && candidate.stop == nullptr) {
    trace.points.push_back(Vec3Add(ray.origin, ray.direction));
    return false;
  }
  if (candidate.stop != nullptr) {
    trace.points.push_back(Foot(ray, candidate.stop->position));
    // Only the stop the beam ends on counts, once every stop has been weighed.
    trace.onOwnTarget = candidate.stop->colour == colour;
    return false;
  }
  const D3DXVECTOR3 end = Foot(ray, candidate.reflector->position);
  trace.points.push_back(end);
  // Set before Deflect, so the next step ignores this reflector.
  last = candidate.reflector;
  // When no record takes the angle, the beam ends at the foot just pushed.
  return Deflect(*candidate.reflector, end, ray);
}

}  // namespace

void ReadSkullConfig(const cXmlNode& root, const std::vector<std::string>& reflectorNames,
                     cSkullDeflections& deflections) {
  // resize keeps records already present, and reading appends to them.
  deflections.resize(reflectorNames.size());
  for (const cXmlNode* element = root.FirstChild(); element != nullptr; element = element->Next()) {
    for (size_t reflector = 0; reflector < reflectorNames.size(); ++reflector) {
      if (element->Name() == reflectorNames[reflector]) ReadRecords(*element, deflections[reflector]);
    }
  }
}

D3DXVECTOR3 BeamDirection(const std::string& ray) {
  if (ray == "up") return {0, kBeamLength, 0};
  if (ray == "down") return {0, -kBeamLength, 0};
  if (ray == "left") return {-kBeamLength, 0, 0};
  return {kBeamLength, 0, 0};
}

float IncomingAngle(const D3DXVECTOR3& direction) {
  const D3DXVECTOR3 along = Unit(direction);
  const float fromUp = float(std::acos(Clamp(along.y, -1, 1)) / kRadiansPerDegree);
  // acos alone gives 0..180 for either side, so +x directions are mirrored: (1, 0, 0) gives 270,
  // (-1, 0, 0) gives 90, straight up 0.
  return direction.x > 0 ? 360 - fromUp : fromUp;
}

cBeamTrace TraceBeam(const cRay& start, int32_t colour, const std::vector<cBeamReflector>& reflectors,
                     const std::vector<cBeamStop>& stops, size_t maxSegments) {
  cBeamTrace trace;
  const cBeamReflector* last = nullptr;
  cRay ray = start;
  // segments counts the segment Step just added, so one is always traced; a beam still going after
  // maxSegments is marked capped, one ending on that segment is not.
  for (size_t segments = 1; Step(ray, colour, reflectors, stops, last, trace); ++segments) {
    if (segments >= maxSegments) {
      trace.capped = true;
      break;
    }
  }
  return trace;
}

std::vector<cBeamVertex> BuildBeamVertices(const std::vector<D3DXVECTOR3>& points) {
  std::vector<cBeamVertex> vertices;
  // Six vertices per pair; an odd last point has no partner and is left out.
  vertices.reserve(points.size() / 2 * 6);
  for (size_t index = 0; index + 1 < points.size(); index += 2) {
    const D3DXVECTOR3& a = points[index];
    const D3DXVECTOR3& b = points[index + 1];
    const D3DXVECTOR3 along = Unit(Vec3Subtract(b, a));
    const D3DXVECTOR3 g{-along.y * kBeamHalfWidth, along.x * kBeamHalfWidth, 0};
    // u runs from 0 at A to 1 at B, v from 0 on the +g side to 1 on the -g side.
    const cBeamVertex aLeft{a.x + g.x, a.y + g.y, 0, 0, 0}, bLeft{b.x + g.x, b.y + g.y, 0, 1, 0};
    const cBeamVertex bRight{b.x - g.x, b.y - g.y, 0, 1, 1}, aRight{a.x - g.x, a.y - g.y, 0, 0, 1};
    vertices.insert(vertices.end(), {aLeft, bLeft, bRight, bRight, aRight, aLeft});
  }
  return vertices;
}
