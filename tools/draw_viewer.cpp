// subpatrol-draw: runs drawing scripts on a cleared screen and saves the picture, for
// authoring the game's line art.
//   subpatrol-draw [--colours BG,PALETTE] [--start X,Y] --out FILE.png SCRIPT...
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "headless/png_file.h"
#include "platform/display.h"
#include "platform/draw_script.h"
#include "platform/game_error.h"

using namespace subpatrol;

namespace {

const char* const kUsage = "usage: subpatrol-draw [--colours BG,PALETTE] [--start X,Y] --out FILE.png SCRIPT...\n";

struct ViewerOptions {
  int background = 8, palette = 1;
  int startX = 160, startY = 100;
  std::string out;
  std::vector<std::string> scripts;
};

bool parsePair(const std::string& text, int& first, int& second) {
  int consumed = 0;
  return std::sscanf(text.c_str(), "%d,%d%n", &first, &second, &consumed) == 2 &&
         consumed == static_cast<int>(text.size());
}

bool parseOptions(int argc, char** argv, ViewerOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--colours" && hasValue) {
      if (!parsePair(argv[++i], options.background, options.palette)) return false;
    } else if (arg == "--start" && hasValue) {
      if (!parsePair(argv[++i], options.startX, options.startY)) return false;
    } else if (arg == "--out" && hasValue) {
      options.out = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      options.scripts.push_back(arg);
    }
  }
  return !options.out.empty();
}

}  // namespace

int main(int argc, char** argv) {
  ViewerOptions options;
  if (!parseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  auto display = std::make_unique<Display>();
  auto frame = std::make_unique<Frame>();
  try {
    display->setGraphicsMode();
    display->setColours(options.background, options.palette);
    display->moveTo(options.startX, options.startY);
    for (const std::string& script : options.scripts) drawScript(*display, script);
  } catch (const GameError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  display->render(*frame);
  if (!writePng(options.out, imageOfFrame(*frame))) {
    std::fprintf(stderr, "subpatrol-draw: cannot write %s\n", options.out.c_str());
    return 2;
  }
  return 0;
}
