// Simulator speed: moves per second through the real level flow, with the board's animations stepped at
// the fixed frame time and with every animation finished at once after each step.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "AllocationCounter.h"
#include "board/FrameController.h"
#include "board/GameToken.h"
#include "board/LevelController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tools/sim/LevelChecker.h"
#include "tools/sim/SimSession.h"

namespace {

// Returns the whole file as raw bytes. A missing file gives an empty vector, not an exception, and
// PlayMoves turns that into a skipped benchmark.
std::vector<uint8_t> ChapterLevel() {
    std::ifstream in(std::string(VEXMOOR_TEST_DATA_DIR) + "/Resources/Levels/level03.bytes",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both benchmarks share this loop and differ only in skip, so their figures can be compared
// directly.
void PlayMoves(benchmark::State& state, bool skip) {
    engine::Log::SetEchoToStderr(false);
    std::vector<uint8_t> level = ChapterLevel();
    if (level.empty()) {
        state.SkipWithError("no baked level03 (build the data first)");
        return;
    }
    SimSession session;
    SimSession::Options options;
    options.Rounds = 1000;
    options.SkipAnimations = skip;
    options.RecordCalls = false;
    std::string error;
    // Seeded before the first Start, so each benchmark run begins from the same random state.
    engine::Random::Seed(1);
    session.Start(level, options, error);
    auto moves = LevelChecker::Candidates(6, 6);
    // Runs on across session restarts and wraps by the modulo, so a new session continues with the
    // next candidate instead of the first.
    size_t next = 0;
    int64_t played = 0;
    long long frames = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        // Restarting comes before the frame and allocation readings below, so level loading enters
        // neither the time nor the counters.
        if (session.Over()) {
            state.PauseTiming();
            session.Start(level, options, error);
            state.ResumeTiming();
        }
        const LevelChecker::Candidate& c = moves[next++ % moves.size()];
        int x = c.Rows ? c.Parity : c.Line, z = c.Rows ? c.Line : c.Parity;
        long long before = session.FramesRun();
        AllocCounter::Scope move;
        SimSession::MoveResult r =
            session.Play({x, z, c.Rows ? SimSession::Direction::North : SimSession::Direction::East});
        allocations += move.Count();
        frames += session.FramesRun() - before;
        played += r.Played ? 1 : 0;
    }
    // Counts every attempt, including those not played; the "played" counter tells them apart.
    state.SetItemsProcessed(state.iterations());
    state.counters["played"] = double(played);
    state.counters["frames/move"] = double(frames) / double(state.iterations());
    // Whole moves through the level flow, rounds and cascades included, once the level is loaded.
    state.counters["allocs/frame"] = double(allocations) / double(frames ? frames : 1);
}

void BM_SimMoveStepped(benchmark::State& state) {
    PlayMoves(state, false);
}
void BM_SimMoveSkipped(benchmark::State& state) {
    PlayMoves(state, true);
}
BENCHMARK(BM_SimMoveStepped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimMoveSkipped)->Unit(benchmark::kMicrosecond);

}  // namespace
