#include "platform/music_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "platform/game_error.h"
#include "platform/rounding.h"

namespace subpatrol {
namespace {

// Octave 6 from C to B; each octave below is half the one above.
constexpr std::array<int, 12> kTopOctaveHz = {4186, 4435, 4699, 4978, 5274, 5588,
                                              5920, 6272, 6645, 7040, 7459, 7902};
constexpr int kTopOctave = 6;
constexpr int kNotesPerOctave = 12;
constexpr int kHighestNote = 84;
// Semitones above C of the letters A to G.
constexpr std::array<int, 7> kLetterSemitone = {9, 11, 0, 2, 4, 5, 7};
// No note may outlast the longest tone the speaker takes.
constexpr double kLongestNoteTicks = 65535;
// Numbers stop growing here: already beyond every range, and safe from overflow.
constexpr int kNumberCeiling = 100000;

struct Range {
  int low;
  int high;
};
constexpr Range kOctaves{0, kTopOctave};
constexpr Range kLengths{1, 64};
constexpr Range kTempos{32, 255};
constexpr Range kNoteNumbers{0, kHighestNote};

// Walks a script upper-cased, skipping blanks and ";" between symbols.
class ScriptReader {
 public:
  explicit ScriptReader(std::string_view script) : script_(script) {}

  bool atEnd() {
    while (pos_ < script_.size() && (script_[pos_] == ' ' || script_[pos_] == ';')) ++pos_;
    return pos_ == script_.size();
  }
  // The next symbol, or '\0' at the end.
  char next() { return atEnd() ? '\0' : upper(script_[pos_++]); }
  // Takes the next symbol if it is `wanted`.
  bool take(char wanted) {
    if (atEnd() || upper(script_[pos_]) != wanted) return false;
    ++pos_;
    return true;
  }
  // An unsigned decimal number starting at the next symbol, if there is one.
  std::optional<int> number() {
    if (atEnd() || !isDigit(script_[pos_])) return std::nullopt;
    int value = 0;
    for (; pos_ < script_.size() && isDigit(script_[pos_]); ++pos_) {
      value = std::min(value * 10 + (script_[pos_] - '0'), kNumberCeiling);
    }
    return value;
  }
  int dots() {
    int count = 0;
    while (take('.')) ++count;
    return count;
  }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

  std::string_view script_;
  std::size_t pos_ = 0;
};

int inRange(std::optional<int> number, Range range) {
  if (!number || *number < range.low || *number > range.high) illegalFunctionCall();
  return *number;
}

// Length 4 is a quarter note, and the tempo counts quarter notes a minute; each dot makes
// it half as long again (exactly: powers of 1.5 are whole numbers of halves).
double lengthTicks(const MusicState& state, int length, int dots) {
  double lengthened = 1;
  for (int dot = 0; dot < dots; ++dot) lengthened *= 1.5;
  const double seconds = 240.0 / (state.tempo * length) * lengthened;
  const double ticks = quantizeTicks(seconds * kTicksPerSecond);
  if (!(ticks <= kLongestNoteTicks)) illegalFunctionCall();
  return ticks;
}

double soundedFraction(Articulation articulation) {
  switch (articulation) {
    case Articulation::Legato: return 1.0;
    case Articulation::Staccato: return 0.75;
    case Articulation::Normal: break;
  }
  return 0.875;
}

void playNote(int noteNumber, double ticks, const MusicState& state, ToneQueue& tones) {
  const double sound = quantizeTicks(ticks * soundedFraction(state.articulation));
  tones.playNote(noteFrequency(noteNumber), sound, ticks - sound);
}

void rest(double ticks, ToneQueue& tones) { tones.playNote(0, ticks, 0); }

void playLetter(char letter, ScriptReader& reader, const MusicState& state, ToneQueue& tones) {
  int semitone = kLetterSemitone[static_cast<std::size_t>(letter - 'A')];
  if (reader.take('#') || reader.take('+')) {
    ++semitone;
  } else if (reader.take('-')) {
    --semitone;
  }
  const std::optional<int> ownLength = reader.number();
  const int length = ownLength ? inRange(ownLength, kLengths) : state.noteLength;
  const double ticks = lengthTicks(state, length, reader.dots());
  // C- and B# reach into the next octave, and off the ends of the table.
  const int noteNumber = state.octave * kNotesPerOctave + semitone + 1;
  if (noteNumber < 1 || noteNumber > kHighestNote) illegalFunctionCall();
  playNote(noteNumber, ticks, state, tones);
}

void playNumbered(ScriptReader& reader, const MusicState& state, ToneQueue& tones) {
  const int noteNumber = inRange(reader.number(), kNoteNumbers);
  const double ticks = lengthTicks(state, state.noteLength, reader.dots());
  if (noteNumber == 0) {
    rest(ticks, tones);
  } else {
    playNote(noteNumber, ticks, state, tones);
  }
}

void playRest(ScriptReader& reader, const MusicState& state, ToneQueue& tones) {
  const int length = inRange(reader.number(), kLengths);
  rest(lengthTicks(state, length, reader.dots()), tones);
}

void setMode(char mode, MusicState& state, ToneQueue& tones) {
  switch (mode) {
    case 'F': tones.setForeground(true); break;
    case 'B': tones.setForeground(false); break;
    case 'N': state.articulation = Articulation::Normal; break;
    case 'L': state.articulation = Articulation::Legato; break;
    case 'S': state.articulation = Articulation::Staccato; break;
    default: illegalFunctionCall();
  }
}

void runCommand(char command, ScriptReader& reader, MusicState& state, ToneQueue& tones) {
  if (command >= 'A' && command <= 'G') {
    playLetter(command, reader, state, tones);
    return;
  }
  switch (command) {
    case 'N': playNumbered(reader, state, tones); break;
    case 'P': playRest(reader, state, tones); break;
    case 'O': state.octave = inRange(reader.number(), kOctaves); break;
    case 'L': state.noteLength = inRange(reader.number(), kLengths); break;
    case 'T': state.tempo = inRange(reader.number(), kTempos); break;
    case 'M': setMode(reader.next(), state, tones); break;
    default: illegalFunctionCall();
  }
}

}  // namespace

int noteFrequency(int noteNumber) {
  const int octave = (noteNumber - 1) / kNotesPerOctave;
  const int semitone = (noteNumber - 1) % kNotesPerOctave;
  const double topHz = kTopOctaveHz[static_cast<std::size_t>(semitone)];
  return roundHalfAway(std::ldexp(topHz, octave - kTopOctave));
}

void playMusic(std::string_view script, MusicState& state, ToneQueue& tones) {
  ScriptReader reader(script);
  while (!reader.atEnd()) runCommand(reader.next(), reader, state, tones);
}

}  // namespace subpatrol
