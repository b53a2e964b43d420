/*
 * Holds the key card as three fixed pages of text lines and joins them into one text for printing.
 * The pages are built on the first call, every later call returns that same vector, and
 * keyCardText walks it in order.
 */
#include "key_card.h"

namespace subpatrol {

const std::vector<KeyCardPage>& keyCardPages() {
  // A function-local static is built once, and its string_views point at string literals that last
  // the whole run, so the returned reference and its lines stay valid.
  static const std::vector<KeyCardPage> pages = {
      {
          "KEYS OF THE CONTROL ROOM",
          "",
          "HELM",
          "  F1 F3 F5 F7   AHEAD 10, 8, 6, 3",
          "  F9            STOP",
          "  F10           ASTERN",
          "  LEFT RIGHT    RUDDER PORT, STARBOARD",
          "  UP DOWN       RISE, DIVE",
          "  5             RUDDER AMIDSHIPS AND",
          "                HOLD THE DEPTH",
          "  D             DIESEL, DEPTH 20 OR LESS",
          "  E             ELECTRIC MOTOR",
          "PERISCOPE, DEPTH 45 OR LESS",
          "  F2 F4         RAISE, LOWER",
          "  F P A S       LOOK FORE, PORT, AFT,",
          "                STARBOARD",
          "TORPEDOES",
          "  T             TUBES READY OR SECURED",
          "  F8            FIRE THE NEXT TUBE",
      },
      {
          "KEYS OF THE STATIONS",
          "",
          "FROM EVERY SCREEN",
          "  F6            RADAR (R THERE CLEARS)",
          "  R             DAMAGE REPORT",
          "  C             OCEAN CHART",
          "  Q             AREA CHART",
          "  L             CAPTAIN'S LOG",
          "  M             RADIO ROOM, NEW ORDERS",
          "  TAB           GAME CONTROL",
          "  ESC           END THE PATROL",
          "  OTHER KEYS    BACK TO THE CONTROL ROOM",
          "RADIO ROOM",
          "  A KEY CUTS THE ORDERS SHORT,",
          "  THE NEXT ONE LEAVES",
          "GAME CONTROL",
          "  TYPE AN ITEM'S NUMBER, THEN RETURN;",
          "  RETURN ALONE LEAVES",
      },
      {
          "KEYS OF THE WINDOW",
          "",
          "  H ?           THIS CARD",
          "  PAUSE CTRL+P  HOLD THE GAME",
          "  F11 ALT+ENTER FULL SCREEN",
          "  F12           SCREENSHOT",
          "  CTRL+ CTRL-   VOLUME",
          "",
          "THE GAME READS CAPITAL LETTERS: THE",
          "WINDOW TYPES AS WITH CAPS LOCK ON, AND",
          "SHIFT GIVES SMALL ONES. THE CAPS LOCK",
          "KEY SWITCHES THIS.",
      },
  };
  return pages;
}

std::string keyCardText() {
  std::string text;
  for (const KeyCardPage& page : keyCardPages()) {
    // A blank line goes between pages but not before the first, so two pages of lines a, b and c
    // give "a\nb\n\nc\n".
    if (!text.empty()) text += "\n";
    for (const std::string_view line : page) (text += line) += "\n";
  }
  return text;
}

}  // namespace subpatrol
