#pragma once
// The panel marks as the control room draws them.
#include "state/game.h"
#include "state/panel_marks.h"

namespace subpatrol {

class ControlRoomPanelMarks final : public PanelMarks {
 public:
  explicit ControlRoomPanelMarks(Game& game) : game_(game) {}

  void damageLamp(bool lit) override;
  void fuelRunningUp(float gauge) override;
  void torpedoCount() override;
  void tubeLoaded(int tube) override;
  void periscopeView() override;

 private:
  Game& game_;
};

}  // namespace subpatrol
