/*
 * Draws the panel marks on the control-room panel for the PanelMarks interface. Each override
 * either forwards to the dial and periscope helpers with the shared Game or prints on its display.
 */
#include "control_room/control_room_panel_marks.h"

#include "control_room/dials.h"
#include "control_room/panel_layout.h"
#include "control_room/periscope_window.h"

namespace subpatrol {

void ControlRoomPanelMarks::damageLamp(bool lit) { stampLamp(game_, lit, Lamp::Damage); }

void ControlRoomPanelMarks::fuelRunningUp(float gauge) {
  // The gauge is printed in four cells with the "####" picture at the fuel number cell.
  game_.display.locate(kFuelNumberCell.row, kFuelNumberCell.column);
  game_.display.printUsing("####", gauge);
}

void ControlRoomPanelMarks::torpedoCount() { printTorpedoCount(game_); }

// The mark is ORed in: the tube's number shows through it.
void ControlRoomPanelMarks::tubeLoaded(int tube) {
  game_.display.stampSprite(tubeMarkX(tube), kTubeMarkY, game_.sprites.tubeMark, StampMode::Or);
}

void ControlRoomPanelMarks::periscopeView() { drawPeriscopeWindow(game_); }

}  // namespace subpatrol
