#pragma once
// Music scripts: short melodies played through the tone queue. The music state persists
// from one script to the next.
#include <string_view>

#include "platform/tone_queue.h"

namespace subpatrol {

enum class Articulation { Normal, Legato, Staccato };

struct MusicState {
  int octave = 4;      // 0-6
  int tempo = 120;     // quarter notes per minute, 32-255
  int noteLength = 4;  // 1-64, 4 = a quarter note
  Articulation articulation = Articulation::Normal;
};

// Frequency in Hz of note number n (1-84: C of octave 0 to B of octave 6), rounded.
int noteFrequency(int noteNumber);

// Runs one music script; an unknown command or a number out of range is an illegal
// function call, raised when the script reaches it (the notes before it have played).
// The foreground/background mode lives in the tone queue.
void playMusic(std::string_view script, MusicState& state, ToneQueue& tones);

}  // namespace subpatrol
