#pragma once
// The platform's game-services client as the game uses it for achievements: set up, sign the local
// player in, load and report achievement progress in percent, show the platform's achievements screen.
// Answers come later through the callbacks, on the main thread (delivered by Update, which the
// Application calls once per frame). Owned by PlatformServices.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class IGameServicesClient {
public:
    struct Configuration {
        bool EnableSavedGames = false;
        bool DebugLog = false;
        // The game's achievement identifiers; a client keeps and answers only these (empty: any).
        std::vector<std::string> AchievementIds;
    };
    struct Achievement {
        std::string Id;
        double PercentCompleted = 0;
    };
    using AuthenticateCallback = std::function<void(bool success)>;
    using AchievementsCallback = std::function<void(const std::vector<Achievement>& achievements)>;
    using ReportCallback = std::function<void(bool success)>;

    virtual ~IGameServicesClient() = default;

    virtual void Initialize(const Configuration& configuration) = 0;
    // Makes this client the one the game reports to.
    virtual void Activate() = 0;
    virtual void Authenticate(AuthenticateCallback callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The achievements the platform knows for the local player; empty when not signed in.
    virtual void LoadAchievements(AchievementsCallback callback) = 0;
    // Progress in percent, 0 to 100; false in the callback when not signed in or refused.
    virtual void ReportProgress(std::string_view id, double percent, ReportCallback callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void Update() = 0;
};

}  // namespace engine
