#pragma once
// Everything the game remembers about the player: settings (stored preferences), results (".progress")
// and achievements (".ach", also reported to the game-services client). The process-wide holder of the
// three parts, created on first use and kept until the process ends, and the one place where the
// game-services client is set up. Owns the three parts; the client belongs to the platform services.
#include <memory>

#include "services/Achievements.h"
#include "services/Progress.h"
#include "services/Settings.h"

namespace engine {
class IGameServicesClient;
}

class Player {
public:
    // The running application's game-services client is used; none when no application runs.
    static Player& GetInstance();
    // Sets the client up, reads the two files and asks the client to sign the local player in; a
    // successful sign-in reconciles the achievements. client may be none (tests, no services).
    explicit Player(engine::IGameServicesClient* client);
    Player(engine::IGameServicesClient* client, const std::string& persistentDataPath);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    ::Settings& Settings() { return *_settings; }
    ::Progress& Progress() { return *_progress; }
    ::Achievements& Achievements() { return *_achievements; }
    engine::IGameServicesClient* GameServices() const { return _client; }

private:
    engine::IGameServicesClient* _client;
    std::unique_ptr<::Settings> _settings;
    std::unique_ptr<::Progress> _progress;
    std::unique_ptr<::Achievements> _achievements;
};
