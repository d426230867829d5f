// A full round on an 8 by 8 board with a two-step cascade, stepped frame by frame as the game loop
// steps it: the drag (six frames), the release, the slide-back, elimination, fall and refill twice,
// the final marking and the round end. Reports CPU time per frame and heap allocations per frame,
// which must be 0 once the level is loaded.
#include <benchmark/benchmark.h>

#include "../tests/board/BoardHarness.h"
#include "AllocationCounter.h"

namespace {

using board_test::TestBoard;

constexpr int DragFrames = 6;
constexpr float DragCells = 0.8f;  // enough to exchange at the 8 by 8 board's scale

// One frame of the round: while dragging, the pointer moves on and the tokens follow; then the
// release; then the animators step until the board is idle. False once the round is over.
bool RoundFrame(TestBoard& board, int& frame) {
    const float d = board.Frames->ScaledFramesDistance() * DragCells;
    if (frame < DragFrames) {
        board.Switcher->DragTokens({0, d * float(frame + 1) / DragFrames, 0}, board.Cell(0, 0));
    } else if (frame == DragFrames) {
        board.Switcher->PlayMove({0, d, 0}, &board);
    } else if (!board.Animator.Animates() && !board.Faces->Animates()) {
        return false;
    }
    board.Frame();
    ++frame;
    return true;
}

void Load(TestBoard& board) {
    board.Load(board_test::CascadeRows, board_test::CascadeStars, board_test::CascadeKinds);
}

void BM_RoundFrame(benchmark::State& state) {
    TestBoard board(false, true);
    // A first round warms every job's and list's buffers up.
    Load(board);
    for (int frame = 0; RoundFrame(board, frame);) {
    }
    Load(board);
    int frame = 0;
    uint64_t allocations = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        AllocCounter::Scope scope;
        const bool running = RoundFrame(board, frame);
        allocations += scope.Count();
        if (!running) {
            state.PauseTiming();
            if (board.Markings != 2 * (rounds + 2)) state.SkipWithError("the round did not cascade twice");
            ++rounds;
            Load(board);
            frame = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["frames_per_round"] = rounds ? double(state.iterations()) / double(rounds) : 0;
    if (allocations != 0) state.SkipWithError("a frame of the round allocated on the heap");
}
BENCHMARK(BM_RoundFrame);

}  // namespace
