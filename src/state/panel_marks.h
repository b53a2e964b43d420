#pragma once
// The marks the world leaves on the control room's panel. The world decides when a mark
// changes (its rules say so); the control room owns the panel and draws the mark. A game
// without a panel installed leaves no marks.
namespace subpatrol {

class PanelMarks {
 public:
  virtual ~PanelMarks() = default;

  // The damage lamp: lit by damage, put out by a repair.
  virtual void damageLamp(bool /*lit*/) {}
  // The fuel number while the tender pumps, in gauge units.
  virtual void fuelRunningUp(float /*gauge*/) {}
  // The number of torpedoes aboard, as the state holds it.
  virtual void torpedoCount() {}
  // Tube 1-4 shows loaded again.
  virtual void tubeLoaded(int /*tube*/) {}
  // The periscope window, drawn afresh from the state.
  virtual void periscopeView() {}

  // The marks of a game without a panel.
  static PanelMarks& none() {
    static PanelMarks nothing;
    return nothing;
  }
};

}  // namespace subpatrol
