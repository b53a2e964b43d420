// The radio room: orders on the teleprinter, their Morse, the key that cuts them short,
// the damaged radio, and the mission their course file brings.
#include "mission/radio_room.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "headless/headless_host.h"
#include "headless/png_file.h"
#include "mission/command_keys.h"
#include "mission/morse.h"
#include "platform/game_error.h"
#include "platform/random.h"
#include "state/screens.h"
#include "test_support.h"

namespace subpatrol {
namespace {

// International Morse, ITU-R M.1677-1.
const char* const kItu[][2] = {
    {"A", ".-"},    {"B", "-..."},  {"C", "-.-."},  {"D", "-.."},   {"E", "."},     {"F", "..-."},
    {"G", "--."},   {"H", "...."},  {"I", ".."},    {"J", ".---"},  {"K", "-.-"},   {"L", ".-.."},
    {"M", "--"},    {"N", "-."},    {"O", "---"},   {"P", ".--."},  {"Q", "--.-"},  {"R", ".-."},
    {"S", "..."},   {"T", "-"},     {"U", "..-"},   {"V", "...-"},  {"W", ".--"},   {"X", "-..-"},
    {"Y", "-.--"},  {"Z", "--.."},  {"0", "-----"}, {"1", ".----"}, {"2", "..---"}, {"3", "...--"},
    {"4", "....-"}, {"5", "....."}, {"6", "-...."}, {"7", "--..."}, {"8", "---.."}, {"9", "----."},
};

std::string morseOf(const std::string& characters) {
  std::string elements;
  for (const char c : characters) {
    for (const auto& entry : kItu) {
      if (entry[0][0] == c) elements += entry[1];
    }
  }
  return elements;
}

constexpr double kB4Hz = 1976;
// At tempo 120 a dot is a 1/16 s note, a dash 1/5 s, each sounding 7/8 of its length and
// followed by a 1/31 s rest. The speaker counts in 1/32 of a clock tick.
constexpr double kDotSeconds = 1.0 / 16, kDashSeconds = 1.0 / 5, kRestSeconds = 1.0 / 31;
constexpr double kQueueStep = 1.0 / 32 / 18.2065;
constexpr double kPauseCountSeconds = 0.0002;
const std::string kPrompt = "      (Press any key to continue)";

struct Sound {
  double start;
  double frequency;  // 0: silence
  double duration;
};

// What the player saw when the game took a key.
struct SeenScreen {
  double time;
  std::vector<std::string> rows;  // rows 1-25 without trailing blanks; rows[0] is row 1
  std::unique_ptr<Frame> picture;
};

// A headless host that keeps every sound and stop, and types like a radio operator: one key
// when the prompt he waits for is up, and perhaps one at a set moment to cut the orders short.
class RadioHost : public HeadlessHost {
 public:
  RadioHost() : HeadlessHost({}, marchAfternoon(), nullptr, false) {}

  void playTone(double start, double frequency, double duration) override {
    sounds.push_back({start, frequency, duration});
  }
  void stopSound() override { stops.push_back(now()); }
  // A radio room that never shows its prompt fails the test instead of hanging it.
  bool quitRequested() override { return now() > 3600; }

  std::optional<KeyPress> nextKey() override {
    if (cutAt && now() >= *cutAt) {
      cutAt.reset();
      return KeyPress{'X', 0};
    }
    if (!awaitingPrompt || !promptShown()) return std::nullopt;
    awaitingPrompt = false;
    seen.push_back(screen());
    return KeyPress{' ', 0};
  }

  // The Morse heard, as dots and dashes.
  std::string elements() const {
    std::string heard;
    for (const Sound& s : sounds) {
      if (s.frequency > 0) heard += s.duration < (kDotSeconds + kDashSeconds) / 2 ? '.' : '-';
    }
    return heard;
  }

  const Display* display = nullptr;
  bool awaitingPrompt = false;
  std::optional<double> cutAt;
  std::vector<Sound> sounds;
  std::vector<double> stops;
  std::vector<SeenScreen> seen;

 private:
  // Five past two in the afternoon, in March.
  static WallTime marchAfternoon() {
    WallTime t;
    t.month = 3, t.day = 9, t.hour = 14, t.minute = 5;
    return t;
  }

