// One round's worth of board animation on a full 8 x 8 board, stepped frame by frame: the eliminated
// tokens swell and fade, the rest fall, the cells' tint changes, and the next chain starts from the
// last callback, as a cascade does. Reports CPU time per frame and heap allocations per frame, which
// must be 0 once the jobs have been used once.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/MoveToLocalOriginAnimation.h"
#include "animation/SpriteColorAnimation.h"
#include "animation/UniformScaleAnimation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {

struct Board {
    std::vector<engine::Transform*> tokens;
    std::vector<engine::SpriteRenderer*> sprites;
    CustomAnimator animator;
    UniformScaleAnimation grow{1, 1.5f, Easing::EaseOutCubic, 0.5f};
    SpriteColorAnimation fade{{1, 1, 1, 1}, {1, 1, 1, 0}, Easing::EaseOutCubic, 0.5f};
    MoveToLocalOriginAnimation fall{Easing::EaseOutCubic, 0.4f};
    int cascades = 0;

    Board() {
        engine::SceneManager::CreateEmptyScene("Bench");
        for (int i = 0; i < 64; ++i) {
            auto* object = engine::SceneObject::Create("Token");
            tokens.push_back(&object->Transform());
            sprites.push_back(object->AddComponent<engine::SpriteRenderer>());
        }
        grow.AddNext(&fall);
        fall.SetCallback([this] {
            if (--cascades > 0) Eliminate();
        });
    }
    void Eliminate() {
        for (int i = 0; i < 64; ++i) {
            tokens[size_t(i)]->LocalPosition = {0, float(i % 8), -1};
            if (i % 3 == 0)
                grow.AddObjectToAnimate(tokens[size_t(i)]), fade.AddObjectToAnimate(sprites[size_t(i)]);
            fall.AddObjectToAnimate(tokens[size_t(i)]);
        }
        fall.SetTimeScale(2);
        animator.AddAnimationJob(&grow);
        animator.AddAnimationJob(&fade);
    }
    // A move with a two-step cascade; returns the frames it took.
    int PlayRound() {
        cascades = 2;
        Eliminate();
        int frames = 0;
        while (animator.Animates()) {
            engine::Time::Advance(1.0f / 60);
            animator.Step();
            ++frames;
        }
        return frames;
    }
};

void BM_AnimationRoundFrames(benchmark::State& state) {
    Board board;
    board.PlayRound();
    uint64_t frames = 0;
    AllocCounter::Scope playing;
    for (auto _ : state) frames += uint64_t(board.PlayRound());
    const uint64_t allocations = playing.Count();
    state.counters["frames_per_round"] = double(frames) / double(state.iterations());
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["ns_per_frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (allocations != 0) state.SkipWithError("an animation frame allocated on the heap");
}
BENCHMARK(BM_AnimationRoundFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
