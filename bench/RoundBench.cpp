// A full round on an 8 by 8 board with a two-step cascade, stepped frame by frame as the game loop
// steps it: the move, the slide-back, elimination, fall and refill twice, the final marking and the
// round end. Reports CPU time per frame and heap allocations per frame, which must be 0 once the level
// is loaded.
#include <benchmark/benchmark.h>

#include "../tests/board/BoardHarness.h"
#include "AllocCounter.h"

namespace {

using board_test::Board;

void StartRound(Board& board) {
    board.Load(board_test::CascadeRows, board_test::CascadeStars, board_test::CascadeKinds);
    board.Move(0, 0, 0, 1, 0.8f);
}

void BM_RoundFrame(benchmark::State& state) {
    Board board(false, true);
    // A first round warms every job's and list's buffers up.
    StartRound(board);
    board.Settle();
    StartRound(board);
    uint64_t allocations = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        AllocCounter::Scope frame;
        board.Frame();
        allocations += frame.count();
        if (!board.Animator.Animates() && !board.Faces->Animates()) {
            state.PauseTiming();
            board.Frame();
            ++rounds;
            StartRound(board);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["frames_per_round"] = rounds ? double(state.iterations()) / double(rounds) : 0;
    if (allocations != 0) state.SkipWithError("a frame of the round allocated on the heap");
}
BENCHMARK(BM_RoundFrame);

}  // namespace
