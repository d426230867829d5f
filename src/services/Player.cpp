/*
 * Builds the player's three parts around an optional game-services client. The client is
 * configured and activated first, then settings, progress and achievements are created, and
 * sign-in is requested last because its callback uses the achievements. Without a client or a data
 * path the same parts are still made, with a null client or empty file names.
 */
#include "services/Player.h"

#include "engine/core/Application.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/platform/PlatformServices.h"
#include "services/AchievementsScreen.h"

namespace {

engine::IGameServicesClient* RunningClient() {
    engine::Application* app = engine::Application::Get();
    return app ? &app->PlatformServices().GameServices() : nullptr;
}

// Empty without a running application: the player's files are then kept in memory only.
std::string RunningDataPath() {
    const engine::Application* app = engine::Application::Get();
    return app ? app->PersistentDataPath() : std::string();
}

// The desktop client has no screen of its own: it shows ours, with what it was told.
void ShowAchievementsWithOurScreen(engine::IGameServicesClient* client) {
    // The cast gives null for any other client, and for no client at all, and those are left
    // unchanged.
    auto* local = dynamic_cast<engine::LocalGameServices*>(client);
    if (!local) return;
    // The callback is stored in the very object it captures, so the raw pointer is valid whenever
    // that object calls it.
    local->OnShowAchievements = [local] {
        local->LoadAchievements([](const std::vector<engine::IGameServicesClient::Achievement>& known) {
            std::vector<AchievementsScreen::Row> rows;
            for (const auto& info : Achievements::All()) {
                // Walks the game's own list, so an achievement the client does not know still gets
                // a row, at 0 percent.
                double percent = 0;
                for (const auto& achievement : known)
                    if (achievement.Id == info.Id) percent = achievement.PercentCompleted;
                rows.push_back({info.Title, percent});
            }
            AchievementsScreen::Open(rows);
        });
    };
}

}  // namespace

Player& Player::GetInstance() {
    static Player instance(RunningClient());
    return instance;
}

Player::Player(engine::IGameServicesClient* client) : Player(client, RunningDataPath()) {}

Player::Player(engine::IGameServicesClient* client, const std::string& persistentDataPath) : _client(client) {
    if (_client) {
        engine::IGameServicesClient::Configuration configuration;
        configuration.EnableSavedGames = true;
        configuration.DebugLog = false;  // only inside an editor, which this game has none of
        _client->Initialize(configuration);
        _client->Activate();
        ShowAchievementsWithOurScreen(_client);
    }
    // The leading :: is needed because inside this class the plain name means the accessor method.
    _settings = std::make_unique<::Settings>();
    const bool onDisk = !persistentDataPath.empty();
    _progress = std::make_unique<::Progress>(onDisk ? persistentDataPath + "/.progress" : std::string());
    _achievements =
        std::make_unique<::Achievements>(_client, onDisk ? persistentDataPath + "/.ach" : std::string());
    // Must stay last: the callback may need _achievements as soon as the request is made. It
    // captures this, so the Player has to outlive the request.
    if (_client)
        _client->Authenticate([this](bool success) {
            if (success) _achievements->Load();
        });
}
