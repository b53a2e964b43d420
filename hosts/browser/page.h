#pragma once
// What the page does for the program: the functions of page_library.js. Each hands its work
// to the page's own modules (web/*.js). The ones marked "waits" give the page the processor
// until they return, so the tab never freezes while the game waits.
#include <cstdint>

extern "C" {

// Seconds since the page was opened (performance.now()).
double page_now();
// Local civil time: year, month, day, hour, minute, second.
void page_wall_time(int fields[6]);
// Waits until page_now() reaches `time` or a key comes, whichever is first.
void page_wait_until(double time);
// Waits until the page has had its turn: drawn, and taken what came in meanwhile.
void page_yield();
// The next game key typed, as character | scanCode << 8; -1 when there is none.
int page_next_key();
// Waits for the player's answer to "end the patrol?": 1 for yes.
int page_confirm_end();

// Shows 320 x 200 pixels, 4 bytes each (red, green, blue, alpha), and the border colour.
void page_present(const std::uint8_t* rgba, std::uint32_t border);
// Keeps a picture like page_present's under `name`, for the page to offer at the end.
void page_keep_shot(const char* name, const std::uint8_t* rgba);
// A square-wave tone from `start` for `duration` seconds on the game's clock, which reads
// `now` at the call; frequency 0 is silence.
void page_play_tone(double start, double now, double frequency, double duration);
// Silences the speaker from the game's `now` on, forgetting every tone not yet played.
void page_stop_sound(double now);

// Waits until `directory` holds what the browser's storage kept of it.
void page_open_storage(const char* directory);
// The program has ended with this exit status.
void page_program_ended(int status);
}
