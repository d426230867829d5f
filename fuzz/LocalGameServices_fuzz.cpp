// Reads arbitrary bytes as "local-game-services.txt". Whatever it holds, the client never crashes and
// answers only the game's own achievements, each with a value from 0 to 100, and what it writes back
// after a report reads again with that report kept.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "engine/io/Files.h"
#include "engine/platform/LocalGameServices.h"
#include "services/Achievements.h"

namespace {

std::vector<engine::IGameServicesClient::Achievement> Loaded(engine::LocalGameServices& services) {
    std::vector<engine::IGameServicesClient::Achievement> loaded;
    services.LoadAchievements([&](const auto& list) { loaded = list; });
    services.Update();
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = FuzzFolder("vexmoor-local-services-fuzz");
    if (!engine::Files::WriteFileAtomic(folder + "/" + engine::LocalGameServices::FileName,
                                        std::span(data, size)))
        std::abort();
    engine::IGameServicesClient::Configuration configuration;
    for (const auto& info : Achievements::All()) configuration.AchievementIds.push_back(info.Id);
    engine::LocalGameServices services(folder);
    services.Initialize(configuration);
    services.Authenticate(nullptr);
    services.Update();
    for (const auto& achievement : Loaded(services))
        if (!Achievements::IsGameAchievement(achievement.Id) || !(achievement.PercentCompleted >= 0) ||
            !(achievement.PercentCompleted <= 100))
            std::abort();
    services.ReportProgress(Achievements::Restoration, 100, nullptr);
    services.Update();
    bool kept = false;
    for (const auto& achievement : Loaded(services))
        kept = kept || (achievement.Id == Achievements::Restoration && achievement.PercentCompleted == 100);
    if (!kept) std::abort();
    return 0;
}
