#pragma once
// The desktop game-services client: plays the part of the server. What the game reports is kept in its
// own file in the persistent data folder (one "id<TAB>percent" line per achievement, written
// atomically through the save queue), progress never goes back, and every answer comes on a later frame. Only
// the identifiers the game configured are kept: other lines are junk, skipped. A file that cannot be read is
// left alone. The achievements screen is the game's own, drawn with our interface: ShowAchievementsUI calls
// onShowAchievements. Owned by PlatformServices on desktop builds.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    void ReportProgress(std::string_view id, double percent, ReportCallback callback) override;
    void ShowAchievementsUI() override;
    void Update() override { _queue.Update(); }

    std::function<void()> OnShowAchievements;
    // For tests: sign-in is refused.
    bool RefuseAuthentication = false;

    bool Active() const { return _active; }
    const IGameServicesClient::Configuration& Configuration() const { return _configuration; }
    std::string FilePath() const { return _folder + "/" + FileName; }

private:
    // An achievement's progress; every configured one has a place, Present once the file holds it.
    struct Percent {
        double Value = 0;
        bool Present = false;
    };
    using Stored = std::map<std::string, Percent, std::less<>>;
    static constexpr size_t ReportRoom = 32;
    struct Report {
        // Kept in place, not in a string of its own: longer than any string keeps inside itself.
        std::array<char, 256> Id;
        size_t IdLength = 0;
        double Percent = 0;
        ReportCallback Callback;
        std::string_view IdView() const { return {Id.data(), std::min(IdLength, Id.size())}; }
    };

    // What the file holds, read once; none when it exists but could not be read (it is then never
    // written over).
    Stored* ReadFile();
    bool WriteFile(const Stored& achievements);
    bool IsKnownId(std::string_view id) const;
    void AnswerReports();

    std::string _folder;
    IGameServicesClient::Configuration _configuration;
    CallbackQueue _queue;
    bool _active = false;
    bool _authenticated = false;
    bool _unreadable = false;
    // What the file holds once read or written: a write may still wait in the save queue, so the file
    // itself is read only once.
    std::optional<Stored> _known;
    // The reports of this frame, and those being answered; the text of the file and its path, kept.
    std::vector<Report> _reports, _answering;
    std::string _text, _filePath;
};

}  // namespace engine
