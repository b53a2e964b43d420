/*
 * Lets the game state's fields be read and written by name. visitFields pairs each field with its
 * name, and the three public functions reuse it. forEachStateElement flattens arrays into indexed
 * elements for a visitor, gameStateJson writes the record as one JSON object, and
 * setGameStateField parses text into the field whose name matches. A field added to GameState
 * without a visit line here is invisible to all three.
 */
#include "state/state_fields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace subpatrol {
namespace {

// Calls visit(name, field) for every field of the state, in the order of the record.
template <class State, class Visitor>
void visitFields(State& s, Visitor&& visit) {
  // The comma operator evaluates left to right, so visits happen in the written order. A visitor
  // receives floats, strings and arrays (some nested), and must handle each kind.
  visit("soundOn", s.soundOn), visit("timeOfDay", s.timeOfDay);
  visit("awayFromControlRoom", s.awayFromControlRoom), visit("difficulty", s.difficulty);
  visit("lastKey", s.lastKey);
  visit("subX", s.subX), visit("subY", s.subY), visit("heading", s.heading);
  visit("speed", s.speed), visit("orderedSpeed", s.orderedSpeed);
  visit("rudder", s.rudder), visit("turnRate", s.turnRate);
  visit("depth", s.depth), visit("diveRate", s.diveRate), visit("propulsion", s.propulsion);
  visit("fuel", s.fuel), visit("battery", s.battery), visit("oxygen", s.oxygen);
  visit("torpedoesLeft", s.torpedoesLeft), visit("tubesReady", s.tubesReady);
  visit("squareOffsetX", s.squareOffsetX), visit("squareOffsetY", s.squareOffsetY);
  visit("periscopeRaised", s.periscopeRaised), visit("horizonRow", s.horizonRow);
  visit("scopeBearing", s.scopeBearing), visit("scopeSide", s.scopeSide);
  visit("sectorUpper1", s.sectorUpper1), visit("sectorLower1", s.sectorLower1);
  visit("sectorUpper2", s.sectorUpper2), visit("sectorLower2", s.sectorLower2);
  visit("lastViewSignature", s.lastViewSignature);
  visit("damageTally", s.damageTally), visit("compartmentDamaged", s.compartmentDamaged);
  visit("clockSecond", s.clockSecond), visit("lastAlarmSecond", s.lastAlarmSecond);
  visit("depthNeedleX", s.depthNeedleX), visit("depthNeedleY", s.depthNeedleY);
  visit("speedNeedleX", s.speedNeedleX), visit("speedNeedleY", s.speedNeedleY);
  visit("headingNeedleX", s.headingNeedleX), visit("headingNeedleY", s.headingNeedleY);
  visit("fuelLampLit", s.fuelLampLit), visit("batteryLampLit", s.batteryLampLit);
  visit("headingRedrawCount", s.headingRedrawCount);
  visit("entityX", s.entityX), visit("entityY", s.entityY), visit("entityType", s.entityType);
  visit("entitySpeed", s.entitySpeed), visit("entityHeading", s.entityHeading);
  visit("entityWaypoint", s.entityWaypoint);
  visit("entityTargetX", s.entityTargetX), visit("entityTargetY", s.entityTargetY);
  visit("entityRange", s.entityRange), visit("entityBearing", s.entityBearing);
  visit("entityRelBearing", s.entityRelBearing), visit("entityAspect", s.entityAspect);
  visit("entitySize", s.entitySize), visit("entityScreenX", s.entityScreenX);
  visit("visibleCount", s.visibleCount), visit("visibleList", s.visibleList);
  visit("viewSum", s.viewSum);
  visit("torpedoX", s.torpedoX), visit("torpedoY", s.torpedoY), visit("torpedoSpeed", s.torpedoSpeed);
  visit("torpedoHeading", s.torpedoHeading), visit("torpedoRun", s.torpedoRun);
  visit("torpedoSpent", s.torpedoSpent), visit("lastTube", s.lastTube);
  visit("explosionX", s.explosionX), visit("explosionHeight", s.explosionHeight);
  visit("explosionStep", s.explosionStep), visit("explosionWidth", s.explosionWidth);
  visit("explosionEdge", s.explosionEdge), visit("debrisCount", s.debrisCount);
  visit("debrisTopX", s.debrisTopX), visit("debrisTopY", s.debrisTopY);
  visit("debrisLeftFootX", s.debrisLeftFootX), visit("debrisRightFootX", s.debrisRightFootX);
  visit("fragmentX", s.fragmentX), visit("fragmentY", s.fragmentY);
  visit("alertTimer", s.alertTimer), visit("lastPingSecond", s.lastPingSecond);
  visit("radarSweepAngle", s.radarSweepAngle);
  visit("currentSquare", s.currentSquare);
  visit("landmarkRadiusX", s.landmarkRadiusX), visit("landmarkRadiusY", s.landmarkRadiusY);
  visit("landmarkOutline", s.landmarkOutline), visit("landmarkScale", s.landmarkScale);
  visit("silhouettes", s.silhouettes), visit("landOutlines", s.landOutlines);
  visit("mapSquares", s.mapSquares), visit("courseTable", s.courseTable);
  visit("rendezvousSquare", s.rendezvousSquare), visit("requiredTimeOfDay", s.requiredTimeOfDay);
  visit("lastTargetShip", s.lastTargetShip);
  visit("convoyMissionDone", s.convoyMissionDone), visit("convoyTally", s.convoyTally);
}

void appendJson(std::string& out, float value) {
  // JSON has no infinities or NaN, so these become null. Nine significant digits are enough for
  // any float to read back to the same value.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  out += text;
}

void appendJson(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// Nested arrays recurse, so courseTable becomes lists within lists. Element 0 is written too, so
// each list starts with the element the game leaves unused.
template <class T, std::size_t N>
void appendJson(std::string& out, const std::array<T, N>& values) {
  out += '[';
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) out += ',';
    appendJson(out, values[i]);
  }
  out += ']';
}

