// Playing a recorded game again headless, checked pass by pass against its trace, as CI does
// with the library of recorded games: passes a second of the suffocation game, the longest.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "command_line.h"
#include "headless/headless_host.h"
#include "platform/game_error.h"
#include "program/program.h"
#include "recording_session.h"

namespace subpatrol {
namespace {

namespace fs = std::filesystem;

// The library's recording and its trace, unpacked into a scratch directory.
struct Unpacked {
  Unpacked() {
    char pattern[] = "/tmp/subpatrol-bench-XXXXXX";
    directory = ::mkdtemp(pattern);
    const fs::path library = fs::path(SUBPATROL_SOURCE) / "tests" / "replays";
    fs::copy_file(library / "suffocation.rec", directory / "game.rec");
    gzFile in = gzopen((library / "suffocation.rec.trace.gz").c_str(), "rb");
    std::ofstream out(directory / "game.rec.trace", std::ios::binary);
    char buffer[65536];
    for (int n; in != nullptr && (n = gzread(in, buffer, sizeof buffer)) > 0;) out.write(buffer, n);
    if (in != nullptr) gzclose(in);
  }
  ~Unpacked() { fs::remove_all(directory); }
  fs::path directory;
};

void BM_ReplayOfTheLibrarysLongestGame(benchmark::State& state) {
  const Unpacked files;
  Options options;
  options.headless = true;
  options.replayFile = (files.directory / "game.rec").string();
  long passes = 0;
  for (auto _ : state) {
    std::string error;
    const auto session = RecordingSession::open(options, SUBPATROL_SHIPPED_DATA, error);
    if (!session) return state.SkipWithError(error.c_str());
    HeadlessHost host({}, session->replay()->start().clock, nullptr, false);
    host.setFrameSource([](Frame&) {});
    Platform platform(host, session->dataDirectory());
    Game game(platform, kDefaultStepsPerSecond);
    if (!session->attach(platform, game, error)) return state.SkipWithError(error.c_str());
    if (session->finish(runProgram(game)) != 0) return state.SkipWithError("the replay differed");
    passes += platform.passes();
  }
  state.counters["passes"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayOfTheLibrarysLongestGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace subpatrol
