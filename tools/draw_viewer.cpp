// subpatrol-draw: runs drawing scripts on a cleared screen and saves the picture, for
// authoring the game's line art.
//   subpatrol-draw [--colours BG,PALETTE] [--start X,Y] --out FILE.png SCRIPT...
// With --sheet it draws a contact sheet of silhouette files instead: every aspect of every
// file at two scales, by day and by night, as the periscope window shows them.
//   subpatrol-draw --sheet [--scales A,B] --out FILE.png TOPFILE...
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "headless/png_file.h"
#include "platform/data_files.h"
#include "platform/display.h"
#include "platform/draw_script.h"
#include "platform/game_error.h"

using namespace subpatrol;

namespace {

const char* const kUsage =
    "usage: subpatrol-draw [--colours BG,PALETTE] [--start X,Y] --out FILE.png SCRIPT...\n"
    "       subpatrol-draw --sheet [--scales A,B] --out FILE.png TOPFILE...\n";

struct ViewerOptions {
  int background = 8, palette = 1;
  int startX = 160, startY = 100;
  bool sheet = false;
  std::array<int, 2> scales = {6, 20};
  std::string out;
  std::vector<std::string> scripts;  // the silhouette files with --sheet
};

// "A,B": two ints, each within the range of an int (a larger one is refused, not wrapped).
bool parsePair(const std::string& text, int& first, int& second) {
  const char* const end = text.data() + text.size();
  const auto [afterFirst, firstError] = std::from_chars(text.data(), end, first);
  if (firstError != std::errc{} || afterFirst == end || *afterFirst != ',') return false;
  const auto [afterSecond, secondError] = std::from_chars(afterFirst + 1, end, second);
  return secondError == std::errc{} && afterSecond == end;
}

bool validScale(int scale) { return scale >= 1 && scale <= 250; }

bool parseOptions(int argc, char** argv, ViewerOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--colours" && hasValue) {
      if (!parsePair(argv[++i], options.background, options.palette)) return false;
    } else if (arg == "--start" && hasValue) {
      if (!parsePair(argv[++i], options.startX, options.startY)) return false;
    } else if (arg == "--scales" && hasValue) {
      auto& [first, second] = options.scales;
      if (!parsePair(argv[++i], first, second) || !validScale(first) || !validScale(second)) {
        return false;
      }
    } else if (arg == "--sheet") {
      options.sheet = true;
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

bool savePicture(const std::string& path, const RgbImage& image) {
  if (writePng(path, image)) return true;
  std::fprintf(stderr, "subpatrol-draw: cannot write %s\n", path.c_str());
  return false;
}

// Throws the game's error when a script is faulty.
int drawScripts(const ViewerOptions& options) {
  auto display = std::make_unique<Display>();
  display->setGraphicsMode();
  display->setColours(options.background, options.palette);
  display->moveTo(options.startX, options.startY);
  for (const std::string& script : options.scripts) drawScript(*display, script);
  auto frame = std::make_unique<Frame>();
  display->render(*frame);
  return savePicture(options.out, imageOfFrame(*frame)) ? 0 : 2;
}

// --- The contact sheet -------------------------------------------------------------------

constexpr int kAspects = 16;
using Silhouettes = std::array<std::string, kAspects>;

// Each cell is a cut of the periscope window: sky down to the waterline, sea below it.
constexpr int kWaterline = 79;
constexpr int kWindowBottom = 97;
constexpr int kStartX = 8;  // ships extend to the right of their start point
constexpr int kGap = 2;
constexpr int kLabelWidth = 80;
constexpr int kHeaderHeight = 14;
constexpr int kRowsPerFile = 4;  // day and night at each scale

// Room for the widest silhouette (13 steps) and the tallest (7 steps) at the larger scale.
struct CellSize {
  int width, top, height;
  explicit CellSize(int scale)
      : width(std::min(Display::kWidth, 2 * kStartX + 13 * scale / 4)),
        top(std::max(0, kWaterline - 4 - 7 * scale / 4)),
        height(kWindowBottom + 1 - top) {}
};

Silhouettes readSilhouettes(const std::filesystem::path& path) {
  DataFiles files(path.parent_path());
  files.openText(1, path.filename().string());
  Silhouettes scripts;
  for (std::string& script : scripts) script = files.readText(1);
  files.close(1);
  return scripts;
}

// Copies a rectangle of a frame into the sheet.
void paste(const Frame& frame, int fromX, int fromY, int width, int height, RgbImage& sheet, int toX,
           int toY) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      sheet.pixels[static_cast<std::size_t>((toY + y) * sheet.width + toX + x)] =
          frame.pixels[static_cast<std::size_t>((fromY + y) * Frame::kWidth + fromX + x)];
    }
  }
}

