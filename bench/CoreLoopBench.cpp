// The idle frame of the core loop: a built scene of a few hundred objects with one small behaviour
// each, stepped as the application steps it (time, behaviours and routines, end of frame). Reports
// heap allocations per frame, which must be 0 once the scene is built.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/io/WebCache.h"

namespace {

// What an idle token or cell does most frames: look at its state and move a little.
class Bobbing : public engine::Behaviour {
public:
    void Update() override {
        _phase += engine::Time::DeltaTime();
        if (_phase > 1) _phase -= 1;
        Transform().LocalPosition.Y = _phase * 0.01f;
        if (!SceneObject().ActiveInHierarchy()) _phase = 0;
    }

private:
    float _phase = 0;
};

void BuildScene(int objects) {
    engine::SceneManager::Shutdown();
    engine::SceneManager::CreateEmptyScene("Bench");
    // Rows of cells with a token under each, as a board lays them out.
    for (int i = 0; i < objects / 2; ++i) {
        auto* cell = engine::SceneObject::Create("Cell" + std::to_string(i));
        cell->AddComponent<Bobbing>();
        auto* token = engine::SceneObject::Create("Token", cell);
        token->AddComponent<Bobbing>();
    }
    // Waiting routines, as the menu's splash screen and the bundle downloads keep them.
    static int flag = 0;
    engine::SceneManager::StartRoutine().WaitSeconds(1e9f).Do([] { flag = 1; });
    engine::SceneManager::StartRoutine().WaitUntil([] { return flag == 1; });
}

void ReportAllocations(benchmark::State& state, uint64_t allocations) {
    const double perFrame = double(allocations) / double(state.iterations());
    state.counters["allocs_per_frame"] = perFrame;
    if (allocations != 0) state.SkipWithError("an idle frame allocated on the heap");
}

void BM_CoreLoopIdleFrame(benchmark::State& state) {
    AllocCounter::Scope building;
    BuildScene(int(state.range(0)));
    state.counters["allocs_to_build"] = double(building.Count());
    // The first frames run Start; from then on the scene is idle.
    for (int i = 0; i < 3; ++i) {
        engine::Time::Advance(1.0f / 60);
        engine::SceneManager::Update();
        engine::SceneManager::EndFrame();
    }
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        engine::Time::Advance(1.0f / 60);
        engine::SceneManager::Update();
        engine::SceneManager::EndFrame();
    }
    const uint64_t count = allocations.Count();
    ReportAllocations(state, count);
    engine::SceneManager::Shutdown();
}
BENCHMARK(BM_CoreLoopIdleFrame)->Arg(300)->Arg(600);

// The download cache's frame hook with nothing to download.
void BM_WebCacheIdlePoll(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "vexmoor-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::WebCache cache(folder + "/WebCache");
        AllocCounter::Scope allocations;
        for (auto _ : state) cache.Poll();
        ReportAllocations(state, allocations.Count());
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_WebCacheIdlePoll);

}  // namespace