// A number beyond the range of a real becomes an infinity of its sign.
float asReal(double number) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Converting a finite double outside float's range is undefined in C++, so "1e39" is mapped to
  // +infinity by hand. Infinities and NaN parsed by strtod pass straight through the cast.
  if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
    return number > 0 ? kInfinity : -kInfinity;
  }
  return static_cast<float>(number);
}

std::string setScalar(float& field, const std::string& value) {
  char* end = nullptr;
  // strtod accepts leading spaces, "inf", "nan" and hex forms. Requiring end to reach the
  // terminator rejects "12x" and "12 ". The empty check is needed because on "" end stops at a
  // terminator and would pass.
  const double number = std::strtod(value.c_str(), &end);
  if (value.empty() || *end != '\0') return "'" + value + "' is not a number";
  field = asReal(number);
  return "";
}

std::string setScalar(std::string& field, const std::string& value) {
  field = value;
  return "";
}

// Chosen when setField has used the one index on an array whose elements are arrays themselves,
// such as mapSquares or silhouettes.
template <class T>
std::string setScalar(T&, const std::string&) {
  return "needs an index of each dimension; only one is supported";
}

template <class Field>
std::string setField(Field& field, std::optional<int> index, const std::string& value) {
  if constexpr (std::is_same_v<Field, float> || std::is_same_v<Field, std::string>) {
    if (index) return "has no index";
    return setScalar(field, value);
  } else {
    if (!index) return "needs an index";
    // The bound is the array's full size, so index 0 is accepted: for the entity arrays 0-8 are
    // allowed and 9 is refused.
    if (*index < 0 || *index >= static_cast<int>(field.size())) return "index out of range";
    return setScalar(field[static_cast<std::size_t>(*index)], value);
  }
}

// index carries on across nested arrays, so silhouettes[type][aspect] is reported as the flat
// index type*16+aspect, e.g. [2][3] as 35.
void visitElement(const char* name, int& index, float value, const StateElementVisitor& v) {
  v.number(name, index++, value);
}

void visitElement(const char* name, int& index, const std::string& value, const StateElementVisitor& v) {
  v.text(name, index++, value);
}

template <class T, std::size_t N>
void visitElement(const char* name, int& index, const std::array<T, N>& values,
                  const StateElementVisitor& v) {
  for (const T& value : values) visitElement(name, index, value, v);
}

}  // namespace

void forEachStateElement(const GameState& state, const StateElementVisitor& visitor) {
  visitFields(state, [&visitor](const char* name, const auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, float>) {
      // An index of -1 tells the visitor the field is a single value, not an array element.
      visitor.number(name, -1, field);
    } else if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
      visitor.text(name, -1, field);
    } else {
      int index = 0;
      visitElement(name, index, field, visitor);
    }
  });
}

std::string gameStateJson(const GameState& state) {
  std::string out = "{";
  visitFields(state, [&out](const char* name, const auto& field) {
    // out holds only "{" until the first field is written, so every field but the first is
    // preceded by a separator.
    if (out.size() > 1) out += ",\n";
    appendJson(out, std::string(name));
    out += ": ";
    appendJson(out, field);
  });
  return out + "}\n";
}

std::string setGameStateField(GameState& state, const std::string& name, std::optional<int> index,
                              const std::string& value) {
  // The message stays as set here when no name matches. A match replaces it with setField's
  // result, which is empty on success.
  std::string problem = "no field " + name;
  visitFields(state, [&](const char* fieldName, auto& field) {
    if (name == fieldName) problem = setField(field, index, value);
  });
  // Errors carry the field name: entityX with index 9 gives "entityX: index out of range".
  return problem.empty() ? "" : name + ": " + problem;
}

}  // namespace subpatrol
