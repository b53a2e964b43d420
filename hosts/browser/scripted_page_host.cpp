/*
 * Passes each wait to the script's virtual clock, then, at most sixty times a second of page time,
 * shows the picture and lets the page run.
 */
#include "browser/scripted_page_host.h"

#include "browser/page.h"

namespace subpatrol {
namespace {

constexpr double kSecondsBetweenPageTurns = 1.0 / 60;

}  // namespace

bool ScriptedPageHost::keepShot(const std::string& file, const Frame& frame) {
  canvas_.keepShot(file, frame);
  return true;
}

void ScriptedPageHost::sleepUntil(double time) {
  script_.sleepUntil(time);
  if (page_now() < nextPageTurn_) return;
  showPicture();
  page_yield();
  nextPageTurn_ = page_now() + kSecondsBetweenPageTurns;
}

}  // namespace subpatrol