  std::string row(int r) const {
    std::string text;
    for (int c = 1; c <= Display::kColumns; ++c) {
      text += static_cast<char>(display->textCharacterAt(r, c));
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  bool promptShown() const { return display->mode() == Display::Mode::Text && row(23) == kPrompt; }
  SeenScreen screen() {
    SeenScreen s{now(), {}, std::make_unique<Frame>()};
    for (int r = 1; r <= Display::kRows; ++r) s.rows.push_back(row(r));
    display->render(*s.picture);
    return s;
  }
};

class RadioRoomTest : public ::testing::Test {
 protected:
  RadioRoomTest() {
    host.display = &platform.display;
    game.state.soundOn = 1;
    game.ordersNumber = 7;
  }

  void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(data.path() / name) << text;
  }
  // Mission n: entity e starts at (1000 e, 500 e); the rendezvous square is n.
  void writeMission(int n, const std::string& orders) {
    writeFile("ORDER" + std::to_string(n), orders);
    std::string course;
    for (int e = 2; e <= 8; ++e) course += std::to_string(e) + ",";
    for (int e = 2; e <= 8; ++e) course += std::to_string(1000 * e) + ",";
    for (int e = 2; e <= 8; ++e) course += std::to_string(500 * e) + "\n";
    for (int item = 0; item < 147; ++item) course += std::to_string(20000 + item) + "\n";
    writeFile("COURSE" + std::to_string(n), course + std::to_string(n) + ",1,5\n");
  }
  void receiveOrders() {
    host.awaitingPrompt = true;
    radioRoom(game);
  }
  const SeenScreen& promptScreen() const { return host.seen.back(); }

  testing::TempDirectory data;
  RadioHost host;
  Platform platform{host, data.path()};
  Game game{platform, 6.0};
};

TEST_F(RadioRoomTest, EveryLetterAndDigitSoundsItsInternationalMorse) {
  for (int code = kLetterACode; code <= kMorseCodeCount; ++code) {
    const char c = code < kDigitZeroCode ? static_cast<char>('A' + code - kLetterACode)
                                         : static_cast<char>('0' + code - kDigitZeroCode);
    host.sounds.clear();
    sendMorse(platform, code);
    EXPECT_EQ(host.elements(), morseOf(std::string(1, c))) << c;
    for (const Sound& s : host.sounds) {
      if (s.frequency > 0) {
        EXPECT_EQ(s.frequency, kB4Hz) << c;
      }
    }
  }
}

struct ElementTiming {
  const char* musicBefore;  // the music state the Morse inherits
  double tempo;
};

// "A" then "E": dot, dash, dot. Each element starts when the one before it and its rest are
// over, with no gap of its own between elements or between characters.
TEST_F(RadioRoomTest, ElementsLastAsLongAsTheirNotesAtTheTempoLeftBehind) {
  for (const ElementTiming t : {ElementTiming{"", 120}, ElementTiming{"T100", 100}}) {
    SCOPED_TRACE(t.musicBefore);
    platform.playMusic(t.musicBefore);
    host.sounds.clear();
    sendMorse(platform, 1);
    sendMorse(platform, 5);
    std::vector<Sound> tones;
    for (const Sound& s : host.sounds) {
      if (s.frequency > 0) tones.push_back(s);
    }
    ASSERT_EQ(tones.size(), 3u);
    const double scale = 120 / t.tempo;
    const double dot = kDotSeconds * scale, dash = kDashSeconds * scale;
    const double rest = kRestSeconds * scale;
    EXPECT_NEAR(tones[0].duration, dot * 7 / 8, kQueueStep);
    EXPECT_NEAR(tones[1].duration, dash * 7 / 8, kQueueStep);
    EXPECT_NEAR(tones[2].duration, dot * 7 / 8, kQueueStep);
    EXPECT_NEAR(tones[1].start - tones[0].start, dot + rest, kQueueStep);
    EXPECT_NEAR(tones[2].start - tones[1].start, dash + rest, kQueueStep);
  }
}

struct Sending {
  const char* name;
  const char* orders;
  std::string heard;
};

TEST_F(RadioRoomTest, SoundsLettersAndDigitsButNeverTheLastCharacterOfALine) {
  const Sending cases[] = {
      {"a header and its date-time group", "@OPS\n", morseOf("OPSDTG031405ZUL")},  // at 14:05
      {"a word and a blank", "SOS \n", morseOf("SOS")},
      {"a word alone", "SOS\n", morseOf("SO")},
      {"a last line without a line end", "SOS", morseOf("SO")},
      {"lower case and punctuation", "sos.AB\n", morseOf("A")},
      {"digits, line by line", "A1\nB2\n", morseOf("AB")},
      {"zero", "0Z\n", morseOf("0")},
      {"lines of one character", "E\n\nT\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeMission(7, c.orders);
    host.sounds.clear();
    receiveOrders();
    EXPECT_EQ(host.elements(), c.heard);
  }
}

struct Layout {
  const char* name;
  float difficulty;
  std::string orders;
  std::vector<std::pair<int, std::string>> rows;  // every row holding text
};

// The orders print from row 24 and climb as rows end; five line ends and the prompt follow.
TEST_F(RadioRoomTest, OrdersClimbTheTeleprinterFromTheBottom) {
  const std::string forty(40, 'A');
  const Layout cases[] = {
      {"lines run on", 0, "AB\nCD\n", {{19, "ABCD"}, {23, kPrompt}}},
      {"an empty line ends the row and leaves one blank",
       0,
       "ABC\n\nDEF\n",
       {{17, "ABC"}, {19, "DEF"}, {23, kPrompt}}},
      {"a full row wraps by itself", 0, forty + "\nB\n", {{18, forty}, {19, "B"}, {23, kPrompt}}},
      {"a header", 0, "@OPS\n", {{19, "OPS" + std::string(12, ' ') + "DTG 03/1405 ZULU"}, {23, kPrompt}}},
      {"lower case and punctuation", 0, "sos. A\n", {{19, "sos. A"}, {23, kPrompt}}},
      {"an empty file", 0, "", {{23, kPrompt}}},
      {"just below by ear", 7.9f, "AB\n", {{19, "AB"}, {23, kPrompt}}},
      {"by ear", 8, "@OPS\nAB\n\nCD\n", {{23, kPrompt}}},
  };
  game.state.soundOn = 0;  // so the clock stands still for the header
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeMission(7, c.orders);
    game.state.difficulty = c.difficulty;
    receiveOrders();
    std::vector<std::pair<int, std::string>> rows;
    for (int r = 1; r <= 25; ++r) {
      const std::string& text = promptScreen().rows[static_cast<std::size_t>(r - 1)];
      if (!text.empty()) rows.emplace_back(r, text);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(platform.display.mode(), Display::Mode::Graphics);
  }
}

// The band is 3 rows after the blank line that opens it, and grows with every row end.
TEST_F(RadioRoomTest, TheGreyBandClimbsOnBlackAtEveryVisit) {
  writeMission(7, "AB\n\nCD\n");
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    receiveOrders();
    const Frame& picture = *promptScreen().picture;
    for (int row = 1; row <= 25; ++row) {
      const bool grey = row >= 15 && row <= 24;
      EXPECT_EQ(picture.pixels[static_cast<std::size_t>(((row - 1) * 8 + 7) * Frame::kWidth + 319)],
                grey ? 0xAAAAAAu : 0x000000u)
          << "row " << row;
    }
    EXPECT_EQ(picture.border, 0x0000AAu);
  }
}

struct Pace {
  float difficulty;
  float soundOn;
  double seconds;  // from the start to the prompt
  std::string heard;
};

// By ear every character costs pause(340), printed or not; with sound off and no pause the
// orders take no time at all.
TEST_F(RadioRoomTest, ByEarEachCharacterCostsAPauseAndSoundOffSoundsNothing) {
  writeMission(7, "AB\n\nCD\n");
  const Pace cases[] = {
      {0, 0, 0, ""},
      {7.9f, 0, 0, ""},
      {8, 0, 4 * 340 * kPauseCountSeconds, ""},
      {9, 0, 4 * 340 * kPauseCountSeconds, ""},
      {9, 1, -1, morseOf("AC")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty << " sound " << c.soundOn);
    game.state.difficulty = c.difficulty;
    game.state.soundOn = c.soundOn;
    host.sounds.clear();
    const double start = platform.now();
    receiveOrders();
    if (c.seconds >= 0) {
      EXPECT_NEAR(promptScreen().time - start, c.seconds, 1e-9);
    }
    EXPECT_EQ(host.elements(), c.heard);
  }
}

TEST_F(RadioRoomTest, AKeyCutsTheOrdersShortButTheCourseStillLoads) {
  const std::string orders = "FM FLAG SUBS TO PATROL ONE TWO THREE ";
  writeMission(7, orders + "\n");
  host.cutAt = 0.5;
  receiveOrders();
  ASSERT_EQ(host.seen.size(), 1u);
  const std::string shown = promptScreen().rows[18];
  EXPECT_FALSE(shown.empty());
  EXPECT_LT(shown.size(), orders.size());
  EXPECT_EQ(orders.substr(0, shown.size()), shown);
  ASSERT_EQ(host.stops.size(), 2u);  // on entering, and at the key
  EXPECT_GE(host.stops[1], 0.5);
  for (const Sound& s : host.sounds) {
    if (s.frequency > 0) {
      EXPECT_LT(s.start, host.stops[1]);
    }
  }
  EXPECT_EQ(game.state.rendezvousSquare, 7);
  EXPECT_EQ(game.state.lastKey, " ");  // the second key left the radio room
}

struct Receipt {
  int orders;
  const char* shown;
};

TEST_F(RadioRoomTest, NewOrdersPlaceEveryVesselAtItsStartWithANewCourse) {
  for (const Receipt r : {Receipt{7, "SEVEN"}, Receipt{12, "TWELVE"}}) {
    SCOPED_TRACE(r.orders);
    writeMission(r.orders, std::string(r.shown) + "\n");
    game.ordersNumber = r.orders;
    for (std::size_t e = 2; e <= 8; ++e) {
      game.state.entityX[e] = game.state.entityY[e] = -5;
      game.state.entityTargetX[e] = game.state.entityTargetY[e] = 99;
      game.state.entityWaypoint[e] = 4;
    }
    game.state.convoyMissionDone = 1;
    receiveOrders();
    EXPECT_EQ(promptScreen().rows[18], r.shown);
    for (std::size_t e = 2; e <= 8; ++e) {
      const auto x = static_cast<float>(1000 * e), y = static_cast<float>(500 * e);
      EXPECT_EQ(game.state.entityType[e], static_cast<float>(e));
      EXPECT_EQ(game.state.entityX[e], x);
      EXPECT_EQ(game.state.entityY[e], y);
      EXPECT_EQ(game.state.entityTargetX[e], x);
      EXPECT_EQ(game.state.entityTargetY[e], y);
      EXPECT_EQ(game.state.entityWaypoint[e], 0);
    }
    EXPECT_EQ(game.state.rendezvousSquare, r.orders);
    EXPECT_EQ(game.state.convoyMissionDone, 0);
  }
}

// The orders text and the course loaded always belong to the same mission, and every one
// of the twenty missions comes up among the sixty seeds a new game can start with.
TEST_F(RadioRoomTest, DrawnOrdersOpenTheMatchingCourse) {
  for (int n = 1; n <= 20; ++n) writeMission(n, "ORDERS " + std::to_string(n) + " \n");
  game.ordersNumber = 0;
  game.state.soundOn = 0;
  std::set<int> drawn;
  for (int seed = 0; seed < 60; ++seed) {
    platform.seedRandom(seed);
    receiveOrders();
    const int n = static_cast<int>(game.state.rendezvousSquare);
    EXPECT_EQ(promptScreen().rows[18], "ORDERS " + std::to_string(n)) << "seed " << seed;
    drawn.insert(n);
  }
  EXPECT_EQ(drawn.size(), 20u);
  EXPECT_EQ(*drawn.begin(), 1);
  EXPECT_EQ(*drawn.rbegin(), 20);
}

TEST_F(RadioRoomTest, ADamagedRadioShowsItsNoticeOverTheScreenAndChangesNothing) {
  Display& d = platform.display;
  d.setGraphicsMode();
  d.setColours(8, 1);
  d.fillBox(0, 0, 319, 199, 2);
  game.state.compartmentDamaged[1] = 1;
  game.state.entityX[3] = 123, game.state.rendezvousSquare = 9, game.state.convoyMissionDone = 1;
  game.ordersNumber = 0;  // no orders files exist: none may be opened
  platform.seedRandom(5);
  receiveOrders();
  EXPECT_NEAR(platform.now(), 10000 * kPauseCountSeconds, 1e-9);
  EXPECT_EQ(host.stops.size(), 1u);
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; x += 3) {
      const int p = d.readPixel(x, y);
      if (y < 66) {
        ASSERT_TRUE(p == 0 || p == 3) << x << "," << y;
      } else {
        ASSERT_EQ(p, 2) << x << "," << y;
      }
    }
  }
  auto rowText = [&d](int row, int from, int count) {
    std::string text;
    for (int c = from; c < from + count; ++c) text += static_cast<char>(d.textCharacterAt(row, c));
    return text;
  };
  EXPECT_EQ(rowText(4, 14, 10), "RADIO ROOM");
  EXPECT_EQ(rowText(5, 9, 20), "REPORTS HEAVY DAMAGE");
  EXPECT_EQ(rowText(7, 6, 27), "NO MESSAGES MAY BE RECEIVED");
  EXPECT_EQ(d.mode(), Display::Mode::Graphics);
  EXPECT_EQ(game.state.entityX[3], 123);
  EXPECT_EQ(game.state.rendezvousSquare, 9);
  EXPECT_EQ(game.state.convoyMissionDone, 1);
  Random fresh;
  fresh.seed(5);
  EXPECT_EQ(platform.random(), fresh.next());  // no orders number was drawn
}

struct BadMission {
  const char* name;
  int orders;
  bool ordersFile;
  const char* course;  // null: no course file
  const char* message;
};

TEST_F(RadioRoomTest, AMissingOrShortScenarioFileStopsWithTheGamesMessage) {
  const BadMission cases[] = {
      {"no orders", 3, false, "1", kFileNotFound},
      {"no course", 4, true, nullptr, kFileNotFound},
      {"a short course", 5, true, "2,3,4,5,6,7,8\n1,2,3\n", kInputPastEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string number = std::to_string(c.orders);
    if (c.ordersFile) writeFile("ORDER" + number, "GO\n");
    if (c.course) writeFile("COURSE" + number, c.course);
    game.ordersNumber = c.orders;
    try {
      receiveOrders();
      ADD_FAILURE() << "no error";
    } catch (const GameError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST_F(RadioRoomTest, KeyMReceivesOrdersThenEntersTheControlRoom) {
  writeMission(7, "GO\n");
  for (const float damaged : {0.0f, 1.0f}) {
    SCOPED_TRACE(damaged);
    game.state.compartmentDamaged[1] = damaged;
    game.state.rendezvousSquare = 0;
    platform.display.setGraphicsMode();
    platform.display.fillBox(0, 0, 319, 199, 2);
    host.awaitingPrompt = true;
    try {
      commandKeys(game, "M");
      ADD_FAILURE() << "M returned";
    } catch (const ScreenSwitch& change) {
      EXPECT_EQ(change.next, Screen::ControlRoom);
    }
    EXPECT_EQ(game.state.rendezvousSquare, damaged > 0 ? 0 : 7);
    EXPECT_EQ(platform.display.readPixel(0, 199), 0);  // cleared for the panel
  }
  commandKeys(game, "m");  // lower case is no command: it returns
}

struct OrdersArgument {
  const char* arguments;
  int orders;  // 0: refused
};

TEST(OrdersOption, TakesTheNumberOfOneOfTheTwentyOrders) {
  const OrdersArgument cases[] = {
      {"--orders 1", 1},
      {"--headless --orders 20", 20},
      {"--orders 5 --fullscreen", 5},
      {"--orders 0", 0},
      {"--orders 21", 0},
      {"--orders 05", 0},
      {"--orders +5", 0},
      {"--orders 5x", 0},
      {"--orders -1", 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    std::istringstream in(c.arguments);
    for (std::string word; in >> word;) words.push_back(word);
    std::string error;
    const auto options = parseCommandLine(words, error);
    if (c.orders == 0) {
      EXPECT_FALSE(options) << c.arguments;
      EXPECT_NE(error.find("--orders"), std::string::npos) << c.arguments;
    } else {
      ASSERT_TRUE(options) << c.arguments << ": " << error;
      EXPECT_EQ(options->ordersNumber, c.orders) << c.arguments;
    }
  }
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole program with a known mission: the shipped orders 5 on the teleprinter, then the
// control room with the vessels and tasks of COURSE5.
TEST(RadioRoomProgram, ShowsOrdersFiveThenReachesTheControlRoomWithTheirMission) {
  testing::TempDirectory directory;
  testing::copyShippedData(directory.path() / "data");
  std::ofstream(directory.path() / "keys.txt")
      << "wait 600\nshot radio.png\nkey Space\npasses 2\nshot control.png\nstate s.json\nkey Esc\n";
  const auto run = testing::runSubpatrol(
      directory.path(), "--headless --data data --orders 5 --clock 12:00:07 --keys keys.txt");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(testing::compareWithGolden(directory.path() / "radio.png", "radio_room_orders5"), "");
  const std::string state = readFile(directory.path() / "s.json");
  for (const char* field :
       {"\"rendezvousSquare\": 11,", "\"requiredTimeOfDay\": 0,", "\"lastTargetShip\": 4,",
        "\"awayFromControlRoom\": 0,", "\"entityType\": [0,1,2,6,6,8,7,3,3]"}) {
    EXPECT_NE(state.find(field), std::string::npos) << field;
  }
  const auto control = readPng(directory.path() / "control.png");
  ASSERT_TRUE(control);
  EXPECT_EQ(control->pixels[100 * 320 + 160], 0xFFFFFFu);  // the panel's frame
}

}  // namespace
}  // namespace subpatrol