// The silhouette as the periscope window draws it.
void drawCell(Display& display, const std::string& script, int scale, bool day) {
  const int sky = day ? 1 : 0;
  display.setGraphicsMode();
  display.setColours(8, 1);
  display.fillBox(0, 0, Display::kWidth - 1, kWaterline, sky);
  display.fillBox(0, kWaterline + 1, Display::kWidth - 1, kWindowBottom, 2);
  display.setPixel(kStartX, kWaterline, sky);
  display.setScriptScale(scale);
  drawScript(display, script);
}

void drawLabel(Display& display, Frame& frame, const std::string& text, RgbImage& sheet, int x, int y) {
  display.setGraphicsMode();
  display.setColours(0, 1);
  display.locate(1, 1);
  display.printText(text);
  display.render(frame);
  paste(frame, 0, 0, 8 * static_cast<int>(text.size()), 8, sheet, x, y);
}

struct SheetRow {
  std::string name;  // empty but in the first row of each file
  const Silhouettes& scripts;
  int scale;
  bool day;
};

class SheetPainter {
 public:
  SheetPainter(const CellSize& cell, std::size_t fileCount) : cell_(cell) {
    sheet_.width = kLabelWidth + kAspects * (cell.width + kGap);
    sheet_.height = kHeaderHeight + static_cast<int>(fileCount) * kRowsPerFile * (cell.height + kGap);
    sheet_.pixels.assign(static_cast<std::size_t>(sheet_.width * sheet_.height), 0);
    for (int aspect = 0; aspect < kAspects; ++aspect) {
      drawLabel(*display_, *frame_, std::to_string(aspect), sheet_, cellX(aspect) + 4, 3);
    }
  }

  void drawRow(const SheetRow& row) {
    if (!row.name.empty()) drawLabel(*display_, *frame_, row.name, sheet_, 4, top_ + 4);
    const std::string when = (row.day ? "day " : "night ") + std::to_string(row.scale);
    drawLabel(*display_, *frame_, when, sheet_, 4, top_ + 16);
    for (int aspect = 0; aspect < kAspects; ++aspect) {
      drawCell(*display_, row.scripts[static_cast<std::size_t>(aspect)], row.scale, row.day);
      display_->render(*frame_);
      paste(*frame_, 0, cell_.top, cell_.width, cell_.height, sheet_, cellX(aspect), top_);
    }
    top_ += cell_.height + kGap;
  }

  const RgbImage& sheet() const { return sheet_; }

 private:
  int cellX(int aspect) const { return kLabelWidth + aspect * (cell_.width + kGap); }

  CellSize cell_;
  RgbImage sheet_;
  int top_ = kHeaderHeight;
  std::unique_ptr<Display> display_ = std::make_unique<Display>();
  std::unique_ptr<Frame> frame_ = std::make_unique<Frame>();
};

int drawSheet(const ViewerOptions& options) {
  const auto [small, large] = options.scales;
  SheetPainter painter(CellSize(std::max(small, large)), options.scripts.size());
  for (const std::string& path : options.scripts) {
    try {
      const Silhouettes scripts = readSilhouettes(path);
      const std::string name = std::filesystem::path(path).filename().string();
      bool first = true;
      for (const int scale : {small, large}) {
        for (const bool day : {true, false}) {
          painter.drawRow({first ? name : "", scripts, scale, day});
          first = false;
        }
      }
    } catch (const GameError& error) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error.what());
      return 1;
    }
  }
  return savePicture(options.out, painter.sheet()) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  ViewerOptions options;
  if (!parseOptions(argc, argv, options) || (options.sheet && options.scripts.empty())) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (options.sheet) return drawSheet(options);
  try {
    return drawScripts(options);
  } catch (const GameError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
