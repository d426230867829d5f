#pragma once
// The desktop game-services client: plays the part of the server. What the game reports is kept in its
// own file in the persistent data folder (one "id<TAB>percent" line per achievement, written
// atomically), progress never goes back, and every answer comes on a later frame. The achievements
// screen is the game's own, drawn with our interface: ShowAchievementsUI calls onShowAchievements.
// Owned by PlatformServices on desktop builds.
#include <functional>
#include <map>
#include <string>

#include "engine/platform/CallbackQueue.h"
#include "engine/platform/IGameServicesClient.h"

namespace engine {

class LocalGameServices : public IGameServicesClient {
public:
    static constexpr const char* FileName = "local-game-services.txt";

    explicit LocalGameServices(std::string persistentDataPath);

    void Initialize(const IGameServicesClient::Configuration& configuration) override;
    void Activate() override { _active = true; }
    void Authenticate(AuthenticateCallback callback) override;
    bool IsAuthenticated() const override { return _authenticated; }
    void LoadAchievements(AchievementsCallback callback) override;
    void ReportProgress(const std::string& id, double percent, ReportCallback callback) override;
    void ShowAchievementsUI() override;
    void Update() override { _queue.Update(); }

    std::function<void()> OnShowAchievements;
    // For tests: sign-in is refused.
    bool RefuseAuthentication = false;

    bool Active() const { return _active; }
    const IGameServicesClient::Configuration& Configuration() const { return _configuration; }
    std::string FilePath() const { return _folder + "/" + FileName; }

private:
    std::map<std::string, double> ReadFile() const;
    bool WriteFile(const std::map<std::string, double>& achievements) const;

    std::string _folder;
    IGameServicesClient::Configuration _configuration;
    CallbackQueue _queue;
    bool _active = false;
    bool _authenticated = false;
};

}  // namespace engine
