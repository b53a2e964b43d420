/*
 * Checks the game state's field table from both sides. gameStateJson dumps every field by name:
 * arrays become bracketed lists indexed from zero, strings are quoted and escaped, and NaN is
 * written as null. setGameStateField parses a text value into a named field, returning an empty
 * string on success and otherwise a message that begins with the field's name.
 */
#include "state/state_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace subpatrol {
namespace {

TEST(StateFields, JsonNamesEveryFieldAndIndexesArraysFromZero) {
  GameState state;
  state.heading = 1.507f;
  state.entityX[3] = 4200;
  // The key text holds quote characters of its own, so the dump has to escape them with
  // backslashes inside its own quotes.
  state.lastKey = "\"5\"";
  state.compartmentDamaged[6] = 1;
  // JSON has no number for NaN, so the dump writes null for this field.
  state.speed = std::numeric_limits<float>::quiet_NaN();
  const std::string json = gameStateJson(state);
  // 1.507 has no exact float value, so the dump prints nine significant digits and shows the
  // float's own value, 1.50699997.
  EXPECT_NE(json.find("\"heading\": 1.50699997"), std::string::npos);
  // Index 3 is the fourth of the nine entries, because the dump counts array entries from zero.
  EXPECT_NE(json.find("\"entityX\": [0,0,0,4200,0,0,0,0,0]"), std::string::npos);
  EXPECT_NE(json.find("\"compartmentDamaged\": [0,0,0,0,0,0,1,0,0]"), std::string::npos);
  EXPECT_NE(json.find("\"lastKey\": \"\\\"5\\\"\""), std::string::npos);
  EXPECT_NE(json.find("\"speed\": null"), std::string::npos);
  EXPECT_NE(json.find("\"courseTable\": [[["), std::string::npos);
  // viewSum is never set here, and it still appears with all its entries at zero.
  EXPECT_NE(json.find("\"viewSum\": [0,0,0,0,0,0,0,0,0]"), std::string::npos);
}

TEST(StateFields, SetTakesValuesAsGiven) {
  GameState state;
  EXPECT_EQ(setGameStateField(state, "depth", std::nullopt, "450"), "");
  EXPECT_EQ(state.depth, 450);
  EXPECT_EQ(setGameStateField(state, "compartmentDamaged", 5, "1"), "");
  EXPECT_EQ(state.compartmentDamaged[5], 1);
  EXPECT_EQ(setGameStateField(state, "lastKey", std::nullopt, "Q"), "");
  EXPECT_EQ(state.lastKey, "Q");
  EXPECT_EQ(setGameStateField(state, "entityX", 0, "-7.5"), "");
  EXPECT_EQ(state.entityX[0], -7.5f);
  // Beyond the range of a real: an infinity of the number's sign.
  EXPECT_EQ(setGameStateField(state, "heading", std::nullopt, "1e300"), "");
  EXPECT_EQ(state.heading, std::numeric_limits<float>::infinity());
  EXPECT_EQ(setGameStateField(state, "heading", std::nullopt, "-1e39"), "");
  EXPECT_EQ(state.heading, -std::numeric_limits<float>::infinity());
}

// An index of 9 lies past the nine entries 0 to 8. courseTable has more than one dimension, so a
// single index cannot reach one of its values.
TEST(StateFields, SetRefusesWhatItCannotDo) {
  GameState state;
  const struct {
    const char* field;
    std::optional<int> index;
    const char* value;
    const char* problem;
  } cases[] = {
      {"nothing", std::nullopt, "1", "nothing: no field nothing"},
      {"depth", 2, "1", "depth: has no index"},
      {"entityX", std::nullopt, "1", "entityX: needs an index"},
      {"entityX", 9, "1", "entityX: index out of range"},
      {"depth", std::nullopt, "deep", "depth: 'deep' is not a number"},
      {"courseTable", 2, "1", "courseTable: needs an index of each dimension; only one is supported"},
  };
  for (const auto& c : cases) EXPECT_EQ(setGameStateField(state, c.field, c.index, c.value), c.problem);
}

}  // namespace
}  // namespace subpatrol
